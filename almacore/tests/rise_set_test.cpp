// SPDX-License-Identifier: GPL-3.0-or-later
// Rise, set and twilight searches.
#include <gtest/gtest.h>

#include <cmath>

#include "rise_set.h"

namespace almacore {
namespace {

const ObsInfo TROMSO(18.96, 69.65, 0);
const ObsInfo GREENWICH(0.0, 51.4769, 0);

double localMidnight(double jdMidnightUt, const ObsInfo& o) {
    return jdMidnightUt - Astro::toDegrees(o.longitude()) / 360;
}

TEST(RiseSet, PolarDayAndNightHaveNeitherRiseNorSet) {
    struct Case {
        const char* what;
        RSType type;
        double day;  // 0h UT
    } cases[] = {
        {"polar night", RS_SUN, 2459204.5},  // 2020-12-21
        {"polar day", RS_SUN, 2459021.5},    // 2020-06-21
        {"midnight sun twilight", RS_CIVIL_TWILIGHT, 2459021.5},
    };
    for (const auto& c : cases) {
        TimePair t;
        RiseSet::getTimes(t, c.type, localMidnight(c.day, TROMSO), TROMSO);
        EXPECT_EQ(t.rise, -1.0) << c.what;
        EXPECT_EQ(t.set, -1.0) << c.what;
    }
}

TEST(RiseSet, BodyUpAtTheStartGivesOnlyASet) {
    // Started just after a moonrise, the Moon is up, sets later, and rises again about
    // 24 h 50 min after the first rise, outside the 24 hours searched.
    TimePair day;
    RiseSet::getTimes(day, RS_MOON, 2454900.5, GREENWICH);  // 2009-03-10
    ASSERT_GT(day.rise, 0);
    const double start = 2454900.5 + day.rise + 0.01;
    TimePair t;
    RiseSet::getTimes(t, RS_MOON, start, GREENWICH);
    EXPECT_EQ(t.rise, -1.0);
    EXPECT_GT(t.set, 0.0);
    EXPECT_NEAR(start + t.set, 2454900.5 + day.set + (day.set < day.rise ? 1 : 0), 0.1);
}

TEST(RiseSet, TwoMoonrisesWithinTheDayGiveTheLaterOne) {
    const ObsInfo north(25.0, 65.0, 0);
    const double start = 2458932.70833333;  // 2020-03-26 05:00 UT
    double samples[RiseSet::SAMPLE_COUNT];
    RiseSet::sampleAltitudes(samples, RS_MOON, start, north);
    ASSERT_TRUE(samples[0] <= 0 && samples[1] > 0);    // one rise in the first hour
    ASSERT_TRUE(samples[23] <= 0 && samples[24] > 0);  // and another in the last
    TimePair t;
    RiseSet::getTimes(t, RS_MOON, start, north);
    EXPECT_GT(t.rise, 23.0 / 24);
    EXPECT_LT(t.rise, 1.0);
    EXPECT_NEAR(RiseSet::altitudeDifference(RS_MOON, start + t.rise, north), 0, 1e-5);
}

TEST(RiseSet, RefinedCrossingsLieOnTheReferenceAltitude) {
    const double start = 2454895.5;  // 2009-02-28, Greenwich
    for (RSType type : {RS_SUN, RS_MOON, RS_CIVIL_TWILIGHT}) {
        TimePair t;
        RiseSet::getTimes(t, type, start, GREENWICH);
        ASSERT_GT(t.rise, 0) << type;
        ASSERT_GT(t.set, 0) << type;
        // The last fixed-slope step is below 0.0001 day: within some 20" of altitude.
        EXPECT_NEAR(RiseSet::altitudeDifference(type, start + t.rise, GREENWICH), 0, 1e-4) << type;
        EXPECT_NEAR(RiseSet::altitudeDifference(type, start + t.set, GREENWICH), 0, 1e-4) << type;
    }
}

TEST(RiseSet, TwilightsNestAroundSunriseAndSunset) {
    TimePair sun, civil, nautical, astronomical;
    const double start = 2454905.5;
    RiseSet::getTimes(sun, RS_SUN, start, GREENWICH);
    RiseSet::getTimes(civil, RS_CIVIL_TWILIGHT, start, GREENWICH);
    RiseSet::getTimes(nautical, RS_NAUTICAL_TWILIGHT, start, GREENWICH);
    RiseSet::getTimes(astronomical, RS_ASTRONOMICAL_TWILIGHT, start, GREENWICH);
    EXPECT_LT(astronomical.rise, nautical.rise);
    EXPECT_LT(nautical.rise, civil.rise);
    EXPECT_LT(civil.rise, sun.rise);
    EXPECT_LT(sun.set, civil.set);
    EXPECT_LT(civil.set, nautical.set);
    EXPECT_LT(nautical.set, astronomical.set);
    // Civil twilight lasts about half an hour at 51 degrees in March.
    EXPECT_NEAR((sun.rise - civil.rise) * 24 * 60, 33, 5);
}

TEST(RiseSet, UnknownTypesGiveMinusOne) {
    for (int type : {-1, 5, 99}) {
        TimePair t{0.5, 0.5};
        RiseSet::getTimes(t, static_cast<RSType>(type), 2454905.5, GREENWICH);
        EXPECT_EQ(t.rise, -1.0) << type;
        EXPECT_EQ(t.set, -1.0) << type;
        // The split halves refuse them too rather than index past the altitude table.
        double samples[RiseSet::SAMPLE_COUNT];
        RiseSet::sampleAltitudes(samples, static_cast<RSType>(type), 2454905.5, GREENWICH);
        EXPECT_TRUE(std::isnan(samples[0])) << type;
        RiseSet::findCrossings(t, static_cast<RSType>(type), 2454905.5, GREENWICH, samples);
        EXPECT_EQ(t.rise, -1.0) << type;
    }
}

TEST(RiseSet, ReferenceAltitudesInRadians) {
    EXPECT_DOUBLE_EQ(RiseSet::referenceAltitude(RS_SUN), Astro::toRadians(-0.83333));
    EXPECT_DOUBLE_EQ(RiseSet::referenceAltitude(RS_MOON), Astro::toRadians(0.125));
    EXPECT_DOUBLE_EQ(RiseSet::referenceAltitude(RS_ASTRONOMICAL_TWILIGHT), Astro::toRadians(-18));
}

}  // namespace
}  // namespace almacore
