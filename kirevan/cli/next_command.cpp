// SPDX-License-Identifier: GPL-3.0-or-later
// kirevan-cli next: the next ceremony and the tray's captions for the stored
// location.

#include <QDate>
#include <QLocale>
#include <QTime>
#include <cstdio>
#include <optional>

#include "cli/cli_support.h"
#include "cli/commands.h"
#include "core/sun/next_ceremony.h"
#include "core/text/string_tables.h"
#include "core/time/clock.h"
#include "core/tray/tray_captions.h"

namespace kirevan::cli {
namespace {

QString dateTimeText(DateTime dt) {
    if (dt.isNull()) return QStringLiteral("none");
    const DateParts p = DecodeDateTime(dt);
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day, p.hour,
                             p.minute, p.second);
}

// A wall-clock time as written, in no zone: the ceremonies are computed for
// the stored zone, so a time the computer's own clock skips (a daylight-saving
// gap) is as valid as any. Date and time are read apart for that reason.
// Years from 1583 on: the day count and the sun engine agree on the
// Gregorian calendar there.
std::optional<DateParts> wallClockTime(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(' '));
    if (parts.size() != 2) return std::nullopt;
    const QDate date = QDate::fromString(parts[0], QStringLiteral("yyyy-MM-dd"));
    const QTime time = QTime::fromString(parts[1], QStringLiteral("HH:mm:ss"));
    if (!date.isValid() || !time.isValid() || date.year() < 1583) return std::nullopt;
    return DateParts{date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second(), 0};
}

}  // namespace

int nextCommand(const QStringList& args) {
    DateTime now = SystemClock().now();
    if (!args.isEmpty()) {
        if (args[0] != QLatin1String("--at"))
            return usageError(QStringLiteral("next does not take '%1'").arg(args[0]));
        if (args.size() != 2)
            return usageError(QStringLiteral("--at takes one \"YYYY-MM-DD HH:MM:SS\""));
        const std::optional<DateParts> at = wallClockTime(args[1]);
        if (!at)
            return usageError(QStringLiteral("--at '%1' is not a date and time (YYYY-MM-DD HH:MM:SS, "
                                             "years 1583 to 9999)")
                                  .arg(args[1]));
        now = EncodeDateTime(*at);
    }

    const SettingsModel model = storedSettings();
    // The tray's captions in the stored language.
    const StringTables strings = storedStrings(model);
    const NextCeremonyState s = computeNextCeremony(now, model.observer());
    const TrayCaptions c = buildTrayCaptions(s, strings, model.main.LocationName,
                                             model.main.TimeAccuracy, QLocale::system());
    printField(QStringLiteral("NextCeremony"), dateTimeText(s.NextCeremony));
    printField(QStringLiteral("NextIsSunrise"), s.NextIsSunrise ? QStringLiteral("true") : QStringLiteral("false"));
    printField(QStringLiteral("SecondsToNext"), s.found() ? QString::number(s.SecondsToNext) : QStringLiteral("none"));
    printField(QStringLiteral("MYCITY"), c.MYCITY);
    printField(QStringLiteral("SUNRISE"), c.SUNRISE);
    printField(QStringLiteral("SUNSET"), c.SUNSET);
    printField(QStringLiteral("NEXTKIREVAN"), c.NEXTKIREVAN);
    printField(QStringLiteral("hint"), c.hint);
    return 0;
}

}  // namespace kirevan::cli
