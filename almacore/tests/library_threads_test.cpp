// SPDX-License-Identifier: GPL-3.0-or-later
// The shared library used from several threads at once: each calling thread has its own
// almanac, so each reads back exactly what a computation of its place alone gives.
#include <gtest/gtest.h>

#include <cstring>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "almacore_library.h"
#include "captured_stdout.h"

namespace almacore {
namespace {

using test::AlmacoreLibrary;

struct Place {
    const char* name;
    int years, year;
    double lat, lon, zone;
    int topocentric, ayanamsa, muhurta, dst, scheme;
};

// Different in every argument that reaches the reads: the zone (fast-breaking windows),
// the switches and the observer (elements and ends of an instant).
constexpr Place PLACES[] = {
    {"Mayapur", 1, 2024, 23.42, 88.39, 5.5, 0, 1, 0, 0, 1},
    {"Tromso", 1, 2027, 69.65, 18.96, 1.0, 1, 0, 1, 1, 0},
    {"Santiago", 2, 2009, -33.45, -70.67, -4.0, 0, 1, 0, 11, 1},
    {"Auckland", 1, 2080, -36.85, 174.76, 12.0, 1, 0, 0, 15, 0},
};

// Everything the calling thread can read after computing a place, as raw bytes, so that
// two readings agree only when every bit does. The days are those a computation fills
// whole (with months, fasts and events).
std::string readBack(const AlmacoreLibrary& lib, const Place& p) {
    std::string bytes;
    auto append = [&bytes](const auto& v) {
        bytes.append(reinterpret_cast<const char*>(&v), sizeof v);
    };
    for (int n = -15; n <= 366 * p.years + 24; ++n) {
        const DayRecord r = lib.getbasic(n);
        append(r);
        for (int position = 1; position <= r.eventCount; ++position)
            append(lib.getevent(n, position));
        append(lib.getparan(n));
    }
    // Instants of the place's first month, read with the thread's switches and observer.
    const double january = lib.getbasic(3).sunrise;
    for (double jd = january; jd < january + 30; jd += 0.73) {
        for (int kind = 0; kind <= 4; ++kind) append(lib.panchang(jd, kind));
        for (int kind = 0; kind <= 3; ++kind) append(lib.endtimes(jd, kind));
    }
    return bytes;
}

std::string computeAndReadBack(const AlmacoreLibrary& lib, const Place& p) {
    lib.calculate(p.years, p.year, p.lat, p.lon, p.zone, p.topocentric, p.ayanamsa, p.muhurta,
                  p.dst, p.scheme);
    return readBack(lib, p);
}

TEST(AlmacoreThreads, EachThreadReadsWhatItComputed) {
    AlmacoreLibrary lib;
    ASSERT_TRUE(lib.loaded()) << lib.error();
    test::CapturedStdout quiet;  // progress dots and warnings of all threads

    std::vector<std::string> alone;
    for (const Place& p : PLACES) alone.push_back(computeAndReadBack(lib, p));
    for (size_t i = 1; i < alone.size(); ++i) ASSERT_NE(alone[i], alone[0]) << PLACES[i].name;
    // This thread keeps the last place it computed while the others work.
    const Place& own = PLACES[std::size(PLACES) - 1];

    constexpr int ROUNDS = 3;
    std::latch start(std::size(PLACES));
    std::vector<int> agreed(std::size(PLACES), 0);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < std::size(PLACES); ++i) {
        threads.emplace_back([&, i] {
            // First the next thread's place, so that its days are about twice over, then
            // the thread's own place, round after round, all threads at once.
            const Place& other = PLACES[(i + 1) % std::size(PLACES)];
            start.arrive_and_wait();
            lib.calculate(other.years, other.year, other.lat, other.lon, other.zone,
                          other.topocentric, other.ayanamsa, other.muhurta, other.dst,
                          other.scheme);
            for (int round = 0; round < ROUNDS; ++round)
                agreed[i] += computeAndReadBack(lib, PLACES[i]) == alone[i];
        });
    }
    for (std::thread& t : threads) t.join();

    for (size_t i = 0; i < std::size(PLACES); ++i) EXPECT_EQ(agreed[i], ROUNDS) << PLACES[i].name;
    EXPECT_TRUE(readBack(lib, own) == alone.back()) << "the calling thread's own days changed";
}

TEST(AlmacoreThreads, AThreadThatComputedNothingReadsNothing) {
    AlmacoreLibrary lib;
    ASSERT_TRUE(lib.loaded()) << lib.error();
    {
        test::CapturedStdout quiet;
        const Place& p = PLACES[0];
        lib.calculate(p.years, p.year, p.lat, p.lon, p.zone, p.topocentric, p.ayanamsa, p.muhurta,
                      p.dst, p.scheme);
    }
    ASSERT_NE(lib.getbasic(16).eventCount, 0);

    DayRecord seen{};
    int event = -1, window = -1;
    std::thread([&] {
        seen = lib.getbasic(16);
        event = lib.getevent(16, 1);
        window = lib.getparan(10);
    }).join();
    const DayRecord zero{};
    EXPECT_EQ(std::memcmp(&seen, &zero, sizeof seen), 0);
    EXPECT_EQ(event, 0);
    EXPECT_EQ(window, 0);
}

}  // namespace
}  // namespace almacore
