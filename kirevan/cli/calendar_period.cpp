// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/calendar_period.h"

#include "cli/run_command.h"
#include "core/calendar/month_navigation.h"

namespace kirevan::cli {

// Turns --month or --year into a first day, refusing both or neither before it reads the text, so
// a date that is returned came from exactly one option and passed its parser.
std::vector<Option> calendarPeriodOptions() {
    return {{"--month", "YYYY-MM", "a month (1900 to 2100)"}, {"--year", "YYYY", "a year (1900 to 2100)"}};
}

QDate calendarPeriod(const Arguments& args, bool& wholeYear) {
    const std::optional<QString> month = args.value("--month"), year = args.value("--year");
    if (month && year) refuse(QStringLiteral("give one of --month and --year, not both"));
    if (!month && !year) refuse(QStringLiteral("give --month YYYY-MM or --year YYYY"));
    // Set before the text is parsed, since it picks both the parser and the wording of the
    // refusal.
    wholeYear = year.has_value();
    const std::optional<QDate> first = wholeYear ? yearFromText(*year) : monthFromText(*month);
    if (!first)
        refuse(wholeYear ? QStringLiteral("--year '%1' is not a year within 1900 to 2100").arg(*year)
                         : QStringLiteral("--month '%1' is not of the form YYYY-MM within 1900 to 2100").arg(*month));
    return *first;
}

}  // namespace kirevan::cli
