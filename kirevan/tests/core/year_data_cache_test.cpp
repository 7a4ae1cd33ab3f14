// SPDX-License-Identifier: GPL-3.0-or-later
// The year data cache: which library day lands in which slot, which event
// code a day keeps, when the library is asked at all, and how requests are
// computed on a worker and coalesced while one runs.

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "core/almanac/almanac_library.h"
#include "core/calendar/year_data_cache.h"
#include "core/settings/settings_model.h"
#include "support/core_application.h"
#include "support/real_almanac.h"
#include "support/wait.h"

namespace kirevan {
namespace {

// A library stand-in bound through the same entry points: day number n
// comes back with yoga = n, and the event lists are whatever a test sets.
// A test may hold the computation at its start with the gate.
struct FakeLibraryState {
    std::atomic<int> calculations = 0;
    int year = 0;
    double latitude = 0, longitude = 0, zone = 0;
    std::map<int, std::vector<int>> events;  // day number -> codes from position 1 up
    std::set<std::thread::id> threads;       // where calculate and the reads ran

    std::mutex gateMutex;
    std::condition_variable gateChanged;
    bool gateOpen = true;
    std::atomic<bool> waitingAtGate = false;

    void reset() {
        calculations = 0;
        year = 0;
        latitude = longitude = zone = 0;
        events.clear();
        threads.clear();
        gateOpen = true;
        waitingAtGate = false;
    }
    void closeGate() {
        std::lock_guard lock(gateMutex);
        gateOpen = false;
    }
    void openGate() {
        {
            std::lock_guard lock(gateMutex);
            gateOpen = true;
        }
        gateChanged.notify_all();
    }
};
FakeLibraryState fake;

void fakeCalculate(int, int year, double latitude, double longitude, double zone, int, int, int, int, int) {
    {
        std::unique_lock lock(fake.gateMutex);
        fake.waitingAtGate = !fake.gateOpen;
        fake.gateChanged.wait(lock, [] { return fake.gateOpen; });
        fake.waitingAtGate = false;
    }
    fake.year = year;
    fake.latitude = latitude;
    fake.longitude = longitude;
    fake.zone = zone;
    fake.threads.insert(std::this_thread::get_id());
    ++fake.calculations;
}
DayRecord fakeGetbasic(int n) {
    fake.threads.insert(std::this_thread::get_id());
    DayRecord r{};
    r.yoga = n;
    r.masa = static_cast<int>(fake.latitude);  // which place the day was computed for
    auto it = fake.events.find(n);
    r.eventCount = it == fake.events.end() ? 0 : static_cast<int>(it->second.size());
    return r;
}
int fakeGetevent(int n, int position) {
    fake.threads.insert(std::this_thread::get_id());
    auto it = fake.events.find(n);
    if (it == fake.events.end() || position < 1 || position > static_cast<int>(it->second.size())) return 0;
    return it->second[position - 1];
}

class YearDataCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::ensureApplication();
        fake.reset();
        library.calculate = &fakeCalculate;
        library.getbasic = &fakeGetbasic;
        library.getevent = &fakeGetevent;
        place.Latitude = 40.7;
        place.Longitude = -74;
        place.TimeZone = -5;
    }
    void TearDown() override { fake.openGate(); }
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
    fake.events[10] = {44, 1};     // marked 1
    fake.events[11] = {29, 44};    // neither
    fake.events[12] = {6, 1};      // 6 was added last
    fake.events[13] = {1, 90, 6};  // 1 was added last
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

TEST_F(YearDataCacheTest, ARequestComputesOnAWorkerAndTellsWhenTheYearIsReady) {
    YearDataCache cache(library, place);
    std::vector<int> ready;
    QObject::connect(&cache, &YearDataCache::yearReady, [&](int year) { ready.push_back(year); });
    int starts = 0, ends = 0;
    cache.onCalculationStarts = [&] { ++starts; };
    cache.onCalculationEnds = [&] { ++ends; };
    cache.requestYear(2010, false);
    EXPECT_EQ(starts, 1) << "the balloon shows at once";
    EXPECT_TRUE(cache.busy());
    EXPECT_FALSE(cache.holds(2010));
    ASSERT_TRUE(testing::waitFor(
        "the computation to end", [&] { return cache.busy(); }, false));
    EXPECT_EQ(ready, std::vector<int>{2010});
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(cache.holds(2010));
    EXPECT_EQ(cache.YearDays()[7].yoga, 8);
    // calculate and the reads that follow it on one thread, not this one.
    EXPECT_EQ(fake.threads.size(), 1u);
    EXPECT_EQ(fake.threads.count(std::this_thread::get_id()), 0u);

    // A year held costs nothing; another or a forced one computes again.
    cache.requestYear(2010, false);
    EXPECT_FALSE(cache.busy());
    cache.requestYear(2010, true);
    EXPECT_TRUE(cache.holds(2010)) << "the same place: the window keeps its data meanwhile";
    ASSERT_TRUE(testing::waitFor(
        "the computation to end", [&] { return cache.busy(); }, false));
    EXPECT_EQ(fake.calculations, 2);
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(ends, 2);
}

// Reloads and location changes that arrive while a year is computed make
// one more computation, with the latest year and place; the data of the
// old place are never shown.
TEST_F(YearDataCacheTest, RequestsWhileOneRunsAreCoalescedIntoOneMore) {
    YearDataCache cache(library, place);
    cache.LoadYearTables(2010, false);
    std::vector<int> ready;
    QObject::connect(&cache, &YearDataCache::yearReady, [&](int year) { ready.push_back(year); });
    int starts = 0, ends = 0;
    cache.onCalculationStarts = [&] { ++starts; };
    cache.onCalculationEnds = [&] { ++ends; };

    fake.closeGate();
    cache.requestYear(2010, true);
    ASSERT_TRUE(testing::waitFor("the computation to wait at the gate", [] { return fake.waitingAtGate.load(); }));
    for (int i = 0; i < 500; ++i) {
        place.Latitude = 50 + i % 3;  // a reload word, maybe with a new place
        cache.requestYear(2010, true);
    }
    EXPECT_FALSE(cache.holds(2010)) << "the held year is of another place";
    cache.requestYear(2011, false);  // then the user turns to the next year
    fake.openGate();
    ASSERT_TRUE(testing::waitFor(
        "the computation to end", [&] { return cache.busy(); }, false));

    EXPECT_EQ(fake.calculations, 1 + 2);
    EXPECT_EQ(fake.year, 2011);
    EXPECT_EQ(fake.latitude, place.Latitude);
    EXPECT_TRUE(cache.holds(2011));
    EXPECT_EQ(cache.YearDays()[5].masa, static_cast<int>(place.Latitude));
    // Only the year of the settings in force was taken.
    EXPECT_EQ(ready, std::vector<int>{2011});
    EXPECT_EQ(starts, 502) << "the balloon for every reload, as before";
    EXPECT_EQ(ends, 1);
}

// Printing and mail need the year at once: the load waits for the running
// computation, takes a coalesced forced request along, and returns with the
// data of the settings in force.
TEST_F(YearDataCacheTest, ALoadWaitsForTheRunningComputationAndIsNeverStale) {
    YearDataCache cache(library, place);
    fake.closeGate();
    cache.requestYear(2010, false);
    ASSERT_TRUE(testing::waitFor("the computation to wait at the gate", [] { return fake.waitingAtGate.load(); }));
    place.Latitude = 12;
    cache.requestYear(2010, true);
    std::thread opener([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        fake.openGate();
    });
    cache.LoadYearTables(2010, false);
    opener.join();
    EXPECT_FALSE(cache.busy());
    EXPECT_TRUE(cache.holds(2010));
    EXPECT_EQ(cache.YearDays()[5].masa, 12);
    EXPECT_EQ(fake.calculations, 2);
    QCoreApplication::processEvents();  // the first worker's late notice changes nothing
    EXPECT_EQ(fake.calculations, 2);
    EXPECT_EQ(cache.YearDays()[5].masa, 12);

    // A load from the balloon's callback queues behind the running one.
    bool asked = false;
    cache.onCalculationStarts = [&] {
        if (!std::exchange(asked, true)) cache.LoadYearTables(2020, true);
    };
    cache.LoadYearTables(2010, true);
    EXPECT_EQ(cache.DataYear(), 2010);
    ASSERT_TRUE(testing::waitFor(
        "the computation to end", [&] { return cache.busy(); }, false));
    EXPECT_EQ(cache.DataYear(), 2020);
    EXPECT_EQ(fake.calculations, 4);
}

// A location saved while the calendar is closed: the computation running
// then is not taken. A cache destroyed while a worker runs waits for it.
TEST_F(YearDataCacheTest, ClearAndDestructionWhileAComputationRuns) {
    YearDataCache cache(library, place);
    fake.closeGate();
    cache.requestYear(2010, false);
    cache.clear();
    fake.openGate();
    ASSERT_TRUE(testing::waitFor(
        "the computation to end", [&] { return cache.busy(); }, false));
    EXPECT_EQ(fake.calculations, 1);
    EXPECT_EQ(cache.DataYear(), 0);

    auto doomed = std::make_unique<YearDataCache>(library, place);
    bool told = false;
    QObject::connect(doomed.get(), &YearDataCache::yearReady, [&] { told = true; });
    fake.closeGate();
    doomed->requestYear(2011, false);
    ASSERT_TRUE(testing::waitFor("the computation to wait at the gate", [] { return fake.waitingAtGate.load(); }));
    std::thread opener([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        fake.openGate();
    });
    doomed.reset();
    opener.join();
    QCoreApplication::processEvents();
    EXPECT_EQ(fake.calculations, 2);
    EXPECT_FALSE(told);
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
        {2012, 0, QDate(2011, 12, 30)}, {2012, 2, QDate(2012, 1, 1)},     {2012, 61, QDate(2012, 2, 29)},
        {2012, 62, QDate(2012, 3, 1)},  {2012, 367, QDate(2012, 12, 31)}, {2012, 368, QDate(2013, 1, 1)},
        {2010, 1, QDate(2009, 12, 31)}, {2010, 366, QDate(2010, 12, 31)}, {2010, 367, QDate(2011, 1, 1)},
        {2010, 368, QDate(2011, 1, 2)},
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
