// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace almacore {

// Angle and time constants shared by the astronomy code.
struct Astro {
    static constexpr double PI = 3.14159265358979323846;
    static constexpr double TWO_PI = 2 * PI;
    static constexpr double PI_OVER_TWO = PI / 2;
    static constexpr double TWO_OVER_PI = 2 / PI;
    static constexpr double DEG_PER_CIRCLE = 360;
    static constexpr double MINUTES_PER_DEGREE = 60;
    static constexpr double SECONDS_PER_DEGREE = 3600;
    static constexpr double TO_RADS = PI / 180;
    static constexpr double TO_CENTURIES = 36525;
    static constexpr double J2000 = 2451545.0;
    static constexpr double HOURS_PER_DAY = 24;
    static constexpr int IHOURS_PER_DAY = 24;

    static constexpr double toRadians(double angle) { return angle * TO_RADS; }
    static constexpr double toDegrees(double angle) { return angle / TO_RADS; }
    static constexpr double toDays(int hours) { return hours / HOURS_PER_DAY; }
    // Julian centuries from J2000, whatever the name says.
    static constexpr double toMillenia(double jd) { return (jd - J2000) / TO_CENTURIES; }
};

}  // namespace almacore
