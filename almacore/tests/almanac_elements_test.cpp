// SPDX-License-Identifier: GPL-3.0-or-later
// Lunar day, mansion, yoga, karana, weekday, ayanamsa, angle reduction and calDate.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "almanac_elements.h"
#include "almanac_globals.h"
#include "ayanamsa.h"
#include "cal_date.h"
#include "ecliptics.h"
#include "test_data.h"

namespace almacore {
namespace {

TEST(AlmanacElements, LunarDayAroundNewAndFullMoon) {
    struct Case {
        double moon, sun;
        int tithi;
    } cases[] = {
        {100, 100, 15},      // exact new moon
        {280, 100, 0},       // exact full moon
        {99.999, 100, 14},   // just before new moon
        {279.999, 100, 29},  // just before full moon
        {112, 100, 16},      // 12 degrees after new moon
        {10, 370, 15},       // geocentric Sun above 360
        {345, 530, 29},      // two turns added to the Moon
    };
    for (const auto& c : cases)
        EXPECT_EQ(tithiFromLongitudes(c.moon, c.sun), c.tithi) << c.moon << " " << c.sun;
}

TEST(AlmanacElements, KaranaFixedAndMovableHalfDays) {
    struct Case {
        double elongation;
        int karana;
    } cases[] = {{0, 10},  {3, 10},    {6, 0},   {12, 1},  {48, 0},   {336.5, 6},
                 {342, 7}, {347.9, 7}, {348, 8}, {354, 9}, {359.9, 9}};
    for (const auto& c : cases)
        EXPECT_EQ(karanaFromLongitudes(200 + c.elongation, 200), c.karana) << c.elongation;
}

TEST(AlmanacElements, MansionCountsSiderealSteps) {
    struct Case {
        double moon, ayanamsa;
        int naksatra;
    } cases[] = {{0, 0, 0},        {13.34, 0, 1},  {100, -23.86, 5},
                 {10, -23.86, 25}, {380, -20, 27},  // reduces to exactly 360, which stays
                 {359.99, 0, 26}};
    for (const auto& c : cases)
        EXPECT_EQ(naksatraFromLongitude(c.moon, c.ayanamsa), c.naksatra) << c.moon;
}

TEST(AlmanacElements, YogaIsTheSiderealSumInStepsWithItsOffset) {
    // The two constants shift x by +0.000795 modulo 27.
    for (double moon = 3.7; moon < 360; moon += 47.3) {
        for (double sun = 181.2; sun < 540; sun += 61.9) {
            const double aya = -24.1;
            const double sum =
                std::fmod(std::fmod(moon, 360) + std::fmod(sun, 360) + 2 * aya + 720, 360);
            const int expected =
                static_cast<int>(std::floor(std::fmod(sum * 6 / 80 + 0.000795, 27)));
            EXPECT_EQ(yogaFromLongitudes(moon, sun, aya), expected) << moon << " " << sun;
        }
    }
}

TEST(AlmanacElements, WeekdayOfTheUtDay) {
    struct Case {
        double jd;
        int day;
    } cases[] = {
        {2451545.0, 6},   // 1 January 2000, 12:00 UT, Saturday
        {2451544.5, 6},   // its midnight
        {2451544.49, 5},  // Friday just before
        {2451545.5, 0},   // Sunday
        {2455000.0, 3},   // 17 June 2009, Wednesday
    };
    for (const auto& c : cases) EXPECT_EQ(weekday(c.jd), c.day) << c.jd;
}

TEST(AlmanacElements, Fix360) {
    struct Case {
        double in, out;
    } cases[] = {{-30, 330}, {360, 360}, {720, 360}, {725, 5}, {0, 0}, {-720.5, 359.5}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(fix360(c.in), c.out) << c.in;
}

// The reduction once written as loops, which ran for ever on infinity and for hours on
// the ayanamsa of a far year. wrapInto must give the same bits wherever they ended.
double stepwise(double x, double period) {
    while (x < 0) x += period;
    while (x > period) x -= period;
    return x;
}

TEST(AlmanacElements, WrapIntoGivesTheBitsOfTheStepwiseReduction) {
    std::mt19937_64 rng(360);
    std::uniform_real_distribution<double> exponent(-3, 5);
    for (double period : {27.0, 360.0}) {
        std::vector<double> values = {0.0,     -0.0,       period,
                                      -period, 2 * period, -2 * period,
                                      1e-300,  -1e-300,    -491143.07698973856};
        for (int i = 0; i < 3000; ++i) {
            const double sign = rng() & 1 ? 1 : -1;
            const double x = sign * std::pow(10, exponent(rng));
            const double multiple = std::round(x) * period;  // and its neighbours
            for (double v : {x, multiple, std::nextafter(multiple, -INFINITY),
                             std::nextafter(multiple, INFINITY)})
                values.push_back(v);
        }
        for (double v : values) {
            const double expected = stepwise(v, period), got = wrapInto(v, period);
            ASSERT_EQ(std::memcmp(&got, &expected, sizeof got), 0)
                << v << " period " << period << ": " << got << " instead of " << expected;
        }
    }
    // Far beyond the steps' reach: a remainder, or not a number for what has none.
    for (double v : {1e300, -1e300, 1e17, -9007199254740993.0}) {
        const double w = wrapInto(v, 360);
        EXPECT_TRUE(w >= 0 && w <= 360) << v << " " << w;
    }
    for (double v : {double(INFINITY), double(-INFINITY), std::nan("")})
        EXPECT_TRUE(std::isnan(wrapInto(v, 360))) << v;
}

TEST(Ayanamsa, KindsAtJ2000AndItsDrift) {
    const double k0 = calcayan(2451545.0, 0);
    const double k1 = calcayan(2451545.0, 1);
    EXPECT_NEAR(k0, -23.86, 0.01);
    EXPECT_NEAR(k1, -24.74, 0.01);
    EXPECT_NEAR(k0 - k1, (84038.27 - 80861.27) / 3600, 1e-12);
    EXPECT_NEAR(calcayan(2451545.0, 2), k0 * 3600 + 80861.27, 1e-8);  // arc seconds
    EXPECT_NEAR(calcayan(2451545.0, 7), calcayan(2451545.0, 2), 0);
    // About 50.3" a year, growing in magnitude.
    EXPECT_NEAR((calcayan(2451545.0 + 36525, 0) - k0) * 3600 / 100, -50.3,
                0.4);  // nutation terms differ between the dates
}

class CalDate : public ::testing::Test {
protected:
    test::GlobalsGuard guard_;
};

TEST_F(CalDate, PacksLocalDateAndRoundedTime) {
    struct Case {
        double zoneHours;
        double jdMidnightUt;  // of the UT date
        double utHours;
        double expected;
    } cases[] = {
        {5.5, 2454905.5, 1.2, 15032009.0642},           // 06:42 IST
        {0, 2454905.5, 6 + 59.55 / 60, 15032009.0700},  // 59.55 min: next hour
        {0, 2454905.5, 6 + 29.4 / 60, 15032009.0629},
        {0, 2454905.5, 6 + 29.6 / 60, 15032009.0630},
        {0, 2454905.5, 23 + 59.7 / 60, 15032009.2400},  // hour 24, same day
        {-5, 2451544.5, 2.5, 31121999.2130},            // zone moves the date back
        {0, 2451603.5, 12, 29022000.12},
        {1, 2299159.5, 0.5, 4101582.0130},  // Julian calendar before 1582-10-15
    };
    for (const auto& c : cases) {
        almanacGlobals().tz = c.zoneHours / -24;
        EXPECT_NEAR(calDate(c.jdMidnightUt + c.utHours / 24), c.expected, 1e-7) << c.expected;
    }
}

class Ecliptics : public ::testing::Test {
protected:
    test::GlobalsGuard guard_;
};

TEST_F(Ecliptics, GeocentricRangesAndTopocentricParallax) {
    almanacGlobals().glat = 23.42;
    almanacGlobals().glon = 88.39;
    double largestMoonShift = 0;
    for (double jd = 2415020.5; jd < 2488070; jd += 1234.567) {
        double moon, sun, moonTopo, sunTopo;
        ecliptics(jd, &moon, &sun, 0);
        ecliptics(jd, &moonTopo, &sunTopo, 1);
        EXPECT_GE(moon, 0);
        EXPECT_LT(moon, 360);
        EXPECT_GE(sun, 180);
        EXPECT_LT(sun, 540);
        EXPECT_GE(sunTopo, 0);
        EXPECT_LE(sunTopo, 360);
        const double moonShift = std::fabs(std::remainder(moonTopo - moon, 360));
        largestMoonShift = std::fmax(largestMoonShift, moonShift);
        EXPECT_LT(moonShift, 1.05);  // horizontal parallax is at most 61'
        EXPECT_LT(std::fabs(std::remainder(sunTopo - sun, 360)), 9.0 / 3600);
    }
    EXPECT_GT(largestMoonShift, 0.3);
}

}  // namespace
}  // namespace almacore
