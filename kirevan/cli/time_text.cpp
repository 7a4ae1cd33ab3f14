// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/time_text.h"

#include <QDate>
#include <cmath>
#include <cstdlib>

namespace kirevan::cli {
namespace {

// Writes wall clock times as text, with their offset, in UTC or plain. For UTC the time becomes a
// count of seconds by Julian day, the zone is subtracted, and the count is split into date and
// time again: 00:30 at zone 2 comes out as 22:30 of the day before. Zones are hours ahead of UTC
// and may be fractions.
qint64 utcSeconds(DateTime wallClock, double zoneHours) {
    const DateParts p = DecodeDateTime(wallClock);
    const qint64 local = QDate(p.year, p.month, p.day).toJulianDay() * 86400 + p.hour * 3600 + p.minute * 60 + p.second;
    return local - std::llround(zoneHours * 3600);
}

QDate utcDate(qint64 seconds) {
    // Division truncates towards zero, so negative counts are shifted first to round down: -1
    // gives day -1, not 0.
    return QDate::fromJulianDay(seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400);
}

}  // namespace

QString offsetText(double zoneHours) {
    // Rounding to whole minutes comes before the sign is chosen: -3.5 gives -210 and "-03:30",
    // while a tiny negative zone gives "+00:00".
    const long minutes = std::lround(zoneHours * 60);
    const long a = std::labs(minutes);
    return QString::asprintf("%c%02ld:%02ld", minutes < 0 ? '-' : '+', a / 60, a % 60);
}

QString isoLocal(DateTime wallClock, double zoneHours) {
    const DateParts p = DecodeDateTime(wallClock);
    return QString::asprintf("%04d-%02d-%02dT%02d:%02d:%02d", p.year, p.month, p.day, p.hour, p.minute, p.second) +
           offsetText(zoneHours);
}

QString isoUtc(DateTime wallClock, double zoneHours) {
    const qint64 s = utcSeconds(wallClock, zoneHours);
    const QDate date = utcDate(s);
    // The date was rounded down, so the rest lies between 0 and 86399; 81000 gives 22:30:00.
    const qint64 rest = s - date.toJulianDay() * 86400;
    return QString::asprintf("%04d-%02d-%02dT%02lld:%02lld:%02lldZ", date.year(), date.month(), date.day(), rest / 3600,
                             rest / 60 % 60, rest % 60);
}

QString plainDateTime(DateTime wallClock) {
    const DateParts p = DecodeDateTime(wallClock);
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day, p.hour, p.minute, p.second);
}

bool pastYear9999(DateTime wallClock, double zoneHours) {
    // The year can pass 9999 in UTC alone: 9999-12-31 23:00 at zone -2 is 01:00 on the next day.
    return DecodeDateTime(wallClock).year > 9999 || utcDate(utcSeconds(wallClock, zoneHours)).year() > 9999;
}

}  // namespace kirevan::cli
