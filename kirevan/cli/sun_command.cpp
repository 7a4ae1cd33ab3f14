// SPDX-License-Identifier: GPL-3.0-or-later
// kirevan-cli sun: the sun timing engine's sunrise and sunset for a date or a
// range of dates, at the stored place or one given.

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <cmath>
#include <optional>

#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/numbers.h"
#include "cli/output.h"
#include "cli/output_format.h"
#include "cli/place_options.h"
#include "cli/run_command.h"
#include "cli/time_text.h"
#include "core/sun/sun_event_instant.h"
#include "core/sun/sun_time_text.h"
#include "core/sun/sun_times.h"

namespace kirevan::cli {
namespace {

// Dates the day count and the sun engine agree on (the Gregorian calendar),
// whose events ISO 8601 can write (a sunset of 9999-12-31 may fall in the
// year 10000, in UTC or past midnight).
const QDate kFirstDate(1583, 1, 1);
// Being one day short of the year's end, this also rules out the month 9999-12 and the year 9999
// as whole periods in period().
const QDate kLastDate(9999, 12, 30);
// Counts dates, both ends included; just --from/--to needs the check, as a month or a year is far
// shorter.
constexpr qint64 kMostDays = 36525;  // a hundred years in one run

// 17 significant digits are enough to read back the same double. NaN is spelled out because printf
// may write it with a sign.
QString encoded(double v) { return std::isnan(v) ? QStringLiteral("nan") : QString::asprintf("%.17g", v); }

// The decoded time, read with the date's other value: a negative sunrise is
// one of the evening before, a sunset brought back from past midnight one of
// the day after.
QString shown(double v, const std::optional<SunEventTime>& t, int accuracy) {
    // Without a decoded time, or with one on the date itself, the engine's value is formatted
    // directly. Otherwise the clock time comes from the decoded parts, such as 00:12:05 with a
    // note that it is the day after.
    if (!t || t->dayOffset == 0) return sunTimeText(v, accuracy, 0);
    const QString time = accuracy == 0
                             ? QString::asprintf("%02d:%02d:%02d", t->time.hour, t->time.minute, t->time.second)
                             : QString::asprintf("%02d:%02d", t->time.hour, t->time.minute);
    return time + (t->dayOffset < 0 ? QStringLiteral(" (the day before)") : QStringLiteral(" (the day after)"));
}

QString rangeText() {
    return QStringLiteral("%1 to %2").arg(kFirstDate.toString(Qt::ISODate), kLastDate.toString(Qt::ISODate));
}

// After "--" an option's name is an argument like any other: say so where
// it stands for a date.
QString optionsEndedNote(const Arguments& args, int index) {
    // The index must be that of an existing positional argument; the callers pass 0 after making
    // sure there is one.
    const QString& text = args.positionals()[index];
    // In "sun -- --month 2024-05" the word --month arrives as the date, and this note explains why
    // it was not taken as an option.
    return args.afterOptionsEnd(index) && text.startsWith(QLatin1Char('-'))
               ? QStringLiteral("; after '--' every word is an argument, not an option")
               : QString();
}

// The engine's raw answer, as scripts written for it read it.
int rawAnswer(const Arguments& arguments) {
    const QStringList& args = arguments.positionals();
    const QDate date = QDate::fromString(args[0], QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        return usageError(QStringLiteral("date '%1' is not a valid date (YYYY-MM-DD)").arg(args[0]) +
                          optionsEndedNote(arguments, 0));
    // A date that exists but lies outside the range gets its own message, apart from text that is
    // no date.
    if (date < kFirstDate || date > kLastDate)
        return usageError(QStringLiteral("date '%1' is out of range (%2)").arg(args[0], rangeText()));
    // The number of arguments is checked after the date, so two or three words with a bad date are
    // answered with the message about the date.
    if (args.size() != 4 && args.size() != 5)
        return usageError(QStringLiteral("sun takes DATE LAT LON TZ [ACCURACY], not %1 arguments").arg(args.size()));
    const auto lat = latitude(args[1]);
    if (!lat) return kUsageError;
    const auto lon = longitude(args[2]);
    if (!lon) return kUsageError;
    const auto zone = cli::zone(args[3]);
    if (!zone) return kUsageError;
    int accuracy = 0;
    if (args.size() == 5) {
        // Compared as text, so "01" or "1.0" is refused and the conversion below cannot fail.
        if (args[4] != QLatin1String("0") && args[4] != QLatin1String("1"))
            return usageError(QStringLiteral("accuracy '%1' is neither 0 nor 1").arg(args[4]));
        accuracy = args[4].toInt();
    }

    // The order is day, month, year, then zone, longitude, latitude. The last three are plain
    // numbers, so the compiler would not notice a swap.
    const SunTimes t = ComputeSunTimes(date.day(), date.month(), date.year(), *zone, *lon, *lat, accuracy);
    const SunEventTimes at = sunEventTimes(t);
    // The first line carries the unrounded values, the second the same two events as clock times.
    print(QStringLiteral("sunrise=%1 sunset=%2").arg(encoded(t.sunrise), encoded(t.sunset)));
    print(QStringLiteral("sunrise %1 sunset %2")
              .arg(shown(t.sunrise, at.sunrise, accuracy), shown(t.sunset, at.sunset, accuracy)));
    return 0;
}

// An empty option means the positional DATE, and the message then starts with the quoted text.
// Since refuse does not return, a caller gets a valid date within the range.
QDate dateArgument(const QString& option, const QString& text, const QString& note = QString()) {
    const QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid() || date < kFirstDate || date > kLastDate)
        refuse(QStringLiteral("%1'%2' is not a date (YYYY-MM-DD, %3)")
                   .arg(option.isEmpty() ? QString() : option + QLatin1Char(' '), text, rangeText()) +
               note);
    return date;
}

// Both ends are included, and first is not after last.
struct Period {
    QDate first, last;
};

// Chooses the dates from one of four forms, or today when none is given. A bad form ends in
// refuse, so the caller needs no check of its own.
Period period(const Arguments& args) {
    const std::optional<QString> month = args.value("--month"), year = args.value("--year"),
                                 from = args.value("--from"), to = args.value("--to");
    const bool date = !args.positionals().isEmpty();
    // --from and --to count as one form, whether one or both are there. With --month and --from
    // the sum is 2, and the command line is refused.
    const int given = int(date) + int(month.has_value()) + int(year.has_value()) + int(from || to);
    if (given > 1) refuse(QStringLiteral("give one of DATE, --month, --year and --from/--to"));
    if (date) {
        const QDate d = dateArgument(QString(), args.positionals().first(), optionsEndedNote(args, 0));
        return {d, d};
    }
    if (month) {
        // The pattern must fit the whole text, so "2024-5" and "2024-05-01" do not match.
        static const QRegularExpression form(QRegularExpression::anchoredPattern(QStringLiteral("(\\d{4})-(\\d{2})")));
        const QRegularExpressionMatch m = form.match(*month);
        // Text that does not match and a month such as 13 both end as an invalid date, which the
        // check below catches.
        const QDate first = m.hasMatch() ? QDate(m.captured(1).toInt(), m.captured(2).toInt(), 1) : QDate();
        // The last day is the day before the next month's first: for 2024-02 it is 2024-03-01 less
        // one day, 2024-02-29.
        const QDate last = first.addMonths(1).addDays(-1);
        if (!first.isValid() || first < kFirstDate || last > kLastDate)
            refuse(QStringLiteral("--month '%1' is not a month (YYYY-MM, dates %2)").arg(*month, rangeText()));
        return {first, last};
    }
    if (year) {
        static const QRegularExpression form(QRegularExpression::anchoredPattern(QStringLiteral("\\d{4}")));
        // Text that is not four digits becomes 0, which fails the lower bound below.
        const int y = form.match(*year).hasMatch() ? year->toInt() : 0;
        // The upper bound is tested on the last day of the year: 9999-12-31 is past the last date,
        // so 9998 is the latest year, as the message says.
        if (y < kFirstDate.year() || QDate(y, 12, 31) > kLastDate)
            refuse(QStringLiteral("--year '%1' is not a year (%2 to %3)")
                       .arg(*year)
                       .arg(kFirstDate.year())
                       .arg(kLastDate.year() - 1));
        return {QDate(y, 1, 1), QDate(y, 12, 31)};
    }
    if (from || to) {
        if (!from || !to) refuse(QStringLiteral("--from and --to go together"));
        // Braces evaluate from left to right, so if both dates are bad the message is about
        // --from.
        const Period p{dateArgument(QStringLiteral("--from"), *from), dateArgument(QStringLiteral("--to"), *to)};
        if (p.last < p.first) refuse(QStringLiteral("--to %1 is before --from %2").arg(*to, *from));
        // daysTo leaves one end out, hence >=. From 2000-01-01 to 2099-12-31 it gives 36524, which
        // is 36525 dates and allowed; one day more is refused.
        if (p.first.daysTo(p.last) >= kMostDays) refuse(QStringLiteral("--from and --to span more than 100 years"));
        return p;
    }
    // Today is the date by the computer's own time zone, since the place is not known yet at this
    // point.
    const QDate today = QDate::currentDate();
    return {today, today};
}

struct Event {
    DateTime local;  // null: no such event that date
    // The zone that the local time was computed with, in hours; the UTC time can be derived just
    // from the two together.
    double zone;
};

// A missing event becomes a JSON null instead of an object with empty times.
QJsonValue eventJson(const Event& e) {
    if (e.local.isNull()) return QJsonValue::Null;
    return QJsonObject{{QStringLiteral("local"), isoLocal(e.local, e.zone)},
                       {QStringLiteral("utc"), isoUtc(e.local, e.zone)}};
}

QString eventText(const Event& e, const QDate& date, int accuracy) {
    // The dashes are as wide as the time they replace, so the text columns stay aligned.
    if (e.local.isNull()) return accuracy == 0 ? QStringLiteral("--:--:--") : QStringLiteral("--:--");
    const DateParts p = DecodeDateTime(e.local);
    QString t = accuracy == 0 ? QString::asprintf("%02d:%02d:%02d", p.hour, p.minute, p.second)
                              : QString::asprintf("%02d:%02d", p.hour, p.minute);
    // The event's own date is compared with the date asked for: a sunset at 00:12 on June 2 in the
    // line of June 1 is marked as the day after.
    const QDate on(p.year, p.month, p.day);
    if (on < date) t += QStringLiteral(" (the day before)");
    if (on > date) t += QStringLiteral(" (the day after)");
    return t;
}

int run(const Arguments& args) {
    // DATE LAT LON TZ: the form before the options, kept as it was.
    if (args.positionals().size() >= 2) {
        // rawAnswer reads positional arguments alone, so an option let through here would be
        // ignored without a word.
        if (args.anyOption())
            refuse(QStringLiteral("DATE LAT LON TZ takes no options; give the place as --lat, --lon and --tz"));
        return rawAnswer(args);
    }
    const Format format = outputFormat(args);
    int accuracy = 0;
    if (const std::optional<QString> a = args.value("--accuracy")) {
        if (*a != QLatin1String("0") && *a != QLatin1String("1"))
            refuse(QStringLiteral("--accuracy '%1' is neither 0 nor 1").arg(*a));
        accuracy = a->toInt();
    }
    const Period p = period(args);
    // The place is settled once, for the first date; the loop then asks the model for the zone of
    // each date.
    const SettingsModel model = settingsWithPlace(args, p.first);

    QJsonArray days;
    // Both ends are included, so a single date runs the loop once.
    for (QDate d = p.first; d <= p.last; d = d.addDays(1)) {
        // Asked anew for each date, so a range can cross a change of the offset.
        const double zone = model.zoneOn(d);
        const SunTimes t =
            ComputeSunTimes(d.day(), d.month(), d.year(), zone, model.main.Longitude, model.main.Latitude, accuracy);
        // Read as the date's pair: a sunset below the sunrise is one past midnight.
        const SunEventInstants at = sunEventInstants(EncodeDate(d.year(), d.month(), d.day()), t, accuracy);
        // Both events keep the zone passed to the engine, also a sunset after midnight, so that
        // the conversion to UTC takes off the same offset.
        const Event rise{at.sunrise, zone};
        const Event set{at.sunset, zone};
        const QString date = d.toString(Qt::ISODate);
        switch (format) {
            case Format::Text:
                print(QStringLiteral("%1  sunrise %2  sunset %3  UTC%4")
                          .arg(date, eventText(rise, d, accuracy), eventText(set, d, accuracy), offsetText(zone)));
                break;
            case Format::Tsv: {
                const auto local = [](const Event& e) {
                    return e.local.isNull() ? QString() : isoLocal(e.local, e.zone);
                };
                const auto utc = [](const Event& e) { return e.local.isNull() ? QString() : isoUtc(e.local, e.zone); };
                // A missing event leaves its fields empty, so a line has five columns in any case.
                print(QStringList{date, local(rise), local(set), utc(rise), utc(set)}.join(QLatin1Char('\t')));
                break;
            }
            case Format::Json:
                days.append(QJsonObject{{QStringLiteral("date"), date},
                                        {QStringLiteral("utcOffset"), offsetText(zone)},
                                        {QStringLiteral("sunrise"), eventJson(rise)},
                                        {QStringLiteral("sunset"), eventJson(set)}});
                break;
        }
    }
    // JSON waits for the end of the loop because the days go into one object with the place and
    // the accuracy.
    if (format == Format::Json)
        printJson(QJsonObject{
            {QStringLiteral("place"), placeJson(model)},
            {QStringLiteral("accuracy"), accuracy == 0 ? QStringLiteral("seconds") : QStringLiteral("minutes")},
            {QStringLiteral("days"), days}});
    return 0;
}

}  // namespace

const Command& sunCommand() {
    // One instance for the whole run, so callers can keep the reference.
    static const Command command{
        "sun",
        "sunrise and sunset of a date or a range of dates",
        "Usage: kirevan-cli sun [DATE | --month YYYY-MM | --year YYYY | --from DATE --to DATE]\n"
        "                       [PLACE] [--accuracy 0|1] [--format FORMAT]\n"
        "       kirevan-cli sun DATE LAT LON TZ [ACCURACY]\n",
        "The sunrise and sunset (the ceremony times) of each date, one line a date:\n"
        "today by default, DATE (YYYY-MM-DD), a month, a year or the dates from\n"
        "--from to --to (at most 100 years; dates 1583-01-01 to 9999-12-30). Local\n"
        "times carry their UTC offset; a sunset past midnight is on the day after.\n"
        "The second form is the sun engine's raw answer for scripts that used it:\n"
        "the times as hours*100+minutes with fraction, then as clock times.\n",
        {
            {"--month", "YYYY-MM", "the dates of a month"},
            {"--year", "YYYY", "the dates of a year"},
            {"--from", "DATE", "the first date of a range (with --to)"},
            {"--to", "DATE", "the last date of a range"},
            {"--accuracy", "0|1", "times to the second (0, the default) or to the minute", ValueKind::Choice, "0 1"},
        },
        {&placeOptions(), &formatOptions()},
        5,
        ValueKind::Text,
        run,
    };
    return command;
}

}  // namespace kirevan::cli
