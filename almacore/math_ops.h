// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace almacore {

// Small vector helpers for the horizontal-coordinate pipeline.
class MathOps {
public:
    // Unit vector (cos b cos l, cos b sin l, sin b).
    static void polar3ToCartesian(double v[3], double longitude, double latitude);

    // Rotates v in place by angle about axis 0, 1 or 2; the axis component is kept.
    static void rotateVector(double v[3], double angle, int axis);
};

}  // namespace almacore
