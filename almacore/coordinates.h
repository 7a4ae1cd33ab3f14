// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace almacore {

// atan2(y, x) brought into [0, 2 pi).
double atan22(double y, double x);

// Ecliptic longitude/latitude (radians) into right ascension/declination, in place,
// with the mean obliquity of T (Julian centuries); no nutation. distance is not used.
void equatorial(double T, double& longitude, double& latitude, double distance);

// Right ascension/declination into ecliptic longitude/latitude, in place.
void ecliptic(double T, double& rightAscension, double& declination, double distance);

// Geocentric into topocentric right ascension, declination and distance, in place, on a
// spherical Earth of radius 1: distance in Earth radii, siderealTime and latitude in radians.
void topo(double siderealTime, double latitude, double& rightAscension, double& declination,
          double& distance);

}  // namespace almacore
