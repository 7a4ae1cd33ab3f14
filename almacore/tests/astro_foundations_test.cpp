// SPDX-License-Identifier: GPL-3.0-or-later
// Constants, obliquity, sidereal time, angle reduction, rotations and frame changes.
#include <gtest/gtest.h>

#include <cmath>

#include "astro.h"
#include "astro_ops.h"
#include "coordinates.h"
#include "math_ops.h"

namespace almacore {
namespace {

constexpr double DEG = Astro::TO_RADS;

TEST(Astro, ConversionsAndTimeArguments) {
    EXPECT_DOUBLE_EQ(Astro::toRadians(180), Astro::PI);
    EXPECT_DOUBLE_EQ(Astro::toDegrees(Astro::PI_OVER_TWO), 90);
    EXPECT_DOUBLE_EQ(Astro::toDays(6), 0.25);                        // real division, not integer
    EXPECT_DOUBLE_EQ(Astro::toMillenia(Astro::J2000 + 36525), 1.0);  // centuries in fact
}

TEST(AstroOps, NormalizeBringsAnglesIntoOnePositiveTurn) {
    struct Case {
        double in, degrees;
    } cases[] = {{-30, 330}, {0, 0}, {359.5, 359.5}, {360, 0}, {725, 5}, {-720.25, 359.75}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(AstroOps::normalizeDegrees(c.in), c.degrees) << c.in;
        EXPECT_NEAR(AstroOps::normalizeRadians(c.in * DEG), c.degrees * DEG, 1e-12) << c.in;
    }
}

TEST(AstroOps, MeanObliquityMatchesMeeus) {
    // Meeus example 22.a, 1987 April 10.0 TD: 23 deg 26' 27.407".
    const double T = (2446895.5 - 2451545.0) / 36525;
    EXPECT_NEAR(AstroOps::meanObliquity(T) / DEG, 23.0 + 26.0 / 60 + 27.407 / 3600, 2e-7);
    EXPECT_NEAR(AstroOps::meanObliquity(0) / DEG, 23.4392911, 1e-7);
    // The kept value is per argument: asking again, or after another T, gives the same.
    const double first = AstroOps::meanObliquity(30000);
    AstroOps::meanObliquity(T);
    EXPECT_EQ(AstroOps::meanObliquity(30000), first);
    EXPECT_EQ(AstroOps::meanObliquity(T), AstroOps::meanObliquity(T));
}

TEST(AstroOps, GreenwichSiderealTimeMatchesMeeus) {
    // Meeus examples 12.a (0h UT) and 12.b (19h21m UT), 1987 April 10.
    EXPECT_NEAR(AstroOps::normalizeDegrees(AstroOps::greenwichSiderealTime(2446895.5) / DEG),
                197.693195, 1e-6);
    EXPECT_NEAR(AstroOps::normalizeDegrees(AstroOps::greenwichSiderealTime(2446896.30625) / DEG),
                128.7378734, 1e-6);
    // Not reduced: a century later the raw value is about a hundred turns.
    EXPECT_GT(AstroOps::greenwichSiderealTime(2451545.0 + 36525), 100 * Astro::TWO_PI);
}

TEST(MathOps, PolarVectorAndRotations) {
    double v[3];
    MathOps::polar3ToCartesian(v, 30 * DEG, 60 * DEG);
    EXPECT_NEAR(v[0], 0.5 * std::cos(30 * DEG), 1e-15);
    EXPECT_NEAR(v[1], 0.5 * 0.5, 1e-15);
    EXPECT_NEAR(v[2], std::sin(60 * DEG), 1e-15);

    struct Case {
        int axis;
        double expected[3];
    } cases[] = {{0, {1, -3, 2}}, {1, {3, 2, -1}}, {2, {-2, 1, 3}}};
    for (const auto& c : cases) {
        double w[3] = {1, 2, 3};
        MathOps::rotateVector(w, Astro::PI_OVER_TWO, c.axis);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(w[i], c.expected[i], 1e-15) << c.axis;
    }
}

TEST(Coordinates, Atan22StaysInOnePositiveTurn) {
    EXPECT_NEAR(atan22(-0.0001, 1), Astro::TWO_PI - 0.0001, 1e-12);
    EXPECT_DOUBLE_EQ(atan22(1, 0), Astro::PI_OVER_TWO);
    EXPECT_DOUBLE_EQ(atan22(0, -1), Astro::PI);
    EXPECT_NEAR(atan22(-1, 0), 1.5 * Astro::PI, 1e-15);
}

TEST(Coordinates, EclipticAndEquatorialMatchMeeusAndInvertEachOther) {
    // Meeus example 13.a, Pollux with the J2000 obliquity.
    double a = 116.328942 * DEG, d = 28.026183 * DEG;
    ecliptic(0, a, d, 1);
    EXPECT_NEAR(a / DEG, 113.215630, 1e-6);
    EXPECT_NEAR(d / DEG, 6.684170, 1e-6);
    equatorial(0, a, d, 1);
    EXPECT_NEAR(a / DEG, 116.328942, 1e-9);
    EXPECT_NEAR(d / DEG, 28.026183, 1e-9);
}

TEST(Coordinates, TopoShiftsByTheParallax) {
    const double theta = 1.0, r = 60;
    // Overhead on the equator: only nearer.
    double a = theta, d = 0, dist = r;
    topo(theta, 0, a, d, dist);
    EXPECT_NEAR(a, theta, 1e-12);
    EXPECT_NEAR(d, 0, 1e-12);
    EXPECT_NEAR(dist, r - 1, 1e-12);
    // On the horizon: displaced away from the observer by atan(1/r).
    a = theta + Astro::PI_OVER_TWO, d = 0, dist = r;
    topo(theta, 0, a, d, dist);
    EXPECT_NEAR(a, theta + Astro::PI_OVER_TWO + std::atan(1 / r), 1e-12);
    EXPECT_NEAR(dist, std::sqrt(r * r + 1), 1e-12);
    // At the pole, a body on the celestial equator drops by the parallax.
    a = 2.0, d = 0, dist = r;
    topo(theta, Astro::PI_OVER_TWO, a, d, dist);
    EXPECT_NEAR(d, -std::atan(1 / r), 1e-12);
}

}  // namespace
}  // namespace almacore
