// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace almacore {

// Heliocentric planet positions from the VSOP87 series truncated as in Meeus.
// Only the Earth (planet 3) is carried: the library takes the Sun from it and never asks
// for another planet, so other codes give 0 like codes out of range.
class Vsop {
public:
    static constexpr int EARTH = 3;
    static constexpr int LONGITUDE = 0;
    static constexpr int LATITUDE = 1;
    static constexpr int RADIUS = 2;

    // One coordinate at T Julian centuries from J2000: longitude in [0, 2 pi), latitude in
    // radians, radius in AU. 0 for a planet or kind without terms.
    static double calcLoc(double T, int planet, int kind);

    static void calcAllLocs(double& L, double& B, double& R, double T, int planet);
};

}  // namespace almacore
