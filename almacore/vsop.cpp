// SPDX-License-Identifier: GPL-3.0-or-later
#include "vsop.h"

#include <cmath>

#include "astro_ops.h"
#include "vsop_tables.h"

namespace almacore {
namespace {

const VsopTerms* termsOf(int planet) {
    return planet == Vsop::EARTH ? &EARTH_TERMS : nullptr;
}

}  // namespace

double Vsop::calcLoc(double T, int planet, int kind) {
    // Keeps kind within the three rows of series before it serves as an index below.
    if (planet < 1 || planet > 8 || kind < 0 || kind > 2) return 0;
    const VsopTerms* terms = termsOf(planet);
    if (terms == nullptr) return 0;

    const double tau = T / 10;  // Julian millennia
    double value = 0;
    double tauPower = 1;
    // Sums by ascending power of tau: tauPower runs 1, tau, tau squared and so on, so a series
    // with no rows adds nothing but must still advance the power.
    for (const VsopSeries& s : terms->series[kind]) {
        double sum = 0;
        for (int r = 0; r < s.count; ++r) {
            const VsopTerm& t = s.rows[r];
            sum += t.A * std::cos(t.B + t.C * tau);
        }
        value += tauPower * sum;
        tauPower *= tau;
    }
    value *= 1e-8;
    // Only longitude is wrapped: a latitude of -0.1 would otherwise turn into about 6.18.
    if (kind == LONGITUDE) value = AstroOps::normalizeRadians(value);
    return value;
}

void Vsop::calcAllLocs(double& L, double& B, double& R, double T, int planet) {
    L = calcLoc(T, planet, LONGITUDE);
    B = calcLoc(T, planet, LATITUDE);
    R = calcLoc(T, planet, RADIUS);
}

}  // namespace almacore
