// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>

namespace kirevan {

// A one-year computation of the almanac library numbers its days from
// 30 December of the year before: day number 1 is 30 December, 3 is
// 1 January. The year cache keeps day number n in slot n - 1.
constexpr int kFirstDayNumberOfJanuary = 3;

// The date of day number `n` of the computation for `year`.
QDate dateOfDayNumber(int year, int n);

}  // namespace kirevan
