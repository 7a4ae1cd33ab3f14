// SPDX-License-Identifier: GPL-3.0-or-later
// The library's Sun and Moon against an independent ephemeris (PyEphem; see
// physics/README.md for what each fixture column holds and why it is comparable).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "almanac_elements.h"
#include "ecliptics.h"
#include "element_search.h"
#include "lunar.h"
#include "rise_set.h"
#include "test_data.h"

namespace almacore {
namespace {

// Brings an angle into -180 up to but not including 180, so that two longitudes on either side of
// 0 compare as close: 359.9 - 0.1 = 359.8 becomes fmod(539.8, 360) - 180 = -0.2.
double wrap180(double degrees) {
    double x = std::fmod(degrees + 180, 360);
    // fmod keeps the sign of its first argument, so -200 gives -20 here and needs a full turn
    // added: 340, then 160.
    if (x < 0) x += 360;
    return x - 180;
}

// Largest absolute difference seen, and where.
struct Extreme {
    double value = 0;
    double at = 0;
    // Compares magnitudes but stores the signed difference, so the report also shows the
    // direction; a positive value means the library's figure is the larger or later one.
    void take(double diff, double where) {
        if (std::fabs(diff) > std::fabs(value)) {
            value = diff;
            at = where;
        }
    }
};

void report(const char* what, const Extreme& e, const char* unit) {
    std::printf("  %-44s %+9.2f %s at JD %.4f\n", what, e.value, unit, e.at);
}

class Physics : public ::testing::Test {
protected:
    // These switches are shared state that another test may have changed. guard_ is a member, so
    // it already exists when SetUp writes them and is destroyed after the test body.
    void SetUp() override {
        almanacGlobals().FLAG_TOPO = 0;
        almanacGlobals().FLAG_AYA = 0;
    }
    test::GlobalsGuard guard_;
};

TEST_F(Physics, SunAndMoonLongitudesAgreeWithTheEphemeris) {
    const auto rows = test::readCsv(test::testFile("physics/ephem_longitudes.csv"));
    // Without a minimum row count an empty fixture would skip the loop and pass with nothing
    // compared.
    ASSERT_GE(rows.size(), 30u);
    Extreme sunGeo, moonGeo, moonLat, sunApp, moonApp;
    for (const auto& r : rows) {
        const double jd = std::stod(r[0]);
        double moon, sun;
        ecliptics(jd, &moon, &sun, 0);
        EXPECT_GE(moon, 0);
        EXPECT_LT(moon, 360);
        // The Sun is the Earth's longitude plus 180 degrees, left unreduced, hence 180 to 540. A
        // result of 448.5 against a reference of 88.5 differs by 360, which wrap180 turns into 0.
        EXPECT_GE(sun, 180);
        EXPECT_LT(sun, 540);
        // ecliptics gives longitudes but no latitude, so the Moon's latitude comes from a Lunar
        // object for the same instant, in Julian centuries of 36525 days from J2000.
        Lunar lunar((jd - 2451545.0) / 36525);
        sunGeo.take(wrap180(sun - std::stod(r[2])) * 3600, jd);
        moonGeo.take(wrap180(moon - std::stod(r[3])) * 3600, jd);
        // Latitude stays within a few degrees of zero and has no seam, so it needs no wrapping.
        moonLat.take((lunar.latitude() - std::stod(r[4])) * 3600, jd);
        sunApp.take(wrap180(sun - std::stod(r[5])) * 3600, jd);
        moonApp.take(wrap180(moon - std::stod(r[6])) * 3600, jd);
    }
    std::printf("Largest differences from PyEphem over %zu instants 1900-2100:\n", rows.size());
    report("Sun longitude, geometric, same TT", sunGeo, "arcsec");
    report("Moon longitude, geometric, same TT", moonGeo, "arcsec");
    report("Moon latitude, geometric, same TT", moonLat, "arcsec");
    report("Sun longitude vs apparent, jd taken as UT", sunApp, "arcsec");
    report("Moon longitude vs apparent, jd taken as UT", moonApp, "arcsec");

    // Truncation of the series: about 1" for the Sun, up to about 18" for the Moon.
    EXPECT_LT(std::fabs(sunGeo.value), 1.0);
    EXPECT_LT(std::fabs(moonGeo.value), 18.0);
    EXPECT_LT(std::fabs(moonLat.value), 6.0);
    // Against the real sky at that UT: aberration (-20.5"), nutation (up to 17") and the
    // Delta T lag (Sun 0.041"/s, Moon 0.55"/s; ephem extrapolates 225 s by 2100) come on top.
    EXPECT_LT(std::fabs(sunApp.value), 50.0);
    EXPECT_LT(std::fabs(moonApp.value), 170.0);
}

TEST_F(Physics, LunarDayTurnsFromFourteenToFifteenAtTrueNewMoons) {
    const auto rows = test::readCsv(test::testFile("physics/ephem_new_moons.csv"));
    ASSERT_GE(rows.size(), 10u);
    Extreme geometric, apparentUt, apparentLessExpected;
    for (const auto& r : rows) {
        const double geometricTT = std::stod(r[0]);
        const double ephemUT = std::stod(r[1]);
        const double deltaT = std::stod(r[2]);
        // The Moon gains about 12 degrees a day on the Sun and a lunar day spans 12 degrees, so
        // half a day before conjunction the gap is about 6 degrees, well inside lunar day 14.
        const double start = geometricTT - 0.5;
        ASSERT_EQ(ttithi(start), 14) << "JD " << start;
        const double turn = tithi_end(start);
        // A step of 1e-6 day, about 0.09 s, past the returned end keeps rounding at the boundary
        // from deciding the answer.
        EXPECT_EQ(ttithi(turn + 1e-6), 15) << "JD " << turn;
        geometric.take((turn - geometricTT) * 86400, geometricTT);
        apparentUt.take((turn - ephemUT) * 86400, geometricTT);
        // The search treats its argument as TT, so its result runs ahead of UT by Delta T.
        // Aberration sets the apparent Sun back 20.5", which the Moon covers at 0.5"/s in 41 s, so
        // the apparent new moon comes that much earlier. Nutation shifts both bodies alike and
        // cancels.
        apparentLessExpected.take((turn - ephemUT) * 86400 - (deltaT + 41), geometricTT);
    }
    std::printf("Lunar day 14 -> 15 against %zu new moons 1905-2097:\n", rows.size());
    report("vs equal geometric longitudes (TT = argument)", geometric, "s");
    report("vs ephem.next_new_moon (UT)", apparentUt, "s");
    report("vs ephem.next_new_moon + Delta T + 41 s", apparentLessExpected, "s");

    EXPECT_LT(std::fabs(geometric.value), 40.0);  // 18" at 0.5"/s at worst
    EXPECT_LT(std::fabs(apparentLessExpected.value), 40.0);
    EXPECT_LT(std::fabs(apparentUt.value), 300.0);  // within a few minutes of the real sky
}

TEST_F(Physics, SunriseAndSunsetAgreeWithTheEphemeris) {
    const auto rows = test::readCsv(test::testFile("physics/ephem_sun_rise_set.csv"));
    ASSERT_GE(rows.size(), 5u);
    Extreme rise, set;
    for (const auto& r : rows) {
        const double lat = std::stod(r[1]);
        const double lon = std::stod(r[2]);
        const double start = std::stod(r[3]);
        TimePair times;
        // ObsInfo takes longitude before latitude, the reverse of the fixture's columns.
        RiseSet::getTimes(times, RS_SUN, start, ObsInfo(lon, lat, 0));
        ASSERT_GE(times.rise, 0) << r[0];
        ASSERT_GE(times.set, 0) << r[0];
        // Rise and set are offsets in days from start, so start is added back before comparing
        // with the fixture's Julian dates.
        rise.take((start + times.rise - std::stod(r[4])) * 86400, start);
        set.take((start + times.set - std::stod(r[5])) * 86400, start);
    }
    std::printf("Sunrise and sunset against PyEphem at %zu places:\n", rows.size());
    report("sunrise", rise, "s");
    report("sunset", set, "s");
    EXPECT_LT(std::fabs(rise.value), 30.0);
    EXPECT_LT(std::fabs(set.value), 30.0);
}

}  // namespace
}  // namespace almacore
