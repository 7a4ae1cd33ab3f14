// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "core/sun/next_ceremony.h"
#include "core/sun/sun_times.h"
#include "core/time/date_time.h"

namespace kirevan {

// One ceremony as a date shows it.
struct DayCeremony {
    DateTime at;      // the instant, on the shown date
    bool sunrise;     // false: a sunset
    ClockTime time;   // at's clock time (second 0 when timeAccuracy is 1)
    double zone = 0;  // the zone that clock time is in, hours east of UT
};

// The ceremonies whose clock time falls on `date` (its midnight), in time
// order: the engine's values of that date that are not negative, and the
// negative ones of the next date, which fall in this date's evening. So a
// date near the polar day may show two sunrises, or none; every event is
// shown on exactly one date. The zones are those the engine's values of the
// two dates were computed in.
std::vector<DayCeremony> ceremoniesOnDate(DateTime date, const SunTimes& ofDate,
                                          const SunTimes& ofNextDate, int timeAccuracy,
                                          double zoneOfDate = 0, double zoneOfNextDate = 0);

// The same, asking the engine about the date and the next, each in its zone.
std::vector<DayCeremony> ceremoniesOnDate(DateTime date, const Observer& observer,
                                          SunTimesEngine engine = ComputeSunTimes);

}  // namespace kirevan
