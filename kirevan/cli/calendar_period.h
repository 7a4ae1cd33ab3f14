// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <vector>

#include "cli/arguments.h"
#include "cli/command.h"

namespace kirevan::cli {

// --month YYYY-MM and --year YYYY of the calendar's commands.
std::vector<Option> calendarPeriodOptions();

// The first day of --month or --year (one of them, within the years the
// calendar reaches); `wholeYear` tells which was given.
QDate calendarPeriod(const Arguments& args, bool& wholeYear);

}  // namespace kirevan::cli
