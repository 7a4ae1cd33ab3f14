// SPDX-License-Identifier: GPL-3.0-or-later
#include "lunar.h"

#include <cmath>
#include <cstdlib>

#include "astro.h"
#include "astro_ops.h"
#include "lunar_tables.h"

namespace almacore {
namespace {

// Evaluates the Moon's longitude, latitude and distance for one instant by summing periodic terms
// over angles that depend on T. calcFundamentals has to come first: it stores the angles and voids
// the cached results. A getter then runs its summation when its cached value is negative, and the
// radian getters convert what the degree getters return. On an object without fundamentals the
// sums are skipped and the caches stay at -1.
double reducedRadians(double degrees) {
    return Astro::toRadians(AstroOps::normalizeDegrees(degrees));
}

// Argument of one periodic term: sum of multiplier x fundamental for D, M, M', F.
double argument(int d, int m, int mp, int f, const LunarFundamentals& a) {
    return d * a.D + m * a.M + mp * a.Mp + f * a.F;
}

}  // namespace

Lunar::Lunar(double T) {
    calcFundamentals(T);
}

void Lunar::calcFundamentals(double T) {
    const double T2 = T * T;
    const double T3 = T2 * T;
    const double T4 = T3 * T;
    fund_.T = T;
    // The raw angle grows by many turns per unit of T, hence the reduction: at T = 1 it is about
    // 481486.196 degrees, which becomes 166.196 before conversion to radians.
    fund_.Lp = reducedRadians(218.3164477 + 481267.88123421 * T - 0.0015786 * T2 + T3 / 538841 -
                              T4 / 65194000);
    fund_.D = reducedRadians(297.8501921 + 445267.1114034 * T - 0.0018819 * T2 + T3 / 545868 -
                             T4 / 113065000);
    fund_.M = reducedRadians(357.5291092 + 35999.0502909 * T - 0.0001536 * T2 + T3 / 24490000);
    fund_.Mp = reducedRadians(134.9633964 + 477198.8675055 * T + 0.0087414 * T2 + T3 / 69699 -
                              T4 / 14712000);
    fund_.F = reducedRadians(93.2720950 + 483202.0175233 * T - 0.0036539 * T2 - T3 / 3526000 +
                             T4 / 863310000);
    fund_.A1 = reducedRadians(119.75 + 131.849 * T);
    fund_.A2 = reducedRadians(53.09 + 479264.29 * T);
    fund_.A3 = reducedRadians(313.45 + 481266.484 * T);
    computed_ = true;
    // The getters look only at the sign of a cached value, so results left from the previous T
    // would pass for current ones.
    longitude_ = -1;
    latitude_ = -1;
    radius_ = -1;
}

double Lunar::eccentricityFactor() const {
    const double T = fund_.T;
    return 1 - 0.002516 * T - 0.0000074 * T * T;
}

void Lunar::calcLonRad(bool wantLongitude, bool wantRadius) {
    if (!computed_) {
        if (wantLongitude) longitude_ = -1;
        if (wantRadius) radius_ = -1;
        return;
    }
    const LunarFundamentals& a = fund_;
    const double E = eccentricityFactor();
    double sumL = 0;
    double sumR = 0;
    for (const LunarLonRadTerm& t : LUNAR_LON_RAD_TERMS) {
        // A row with both coefficients zero adds nothing to either sum, so its sine and cosine are
        // spared.
        if (t.l == 0 && t.r == 0) continue;
        const double arg = argument(t.D, t.M, t.Mp, t.F, a);
        if (wantLongitude) {
            double termL = t.l * std::sin(arg);
            // One factor E per unit of |M|: a term with M = -2 is scaled by E squared, one with M
            // = 0 not at all.
            for (int k = std::abs(t.M); k > 0; --k) termL *= E;
            sumL += termL;
        }
        if (wantRadius) {
            double termR = t.r * std::cos(arg);
            for (int k = std::abs(t.M); k > 0; --k) termR *= E;
            sumR += termR;
        }
    }
    if (wantLongitude) {
        // The sum is in millionths of a degree, so the mean longitude goes back to degrees before
        // the two are added; the total can leave 0 ... 360 and is normalized afterwards.
        const double lon =
            Astro::toDegrees(a.Lp) +
            (sumL + 3958 * std::sin(a.A1) + 1962 * std::sin(a.Lp - a.F) + 318 * std::sin(a.A2)) *
                1e-6;
        longitude_ = AstroOps::normalizeDegrees(lon);
    }
    if (wantRadius) radius_ = 385000.56 + sumR / 1000;
}

void Lunar::calcLatitude() {
    if (!computed_) {
        latitude_ = -1;
        return;
    }
    const LunarFundamentals& a = fund_;
    const double E = eccentricityFactor();
    double sumB = 0;
    for (const LunarLatTerm& t : LUNAR_LAT_TERMS) {
        double term = t.b * std::sin(argument(t.D, t.M, t.Mp, t.F, a));
        for (int k = std::abs(t.M); k > 0; --k) term *= E;
        sumB += term;
    }
    // Left signed and not normalized, since a negative value is a real latitude south of the
    // ecliptic.
    latitude_ =
        (sumB - 2235 * std::sin(a.Lp) + 382 * std::sin(a.A3) + 175 * std::sin(a.A1 - a.F) +
         175 * std::sin(a.A1 + a.F) + 127 * std::sin(a.Lp - a.Mp) - 115 * std::sin(a.Lp + a.Mp)) *
        1e-6;
}

double Lunar::longitude() {
    // A normalized longitude is never negative, so a negative value can only mean that no sum has
    // been made for this T.
    if (longitude_ < 0) calcLonRad(true, false);
    return longitude_;
}

double Lunar::radius() {
    if (radius_ < 0) calcLonRad(false, true);
    return radius_;
}

// A negative cached latitude cannot be told from "not computed yet", so a Moon south of
// the ecliptic is recomputed on every request; the value is the same each time.
double Lunar::latitude() {
    if (latitude_ < 0) calcLatitude();
    return latitude_;
}

double Lunar::longitudeRadians() {
    return Astro::toRadians(longitude());
}

double Lunar::latitudeRadians() {
    return Astro::toRadians(latitude());
}

void Lunar::calcAllLocs(double& lon, double& lat, double& rad, double T) {
    calcFundamentals(T);
    // Filling both caches in one pass keeps radius() below from walking the shared terms a second
    // time.
    calcLonRad(true, true);
    lon = longitudeRadians();
    lat = latitudeRadians();
    rad = radius();
}

}  // namespace almacore
