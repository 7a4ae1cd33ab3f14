// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "core/sun/next_ceremony.h"
#include "core/sun/sun_times.h"
#include "core/time/date_time.h"

namespace kirevan {

// One ceremony as a date shows it.
struct DayCeremony {
    DateTime at;          // the instant, on the shown date
    bool sunrise;         // false: a sunset
    ClockTime time;       // at's clock time (second 0 when timeAccuracy is 1)
    double zone = 0;      // the zone that clock time is in, hours east of UT
    DateTime engineDate;  // the date whose engine values gave it
};

// The engine's values of one date and the zone they were computed in.
struct EngineDay {
    SunTimes times;
    double zone = 0;  // hours east of UT
};

// The ceremonies whose clock time falls on `date` (its midnight), in time
// order, read from the engine's values of the date and of the dates on
// either side: the next date's sunrise may fall in this date's evening, the
// previous date's sunset after this date's midnight (sunEventInstants). So
// a date near the polar day may show two sunrises or two sunsets, or none;
// every event is shown on exactly one date, in the zone of its engine date.
std::vector<DayCeremony> ceremoniesOnDate(DateTime date, const EngineDay& previous, const EngineDay& of,
                                          const EngineDay& next, int timeAccuracy);

// The same, asking the engine about the three dates, each in its zone.
std::vector<DayCeremony> ceremoniesOnDate(DateTime date, const Observer& observer,
                                          SunTimesEngine engine = ComputeSunTimes);

}  // namespace kirevan
