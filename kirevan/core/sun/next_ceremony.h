// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <utility>

#include "core/sun/sun_times.h"
#include "core/sun/zone_in_force.h"
#include "core/time/date_time.h"

namespace kirevan {

// Where and how precisely the ceremony times are computed.
struct Observer {
    Observer() = default;
    Observer(double latitude, double longitude, double timeZone, int timeAccuracy,
             std::optional<SystemDaylightSaving> systemDaylightSaving = std::nullopt)
        : latitude(latitude),
          longitude(longitude),
          timeZone(timeZone),
          timeAccuracy(timeAccuracy),
          systemDaylightSaving(std::move(systemDaylightSaving)) {}

    double latitude = 0;   // degrees, north positive
    double longitude = 0;  // degrees, east positive
    double timeZone = 0;   // hours east of UT, daylight saving included
    int timeAccuracy = 0;  // 0 = with seconds, 1 = whole minutes
    // Daylight saving from the computer's clock (the AutoDaylightSaving
    // setting): each date then has the zone this gives it, not timeZone.
    std::optional<SystemDaylightSaving> systemDaylightSaving;

    // The zone the ceremonies of `date` (its day) are computed in.
    double zoneOn(DateTime date) const {
        return systemDaylightSaving ? systemDaylightSaving->zoneOn(dateOf(date)) : timeZone;
    }
};

// The next sunrise, the next sunset and the earlier of the two, as seen at
// `now`. A null DateTime means the search found no such event within its
// budget of a year of dates.
struct NextCeremonyState {
    DateTime sunrise;
    DateTime sunset;
    DateTime NextCeremony;
    bool NextIsSunrise = false;
    int SecondsToNext = -1;  // -1 while no ceremony was found

    bool found() const { return !NextCeremony.isNull(); }
};

// The sun timing engine's signature; tests that play millions of ticks may
// hand in a memo of it.
using SunTimesEngine = SunTimes (*)(int day, int month, int year, double timeZone, double longitude, double latitude,
                                    int timeAccuracy);

// The first sunrise (or sunset) at or after `now`, searching day by day.
DateTime nextSunEvent(DateTime now, const Observer& observer, bool sunrise, SunTimesEngine engine = ComputeSunTimes);

// The computation behind UpdateDailyTimes: both searches and the choice.
// SecondsToNext is the time that really passes, also across a change of
// the clock in between.
NextCeremonyState computeNextCeremony(DateTime now, const Observer& observer, SunTimesEngine engine = ComputeSunTimes);

}  // namespace kirevan
