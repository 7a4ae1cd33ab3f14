// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "astro.h"
#include "obs_info.h"
#include "planet_data.h"

namespace almacore {

// Search kind of RiseSet::getTimes: the body and the altitude it must cross.
enum RSType : int {
    RS_SUN = 0,
    RS_MOON = 1,
    RS_CIVIL_TWILIGHT = 2,
    RS_NAUTICAL_TWILIGHT = 3,
    RS_ASTRONOMICAL_TWILIGHT = 4,
};

// Reference altitudes in degrees. The positions are geometric and geocentric, so these
// carry refraction, semidiameter and, for the Moon, parallax.
constexpr double SUN_ALT = -0.83333;
constexpr double MOON_ALT = 0.125;
constexpr double C_TWI_ALT = -6;
constexpr double N_TWI_ALT = -12;
constexpr double A_TWI_ALT = -18;

// Rise and set in days after the start instant; -1.0 when there is no such crossing.
struct TimePair {
    double rise = -1.0;
    double set = -1.0;
};

// The one body object all searches share; one per thread, so that the days of the
// year computation can be searched on two cores.
extern constinit thread_local PlanetData pd;

class RiseSet {
public:
    static constexpr int SAMPLE_COUNT = Astro::IHOURS_PER_DAY + 1;
    static constexpr int MAX_REFINEMENTS = 10;
    static constexpr double STEP_LIMIT = 0.0001;  // days

    // Upward and downward crossings of the reference altitude within the 24 hours after
    // jd (UT). When the body crosses the same way twice, the later crossing is kept.
    // An RSType outside 0 ... 4 gives -1.0 for both.
    static void getTimes(TimePair& times, RSType type, double jd, const ObsInfo& observer);

    // The two halves of getTimes, for callers that already hold some of the hourly samples
    // (e.g. the last sample of one day is the first of the next when the start instants
    // match exactly). An invalid type gives not-a-number samples and no crossings.
    static bool isValid(RSType type) { return type >= RS_SUN && type <= RS_ASTRONOMICAL_TWILIGHT; }
    // samples[i] = altitudeDifference at jd + i/24, i = 0 ... 24.
    static void sampleAltitudes(double samples[SAMPLE_COUNT], RSType type, double jd,
                                const ObsInfo& observer);
    static void findCrossings(TimePair& times, RSType type, double jd, const ObsInfo& observer,
                              const double samples[SAMPLE_COUNT]);

    // Geometric altitude of the body at jd minus its reference altitude, radians
    // (not-a-number for an invalid type, like referenceAltitude).
    static double altitudeDifference(RSType type, double jd, const ObsInfo& observer);

    // Reference altitude of the type in radians.
    static double referenceAltitude(RSType type);
};

}  // namespace almacore
