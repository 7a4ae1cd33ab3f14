// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace almacore {

// Moon and Sun ecliptic longitudes in degrees at jd (UT, used as dynamical time).
// Geocentric (topocentric == 0): the Moon in [0, 360), the Sun as the Earth's longitude
// plus 180 degrees, in [180, 540). Otherwise both topocentric for the observer in glat,
// glon on a spherical Earth, in [0, 360].
void ecliptics(double jd, double* moonLongitude, double* sunLongitude, int topocentric);

}  // namespace almacore
