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
#include "cli/output.h"
#include "cli/place_options.h"
#include "cli/run_command.h"
#include "cli/stored_settings.h"
#include "core/calendar/ics_export.h"
#include "core/text/string_tables.h"

namespace kirevan::cli {
namespace {

int run(const Arguments& args) {
    bool wholeYear = false;
    const QDate first = calendarPeriod(args, wholeYear);
    const QDate last = first.addMonths(wholeYear ? 12 : 1).addDays(-1);
    const bool outGiven = args.has("--out");
    const QString out = args.value("--out").value_or(QString());
    if (outGiven && out.isEmpty()) refuse(QStringLiteral("--out needs a file name"));

    const SettingsModel model = settingsWithPlace(args, first);
    // The event titles in the stored language.
    const StringTables strings = storedStrings(model);
    const IcsRequest request = icsRequest(model, strings, first, last, QDateTime::currentDateTimeUtc());
    const IcsCalendar calendar = icsCalendar(request);
    if (calendar.events == 0) {
        // A calendar without any event is not a valid file: nothing is written.
        const QString period = wholeYear ? QString::number(first.year())
                                         : QLocale().standaloneMonthName(first.month(), QLocale::LongFormat) +
                                               QLatin1Char(' ') + QString::number(first.year());
        throw Failure{noCeremoniesMessage(request, strings, period)};
    }
    if (!outGiven) {
        printBytes(calendar.text);
        return 0;
    }
    const IcsWriteResult result = writeIcsFile(request, out);
    if (!result.ok) throw Failure{QStringLiteral("cannot write %1: %2").arg(out, result.error)};
    return 0;
}

}  // namespace

const Command& icsCommand() {
    static const Command command{
        "ics",
        "the ceremonies of a month or a year as a calendar file",
        "Usage: kirevan-cli ics (--month YYYY-MM | --year YYYY) [--out FILE] [PLACE]\n",
        "Every sunrise and sunset ceremony of a month or a year (1900 to 2100) as an\n"
        "iCalendar file for calendar apps, with an alarm when the reminder is on.\n"
        "Without --out it goes to standard output.\n",
        [] {
            std::vector<Option> options = calendarPeriodOptions();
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
