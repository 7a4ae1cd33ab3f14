// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace almacore {

// Numbers the lunar months of the computed days (r_masa) from r_tithi and r_sankranti:
// first every month from the Sun's sign on its new-moon day, then leap months (13)
// where two consecutive months got the same number, renumbering where that was not a
// leap month.
void assignLunarMonths(int years);

}  // namespace almacore
