// SPDX-License-Identifier: GPL-3.0-or-later
#include "math_ops.h"

#include <cmath>

namespace almacore {

// Builds unit vectors from spherical angles in radians and turns them about a coordinate axis.
void MathOps::polar3ToCartesian(double v[3], double longitude, double latitude) {
    const double cosLat = std::cos(latitude);
    v[0] = cosLat * std::cos(longitude);
    v[1] = cosLat * std::sin(longitude);
    v[2] = std::sin(latitude);
}

void MathOps::rotateVector(double v[3], double angle, int axis) {
    // The cyclic choice fixes the sense of rotation: axis 0 turns 1 towards 2, axis 1 turns 2
    // towards 0, axis 2 turns 0 towards 1.
    const int i = (axis + 1) % 3;
    const int j = (axis + 2) % 3;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double vi = v[i];
    const double vj = v[j];
    v[i] = vi * c - vj * s;
    v[j] = vi * s + vj * c;
}

}  // namespace almacore
