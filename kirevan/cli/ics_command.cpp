// SPDX-License-Identifier: GPL-3.0-or-later
// kirevan-cli ics: the ceremonies of a month or a year as a calendar file
// (iCalendar) for calendar apps, for the stored location and options, or for
// a place given.

#include <QDateTime>
#include <QLocale>
#include <cstdio>
#include <optional>

#include "cli/arguments.h"
#include "cli/calendar_period.h"
#include "cli/commands.h"
#include "cli/numbers.h"
#include "cli/output.h"
#include "cli/place_options.h"
#include "cli/run_command.h"
#include "cli/stored_settings.h"
#include "core/calendar/ics_export.h"
#include "core/text/string_tables.h"

namespace kirevan::cli {
namespace {

// A whole number of an option within 0..most, or the option left out.
std::optional<int> wholeOption(const Arguments& args, const char* name, int least, int most) {
    const std::optional<QString> text = args.value(name);
    // A missing option stays distinct from a zero: --alarm 0 returns 0, while no --alarm returns
    // nullopt, and the callers choose their own default.
    if (!text) return std::nullopt;
    const std::optional<int> n = wholeNumber(*text);
    // Both bounds are inclusive. With least 1, as for --days, 1 passes and 0 is refused, as is
    // text that wholeNumber cannot read.
    if (!n || *n < least || *n > most)
        refuse(QStringLiteral("%1 '%2' is not a whole number from %3 to %4").arg(name, *text).arg(least).arg(most));
    return n;
}

// An absent --alarm stays empty for the calendar code to settle, an absent --duration becomes 15
// here, and an absent --only leaves the default of IcsOptions.
IcsOptions icsOptions(const Arguments& args) {
    IcsOptions options;
    options.alarmMinutes = wholeOption(args, "--alarm", 0, kIcsMaxAlarmMinutes);
    options.durationMinutes = wholeOption(args, "--duration", 1, kIcsMaxDurationMinutes).value_or(15);
    if (const std::optional<QString> only = args.value("--only")) {
        const std::optional<IcsCeremonies> which = ceremoniesNamed(*only);
        // Reading *which below relies on refuse not returning.
        if (!which) refuse(QStringLiteral("--only '%1' is not sunrise, sunset or both").arg(*only));
        options.ceremonies = *which;
    }
    return options;
}

// Settles the first and last day, builds one request from the settings and strings, and computes
// the calendar before any output, so an empty period or a bad option leaves nothing behind.
int run(const Arguments& args) {
    bool wholeYear = false;
    QDate first, last;
    if (const std::optional<int> days = wholeOption(args, "--days", 1, kIcsMaxDays)) {
        // --days counts from today and would contradict a named period, so the two are refused
        // together instead of one silently winning.
        if (args.has("--month") || args.has("--year")) refuse(QStringLiteral("give --days or a period, not both"));
        const IcsPeriod period = rollingPeriod(QDate::currentDate(), *days);
        first = period.first;
        last = period.last;
    } else {
        // calendarPeriod reports through wholeYear whether a year was asked for, so the flag must
        // be read after this call, as the next line does.
        first = calendarPeriod(args, wholeYear);
        // The last day belongs to the period. From 1 February 2024, one month on is 1 March, and a
        // day back gives 29 February; adding months keeps leap years right.
        last = first.addMonths(wholeYear ? 12 : 1).addDays(-1);
    }
    const bool outGiven = args.has("--out");
    const QString out = args.value("--out").value_or(QString());
    // value_or turns a missing --out into an empty name too, so outGiven is what tells an option
    // with an empty name from no option.
    if (outGiven && out.isEmpty()) refuse(QStringLiteral("--out needs a file name"));

    const SettingsModel model = settingsWithPlace(args, first);
    // The event titles in the stored language.
    const StringTables strings = storedStrings(model);
    const IcsRequest request =
        icsRequest(model, strings, first, last, QDateTime::currentDateTimeUtc(), icsOptions(args));
    const IcsCalendar calendar = icsCalendar(request);
    if (calendar.events == 0) {
        // A calendar without any event is not a valid file: nothing is written.
        const QString period = args.has("--days") ? icsPeriodName({first, last})
                               : wholeYear        ? QString::number(first.year())
                                                  : QLocale().standaloneMonthName(first.month(), QLocale::LongFormat) +
                                                 QLatin1Char(' ') + QString::number(first.year());
        throw Failure{noCeremoniesMessage(request, strings, period)};
    }
    // Only standard output uses the text computed above; for a file, writeIcsFile is given the
    // request itself.
    if (!outGiven) {
        printBytes(calendar.text);
        return 0;
    }
    const IcsWriteResult result = writeIcsFile(request, out);
    if (!result.ok) throw Failure{QStringLiteral("cannot write %1: %2").arg(out, result.error)};
    return 0;
}

}  // namespace

// The static is built on the first call and lives until the program ends, so callers may keep the
// reference.
const Command& icsCommand() {
    static const Command command{
        "ics",
        "the ceremonies of a month or a year as a calendar file",
        "Usage: kirevan-cli ics (--month YYYY-MM | --year YYYY | --days N) [--alarm MINUTES]\n"
        "                       [--duration MINUTES] [--only sunrise|sunset]\n"
        "                       [--out FILE] [PLACE]\n",
        "Every sunrise and sunset ceremony of a month, a year (1900 to 2100) or the\n"
        "next N days as an iCalendar file for calendar apps, with an alarm before each\n"
        "(by default the tray's reminder interval while its reminder is on).\n"
        "Without --out it goes to standard output.\n",
        [] {
            // The shared period options go into a local vector, so the ones added here belong to
            // this command alone.
            std::vector<Option> options = calendarPeriodOptions();
            options.push_back({"--days", "N", "the N days from today on"});
            options.push_back({"--alarm", "MINUTES", "an alarm this many minutes before each ceremony; 0: none"});
            options.push_back({"--duration", "MINUTES", "the length of each event (default 15)"});
            options.push_back({"--only", "WHICH", "only the sunrise or only the sunset ceremonies", ValueKind::Choice,
                               "sunrise sunset both"});
            options.push_back({"--out", "FILE", "the file to write, replaced whole", ValueKind::File});
            return options;
        }(),
        {&placeOptions()},
        0,
        ValueKind::Text,
        run,
    };
    return command;
}

}  // namespace kirevan::cli
