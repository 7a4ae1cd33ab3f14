// SPDX-License-Identifier: GPL-3.0-or-later
#include "daylight_saving.h"

#include "almanac_elements.h"
#include "astro.h"
#include "date_ops.h"

namespace almacore {
namespace {

// Numbered as weekday() returns them, with 0 for Sunday.
constexpr int SUNDAY = 0;
constexpr int FRIDAY = 5;
constexpr int SATURDAY = 6;

long dayOf(int day, int month, long year) {
    return DateOps::dmyToDay(day, month, year, DateOps::GREGORIAN);
}

int weekdayOf(long day) {
    return weekday(static_cast<double>(day));  // noon UT of the civil day
}

// The given date itself counts, so the walk takes at most six steps and may run into the next
// month.
long firstOnOrAfter(int wd, int day, int month, long year) {
    long n = dayOf(day, month, year);
    while (weekdayOf(n) != wd) ++n;
    return n;
}

long lastOnOrBefore(int wd, int day, int month, long year) {
    long n = dayOf(day, month, year);
    while (weekdayOf(n) != wd) --n;
    return n;
}

long firstSundayOnOrAfter(int day, int month, long year) {
    return firstOnOrAfter(SUNDAY, day, month, year);
}

long lastSundayOnOrBefore(int day, int month, long year) {
    return lastOnOrBefore(SUNDAY, day, month, year);
}

// Rule 7's end days, 2008 ... 2022, as (day, month).
constexpr int RULE7_FIRST_YEAR = 2008;
// Indexed by year - RULE7_FIRST_YEAR, so the rows must stay in year order without gaps: row 0, {5,
// 10}, is 5 October 2008.
constexpr int RULE7_END[][2] = {
    {5, 10}, {27, 9}, {12, 9}, {2, 10}, {23, 9}, {8, 9},  {28, 9}, {20, 9},
    {9, 10}, {24, 9}, {16, 9}, {6, 10}, {27, 9}, {12, 9}, {2, 10},
};
constexpr int RULE7_YEARS = sizeof(RULE7_END) / sizeof(RULE7_END[0]);

}  // namespace

// Both switch days belong to the civil year passed in, so the start falls after the end for rules
// whose saving time spans New Year. The end is the first day without saving.
void updateDstSwitchDays(DstSwitchDays& days, int rule, long year) {
    long s = 0, e = 0;
    switch (rule) {
    case 1:
        s = lastSundayOnOrBefore(31, 3, year);
        e = lastSundayOnOrBefore(31, 10, year);
        break;
    case 2:
        // The first Sunday plus a week is the second one: in 2025 the first Sunday of March is the
        // 2nd, so saving starts on the 9th.
        s = firstSundayOnOrAfter(1, 3, year) + 7;
        e = firstSundayOnOrAfter(1, 11, year);
        break;
    case 3:
        s = firstSundayOnOrAfter(1, 10, year);
        e = firstSundayOnOrAfter(1, 4, year);
        break;
    case 4:
        s = lastSundayOnOrBefore(30, 9, year);
        e = firstSundayOnOrAfter(1, 4, year);
        break;
    case 5:
        s = firstSundayOnOrAfter(1, 11, year);
        e = firstSundayOnOrAfter(11, 2, year);
        break;
    case 6:
        if (year == 2008) {
            s = dayOf(12, 10, year);
            e = dayOf(30, 3, year);
        } else {
            s = firstOnOrAfter(SATURDAY, 1, 10, year) + 7;
            e = lastSundayOnOrBefore(31, 3, year);
        }
        break;
    case 7: {
        s = lastOnOrBefore(FRIDAY, 1, 4, year);
        const long i = year - RULE7_FIRST_YEAR;
        // Years outside the table fall back to 2 October; the lower bound also keeps a negative
        // index from being used.
        e = i >= 0 && i < RULE7_YEARS ? dayOf(RULE7_END[i][0], RULE7_END[i][1], year)
                                      : dayOf(2, 10, year);
        break;
    }
    case 8:
        s = firstSundayOnOrAfter(1, 4, year);
        e = lastSundayOnOrBefore(31, 10, year);
        break;
    case 9:
        s = lastSundayOnOrBefore(31, 3, year) - 14;
        e = lastSundayOnOrBefore(31, 10, year);
        break;
    case 10:
        s = lastSundayOnOrBefore(31, 10, year);
        e = lastSundayOnOrBefore(31, 3, year);
        break;
    case 11:
        if (year == 2008) {
            s = dayOf(5, 10, year);
            e = dayOf(16, 3, year);
        } else if (year == 2009) {
            s = dayOf(4, 10, year);
            e = dayOf(1, 3, year);
        } else {
            return;  // the days of the last year it knew stay in force
        }
        break;
    case 12:
        s = firstSundayOnOrAfter(1, 10, year) + 14;
        e = firstSundayOnOrAfter(1, 3, year) + 7;
        break;
    // Returns without touching days, so whether an offset applies still depends on the known flag
    // the caller passed in.
    default: return;  // no daylight saving
    }
    days.known = true;
    days.start = s;
    days.end = e;
}

// Works in whole civil days: the start day is already saving, the end day no longer is. Equal
// switch days mean no saving at all.
double dstOffset(const DstSwitchDays& days, long day) {
    if (!days.known) return 0;
    const long s = days.start;
    const long e = days.end;
    bool saving = false;
    // Saving spans New Year, so a day qualifies at either end of the year. Under rule 3 in 2025, e
    // is 6 April and s is 5 October: 5 April and 5 October are saving, 6 April is not.
    if (s > e) saving = day >= s || day < e;
    else if (s < e) saving = s <= day && day < e;
    // One hour as a fraction of a day, 1/24, the unit the day loop subtracts from its instants.
    return saving ? Astro::toDays(1) : 0;
}

}  // namespace almacore
