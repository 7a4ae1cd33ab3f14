// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace almacore {

// Civil calendar day numbers (Julian Day Numbers of whole days).
// Calendar kind 0 is the proleptic Gregorian calendar, 1 the Julian; others are refused.
class DateOps {
public:
    static constexpr int GREGORIAN = 0;
    static constexpr int JULIAN = 1;

    // Month lengths of a common year, with a thirteenth entry 0.
    static constexpr int MONTH_DAYS[13] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31, 0};

    // Day number of 1 January of year into firstDay, and that year's month lengths.
    static void getJulGregYearData(long year, long& firstDay, int months[13], bool julian);

    // days[0] = first day of year, days[1] = first day of the next year.
    // Returns 0, or -1 for a refused calendar kind.
    static int getCalendarData(long year, long days[2], int months[13], int calType);

    // Day number of day/month/year; neither day nor month is validated
    // (31 September is 1 October). 0 for a refused calendar kind.
    static long dmyToDay(int day, int month, long year, int calType);

    // Calendar date of day number n; day = -1 for a refused calendar kind.
    static void dayToDmy(long n, int& day, int& month, long& year, int calType);
};

}  // namespace almacore
