// SPDX-License-Identifier: GPL-3.0-or-later
// kirevan-cli ics: the ceremonies of a month or a year as a calendar file
// (iCalendar) for calendar apps, for the stored location and options.

#include <QDateTime>
#include <QLocale>
#include <cstdio>
#include <optional>

#include "cli/cli_support.h"
#include "cli/commands.h"
#include "core/calendar/ics_export.h"
#include "core/calendar/month_navigation.h"
#include "core/text/string_tables.h"

namespace kirevan::cli {
namespace {

int badArgument(const QString& what, const QString& argument) {
    return usageError(QStringLiteral("ics: %1 '%2'").arg(what, argument));
}

}  // namespace

int icsCommand(QStringList args) {
    std::optional<QDate> first;
    QDate last;
    bool wholeYear = false;
    QString out;
    bool outGiven = false;
    while (!args.isEmpty()) {
        const QString option = args.takeFirst();
        if (option != QLatin1String("--month") && option != QLatin1String("--year") &&
            option != QLatin1String("--out"))
            return badArgument(QStringLiteral("unknown argument"), option);
        if (args.isEmpty()) return badArgument(QStringLiteral("missing value after"), option);
        const QString value = args.takeFirst();
        if (option == QLatin1String("--out")) {
            if (outGiven) return badArgument(QStringLiteral("option given twice"), option);
            if (value.isEmpty()) return badArgument(QStringLiteral("empty file name after"), option);
            out = value;
            outGiven = true;
            continue;
        }
        if (first) return badArgument(QStringLiteral("give one of --month and --year, not"), option);
        wholeYear = option == QLatin1String("--year");
        first = wholeYear ? yearFromText(value) : monthFromText(value);
        if (!first)
            return badArgument(wholeYear ? QStringLiteral("year not within 1900 to 2100:")
                                         : QStringLiteral("month not of the form YYYY-MM within 1900 to 2100:"),
                               value);
        last = first->addMonths(wholeYear ? 12 : 1).addDays(-1);
    }
    if (!first) return usageError(QStringLiteral("ics: give --month YYYY-MM or --year YYYY"));

    const SettingsModel model = storedSettings();
    // The event titles in the stored language.
    const StringTables strings = storedStrings(model);
    const IcsRequest request = icsRequest(model, strings, *first, last, QDateTime::currentDateTimeUtc());
    const IcsCalendar calendar = icsCalendar(request);
    if (calendar.events == 0) {
        // A calendar without any event is not a valid file: nothing is written.
        const QString period = wholeYear ? QString::number(first->year())
                                         : QLocale().standaloneMonthName(first->month(), QLocale::LongFormat) +
                                               QLatin1Char(' ') + QString::number(first->year());
        throw Failure{noCeremoniesMessage(request, strings, period)};
    }
    if (!outGiven) {
        const QByteArray& text = calendar.text;
        std::fwrite(text.constData(), 1, static_cast<size_t>(text.size()), stdout);
        return 0;
    }
    const IcsWriteResult result = writeIcsFile(request, out);
    if (!result.ok) throw Failure{QStringLiteral("cannot write %1: %2").arg(out, result.error)};
    return 0;
}

}  // namespace kirevan::cli
