// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "obs_info.h"

namespace almacore {

// One body's geocentric position turned into the observer's horizontal frame.
// Planet codes: 3 Earth (computed as the Sun), 10 Moon; the VSOP codes 1 ... 8 are
// accepted but only the Earth has terms.
class PlanetData {
public:
    static constexpr int EMPTY = -1;
    static constexpr int EARTH = 3;
    static constexpr int MOON = 10;

    // Computes the body at jd (UT used as dynamical time) for the observer.
    void calc(int planet, double jd, const ObsInfo& observer);

    // Component i (0 ... 2) of the horizontal unit vector; component 2 is the sine of the
    // geometric, geocentric altitude. -1.0 while nothing has been computed.
    double altazLoc(int i) const;

    int planet() const { return planet_; }
    double jd() const { return jd_; }
    double longitude() const { return longitude_; }  // ecliptic, radians
    double latitude() const { return latitude_; }    // ecliptic, radians
    // Distance (km for the Moon, AU for the Sun). The altitude does not need it, so it is
    // only evaluated when asked for.
    double radius();

private:
    int planet_ = EMPTY;
    double jd_ = 0;
    double longitude_ = 0;
    double latitude_ = 0;
    double radius_ = 0;
    bool radiusKnown_ = false;
    double altaz_[3] = {0, 0, 0};
};

}  // namespace almacore
