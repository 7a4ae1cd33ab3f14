// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace almacore {

// The observer and switches of an almanac. The year computation and the exports set
// them; the almanac elements read them. Each calling thread has its own (see
// thread_almanac.h).
struct AlmanacGlobals {
    double tz = 0;      // zone offset in days: -zoneHours / 24
    double glat = 0;    // observer latitude, degrees, north positive
    double glon = 0;    // observer longitude, degrees, east positive
    int FLAG_TOPO = 0;  // nonzero: topocentric Sun and Moon longitudes
    int FLAG_AYA = 0;   // ayanamsa kind for calcayan
};

// Those of the calling thread.
AlmanacGlobals& almanacGlobals();

}  // namespace almacore
