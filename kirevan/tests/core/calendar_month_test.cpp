// SPDX-License-Identifier: GPL-3.0-or-later
// The month grid, its navigation, the time texts and the special-day marks.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "core/almanac/almanac_library.h"
#include "core/calendar/calendar_day.h"
#include "core/calendar/month_layout.h"
#include "core/calendar/month_navigation.h"
#include "core/calendar/special_days.h"
#include "core/calendar/year_data_cache.h"
#include "core/settings/settings_model.h"
#include "core/sun/sun_time_text.h"
#include "support/test_printers.h"

namespace kirevan {
namespace {

// Checks the calendar code from the grid of cells outwards, mostly by feeding plain functions
// fixed dates and comparing the answers. Grid cases are run through layoutMonth, which turns a
// month and a "today" into 42 dated cells. The navigation and time-text tests are tables of input
// and expected output. The special-day tests fill two slot arrays by hand, because a mark depends
// on a slot's neighbours as well as on the slot itself. The last test joins settings, cache and
// strings to build one whole day.
struct GridCase {
    QDate month;
    int offset;
    // Expected day numbers of a few cells; grey ones are outside the month.
    std::vector<std::tuple<int, int, bool>> cells;  // cell, day, in month
};

// Runs the checks below once for each GridCase listed under Months.
class MonthGrid : public ::testing::TestWithParam<GridCase> {};

TEST_P(MonthGrid, PlacesTheDaysAndTheirNeighbours) {
    const GridCase& g = GetParam();
    // This "today" lies outside every grid in the list, so the today mark plays no part here.
    const MonthLayout layout = layoutMonth(g.month, QDate(2000, 1, 1));
    // The offset is the index of the cell holding the 1st. It is 7 and not 0 for a month that
    // begins on a Monday, so at least one grey cell comes before the 1st.
    EXPECT_EQ(layout.offset, g.offset);
    for (const auto& [cell, day, inMonth] : g.cells) {
        SCOPED_TRACE(cell);
        EXPECT_EQ(layout.cells[cell].date.day(), day);
        EXPECT_EQ(layout.cells[cell].inMonth, inMonth);
    }
    // Each cell is the day after the one before, all 42 of them.
    for (int c = 1; c < kGridCells; ++c) EXPECT_EQ(layout.cells[c - 1].date.addDays(1), layout.cells[c].date);
    // Columns run from Monday to Sunday, so remainders 5 and 6 are Saturday and Sunday, in grey
    // cells too.
    for (int c = 0; c < kGridCells; ++c) EXPECT_EQ(layout.cells[c].weekend, c % 7 >= 5) << c;
}

// The day within the given date does not matter: 14 February and 30 June stand for their whole
// months. For February 2010 the offset is 7, so the 28th sits in cell 7 + 27 = 34 and cell 41 is 7
// March.
INSTANTIATE_TEST_SUITE_P(
    Months, MonthGrid,
    ::testing::Values(
        // Begins on a Monday: the whole first row is January's end.
        GridCase{QDate(2010, 2, 14),
                 7,
                 {{0, 25, false}, {6, 31, false}, {7, 1, true}, {34, 28, true}, {35, 1, false}, {41, 7, false}}},
        // Begins on a Sunday: 1 August in the Sunday column.
        GridCase{QDate(2010, 8, 1), 6, {{0, 26, false}, {5, 31, false}, {6, 1, true}, {36, 31, true}, {37, 1, false}}},
        // Begins on a Tuesday: one day of May before it.
        GridCase{QDate(2010, 6, 30), 1, {{0, 31, false}, {1, 1, true}, {30, 30, true}, {31, 1, false}}},
        // Begins on a Saturday.
        GridCase{
            QDate(2011, 1, 1), 5, {{4, 31, false}, {5, 1, true}, {35, 31, true}, {36, 1, false}, {41, 6, false}}}));

TEST(MonthGrid, TodayIsMarkedOnlyInItsOwnMonthAndNeverOnAGreyCell) {
    const QDate today(2010, 8, 31);
    const MonthLayout august = layoutMonth(QDate(2010, 8, 1), today);
    // August 2010 has offset 6, so the 31st is in cell 6 + 30 = 36.
    for (int c = 0; c < kGridCells; ++c) EXPECT_EQ(august.cells[c].today, c == 36) << c;

    // September 2010 shows 30 and 31 August in grey: no mark there.
    const MonthLayout september = layoutMonth(QDate(2010, 9, 1), today);
    // Makes sure that today really is among the grey cells. Without it the loop below could pass
    // simply because the date was not in the grid.
    ASSERT_EQ(september.cells[1].date, today);
    for (const MonthCell& cell : september.cells) EXPECT_FALSE(cell.today);
}

// The limit goes by the year, not by the last month in range. In 1900 both backward steps return
// the month they were given, and in 2100 both forward steps do, so January 2100 does not move on
// to February. Steps in the other direction still work there, as December 2100 to November shows.
TEST(MonthNavigation, StepsStopAtTheEndsOf1900And2100) {
    struct Case {
        QDate from;
        MonthStep step;
        QDate to;
    };
    const Case cases[] = {
        {QDate(2010, 3, 1), MonthStep::PreviousMonth, QDate(2010, 2, 1)},
        {QDate(2011, 1, 1), MonthStep::PreviousMonth, QDate(2010, 12, 1)},
        {QDate(2010, 12, 1), MonthStep::NextMonth, QDate(2011, 1, 1)},
        {QDate(2012, 2, 1), MonthStep::NextYear, QDate(2013, 2, 1)},
        {QDate(1901, 1, 1), MonthStep::PreviousYear, QDate(1900, 1, 1)},
        {QDate(1901, 1, 1), MonthStep::PreviousMonth, QDate(1900, 12, 1)},
        {QDate(1900, 12, 1), MonthStep::PreviousMonth, QDate(1900, 12, 1)},
        {QDate(1900, 6, 1), MonthStep::PreviousYear, QDate(1900, 6, 1)},
        {QDate(2099, 12, 1), MonthStep::NextMonth, QDate(2100, 1, 1)},
        {QDate(2099, 12, 1), MonthStep::NextYear, QDate(2100, 12, 1)},
        {QDate(2100, 1, 1), MonthStep::NextMonth, QDate(2100, 1, 1)},
        {QDate(2100, 1, 1), MonthStep::NextYear, QDate(2100, 1, 1)},
        {QDate(2100, 12, 1), MonthStep::PreviousMonth, QDate(2100, 11, 1)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stepMonth(c.from, c.step), c.to)
            << c.from.toString(Qt::ISODate).toStdString() << " step " << static_cast<int>(c.step);
    // Choosing a month keeps the year, and choosing a year keeps the month. The end year 2100 can
    // be chosen directly.
    EXPECT_EQ(chooseMonth(QDate(2010, 8, 1), 2), QDate(2010, 2, 1));
    EXPECT_EQ(chooseYear(QDate(2010, 8, 1), 2100), QDate(2100, 8, 1));
}

// The value packs hours and minutes as hhmm, with the fraction a part of a minute: 548.54 is 5:48
// and 0.54 * 60 = 32 seconds. Accuracy 1 cuts the seconds off without rounding, so 1815.57 stays
// 18:15. The twelve-hour form pads a one-digit hour with a space, and hour 0 becomes 12 AM. A
// negative value or NaN gives dashes with no AM or PM.
TEST(CalendarTimeText, FollowsTheFormatTable) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double v;
        int accuracy, twelveHour;
        const char* text;
    };
    const Case cases[] = {
        {548.54, 1, 0, "05:48"},      {548.54, 0, 0, "05:48:32"},    {548.54, 1, 1, " 5:48AM"},
        {548.54, 0, 1, " 5:48:32AM"}, {1815.57, 1, 1, " 6:15PM"},    {1815.57, 0, 1, " 6:15:34PM"},
        {1815.57, 1, 0, "18:15"},     {30.2, 1, 1, "12:30AM"},       {30.25, 0, 0, "00:30:15"},
        {1200.0, 1, 1, "12:00PM"},    {1159.99, 0, 1, "11:59:59AM"}, {-1, 0, 0, "--:--:--"},
        {-1, 1, 1, "--:--"},          {nan, 0, 1, "--:--:--"},       {nan, 1, 0, "--:--"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sunTimeText(c.v, c.accuracy, c.twelveHour), QString::fromLatin1(c.text))
            << c.v << " accuracy " << c.accuracy << " twelve-hour " << c.twelveHour;
}

// A run of lunar days from slot 10 on, everything else an ordinary day.
struct Days {
    std::array<DayRecord, YearDataCache::kSlots> records{};
    std::array<int, YearDataCache::kSlots> events{};
    // The first value lands in slot 10, so at(11) looks at the second value in the list with the
    // first and third as its neighbours. The filler 5 earns no mark. The list is not checked
    // against the size of the array.
    explicit Days(std::initializer_list<int> tithis) {
        for (DayRecord& r : records) r.tithi = 5;
        int s = 10;
        for (int t : tithis) records[s++].tithi = t;
    }
    SpecialDay at(int slot) const { return specialDayAt(records, events, slot); }
};

TEST(SpecialDays, MoonDaysAreMarkedOnTheDayTheyFallIn) {
    EXPECT_EQ(Days({13, 14, 15}).at(11), SpecialDay::NewMoon);
    // A lunar day lasting two sunrises is marked once, on the first.
    EXPECT_EQ(Days({13, 14, 14, 15}).at(11), SpecialDay::NewMoon);
    EXPECT_EQ(Days({13, 14, 14, 15}).at(12), SpecialDay::None);
    // Amavasya begins after one sunrise and ends before the next.
    EXPECT_EQ(Days({12, 13, 15}).at(11), SpecialDay::NewMoon);
    EXPECT_EQ(Days({12, 13, 15}).at(12), SpecialDay::None);
    // Lunar days count from 0 to 29 and wrap, so the one after 29 is 0.
    EXPECT_EQ(Days({28, 29, 0}).at(11), SpecialDay::FullMoon);
    EXPECT_EQ(Days({27, 28, 0}).at(11), SpecialDay::FullMoon);
    EXPECT_EQ(Days({27, 28, 29}).at(11), SpecialDay::None);
    EXPECT_EQ(Days({12, 13, 14}).at(11), SpecialDay::None);
}

// One slot collects several reasons for a mark. The new moon gives way to the fast, and the fast
// to either of the two named events.
TEST(SpecialDays, ALaterRuleWins) {
    Days d({13, 14, 15});
    d.records[11].fast = 2;
    EXPECT_EQ(d.at(11), SpecialDay::Ekadasi);
    d.events[11] = kKrsnastamiEvent;
    EXPECT_EQ(d.at(11), SpecialDay::Krsnastami);
    d.events[11] = kRadhastamiEvent;
    EXPECT_EQ(d.at(11), SpecialDay::Radhastami);
    // An event number without a mark of its own does not hide the fast beneath it.
    d.events[11] = 44;
    EXPECT_EQ(d.at(11), SpecialDay::Ekadasi);
    // The first and last slots have only one neighbour.
    Days edge({});
    // Slot 0 has no day before it and the last slot none after it, so the rule must decide without
    // reading past either end of the array.
    edge.records[0].tithi = 14;
    edge.records[YearDataCache::kSlots - 1].tithi = 29;
    EXPECT_EQ(edge.at(0), SpecialDay::NewMoon);
    EXPECT_EQ(edge.at(YearDataCache::kSlots - 1), SpecialDay::FullMoon);
}

TEST(CalendarDay, WithoutYearDataShowsTimesOnly) {
    // A default-built library has no year to offer. DataYear therefore stays 0 after the load, and
    // the day must come from the place settings alone.
    AlmanacLibrary noLibrary;
    SettingsInForce place;
    place.Latitude = 27.6667;
    place.Longitude = 85.4333;
    place.TimeZone = 5.75;
    place.TimeAccuracy = 1;
    YearDataCache cache(noLibrary, place);
    cache.LoadYearTables(2010, true);
    EXPECT_EQ(cache.DataYear(), 0);
    const StringTables strings = StringTables::english();
    const CalendarDay day = calendarDay(QDate(2010, 9, 8), {place, strings, cache});
    // Sunrise and sunset are worked out from the coordinates and time zone, and accuracy 1 leaves
    // the seconds out.
    EXPECT_EQ(day.sunrise, "05:49");
    EXPECT_EQ(day.sunset, "18:13");
    EXPECT_EQ(day.special, SpecialDay::None);
    EXPECT_TRUE(day.specialName.isEmpty());
    EXPECT_TRUE(day.tithi.isEmpty());
}

}  // namespace
}  // namespace kirevan
