// SPDX-License-Identifier: GPL-3.0-or-later
// Start and end days of the daylight-saving rules, and the offset they give a day.
#include <gtest/gtest.h>

#include "astro.h"
#include "date_ops.h"
#include "daylight_saving.h"

namespace almacore {
namespace {

long day(int d, int m, long y) {
    return DateOps::dmyToDay(d, m, y, DateOps::GREGORIAN);
}

constexpr double HOUR = Astro::toDays(1);

TEST(DaylightSaving, SwitchDaysOfEachRule) {
    struct Case {
        int rule;
        long year;
        long start, end;
    } cases[] = {
        {1, 2010, day(28, 3, 2010), day(31, 10, 2010)},  // last Sundays of March and October
        {2, 2024, day(10, 3, 2024), day(3, 11, 2024)},  // second Sunday of March, first of November
        {3, 2024, day(6, 10, 2024), day(7, 4, 2024)},
        {4, 2024, day(29, 9, 2024), day(7, 4, 2024)},
        {5, 2024, day(3, 11, 2024), day(11, 2, 2024)},   // 11 February 2024 is a Sunday
        {6, 2008, day(12, 10, 2008), day(30, 3, 2008)},  // fixed in 2008
        {6, 2009, day(10, 10, 2009), day(29, 3, 2009)},  // second Saturday of October
        {7, 2010, day(26, 3, 2010), day(12, 9, 2010)},   // last Friday on/before 1 April
        {7, 2030, day(29, 3, 2030), day(2, 10, 2030)},   // a year without its own end day
        {8, 2024, day(7, 4, 2024), day(27, 10, 2024)},
        {9, 2024, day(17, 3, 2024), day(27, 10, 2024)},  // two weeks before 31 March 2024
        {10, 2024, day(27, 10, 2024), day(31, 3, 2024)},
        {11, 2008, day(5, 10, 2008), day(16, 3, 2008)},
        {11, 2009, day(4, 10, 2009), day(1, 3, 2009)},
        {12, 1950, day(15, 10, 1950),
         day(12, 3, 1950)},  // third Sunday of October, second of March
    };
    for (const Case& c : cases) {
        DstSwitchDays days;
        updateDstSwitchDays(days, c.rule, c.year);
        EXPECT_TRUE(days.known) << "rule " << c.rule << " " << c.year;
        EXPECT_EQ(days.start, c.start) << "rule " << c.rule << " " << c.year;
        EXPECT_EQ(days.end, c.end) << "rule " << c.rule << " " << c.year;
    }
}

TEST(DaylightSaving, RuleOneAroundTheLastSundaysOfMarchAndOctober) {
    DstSwitchDays days;
    updateDstSwitchDays(days, 1, 2010);
    EXPECT_EQ(dstOffset(days, day(27, 3, 2010)), 0.0);
    EXPECT_EQ(dstOffset(days, day(28, 3, 2010)), HOUR);  // from its midnight
    EXPECT_EQ(dstOffset(days, day(30, 10, 2010)), HOUR);
    EXPECT_EQ(dstOffset(days, day(31, 10, 2010)), 0.0);  // the end day has none
    EXPECT_EQ(dstOffset(days, day(1, 1, 2010)), 0.0);
}

TEST(DaylightSaving, StartAfterEndPutsTheNewYearInDaylightSaving) {
    for (int rule : {3, 4, 5, 6, 10, 12}) {
        DstSwitchDays days;
        updateDstSwitchDays(days, rule, 2024);
        ASSERT_GT(days.start, days.end) << rule;
        EXPECT_EQ(dstOffset(days, day(1, 1, 2024)), HOUR) << rule;
        EXPECT_EQ(dstOffset(days, day(31, 12, 2024)), HOUR) << rule;
        EXPECT_EQ(dstOffset(days, days.end), 0.0) << rule;
        EXPECT_EQ(dstOffset(days, days.start - 1), 0.0) << rule;
        EXPECT_EQ(dstOffset(days, days.start), HOUR) << rule;
    }
    DstSwitchDays rule11;
    updateDstSwitchDays(rule11, 11, 2009);
    EXPECT_EQ(dstOffset(rule11, day(1, 1, 2009)), HOUR);
}

TEST(DaylightSaving, NoRuleAndUnknownYearsGiveNoOffset) {
    for (int rule : {0, -1, 13, 15, 100}) {
        DstSwitchDays days;
        updateDstSwitchDays(days, rule, 2024);
        EXPECT_FALSE(days.known) << rule;
        EXPECT_EQ(dstOffset(days, day(1, 7, 2024)), 0.0) << rule;
        EXPECT_EQ(dstOffset(days, day(1, 1, 2024)), 0.0) << rule;
    }
    // Rule 11 before it reached a year it knows.
    DstSwitchDays days;
    updateDstSwitchDays(days, 11, 2011);
    EXPECT_FALSE(days.known);
    EXPECT_EQ(dstOffset(days, day(1, 1, 2011)), 0.0);
}

TEST(DaylightSaving, RuleElevenKeepsTheDaysOfTheLastYearItKnew) {
    DstSwitchDays days;
    updateDstSwitchDays(days, 11, 2009);
    updateDstSwitchDays(days, 11, 2010);
    EXPECT_EQ(days.start, day(4, 10, 2009));
    EXPECT_EQ(days.end, day(1, 3, 2009));
    // So every day of 2010 lies after the 2009 start: all of it in daylight saving.
    EXPECT_EQ(dstOffset(days, day(1, 6, 2010)), HOUR);
    EXPECT_EQ(dstOffset(days, day(31, 12, 2010)), HOUR);
}

}  // namespace
}  // namespace almacore
