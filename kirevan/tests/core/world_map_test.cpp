// SPDX-License-Identifier: GPL-3.0-or-later
// The world map's arithmetic: where a place lies, where a click lands, and
// how a looked-up place becomes degrees, minutes and seconds.

#include <gtest/gtest.h>

#include "core/location/decimal_degrees.h"
#include "core/location/world_map.h"
#include "support/test_printers.h"

using namespace kirevan;

TEST(WorldMap, ClicksBecomeTruncatedDegreesAndMinutes) {
    const struct {
        QPoint click;
        int latDegrees, latMinutes, latHemisphere, lonDegrees, lonMinutes, lonHemisphere;
    } cases[] = {
        {{300, 150}, 0, 0, 1, 0, 0, 0},     // zero counts as south and east
        {{433, 130}, 12, 0, 0, 79, 47, 0},  // 133 x 0.6 is just below 79.8
        {{433, 0}, 75, 0, 0, 79, 47, 0},    // 90 N clamped
        {{0, 299}, 75, 23, 1, 179, 0, 1},   // 149 x 0.6 is just below 89.4; 75 S and 179 W clamped
        {{299, 151}, 0, 36, 1, 0, 36, 1},
    };
    for (const auto& c : cases) {
        LocationRecord r;
        r.latSeconds = 30;
        r.lonSeconds = 30;
        r.zoneHours = 5.75;
        r.dstActive = true;
        r.country = "Nepal";
        r.name = "Kathmandu";
        applyMapClick(c.click, r);
        const std::string at = std::to_string(c.click.x()) + "," + std::to_string(c.click.y());
        EXPECT_EQ(r.latDegrees, c.latDegrees) << at;
        EXPECT_EQ(r.latMinutes, c.latMinutes) << at;
        EXPECT_EQ(r.latHemisphere, c.latHemisphere) << at;
        EXPECT_EQ(r.lonDegrees, c.lonDegrees) << at;
        EXPECT_EQ(r.lonHemisphere, c.lonHemisphere) << at;
        EXPECT_EQ(r.lonMinutes, c.lonMinutes) << at;
        EXPECT_EQ(r.latSeconds, 0);
        EXPECT_EQ(r.lonSeconds, 0);
        EXPECT_EQ(r.name, "<CUSTOM>");
        EXPECT_EQ(r.zoneHours, 5.75);  // zone, daylight saving and country stay
        EXPECT_TRUE(r.dstActive);
        EXPECT_EQ(r.country, "Nepal");
    }
    // Far off the map every field still ends up within its range.
    LocationRecord far;
    applyMapClick({-500000, 900000}, far);
    LocationRecord clamped = far;
    clamped.clamp();
    EXPECT_EQ(far, clamped);
}

TEST(WorldMap, MarkerSitsOnThePlaceWithoutItsSeconds) {
    LocationRecord r;
    r.latDegrees = 12;
    r.latMinutes = 30;
    r.latSeconds = 59;
    r.lonDegrees = 79;
    r.lonMinutes = 48;
    const MapPoint p = mapPointOf(r);
    EXPECT_DOUBLE_EQ(p.x, 433.0);
    EXPECT_DOUBLE_EQ(p.y, 129.0 + 1.0 / 6);
    // The dot's corner, 2 pixels up and left of the truncated point (with the
    // map at 8,8 of a window, its corner is at 439,135 there).
    EXPECT_EQ(markerTopLeft(p), QPoint(431, 127));

    r.latHemisphere = 1;
    r.lonHemisphere = 1;
    EXPECT_DOUBLE_EQ(mapPointOf(r).x, 167.0);
    EXPECT_DOUBLE_EQ(mapPointOf(r).y, 170.0 + 5.0 / 6);

    const MapPoint sydney = mapPointOfDegrees(-33.8688, 151.2093);
    EXPECT_NEAR(sydney.x, 552.0155, 1e-9);
    EXPECT_NEAR(sydney.y, 206.448, 1e-9);
    EXPECT_EQ(markerTopLeft(sydney), QPoint(550, 204));
}

TEST(WorldMap, APointReadsAsTenthsOfADegreeWithItsHemispheres) {
    const struct {
        MapPoint point;
        const char* text;
    } cases[] = {
        {mapPointOfDegrees(27.7172, 85.324), "27.7 N, 85.3 E"},  // Kathmandu
        {mapPointOfDegrees(-33.87, -151.21), "33.9 S, 151.2 W"},
        {{300, 150}, "0.0 N, 0.0 E"},
        {{300.01, 150.01}, "0.0 N, 0.0 E"},  // a hair south of the equator still reads 0.0 N
        {{0, 0}, "90.0 N, 180.0 W"},
    };
    for (const auto& c : cases) EXPECT_EQ(mapPointText(c.point), c.text) << c.point.x << "," << c.point.y;
}

TEST(DecimalDegrees, LookedUpPlacesBecomeDegreesMinutesSeconds) {
    const struct {
        double lat, lon;
        int latD, latM, latS, latH, lonD, lonM, lonS, lonH;
    } cases[] = {
        {-33.8688, 151.2093, 33, 52, 7, 1, 151, 12, 33, 0},
        {0, 0, 0, 0, 0, 1, 0, 0, 0, 1},  // the equator is S, the prime meridian W
        {27.7017, 85.3206, 27, 42, 6, 0, 85, 19, 14, 0},
        {40.71427, -74.00597, 40, 42, 51, 0, 74, 0, 21, 1},
        {78.2232, 15.6267, 75, 13, 23, 0, 15, 37, 36, 0},  // beyond 75 N: degrees clamped
        {-90, -180, 75, 0, 0, 1, 179, 0, 0, 1},
    };
    for (const auto& c : cases) {
        LocationRecord r;
        setCoordinates(r, c.lat, c.lon);
        const std::string at = std::to_string(c.lat) + "," + std::to_string(c.lon);
        EXPECT_EQ(r.latDegrees, c.latD) << at;
        EXPECT_EQ(r.latMinutes, c.latM) << at;
        EXPECT_EQ(r.latSeconds, c.latS) << at;
        EXPECT_EQ(r.latHemisphere, c.latH) << at;
        EXPECT_EQ(r.lonDegrees, c.lonD) << at;
        EXPECT_EQ(r.lonMinutes, c.lonM) << at;
        EXPECT_EQ(r.lonSeconds, c.lonS) << at;
        EXPECT_EQ(r.lonHemisphere, c.lonH) << at;
    }
}
