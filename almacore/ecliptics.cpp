// SPDX-License-Identifier: GPL-3.0-or-later
#include "ecliptics.h"

#include "almanac_globals.h"
#include "astro.h"
#include "astro_ops.h"
#include "coordinates.h"
#include "lunar.h"
#include "vsop.h"

namespace almacore {
namespace {

// Gives the ecliptic longitudes of Moon and Sun for one instant. Geocentric values come straight
// from the lunar and planetary series; for an observer each position is turned into equatorial
// coordinates, shifted to the observer's place and turned back to the ecliptic. The place is read
// from the shared almanac globals, so it has to be set there before a topocentric call.
constexpr double EARTH_RADIUS_KM = 6378.14;
constexpr double EARTH_RADIUS_AU = 4.26352325194252e-05;

// Ecliptic longitude (radians) seen from the observer, through the equator of date.
double topocentricLongitude(double T, double siderealTime, double latitude, double longitude,
                            double eclipticLatitude, double distance) {
    double a = longitude;
    double d = eclipticLatitude;
    double r = distance;
    equatorial(T, a, d, r);
    topo(siderealTime, latitude, a, d, r);
    ecliptic(T, a, d, r);
    return a;
}

}  // namespace

void ecliptics(double jd, double* moonLongitude, double* sunLongitude, int topocentric) {
    const double T = (jd - 2451545.0) / 36525;
    Lunar moon(T);
    const double moonLon = moon.longitude();
    const double earthLon = Vsop::calcLoc(T, Vsop::EARTH, Vsop::LONGITUDE);
    const double sunLon = Astro::toDegrees(earthLon + Astro::PI);
    if (topocentric == 0) {
        *moonLongitude = moonLon;
        *sunLongitude = sunLon;
        return;
    }

    const double moonLonRad = Astro::toRadians(moonLon);
    const double sunLonRad = Astro::toRadians(sunLon);
    const double moonLat = moon.latitudeRadians();
    // Seen from the Earth the Sun lies in the opposite direction, so the latitude changes sign
    // just as the longitude gained half a turn.
    const double sunLat = -Vsop::calcLoc(T, Vsop::EARTH, Vsop::LATITUDE);
    const double moonDistance = moon.radius() / EARTH_RADIUS_KM;
    // The shift takes both distances in Earth radii; here 1 AU becomes about 23455.
    const double sunDistance = Vsop::calcLoc(T, Vsop::EARTH, Vsop::RADIUS) / EARTH_RADIUS_AU;
    const AlmanacGlobals& g = almanacGlobals();
    const double theta = AstroOps::greenwichSiderealTime(jd) + g.glon * Astro::PI / 180;
    const double phi = g.glat * Astro::PI / 180;

    *moonLongitude =
        Astro::toDegrees(topocentricLongitude(T, theta, phi, moonLonRad, moonLat, moonDistance));
    *sunLongitude =
        Astro::toDegrees(topocentricLongitude(T, theta, phi, sunLonRad, sunLat, sunDistance));
}

}  // namespace almacore
