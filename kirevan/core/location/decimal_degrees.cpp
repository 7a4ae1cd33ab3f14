// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/location/decimal_degrees.h"

#include <algorithm>
#include <cmath>

namespace kirevan {

// Converts signed decimal degrees into the whole-number fields of a record: the first function
// drops the sign, and the second takes it up again as the hemisphere.
DegreesMinutesSeconds toDegreesMinutesSeconds(double value) {
    // Kept within what an int holds; every caller clamps to far less.
    const double a = std::isfinite(value) ? std::min(std::abs(value), 1.0e6) : 0.0;
    // For 33.875: 33 degrees; 2032.5 minutes cut to 2032, mod 60 is 52; 121950 seconds mod 60 is
    // 30.
    return {static_cast<int>(std::trunc(a)), static_cast<int>(std::fmod(std::trunc(a * 60), 60)),
            static_cast<int>(std::fmod(std::trunc(a * 3600), 60))};
}

void setCoordinates(LocationRecord& r, double latitude, double longitude) {
    const DegreesMinutesSeconds lat = toDegreesMinutesSeconds(latitude);
    const DegreesMinutesSeconds lon = toDegreesMinutesSeconds(longitude);
    r.latDegrees = lat.degrees;
    r.latMinutes = lat.minutes;
    r.latSeconds = lat.seconds;
    r.lonDegrees = lon.degrees;
    r.lonMinutes = lon.minutes;
    r.lonSeconds = lon.seconds;
    r.latHemisphere = latitude > 0 ? 0 : 1;
    r.lonHemisphere = longitude > 0 ? 0 : 1;
    // Clamps degrees without touching the minutes: latitude 80.5 becomes 75 degrees 30 minutes.
    r.clamp();
}

}  // namespace kirevan
