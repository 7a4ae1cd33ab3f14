// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace almacore {

// Obliquity, sidereal time and angle reduction (Meeus, Astronomical Algorithms).
class AstroOps {
public:
    // Mean obliquity of the ecliptic (Laskar) in radians, T in Julian centuries.
    // Keeps the last argument and result (one pair per thread): equatorial() then
    // ecliptic() for one body ask for the same T twice in a row.
    static double meanObliquity(double T);

    // Mean sidereal time at Greenwich in radians, not reduced (grows without bound).
    static double greenwichSiderealTime(double jd);

    static double normalizeDegrees(double angle);  // [0, 360)
    static double normalizeRadians(double angle);  // [0, 2 pi)
};

}  // namespace almacore
