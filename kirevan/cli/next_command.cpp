// SPDX-License-Identifier: GPL-3.0-or-later
// kirevan-cli next: the next ceremony and the tray's captions for the stored
// location, or for a place given.

#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QLocale>
#include <QTime>
#include <cstdio>
#include <optional>

#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/output.h"
#include "cli/output_format.h"
#include "cli/place_options.h"
#include "cli/run_command.h"
#include "cli/stored_settings.h"
#include "cli/time_text.h"
#include "core/sun/next_ceremony.h"
#include "core/text/string_tables.h"
#include "core/time/clock.h"
#include "core/tray/tray_captions.h"

namespace kirevan::cli {
namespace {

QString dateTimeText(DateTime dt) { return dt.isNull() ? QStringLiteral("none") : plainDateTime(dt); }

// A wall-clock time as written, in no zone: the ceremonies are computed for
// the place's zone, so a time the computer's own clock skips (a daylight-saving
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

// The offset of the place's clock at a wall-clock instant.
double offsetAt(const Observer& observer, DateTime wallClock) {
    return observer.systemDaylightSaving ? observer.systemDaylightSaving->offsetAt(wallClock) : observer.timeZone;
}

// Now on the place's clock: the present instant in its zone.
DateTime nowAtPlace(const Observer& observer) {
    const QDateTime utc = QDateTime::currentDateTimeUtc();
    const QDate date = utc.date();
    const DateTime utcNow = EncodeDateTime({date.year(), date.month(), date.day(), utc.time().hour(),
                                            utc.time().minute(), utc.time().second(), utc.time().msec()});
    // The zone of the place's date, found from the UT date and then its own.
    DateTime local = addDays(utcNow, observer.zoneOn(utcNow) / 24);
    local = addDays(utcNow, offsetAt(observer, local) / 24);
    return local;
}

QJsonValue ceremonyJson(DateTime at, const Observer& observer) {
    if (at.isNull()) return QJsonValue::Null;
    const double zone = observer.zoneOn(at);
    return QJsonObject{{QStringLiteral("local"), isoLocal(at, zone)}, {QStringLiteral("utc"), isoUtc(at, zone)}};
}

// ISO 8601 writes four-digit years: an answer past the year 9999 is refused.
void refusePastYear9999(const NextCeremonyState& s, const Observer& observer, const QString& at) {
    for (DateTime t : {s.NextCeremony, s.sunrise, s.sunset})
        if (!t.isNull() && pastYear9999(t, observer.zoneOn(t)))
            refuse(QStringLiteral("--at '%1': the next ceremony falls after the year 9999").arg(at));
}

int run(const Arguments& args) {
    const Format format = outputFormat(args);
    std::optional<DateParts> at;
    if (const std::optional<QString> text = args.value("--at")) {
        at = wallClockTime(*text);
        if (!at)
            refuse(QStringLiteral("--at '%1' is not a date and time (YYYY-MM-DD HH:MM:SS, years 1583 to 9999)")
                       .arg(*text));
    }
    const QDate reference = at ? QDate(at->year, at->month, at->day) : QDate::currentDate();
    const SettingsModel model = settingsWithPlace(args, reference);
    const Observer observer = model.observer();
    // The stored place lives on the computer's clock, as in the tray; a place
    // given here on its own clock.
    const DateTime now = at ? EncodeDateTime(*at) : placeGiven(args) ? nowAtPlace(observer) : SystemClock().now();

    const NextCeremonyState s = computeNextCeremony(now, observer);
    refusePastYear9999(s, observer, args.value("--at").value_or(plainDateTime(now)));
    if (format == Format::Json) {
        QJsonObject next;
        if (s.found()) {
            next = ceremonyJson(s.NextCeremony, observer).toObject();
            next.insert(QStringLiteral("kind"), s.NextIsSunrise ? QStringLiteral("sunrise") : QStringLiteral("sunset"));
            next.insert(QStringLiteral("secondsToNext"), s.SecondsToNext);
        }
        printJson(QJsonObject{{QStringLiteral("place"), placeJson(model)},
                              {QStringLiteral("at"), isoLocal(now, offsetAt(observer, now))},
                              {QStringLiteral("next"), s.found() ? QJsonValue(next) : QJsonValue::Null},
                              {QStringLiteral("sunrise"), ceremonyJson(s.sunrise, observer)},
                              {QStringLiteral("sunset"), ceremonyJson(s.sunset, observer)}});
        return 0;
    }
    if (format == Format::Tsv) {
        const QString local = s.found() ? isoLocal(s.NextCeremony, observer.zoneOn(s.NextCeremony)) : QString();
        const QString utc = s.found() ? isoUtc(s.NextCeremony, observer.zoneOn(s.NextCeremony)) : QString();
        print(QStringList{
            s.found() ? (s.NextIsSunrise ? QStringLiteral("sunrise") : QStringLiteral("sunset")) : QString(), local,
            utc, s.found() ? QString::number(s.SecondsToNext) : QString()}
                  .join(QLatin1Char('\t')));
        return 0;
    }

    // The tray's captions in the stored language.
    const StringTables strings = storedStrings(model);
    const TrayCaptions c =
        buildTrayCaptions(s, strings, model.main.LocationName, model.main.TimeAccuracy, QLocale::system());
    printField(QStringLiteral("NextCeremony"), dateTimeText(s.NextCeremony));
    printField(QStringLiteral("NextIsSunrise"), s.NextIsSunrise ? QStringLiteral("true") : QStringLiteral("false"));
    printField(QStringLiteral("SecondsToNext"), s.found() ? QString::number(s.SecondsToNext) : QStringLiteral("none"));
    printField(QStringLiteral("MYCITY"), c.MYCITY);
    printField(QStringLiteral("SUNRISE"), c.SUNRISE);
    printField(QStringLiteral("SUNSET"), c.SUNSET);
    printField(QStringLiteral("NEXTKIREVAN"), c.NEXTKIREVAN);
    printField(QStringLiteral("hint"), c.hint);
    if (s.found()) {
        const double zone = observer.zoneOn(s.NextCeremony);
        printField(QStringLiteral("NextCeremonyLocal"), isoLocal(s.NextCeremony, zone));
        printField(QStringLiteral("NextCeremonyUTC"), isoUtc(s.NextCeremony, zone));
    }
    printField(QStringLiteral("Place"), model.main.LocationName);
    printField(QStringLiteral("Zone"), zoneRuleText(model));
    return 0;
}

}  // namespace

const Command& nextCommand() {
    static const Command command{
        "next",
        "the next ceremony, now or at a given local time",
        "Usage: kirevan-cli next [--at \"YYYY-MM-DD HH:MM:SS\"] [PLACE] [--format FORMAT]\n",
        "The next sunrise, sunset and ceremony as seen now (or at the local time of\n"
        "--at), and the tray menu's captions in the stored language.\n",
        {{"--at", "TIME", "a local time, \"YYYY-MM-DD HH:MM:SS\" (years 1583 to 9999)"}},
        {&placeOptions(), &formatOptions()},
        0,
        ValueKind::Text,
        run,
    };
    return command;
}

}  // namespace kirevan::cli
