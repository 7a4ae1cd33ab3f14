// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace kirevan {

// The calendar reaches the months of 1900 to 2100.
constexpr int kFirstCalendarYear = 1900;
constexpr int kLastCalendarYear = 2100;

enum class MonthStep { PreviousMonth, PreviousYear, NextMonth, NextYear };

// The 1st of the month a step leads to from the month of `shown`; the same
// month when the step is not allowed. A backward step is allowed while the
// year is after 1900, a forward one while it is before 2100, so a year step
// still reaches any month of 1900 or 2100.
QDate stepMonth(const QDate& shown, MonthStep step);

// The 1st of a month chosen from the lists: month 1..12 in the shown year,
// or the shown month in `year`.
QDate chooseMonth(const QDate& shown, int month);
QDate chooseYear(const QDate& shown, int year);

// A month written "YYYY-MM", or a year "YYYY", that the calendar reaches:
// the 1st of that month, or 1 January; nothing otherwise.
std::optional<QDate> monthFromText(const QString& text);
std::optional<QDate> yearFromText(const QString& text);

}  // namespace kirevan
