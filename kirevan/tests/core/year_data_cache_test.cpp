// SPDX-License-Identifier: GPL-3.0-or-later
// The year data cache: which library day lands in which slot, which event
// code a day keeps, and when the library is asked at all.

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "core/almanac/almanac_library.h"
#include "core/calendar/year_data_cache.h"
#include "core/settings/settings_model.h"
#include "support/real_almanac.h"

namespace kirevan {
namespace {

// A library stand-in bound through the same entry points: day number n
// comes back with yoga = n, and the event lists are whatever a test sets.
struct FakeLibraryState {
    int calculations = 0;
    int year = 0;
    double latitude = 0, longitude = 0, zone = 0;
    std::map<int, std::vector<int>> events;  // day number -> codes from position 1 up
};
FakeLibraryState fake;

void fakeCalculate(int, int year, double latitude, double longitude, double zone, int, int, int, int, int) {
    ++fake.calculations;
    fake.year = year;
    fake.latitude = latitude;
    fake.longitude = longitude;
    fake.zone = zone;
}
DayRecord fakeGetbasic(int n) {
    DayRecord r{};
    r.yoga = n;
    auto it = fake.events.find(n);
    r.eventCount = it == fake.events.end() ? 0 : static_cast<int>(it->second.size());
    return r;
}
int fakeGetevent(int n, int position) {
    auto it = fake.events.find(n);
    if (it == fake.events.end() || position < 1 || position > static_cast<int>(it->second.size())) return 0;
    return it->second[position - 1];
}

class YearDataCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake = {};
        library.calculate = &fakeCalculate;
        library.getbasic = &fakeGetbasic;
        library.getevent = &fakeGetevent;
        place.Latitude = 40.7;
        place.Longitude = -74;
        place.TimeZone = -5;
    }
    AlmanacLibrary library;
    SettingsInForce place;
};

TEST_F(YearDataCacheTest, SlotSHoldsDayNumberSPlusOneForThePlaceInForce) {
    YearDataCache cache(library, place);
    cache.LoadYearTables(2010, false);
    EXPECT_EQ(cache.DataYear(), 2010);
    EXPECT_EQ(fake.year, 2010);
    EXPECT_EQ(fake.latitude, 40.7);
    EXPECT_EQ(fake.longitude, -74);
    EXPECT_EQ(fake.zone, -5);
    for (int s = 0; s < YearDataCache::kSlots; ++s) ASSERT_EQ(cache.YearDays()[s].yoga, s + 1);
    EXPECT_EQ(YearDataCache::slotOf(QDate(2010, 1, 1)), 2);
    EXPECT_EQ(YearDataCache::slotOf(QDate(2010, 12, 31)), 366);
    EXPECT_EQ(YearDataCache::slotOf(QDate(2012, 12, 31)), 367);
}

TEST_F(YearDataCacheTest, TheLowestPositionDecidesBetweenKrsnastamiAndRadhastami) {
    fake.events[10] = {44, 1};      // marked 1
    fake.events[11] = {29, 44};     // neither
    fake.events[12] = {6, 1};       // 6 was added last
    fake.events[13] = {1, 90, 6};   // 1 was added last
    fake.events[14] = {7, 6, 3};
    YearDataCache cache(library, place);
    cache.LoadYearTables(2011, true);
    EXPECT_EQ(cache.DayEvent()[9], 1);
    EXPECT_EQ(cache.DayEvent()[10], 0);
    EXPECT_EQ(cache.DayEvent()[11], 6);
    EXPECT_EQ(cache.DayEvent()[12], 1);
    EXPECT_EQ(cache.DayEvent()[13], 6);
    EXPECT_EQ(cache.DayEvent()[14], 0);

    // A refill forgets the marks of the year before.
    fake.events.clear();
    cache.LoadYearTables(2012, false);
    EXPECT_EQ(cache.DayEvent()[9], 0);
}

TEST_F(YearDataCacheTest, ComputesOnlyForANewYearOrWhenForced) {
    YearDataCache cache(library, place);
    int starts = 0, ends = 0;
    cache.onCalculationStarts = [&] {
        EXPECT_EQ(ends, starts);
        ++starts;
    };
    cache.onCalculationEnds = [&] { ++ends; };
    cache.LoadYearTables(2010, false);
    cache.LoadYearTables(2010, false);
    EXPECT_EQ(fake.calculations, 1);
    cache.LoadYearTables(2011, false);
    cache.LoadYearTables(2010, false);
    EXPECT_EQ(fake.calculations, 3);
    cache.LoadYearTables(2010, true);  // an option or the location changed
    EXPECT_EQ(fake.calculations, 4);
    EXPECT_EQ(starts, 4);
    EXPECT_EQ(ends, 4);
    cache.clear();
    cache.LoadYearTables(2010, false);
    EXPECT_EQ(fake.calculations, 5);
}

TEST_F(YearDataCacheTest, ACallDuringTheComputationIsIgnored) {
    YearDataCache cache(library, place);
    cache.onCalculationStarts = [&] { cache.LoadYearTables(2020, true); };
    cache.LoadYearTables(2010, false);
    EXPECT_EQ(fake.calculations, 1);
    EXPECT_EQ(cache.DataYear(), 2010);
}

TEST(YearDataCacheWithoutLibrary, StaysEmptyAndQuiet) {
    AlmanacLibrary none;
    SettingsInForce place;
    YearDataCache cache(none, place);
    bool told = false;
    cache.onCalculationStarts = [&] { told = true; };
    cache.LoadYearTables(2010, true);
    EXPECT_EQ(cache.DataYear(), 0);
    EXPECT_FALSE(cache.holds(2010));
    EXPECT_FALSE(told);
}

// With the real library: the weekday of the records shows which date each
// slot holds (0 = Sunday).
TEST(YearDataCacheWithLibrary, TheLastSlotsReachIntoTheNextYear) {
    AlmanacLibrary library;
    testing::loadRealAlmanac(library);
    SettingsInForce place;
    place.Latitude = 27.6667;
    place.Longitude = 85.4333;
    place.TimeZone = 5.75;
    YearDataCache cache(library, place);
    struct Case {
        int year, slot;
        QDate date;
    };
    const Case cases[] = {
        {2012, 0, QDate(2011, 12, 30)}, {2012, 2, QDate(2012, 1, 1)},   {2012, 61, QDate(2012, 2, 29)}, {2012, 62, QDate(2012, 3, 1)},
        {2012, 367, QDate(2012, 12, 31)}, {2012, 368, QDate(2013, 1, 1)}, {2010, 1, QDate(2009, 12, 31)},
        {2010, 366, QDate(2010, 12, 31)}, {2010, 367, QDate(2011, 1, 1)}, {2010, 368, QDate(2011, 1, 2)},
    };
    for (const Case& c : cases) {
        cache.LoadYearTables(c.year, false);
        EXPECT_EQ(cache.YearDays()[c.slot].weekday, c.date.dayOfWeek() % 7)
            << c.year << " slot " << c.slot << " " << c.date.toString(Qt::ISODate).toStdString();
    }
    // Kathmandu 2010: Krsnastami on 2 September, Radhastami on 15 September.
    cache.LoadYearTables(2010, false);
    EXPECT_EQ(cache.DayEvent()[YearDataCache::slotOf(QDate(2010, 9, 2))], kKrsnastamiEvent);
    EXPECT_EQ(cache.DayEvent()[YearDataCache::slotOf(QDate(2010, 9, 15))], kRadhastamiEvent);
    library.unload();
}

}  // namespace
}  // namespace kirevan
