// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>

#include <almacore.h>

#include "core/text/string_tables.h"

namespace kirevan {

enum class SpecialDay { None, NewMoon, FullMoon, Ekadasi, Krsnastami, Radhastami };

// The mark of the day in cache slot `slot`, from its lunar day, its
// neighbours', its fast and its event code. The tests run in a fixed order
// and a later one that holds wins: New Moon, Full Moon, Ekadasi,
// Krsnastami, Radhastami. A lunar day that begins after one sunrise and
// ends before the next is marked on the day in which it falls (13 followed
// by 15 is a New Moon, 28 followed by 0 a Full Moon).
SpecialDay specialDayAt(std::span<const DayRecord> days, std::span<const int> events, int slot);

// The name the calendar shows for a mark; empty for None.
QString specialDayName(SpecialDay day, const StringTables& strings);

}  // namespace kirevan
