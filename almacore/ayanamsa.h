// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace almacore {

// Ayanamsa at jd, to be added to a tropical longitude to make it sidereal: kind 0 and 1 in
// degrees (about -23.86 and -24.74 at J2000), any other kind in arc seconds before the
// kind's offset is applied.
double calcayan(double jd, int kind);

}  // namespace almacore
