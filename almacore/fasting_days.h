// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace almacore {

// Marks the fasting days (r_fast) of days 16 ... N55 from the lunar day at sunrise and at
// the pre-dawn instant, and for kinds 6 to 9 from the lunar mansion.
void markFastingDays(int years);

}  // namespace almacore
