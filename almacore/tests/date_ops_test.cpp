// SPDX-License-Identifier: GPL-3.0-or-later
// Civil day numbers in both calendar kinds, including years before year 0.
#include <gtest/gtest.h>

#include "date_ops.h"

namespace almacore {
namespace {

constexpr int G = DateOps::GREGORIAN;
constexpr int J = DateOps::JULIAN;

TEST(DateOps, KnownDayNumbers) {
    // Years are counted with a year 0, so -4712 is 4713 BC. Day 0 is 1 January -4712 in the Julian
    // calendar and 24 November -4713 in the Gregorian. The two October 1582 rows are consecutive
    // days, 2299160 and 2299161, across the change of calendar.
    struct Case {
        int d, m;
        long y;
        int kind;
        long jdn;
    } cases[] = {
        {1, 1, 2000, G, 2451545},  {29, 2, 2000, G, 2451604}, {15, 10, 1582, G, 2299161},
        {4, 10, 1582, J, 2299160}, {1, 1, 2000, J, 2451558},  {1, 1, -4712, J, 0},
        {24, 11, -4713, G, 0},     {1, 3, 1900, G, 2415080},  {1, 1, 1, G, 1721426},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DateOps::dmyToDay(c.d, c.m, c.y, c.kind), c.jdn)
            << c.d << "." << c.m << "." << c.y;
        int d = 0, m = 0;
        long y = 0;
        DateOps::dayToDmy(c.jdn, d, m, y, c.kind);
        EXPECT_EQ(d, c.d);
        EXPECT_EQ(m, c.m);
        EXPECT_EQ(y, c.y);
    }
}

TEST(DateOps, DayAndMonthAreNotValidated) {
    // The day is added to the start of its month without a range check, so 31 September runs on
    // into 1 October and day 0 is the last day of the month before.
    EXPECT_EQ(DateOps::dmyToDay(31, 9, 2009, G), DateOps::dmyToDay(1, 10, 2009, G));
    EXPECT_EQ(DateOps::dmyToDay(0, 3, 2009, G), DateOps::dmyToDay(28, 2, 2009, G));
    // Month 14 walks all thirteen table entries; larger months stop there instead of
    // reading past the table.
    EXPECT_EQ(DateOps::dmyToDay(1, 14, 2000, G), DateOps::dmyToDay(1, 1, 2001, G));
    EXPECT_EQ(DateOps::dmyToDay(1, 40, 2000, G), DateOps::dmyToDay(1, 1, 2001, G));
}

TEST(DateOps, Year1900IsLeapOnlyInTheJulianCalendar) {
    EXPECT_EQ(DateOps::dmyToDay(1, 3, 1900, G) - DateOps::dmyToDay(28, 2, 1900, G), 1);
    EXPECT_EQ(DateOps::dmyToDay(1, 3, 1900, J) - DateOps::dmyToDay(28, 2, 1900, J), 2);
    int d, m;
    long y;
    DateOps::dayToDmy(DateOps::dmyToDay(1, 3, 1900, J) - 1, d, m, y, J);
    EXPECT_EQ(d, 29);
    EXPECT_EQ(m, 2);
    long days[2];
    int months[13];
    ASSERT_EQ(DateOps::getCalendarData(1900, days, months, G), 0);
    // The two day numbers lie one year's length apart. The month table counts from 0, so index 1
    // is February, while dmyToDay takes 2 for it.
    EXPECT_EQ(days[1] - days[0], 365);
    EXPECT_EQ(months[1], 28);
    ASSERT_EQ(DateOps::getCalendarData(1900, days, months, J), 0);
    EXPECT_EQ(days[1] - days[0], 366);
    // The thirteenth month has length zero, so month 14 falls on the same day as month 13, 1
    // January of the next year.
    EXPECT_EQ(months[12], 0);
}

TEST(DateOps, DayNumbersRoundTripAcrossYearZero) {
    // Both branches of the leap-day count, in both kinds, agree with consecutive days.
    for (int kind : {G, J}) {
        int prevD = 0, prevM = 0;
        long prevY = 0;
        for (long n = 1500000; n <= 1800000; ++n) {  // about 606 BC ... AD 216
            int d, m;
            long y;
            DateOps::dayToDmy(n, d, m, y, kind);
            ASSERT_EQ(DateOps::dmyToDay(d, m, y, kind), n) << kind;
            // The round trip alone would accept any two functions that undo each other, so the
            // order of dates is checked too. The first day has no predecessor and is skipped.
            if (n > 1500000 && d != prevD + 1) {  // a new month starts with day 1
                ASSERT_EQ(d, 1);
                ASSERT_TRUE(m == prevM + 1 || (m == 1 && prevM == 12 && y == prevY + 1)) << n;
            }
            prevD = d, prevM = m, prevY = y;
        }
    }
}

TEST(DateOps, OtherCalendarKindsAreRefused) {
    long days[2] = {7, 7};
    int months[13];
    // A marker value, to show that a refused call still clears the month table.
    months[1] = 99;
    EXPECT_EQ(DateOps::getCalendarData(2000, days, months, 2), -1);
    EXPECT_EQ(months[1], 0);
    // The refusal value 0 is also the valid number of 1 January -4712 Julian, so the result alone
    // cannot tell them apart.
    EXPECT_EQ(DateOps::dmyToDay(1, 1, 2000, 2), 0);
    EXPECT_EQ(DateOps::dmyToDay(1, 1, 2000, -1), 0);
    int d = 0, m = 0;
    long y = 0;
    DateOps::dayToDmy(2451545, d, m, y, 5);
    EXPECT_EQ(d, -1);
}

}  // namespace
}  // namespace almacore
