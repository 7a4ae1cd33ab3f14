// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The daylight-saving rules (dstRule 1 ... 12) of the year computation: the start and end
// days of a year and the offset of a day.
namespace almacore {

// Start day S and end day E (day numbers); no daylight saving while unknown.
struct DstSwitchDays {
    bool known = false;
    long start = 0;
    long end = 0;
};

// Sets the switch days of year `year` under `rule`. Rule 11 knows only 2008 and 2009 and
// keeps the days it had in other years; rules <= 0 and > 12 leave them unknown.
void updateDstSwitchDays(DstSwitchDays& days, int rule, long year);

// Offset of day number `day` in days: 1/24 or 0. The start day has the offset from its
// midnight, the end day has none; when S > E the period wraps over the new year.
double dstOffset(const DstSwitchDays& days, long day);

}  // namespace almacore
