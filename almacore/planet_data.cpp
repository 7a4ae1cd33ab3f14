// SPDX-License-Identifier: GPL-3.0-or-later
#include "planet_data.h"

#include "astro.h"
#include "astro_ops.h"
#include "lunar.h"
#include "math_ops.h"
#include "vsop.h"

namespace almacore {
namespace {

// The one Moon object of the process (of each thread that computes positions).
Lunar& sharedMoon() {
    constinit static thread_local Lunar moon;
    return moon;
}

}  // namespace

void PlanetData::calc(int planet, double jd, const ObsInfo& observer) {
    planet_ = planet;
    jd_ = jd;
    const double T = Astro::toMillenia(jd);

    if (planet == MOON) {
        Lunar& moon = sharedMoon();
        // The object is reused from call to call, so its angles must be reset for this instant
        // before any position is read.
        moon.calcFundamentals(T);
        longitude_ = moon.longitudeRadians();
        latitude_ = moon.latitudeRadians();
        radiusKnown_ = false;
    } else {
        longitude_ = Vsop::calcLoc(T, planet, Vsop::LONGITUDE);
        latitude_ = Vsop::calcLoc(T, planet, Vsop::LATITUDE);
        radiusKnown_ = false;
        if (planet == EARTH) {  // the geocentric Sun
            // Seen from the Earth the Sun lies opposite the Earth's heliocentric place. The
            // longitude may pass a full turn, which the sines and cosines below absorb.
            longitude_ += Astro::PI;
            latitude_ = -latitude_;
        }
    }

    double v[3];
    MathOps::polar3ToCartesian(v, longitude_, latitude_);
    // The order matters: ecliptic to equatorial, then to the local meridian, then to the horizon.
    MathOps::rotateVector(v, AstroOps::meanObliquity(T), 0);
    MathOps::rotateVector(v, -(AstroOps::greenwichSiderealTime(jd) + observer.longitude()), 2);
    // Brings the zenith onto axis 2. At latitude 90 degrees the angle is 0, so the altitude equals
    // the declination.
    MathOps::rotateVector(v, observer.latitude() - Astro::PI_OVER_TWO, 1);
    for (int i = 0; i < 3; ++i) altaz_[i] = v[i];
}

double PlanetData::altazLoc(int i) const {
    if (planet_ == EMPTY || i < 0 || i > 2) return -1.0;
    return altaz_[i];
}

double PlanetData::radius() {
    if (planet_ != EMPTY && !radiusKnown_) {
        const double T = Astro::toMillenia(jd_);
        // A temporary Moon is used because the shared one may have moved on to another instant
        // since calc.
        radius_ = planet_ == MOON ? Lunar(T).radius() : Vsop::calcLoc(T, planet_, Vsop::RADIUS);
        radiusKnown_ = true;
    }
    return radius_;
}

}  // namespace almacore
