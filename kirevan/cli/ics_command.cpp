// SPDX-License-Identifier: GPL-3.0-or-later
// kirevan-cli ics: the ceremonies of a month or a year as a calendar file
// (iCalendar) for calendar apps, for the stored location and options, or for
// a place given.

#include <QDateTime>
#include <QLocale>
#include <cstdio>
#include <optional>

#include "cli/cli_support.h"
#include "cli/commands.h"
#include "cli/place_options.h"
#include "core/calendar/ics_export.h"
#include "core/text/string_tables.h"

namespace kirevan::cli {

int icsCommand(const QStringList& arguments) {
    const Arguments args(arguments, {kPlaceOptions, {{"--month", true}, {"--year", true}, {"--out", true}}});
    args.allowPositionals(0);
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

}  // namespace kirevan::cli
