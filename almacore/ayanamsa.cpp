// SPDX-License-Identifier: GPL-3.0-or-later
#include "ayanamsa.h"

#include <cmath>

#include "astro.h"

namespace almacore {

double calcayan(double jd, int kind) {
    const double t = jd - 2415020.0;  // days from 1900 January 0.5
    const double c = t / 36525;
    // Sun's mean longitude and the Moon's node, degrees; they feed the nutation terms.
    const double L = 0.9856473354 * t + 279.696678 + 1.089 * c * c / 3600;
    const double omega =
        259.183275 - 1934.142008333206 * c + 0.0020777778 * c * c + 2.2222222e-06 * c * c * c;
    // Arc seconds: nutation in longitude less the general precession since 1900.
    const double a = 17.23 * std::sin(Astro::toRadians(omega)) +
                     1.27 * std::sin(Astro::toRadians(2 * L)) - (5025.64 + 1.11 * c) * c;
    if (kind == 0) return (a - 80861.27) / 3600;
    if (kind == 1) return (a - 84038.27) / 3600;
    return a;
}

}  // namespace almacore
