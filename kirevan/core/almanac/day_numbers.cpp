// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/almanac/day_numbers.h"

namespace kirevan {

// Counts from 1 January, so numbers below 3 reach the previous December.
QDate dateOfDayNumber(int year, int n) { return QDate(year, 1, 1).addDays(n - kFirstDayNumberOfJanuary); }

}  // namespace kirevan
