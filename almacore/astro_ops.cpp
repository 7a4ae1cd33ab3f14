// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro_ops.h"

#include <cmath>

#include "astro.h"

namespace almacore {
namespace {

// Laskar's coefficients of U^1 ... U^10 in hundredths of an arc second.
constexpr int OBLIQUITY_COEFFS[10] = {-468093, -155, 199925, -5138, -24967,
                                      -3905,   712,  2787,   579,   245};

constexpr double laskarObliquity(double T) {
    const double u = T / 100;
    double eps = 84381.448;
    double power = 1;
    for (int c : OBLIQUITY_COEFFS) {
        power *= u;
        eps += c * power / 100;
    }
    return Astro::toRadians(eps / Astro::SECONDS_PER_DEGREE);
}

// The kept argument starts far outside any date asked for; its result is the true
// value there, so even that argument gets a correct answer. One cache per thread.
constinit thread_local double cachedT = 30000;
constinit thread_local double cachedObliquity = laskarObliquity(30000);

}  // namespace

double AstroOps::meanObliquity(double T) {
    if (T != cachedT) {
        cachedObliquity = laskarObliquity(T);
        cachedT = T;
    }
    return cachedObliquity;
}

double AstroOps::greenwichSiderealTime(double jd) {
    const double x = jd - 2451545.0;
    const double T = x / 36525;
    const double days = std::floor(x);
    // Meeus 12.4 with the whole turns of the whole days left out: 360.98564736629 - 360.
    const double degrees = 280.46061837 + days * 0.98564736629 + (x - days) * 360.98564736629 +
                           (0.000387933 - T / 38710000) * T * T;
    return Astro::toRadians(degrees);
}

double AstroOps::normalizeDegrees(double angle) {
    double r = std::fmod(angle, Astro::DEG_PER_CIRCLE);
    if (r < 0) r += Astro::DEG_PER_CIRCLE;
    return r;
}

double AstroOps::normalizeRadians(double angle) {
    double r = std::fmod(angle, Astro::TWO_PI);
    if (r < 0) r += Astro::TWO_PI;
    return r;
}

}  // namespace almacore
