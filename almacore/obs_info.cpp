// SPDX-License-Identifier: GPL-3.0-or-later
#include "obs_info.h"

#include "astro.h"

namespace almacore {

// Stores an observer's position, converting degrees to radians on entry through constructor and
// setters alike, so the getters hand out radians without further work.
ObsInfo::ObsInfo(double longitudeDegrees, double latitudeDegrees, int timeZone)
    : longitude_(Astro::toRadians(longitudeDegrees)),
      latitude_(Astro::toRadians(latitudeDegrees)),
      timeZone_(timeZone) {}

void ObsInfo::setLongitude(double degrees) {
    longitude_ = Astro::toRadians(degrees);
}

void ObsInfo::setLatitude(double degrees) {
    latitude_ = Astro::toRadians(degrees);
}

}  // namespace almacore
