// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/location/location_record.h"

#include <algorithm>
#include <cmath>

namespace kirevan {

// Limits each number on its own, with nothing carried over: 75 minutes become 59 and the degrees
// stay. Country and daylight saving are left alone.
void LocationRecord::clamp() {
    name.truncate(kMaxNameLength);
    latDegrees = std::clamp(latDegrees, 0, 75);
    latMinutes = std::clamp(latMinutes, 0, 59);
    latSeconds = std::clamp(latSeconds, 0, 59);
    latHemisphere = std::clamp(latHemisphere, 0, 1);
    lonDegrees = std::clamp(lonDegrees, 0, 179);
    lonMinutes = std::clamp(lonMinutes, 0, 59);
    lonSeconds = std::clamp(lonSeconds, 0, 59);
    lonHemisphere = std::clamp(lonHemisphere, 0, 1);
    // NaN is tested first because std::clamp would hand it back unchanged.
    zoneHours = std::isnan(zoneHours) ? 0.0 : std::clamp(zoneHours, -12.0, 12.0);
}

}  // namespace kirevan
