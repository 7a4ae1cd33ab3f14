// SPDX-License-Identifier: GPL-3.0-or-later
// The shared library as the tray program uses it: loaded by file name with dlopen, bound
// by export name, nothing else visible.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>
#include <sstream>
#include <string>

#include "almacore_library.h"
#include "captured_stdout.h"
#include "export_results.h"

namespace almacore {
namespace {

using test::AlmacoreLibrary;
using test::CapturedStdout;

// The tray program's arguments for Mayapur, muhurta rule 1 (as in the reference file
// year_mayapur_2024_muhurta1.csv, which the values below agree with).
void calculateMayapur2024(const AlmacoreLibrary& lib) {
    CapturedStdout quiet;
    lib.calculate(1, 2024, 23.42, 88.39, 5.5, 0, 1, 1, 0, 1);
}

std::set<std::string> definedDynamicSymbols(const std::string& library) {
    std::set<std::string> names;
    const std::string command = "nm -D --defined-only '" + library + "' 2>&1";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return names;
    char line[512];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        std::istringstream in(line);
        std::string address, type, name;
        if (in >> address >> type >> name) names.insert(name);
        else names.insert(std::string("unparsed: ") + line);
    }
    EXPECT_EQ(pclose(pipe), 0) << command;
    return names;
}

TEST(AlmacoreLibrary, ExportsExactlyTheSevenFunctions) {
    const std::set<std::string> expected = {"cal_calculate", "cal_getbasic", "cal_getevent",
                                            "cal_getparan",  "cal_panchang", "cal_endtimes",
                                            "cal_moonsun"};
    EXPECT_EQ(definedDynamicSymbols(ALMACORE_LIBRARY), expected);
}

TEST(AlmacoreLibrary, LoadsByNameAndAnswersThroughAllSevenExports) {
    AlmacoreLibrary lib;
    ASSERT_TRUE(lib.loaded()) << lib.error();
    calculateMayapur2024(lib);

    const DayRecord jan1 = lib.getbasic(3);
    EXPECT_EQ(jan1.weekday, 1);  // Monday
    EXPECT_EQ(jan1.tithi, 4);
    EXPECT_EQ(jan1.sunrise, 2460310.533356172);

    // Day 16 received 129, 130 and 184 in that order; the last added comes first.
    EXPECT_EQ(lib.getbasic(16).eventCount, 3);
    EXPECT_EQ(lib.getevent(16, 1), 184);
    EXPECT_EQ(lib.getevent(16, 2), 130);
    EXPECT_EQ(lib.getevent(16, 3), 129);
    for (int position : {4, 0, -1}) EXPECT_EQ(lib.getevent(16, position), 0) << position;

    EXPECT_EQ(lib.getparan(10), 6370955);  // 06:37 to 09:55 after the fast of day 9
    EXPECT_EQ(lib.getparan(11), 0);

    // The elements of an instant with the flags of the computation (geocentric, kind 1).
    const double jd = jan1.sunrise;
    EXPECT_EQ(lib.panchang(jd, 0), jan1.tithi);
    EXPECT_EQ(lib.panchang(jd, 1), jan1.naksatra);
    EXPECT_EQ(lib.panchang(jd, 2), jan1.yoga);
    EXPECT_EQ(lib.panchang(jd, 4), jan1.weekday);
    const int karana = lib.panchang(jd, 3);
    EXPECT_TRUE(karana >= 0 && karana <= 10) << karana;
    EXPECT_EQ(lib.panchang(jd, 5), -1);
    EXPECT_EQ(lib.panchang(jd, -1), -1);

    for (int kind = 0; kind <= 3; ++kind) {
        const double end = lib.endtimes(jd, kind);
        EXPECT_GT(end, jd) << kind;
        EXPECT_LT(end, jd + 1.5) << kind;
    }
    // The lunar day changes at its end.
    EXPECT_EQ(lib.panchang(lib.endtimes(jd, 0) - 1e-6, 0), jan1.tithi);
    EXPECT_NE(lib.panchang(lib.endtimes(jd, 0) + 1e-6, 0), jan1.tithi);
    EXPECT_EQ(lib.endtimes(jd, 7), -1.0);
    EXPECT_EQ(lib.endtimes(jd, -1), -1.0);
}

TEST(AlmacoreLibrary, MoonSunLongitudesAreReducedOnlyWithAnAyanamsa) {
    AlmacoreLibrary lib;
    ASSERT_TRUE(lib.loaded()) << lib.error();
    const double june2000 = 2451545.0 + 170;  // 19 June 2000: the Sun near 88.5 degrees
    double moon = 0, sun = 0;
    lib.moonsun(june2000, &moon, &sun, 0, 0, 23.42, 88.39);
    EXPECT_GT(sun, 360.0);  // the Earth's longitude plus 180 degrees, unreduced
    EXPECT_NEAR(sun - 360, 88.5, 0.1);
    EXPECT_GE(moon, 0.0);
    EXPECT_LT(moon, 360.0);

    // Kinds 0 and 1 (select 1 and 2): sidereal, in 0 ... 360; about 23.9 and 24.7 degrees
    // less than the tropical values around 2000.
    const double shifts[] = {23.86, 24.74};
    for (int select : {1, 2}) {
        double m = 0, s = 0;
        lib.moonsun(june2000, &m, &s, 0, select, 23.42, 88.39);
        EXPECT_GE(s, 0.0);
        EXPECT_LE(s, 360.0);
        EXPECT_NEAR(s, sun - 360 - shifts[select - 1], 0.01) << select;
        EXPECT_NEAR(std::fmod(m + shifts[select - 1], 360), moon, 0.01) << select;
    }

    // Topocentric: the Moon shifts by up to about a degree (parallax); the observer stays.
    double topoMoon = 0, topoSun = 0;
    lib.moonsun(june2000, &topoMoon, &topoSun, 1, 0, 23.42, 88.39);
    EXPECT_NE(topoMoon, moon);
    EXPECT_NEAR(topoMoon, moon, 1.1);
}

TEST(AlmacoreLibrary, ProgressGoesToStandardOutput) {
    AlmacoreLibrary lib;
    ASSERT_TRUE(lib.loaded()) << lib.error();
    CapturedStdout captured;
    lib.calculate(2, 2009, 23.42, 88.39, 5.5, 0, 1, 0, 0, 1);
    // Written and flushed by the library itself: nothing is left in a buffer here.
    EXPECT_EQ(captured.text(), "Calculating" + std::string(2 * 366 + 99, '.'));
}

TEST(AlmacoreLibrary, DayNumbersThreeAnd368AreTheFirstsOfJanuary) {
    AlmacoreLibrary lib;
    ASSERT_TRUE(lib.loaded()) << lib.error();
    {
        CapturedStdout quiet;
        lib.calculate(1, 2009, 23.42, 88.39, 5.5, 0, 1, 0, 0, 1);
    }
    auto localDay = [](double jd) { return static_cast<long>(std::floor(jd + 0.5 + 5.5 / 24)); };
    const DayRecord first = lib.getbasic(3);
    const DayRecord next = lib.getbasic(368);
    EXPECT_EQ(localDay(first.sunrise), 2454833);            // 1 January 2009
    EXPECT_EQ(first.weekday, 4);                            // Thursday
    EXPECT_EQ(localDay(next.sunrise), 2455198);             // 1 January 2010
    EXPECT_EQ(next.weekday, 5);                             // Friday
    EXPECT_EQ(localDay(lib.getbasic(1).sunrise), 2454831);  // 30 December 2008
}

// Day numbers whose index lies outside the tables (n < -31 or n > 1898) give a zeroed
// record, code 0 and window 0, and read nothing outside them.
TEST(AlmacoreLibrary, DayNumbersOutsideTheTablesGiveNothing) {
    AlmacoreLibrary lib;
    ASSERT_TRUE(lib.loaded()) << lib.error();
    calculateMayapur2024(lib);
    for (int n : {-32, 1899, -100000, 100000, INT32_MIN, INT32_MAX}) {
        const DayRecord r = lib.getbasic(n);
        EXPECT_EQ(r.tithi, 0) << n;
        EXPECT_EQ(r.eventCount, 0) << n;
        EXPECT_EQ(r.sunrise, 0.0) << n;
        EXPECT_EQ(r.muhurta, 0.0) << n;
        EXPECT_EQ(lib.getevent(n, 1), 0) << n;
        EXPECT_EQ(lib.getparan(n), 0) << n;
    }
    // n = -31 is index 0, never computed and with no day before it.
    EXPECT_EQ(lib.getparan(-31), 0);
    EXPECT_EQ(lib.getbasic(-31).sunrise, 0.0);
}

// Every day number of the tables as raw bytes: record, codes and window.
std::string everyDay(const AlmacoreLibrary& lib) {
    CapturedStdout quiet;  // the windows' warnings
    std::string bytes;
    const auto append = [&bytes](const auto& v) {
        bytes.append(reinterpret_cast<const char*>(&v), sizeof v);
    };
    for (int n = -31; n <= 1898; ++n) {
        const DayRecord r = lib.getbasic(n);
        append(r);
        for (int position = 1; position <= r.eventCount; ++position)
            append(lib.getevent(n, position));
        append(lib.getparan(n));
    }
    return bytes;
}

// A short computation after a longer one, on one thread: what it does not compute
// reads as never computed, so every day is what the short one alone gives.
TEST(AlmacoreLibrary, AShortComputationLeavesNothingOfALongerOne) {
    AlmacoreLibrary lib;
    ASSERT_TRUE(lib.loaded()) << lib.error();
    calculateMayapur2024(lib);
    const std::string alone = everyDay(lib);
    {
        CapturedStdout quiet;
        lib.calculate(5, 2020, 69.65, 18.96, 1.0, 1, 0, 0, 1, 1);
    }
    // The long run gave events well past the short run's last computed day (n = 434).
    int lateEvents = 0;
    for (int n = 435; n <= 366 * 5 + 24; ++n) lateEvents += lib.getbasic(n).eventCount;
    ASSERT_GT(lateEvents, 0);

    calculateMayapur2024(lib);
    EXPECT_TRUE(everyDay(lib) == alone) << "a day differs from the short run alone";
    for (int n : {391, 420, 434, 435, 1000, 1854}) {
        EXPECT_EQ(lib.getevent(n, 1), 0) << n;
        if (n > 434) {
            EXPECT_EQ(lib.getbasic(n).sunrise, 0.0) << n;
            EXPECT_EQ(lib.getbasic(n).tithi, 0) << n;
        }
    }
}

// Inputs that made the library hang or answer nonsense: each call returns at once with
// the export's error value, and a refused computation leaves no earlier place's days.
TEST(AlmacoreLibrary, RefusedInputsGiveTheErrorValues) {
    AlmacoreLibrary lib;
    ASSERT_TRUE(lib.loaded()) << lib.error();
    const double nan = std::nan(""), inf = INFINITY;
    struct Calculation {
        int year;
        double lat, lon, zone;
    } refused[] = {
        {2147483647, 23.42, 88.39, 5.5}, {INT32_MIN, 23.42, 88.39, 5.5},
        {0, 23.42, 88.39, 5.5},          {10000, 23.42, 88.39, 5.5},
        {2024, nan, 88.39, 5.5},         {2024, 23.42, -inf, 5.5},
        {2024, 23.42, 88.39, nan},       {2024, 23.42, 88.39, -24.001},
        {2024, 90.0001, 88.39, 5.5},     {2024, 23.42, 180.0001, 5.5},
        {2024, 1e15, 1e300, 1e15},
    };
    for (const Calculation& c : refused) {
        calculateMayapur2024(lib);
        ASSERT_EQ(lib.getbasic(16).eventCount, 3);
        {
            CapturedStdout captured;
            lib.calculate(1, c.year, c.lat, c.lon, c.zone, 0, 1, 0, 0, 1);
            EXPECT_EQ(captured.text(), "")
                << c.year << " " << c.lat << " " << c.lon << " " << c.zone;
        }
        for (int n : {-31, 3, 16, 200, 1898}) {
            const DayRecord r = lib.getbasic(n);
            const DayRecord zero{};
            EXPECT_EQ(std::memcmp(&r, &zero, sizeof r), 0)
                << c.year << " " << c.zone << " day " << n;
            EXPECT_EQ(lib.getevent(n, 1), 0) << n;
            EXPECT_EQ(lib.getparan(n), 0) << n;
        }
    }

    calculateMayapur2024(lib);
    const double sunrise = lib.getbasic(3).sunrise;
    for (double jd : {nan, -nan, inf, -inf, 1e15, -1e15, 1e300, ALMACORE_FIRST_JD - 1e-6,
                      ALMACORE_LAST_JD + 1e-6, 0.0}) {
        for (int kind = 0; kind <= 4; ++kind) EXPECT_EQ(lib.panchang(jd, kind), -1) << jd;
        for (int kind = 0; kind <= 3; ++kind) EXPECT_EQ(lib.endtimes(jd, kind), -1.0) << jd;
        double moon = 0, sun = 0;
        lib.moonsun(jd, &moon, &sun, 1, 1, 23.42, 88.39);
        EXPECT_EQ(moon, -1.0) << jd;
        EXPECT_EQ(sun, -1.0) << jd;
    }
    for (double lat : {nan, 90.5, -inf}) {
        double moon = 0, sun = 0;
        lib.moonsun(sunrise, &moon, &sun, 0, 0, lat, 0);
        EXPECT_EQ(moon, -1.0) << lat;
        EXPECT_EQ(sun, -1.0) << lat;
    }
    lib.moonsun(sunrise, nullptr, nullptr, 0, 0, 23.42, 88.39);  // nothing to store: no crash
}

// The bounds themselves are accepted. Far from 2000 the positions are less exact, but
// every day is computed and in range.
TEST(AlmacoreLibrary, TheBoundsOfTheAcceptedRangesCompute) {
    AlmacoreLibrary lib;
    ASSERT_TRUE(lib.loaded()) << lib.error();
    struct Calculation {
        int year;
        double lat, lon, zone;
    } cases[] = {
        {ALMACORE_FIRST_YEAR, 90, 180, ALMACORE_MAX_ZONE_HOURS},
        {ALMACORE_LAST_YEAR, -90, -180, -ALMACORE_MAX_ZONE_HOURS},
    };
    for (const Calculation& c : cases) {
        {
            CapturedStdout quiet;
            lib.calculate(1, c.year, c.lat, c.lon, c.zone, 1, 1, 0, 0, 1);
        }
        for (int n = -30; n <= 366 + 68; ++n) {
            const DayRecord r = lib.getbasic(n);
            EXPECT_EQ(test::checkRecord(r), "") << c.year << " day " << n;
            EXPECT_NE(r.sunrise, 0.0) << c.year << " day " << n;
        }
    }
    for (double jd : {double(ALMACORE_FIRST_JD), double(ALMACORE_LAST_JD)}) {
        for (int kind = 0; kind <= 4; ++kind)
            EXPECT_EQ(test::checkPanchang(jd, kind, lib.panchang(jd, kind)), "") << jd;
        for (int kind = 0; kind <= 3; ++kind)
            EXPECT_EQ(test::checkEndtime(jd, kind, lib.endtimes(jd, kind)), "") << jd;
        double moon = 0, sun = 0;
        lib.moonsun(jd, &moon, &sun, 1, 2, -90, 180);
        EXPECT_EQ(test::checkMoonSun(jd, -90, 180, 1, 2, moon, sun), "") << jd;
    }
}

// A refused observer is not stored: the ends of a topocentric lunar day still use the
// observer of the computation, and an accepted one moves them.
TEST(AlmacoreLibrary, ARefusedMoonSunKeepsTheObserver) {
    AlmacoreLibrary lib;
    ASSERT_TRUE(lib.loaded()) << lib.error();
    {
        CapturedStdout quiet;
        lib.calculate(1, 2024, 23.42, 88.39, 5.5, 1, 1, 0, 0, 1);
    }
    const double jd = lib.getbasic(3).sunrise;
    const double end = lib.endtimes(jd, 0);
    double moon = 0, sun = 0;
    lib.moonsun(jd, &moon, &sun, 1, 0, std::nan(""), 88.39);
    EXPECT_EQ(lib.endtimes(jd, 0), end);
    lib.moonsun(jd, &moon, &sun, 1, 0, 69.65, 18.96);
    EXPECT_NE(lib.endtimes(jd, 0), end);
}

TEST(AlmacoreLibrary, TablesAreBuiltAtLoadAndFreedAtUnload) {
    {
        AlmacoreLibrary lib;
        ASSERT_TRUE(lib.loaded()) << lib.error();
        calculateMayapur2024(lib);
        ASSERT_EQ(lib.getbasic(16).eventCount, 3);
        ASSERT_TRUE(lib.unload());
    }
    AlmacoreLibrary again;
    ASSERT_TRUE(again.loaded()) << again.error();
    const DayRecord r = again.getbasic(16);
    EXPECT_EQ(r.eventCount, 0);
    EXPECT_EQ(r.sunrise, 0.0);
    EXPECT_EQ(again.getevent(16, 1), 0);
}

}  // namespace
}  // namespace almacore
