// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The almanac's process-global observer and switches. The year computation and the
// exports set them; the almanac elements read them.
namespace almacore {

extern double tz;     // zone offset in days: -zoneHours / 24
extern double glat;   // observer latitude, degrees, north positive
extern double glon;   // observer longitude, degrees, east positive
extern int FLAG_TOPO; // nonzero: topocentric Sun and Moon longitudes
extern int FLAG_AYA;  // ayanamsa kind for calcayan

}  // namespace almacore
