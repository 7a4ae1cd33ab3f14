// SPDX-License-Identifier: GPL-3.0-or-later
#include "rise_set.h"

#include <cmath>

namespace almacore {

// Finds when the Sun or Moon crosses a reference altitude within a day. getTimes takes 25 hourly
// altitude differences, findCrossings looks for sign changes between neighbours, and refine
// narrows each one down. Every altitude goes through the shared pd, which therefore holds the last
// instant evaluated, not the crossing found.
constinit thread_local PlanetData pd;

namespace {

// Reference altitudes in radians, indexed by RSType.
const double REFERENCE_ALTITUDES[5] = {
    Astro::toRadians(SUN_ALT),   Astro::toRadians(MOON_ALT),  Astro::toRadians(C_TWI_ALT),
    Astro::toRadians(N_TWI_ALT), Astro::toRadians(A_TWI_ALT),
};

int bodyOf(RSType type) {
    return type == RS_MOON ? PlanetData::MOON : PlanetData::EARTH;
}

// Newton steps with the slope of the sampled hour kept fixed. The altitude after the
// last step is never read, so it is not computed.
double refine(RSType type, double jd, const ObsInfo& observer, int hour, double a0, double a1) {
    double t = hour / Astro::HOURS_PER_DAY;
    double y = a0;
    const double slope = a1 - a0;  // per hour
    for (int n = 1; n <= RiseSet::MAX_REFINEMENTS; ++n) {
        // With a0 = -0.1 and a1 = 0.3 from hour 6, the slope is 0.4 per hour and the first step
        // 0.25 hour, moving t from 0.25 to about 0.2604 day.
        const double step = (-y / slope) / Astro::HOURS_PER_DAY;
        t = t + step;
        if (!(step > RiseSet::STEP_LIMIT) || n == RiseSet::MAX_REFINEMENTS) break;
        y = RiseSet::altitudeDifference(type, jd + t, observer);
    }
    return t;
}

}  // namespace

double RiseSet::referenceAltitude(RSType type) {
    return isValid(type) ? REFERENCE_ALTITUDES[type] : std::nan("");
}

double RiseSet::altitudeDifference(RSType type, double jd, const ObsInfo& observer) {
    // Must precede the table access below, which the type indexes directly.
    if (!isValid(type)) return std::nan("");
    pd.calc(bodyOf(type), jd, observer);
    return std::asin(pd.altazLoc(2)) - REFERENCE_ALTITUDES[type];
}

void RiseSet::sampleAltitudes(double samples[SAMPLE_COUNT], RSType type, double jd,
                              const ObsInfo& observer) {
    for (int i = 0; i < SAMPLE_COUNT; ++i)
        samples[i] = altitudeDifference(type, jd + i / Astro::HOURS_PER_DAY, observer);
}

void RiseSet::findCrossings(TimePair& times, RSType type, double jd, const ObsInfo& observer,
                            const double samples[SAMPLE_COUNT]) {
    // The samples must belong to this same type, jd and observer, because refine starts from them
    // and then evaluates further altitudes itself.
    times.rise = -1.0;
    times.set = -1.0;
    if (!isValid(type)) return;
    for (int i = 0; i < Astro::IHOURS_PER_DAY; ++i) {
        const double a0 = samples[i];
        const double a1 = samples[i + 1];
        // Zero counts as below, so a crossing exactly on a sample is found in one interval only.
        // The two ends always differ, which keeps the slope in refine from being zero.
        if (a0 <= 0 && a1 > 0) times.rise = refine(type, jd, observer, i, a0, a1);
        if (a0 > 0 && a1 <= 0) times.set = refine(type, jd, observer, i, a0, a1);
    }
}

void RiseSet::getTimes(TimePair& times, RSType type, double jd, const ObsInfo& observer) {
    times.rise = -1.0;
    times.set = -1.0;
    if (!isValid(type)) return;
    double samples[SAMPLE_COUNT];
    sampleAltitudes(samples, type, jd, observer);
    findCrossings(times, type, jd, observer, samples);
}

}  // namespace almacore
