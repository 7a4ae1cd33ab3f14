// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/calendar/month_navigation.h"

#include <QRegularExpression>

namespace kirevan {
namespace {

// Moves the calendar from month to month and reads months written as text. Dates are built on the
// 1st, so no step or choice meets a day that the target month lacks. stepMonth() stops by the year
// alone; the two parsers match the whole text first, then check the range with reachable().
QDate firstOf(const QDate& d) { return QDate(d.year(), d.month(), 1); }

bool reachable(int year) { return year >= kFirstCalendarYear && year <= kLastCalendarYear; }

}  // namespace

QDate stepMonth(const QDate& shown, MonthStep step) {
    const QDate d = firstOf(shown);
    switch (step) {
        // The day before the 1st is the last of the month before, whatever its length: 1 March
        // 2027 goes to 28 February, then to 1 February.
        case MonthStep::PreviousMonth: return d.year() > kFirstCalendarYear ? firstOf(d.addDays(-1)) : d;
        case MonthStep::PreviousYear: return d.year() > kFirstCalendarYear ? d.addYears(-1) : d;
        case MonthStep::NextMonth: return d.year() < kLastCalendarYear ? d.addMonths(1) : d;
        case MonthStep::NextYear: return d.year() < kLastCalendarYear ? d.addYears(1) : d;
    }
    return d;
}

QDate chooseMonth(const QDate& shown, int month) { return QDate(shown.year(), month, 1); }

QDate chooseYear(const QDate& shown, int year) { return QDate(year, shown.month(), 1); }

std::optional<QDate> monthFromText(const QString& text) {
    static const QRegularExpression form(QRegularExpression::anchoredPattern(QStringLiteral("(\\d{4})-(\\d{2})")));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch()) return std::nullopt;
    const int year = m.captured(1).toInt(), month = m.captured(2).toInt();
    // The pattern also lets 00 and 13 to 99 through as months, which would make an invalid QDate.
    if (!reachable(year) || month < 1 || month > 12) return std::nullopt;
    return QDate(year, month, 1);
}

std::optional<QDate> yearFromText(const QString& text) {
    static const QRegularExpression form(QRegularExpression::anchoredPattern(QStringLiteral("\\d{4}")));
    if (!form.match(text).hasMatch() || !reachable(text.toInt())) return std::nullopt;
    return QDate(text.toInt(), 1, 1);
}

}  // namespace kirevan
