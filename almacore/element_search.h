// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// When the element in force at jd ends (or, for tithi_begin, began): a walk that
// overshoots, turns back with half the step on each crossing of the boundary and stops
// once the step is down to 1e-8 day. -1.0 when the walk finds no boundary (an element
// that does not change, as at instants too large for a step to move).
namespace almacore {

double tithi_end(double jd);
double naksatra_end(double jd);
double yoga_end(double jd);
double karana_end(double jd);
double tithi_begin(double jd);

}  // namespace almacore
