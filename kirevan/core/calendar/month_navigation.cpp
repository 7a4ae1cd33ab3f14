// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/calendar/month_navigation.h"

namespace kirevan {
namespace {

QDate firstOf(const QDate& d) { return QDate(d.year(), d.month(), 1); }

}  // namespace

QDate stepMonth(const QDate& shown, MonthStep step) {
    const QDate d = firstOf(shown);
    switch (step) {
        case MonthStep::PreviousMonth: return d.year() > kFirstCalendarYear ? firstOf(d.addDays(-1)) : d;
        case MonthStep::PreviousYear: return d.year() > kFirstCalendarYear ? d.addYears(-1) : d;
        case MonthStep::NextMonth: return d.year() < kLastCalendarYear ? d.addMonths(1) : d;
        case MonthStep::NextYear: return d.year() < kLastCalendarYear ? d.addYears(1) : d;
    }
    return d;
}

QDate chooseMonth(const QDate& shown, int month) { return QDate(shown.year(), month, 1); }

QDate chooseYear(const QDate& shown, int year) { return QDate(year, shown.month(), 1); }

}  // namespace kirevan
