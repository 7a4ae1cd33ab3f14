// SPDX-License-Identifier: GPL-3.0-or-later
#include "element_search.h"

#include <cmath>

#include "almanac_elements.h"

namespace almacore {
namespace {

constexpr double STOP_STEP = 1e-8;
// A walk needs a few steps to the first crossing and at most two per halving (about 30
// halvings) after it. One that has not ended long after that is on an element that does
// not change: an instant where steps of a day no longer move x.
constexpr int MAX_STEPS = 1000;

// direction +1 walks forward to the end, -1 backward to the beginning; -1.0 when no
// boundary was found.
double searchBoundary(int (*element)(double), double jd, double step, int direction) {
    const int v0 = element(jd);
    // The first pass evaluates the element at jd again, which gives v0 and cannot turn
    // the walk; it is taken as done.
    double x = direction > 0 ? jd + step : jd - step;
    int prev = v0;
    for (int steps = 0; std::fabs(step) > STOP_STEP; ++steps) {
        if (steps == MAX_STEPS) return -1.0;
        const int v = element(x);
        if ((v == v0 || prev == v0) && v != prev) step = step * -0.5;
        x = direction > 0 ? x + step : x - step;
        prev = v;
    }
    return x;
}

}  // namespace

double tithi_end(double jd) {
    return searchBoundary(ttithi, jd, 1.0, +1);
}

double naksatra_end(double jd) {
    return searchBoundary(tnaksatra, jd, 1.0, +1);
}

double yoga_end(double jd) {
    return searchBoundary(tyoga, jd, 0.5, +1);
}

double karana_end(double jd) {
    return searchBoundary(tkarana, jd, 0.5, +1);
}

double tithi_begin(double jd) {
    return searchBoundary(ttithi, jd, 1.0, -1);
}

}  // namespace almacore
