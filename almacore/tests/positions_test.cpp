// SPDX-License-Identifier: GPL-3.0-or-later
// Earth and Moon series against the book's worked examples, and the horizontal pipeline.
#include <gtest/gtest.h>

#include <cmath>

#include "astro.h"
#include "lunar.h"
#include "planet_data.h"
#include "vsop.h"

namespace almacore {
namespace {

// Radians in one degree: dividing by DEG turns radians into degrees.
constexpr double DEG = Astro::TO_RADS;

double centuries(double jd) {
    return (jd - 2451545.0) / 36525;
}

TEST(Vsop, PlanetsAndKindsWithoutTermsGiveZero) {
    struct Case {
        int planet, kind;
    } cases[] = {{0, 0}, {9, 0}, {11, 1}, {-3, 2}, {3, 3}, {3, -1}, {4, 0}, {8, 2}};
    // The comparison is exact because a sum without terms has no rounding error. Planet numbers
    // such as -3 and 11, and kinds -1 and 3, must not reach a series.
    for (const auto& c : cases)
        EXPECT_EQ(Vsop::calcLoc(0.1, c.planet, c.kind), 0.0) << c.planet << "/" << c.kind;
}

TEST(Vsop, EarthMatchesMeeusExamples) {
    // Example 25.b, 1992 October 13.0 TD.
    double L, B, R;
    Vsop::calcAllLocs(L, B, R, centuries(2448908.5), Vsop::EARTH);
    EXPECT_NEAR(L, 0.34744919, 1e-8);
    EXPECT_NEAR(B, -0.00000312, 1e-8);
    EXPECT_NEAR(R, 0.99760775, 1e-8);
    // Example 33.a, 1992 December 20.0 TD.
    Vsop::calcAllLocs(L, B, R, centuries(2448976.5), Vsop::EARTH);
    EXPECT_NEAR(L / DEG, 88.35704, 1e-5);
    EXPECT_NEAR(R, 0.983824, 1e-6);
    EXPECT_NEAR(B / DEG, 0.0001405, 1e-7);
    // At J2000 only the first series of each kind count.
    Vsop::calcAllLocs(L, B, R, 0, Vsop::EARTH);
    EXPECT_NEAR(L, 1.7519226991, 1e-10);
    EXPECT_NEAR(B, -3.3047811e-6, 1e-13);
    EXPECT_NEAR(R, 0.9833275822, 1e-10);
}

TEST(Vsop, LongitudeIsReducedToOneTurn) {
    // A step of 0.0137 century is about 500 days, or 1.37 turns of the Earth, so the samples from
    // 1900 to 2100 fall all round the circle and on both sides of the 0 seam.
    for (double T = -1.0; T <= 1.0; T += 0.0137) {
        const double L = Vsop::calcLoc(T, Vsop::EARTH, Vsop::LONGITUDE);
        EXPECT_GE(L, 0);
        EXPECT_LT(L, Astro::TWO_PI);
    }
}

TEST(Lunar, MatchesMeeusExample47a) {
    Lunar moon(centuries(2448724.5));  // 1992 April 12.0 TD
    const LunarFundamentals& f = moon.fundamentals();
    EXPECT_NEAR(f.Lp / DEG, 134.290182, 1e-6);
    EXPECT_NEAR(f.D / DEG, 113.842304, 1e-6);
    EXPECT_NEAR(f.M / DEG, 97.643514, 1e-6);
    EXPECT_NEAR(f.Mp / DEG, 5.150833, 1e-6);
    EXPECT_NEAR(f.F / DEG, 219.889721, 1e-6);
    EXPECT_NEAR(f.A1 / DEG, 109.57, 0.005);
    EXPECT_NEAR(f.A2 / DEG, 123.78, 0.005);
    EXPECT_NEAR(f.A3 / DEG, 229.53, 0.005);
    EXPECT_NEAR(moon.eccentricityFactor(), 1.000194, 1e-6);
    EXPECT_NEAR(moon.longitude(), 133.162655, 1e-6);
    EXPECT_NEAR(moon.latitude(), -3.229126, 1e-6);
    EXPECT_NEAR(moon.radius(), 368409.7, 0.05);
    // Parallax of the example.
    EXPECT_NEAR(std::asin(6378.14 / moon.radius()) / DEG, 0.991990, 1e-6);
}

TEST(Lunar, EmptyObjectGivesMinusOne) {
    Lunar moon;
    EXPECT_EQ(moon.longitude(), -1);
    EXPECT_EQ(moon.latitude(), -1);
    EXPECT_EQ(moon.radius(), -1);
}

TEST(Lunar, CachedResultsFollowTheFundamentals) {
    Lunar moon(centuries(2448724.5));
    const double south = moon.latitude();  // negative: recomputed on each request
    ASSERT_LT(south, 0);
    EXPECT_EQ(moon.latitude(), south);
    // Asking for the longitude before changing the date gives the object a result that would be
    // stale afterwards. The new date is J2000, the same instant as T = 0, so the values must equal
    // those of a fresh Lunar(0) exactly.
    const double lon = moon.longitude();
    moon.calcFundamentals(centuries(2451545.0));
    EXPECT_NE(moon.longitude(), lon);
    EXPECT_EQ(moon.longitude(), Lunar(0).longitude());
    EXPECT_EQ(moon.latitude(), Lunar(0).latitude());

    double l, b, r;
    // Going back to the first date must again replace the J2000 results. This call returns angles
    // in radians while longitude() and latitude() return degrees, hence the conversions below.
    moon.calcAllLocs(l, b, r, centuries(2448724.5));
    EXPECT_EQ(l, Astro::toRadians(lon));
    EXPECT_EQ(b, Astro::toRadians(south));
    EXPECT_NEAR(r, 368409.7, 0.05);
}

TEST(Lunar, LongitudeStaysInOneTurn) {
    for (double T = -1.0; T <= 1.0; T += 0.00731) {
        Lunar moon(T);
        EXPECT_GE(moon.longitude(), 0);
        EXPECT_LT(moon.longitude(), 360);
    }
}

TEST(PlanetData, EmptyObjectGivesMinusOne) {
    PlanetData data;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(data.altazLoc(i), -1.0);
}

TEST(PlanetData, SunStandsOverheadAtAnEquinoxNoonOnTheEquator) {
    // March equinox 2024 (20 March, 03:06 UT). Scan that day at latitude 0, longitude 0.
    PlanetData data;
    const ObsInfo equator(0, 0, 0);
    // -2 lies below any component of a unit vector, so the first minute always replaces it.
    double highest = -2, at = 0;
    for (int minute = 0; minute < 1440; ++minute) {
        // Julian days begin at noon, so the .5 marks 0h UT on 20 March and minute counts from
        // midnight.
        const double jd = 2460389.5 + minute / 1440.0;
        data.calc(PlanetData::EARTH, jd, equator);
        // Component 2 points to the zenith and equals the sine of the altitude. The limit 0.99999
        // below allows about 0.26 degrees from overhead, which leaves room for the Sun's motion
        // since the equinox and the one-minute step.
        const double z = data.altazLoc(2);
        const double n = std::sqrt(data.altazLoc(0) * data.altazLoc(0) +
                                   data.altazLoc(1) * data.altazLoc(1) + z * z);
        EXPECT_NEAR(n, 1.0, 1e-12);
        if (z > highest) highest = z, at = minute;
    }
    EXPECT_GT(highest, 0.99999);
    EXPECT_NEAR(at, 12 * 60 + 7, 2);  // local noon plus the equation of time
}

TEST(PlanetData, BodiesComeFromTheirSeries) {
    const double jd = 2448724.5;
    const ObsInfo observer(10, 50, 0);
    PlanetData data;
    data.calc(PlanetData::MOON, jd, observer);
    EXPECT_NEAR(data.longitude() / DEG, 133.162655, 1e-6);
    EXPECT_NEAR(data.latitude() / DEG, -3.229126, 1e-6);
    EXPECT_NEAR(data.radius(), 368409.7, 0.05);

    data.calc(PlanetData::EARTH, 2448908.5, observer);  // the geocentric Sun of example 25.b
    // The Sun is seen opposite the Earth's heliocentric place: 0.34744919 rad is 19.907372
    // degrees, plus 180 gives 199.907372. The latitude changes sign, from -0.00000312 rad to
    // +0.644 arcseconds.
    EXPECT_NEAR(data.longitude() / DEG, 199.907372, 1e-6);
    EXPECT_NEAR(data.latitude() / DEG * 3600, 0.644, 1e-3);
    // Distance here is in astronomical units, whereas the Moon's above is in kilometres.
    EXPECT_NEAR(data.radius(), 0.99760775, 1e-8);
}

}  // namespace
}  // namespace almacore
