// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/sun/next_ceremony.h"

#include <algorithm>
#include <cmath>

#include "core/sun/sun_event_instant.h"

namespace kirevan {
namespace {

// Each search has its own budget: a shared one lets a location whose sunrises
// are all unusable (a zone with the wrong sign) starve the sunset search.
constexpr int kSearchBudget = 367;  // yesterday, today and 365 days ahead

}  // namespace

// Every date of the engine gives at most one event of each kind, at an
// instant no earlier than the evening before it (a negative sunrise) and
// before the end of the day after it (a sunset past midnight). The next event
// is the earliest of these instants that has not passed, so the search starts
// with yesterday's date; once one is found, only dates that begin before it
// (less one day) can still give an earlier one.
DateTime nextSunEvent(DateTime now, const Observer& observer, bool sunrise, SunTimesEngine engine) {
    DateTime date = addDays(DateTime{std::floor(now.value)}, -1);
    DateTime best;
    for (int i = 0; i < kSearchBudget; ++i, date = addDays(date, 1)) {
        if (!best.isNull() && addDays(date, -1).value > best.value) break;
        const DateParts day = DecodeDateTime(date);
        const SunTimes times = engine(day.day, day.month, day.year, observer.zoneOn(date), observer.longitude,
                                      observer.latitude, observer.timeAccuracy);
        const SunEventInstants both = sunEventInstants(date, times, observer.timeAccuracy);
        const DateTime at = sunrise ? both.sunrise : both.sunset;
        if (at.isNull() || isBeforeByMoreThanAMillisecond(at, now)) continue;
        if (best.isNull() || at.value < best.value) best = at;
    }
    return best;
}

NextCeremonyState computeNextCeremony(DateTime now, const Observer& observer, SunTimesEngine engine) {
    NextCeremonyState s;
    s.sunrise = nextSunEvent(now, observer, true, engine);
    s.sunset = nextSunEvent(now, observer, false, engine);
    if (s.sunrise.isNull()) {
        s.NextCeremony = s.sunset;
        s.NextIsSunrise = false;
    } else if (s.sunset.isNull()) {
        s.NextCeremony = s.sunrise;
        s.NextIsSunrise = true;
    } else if (isBeforeByMoreThanAMillisecond(s.sunrise, s.sunset)) {
        s.NextCeremony = s.sunrise;
        s.NextIsSunrise = true;
    } else {
        s.NextCeremony = s.sunset;
        s.NextIsSunrise = false;
    }
    s.SecondsToNext = s.found() ? wholeSecondsBetween(s.NextCeremony, now) : -1;
    if (s.found() && observer.systemDaylightSaving) {
        // The ceremony's clock and now's may differ by the night's change.
        const long long shift =
            std::llround((observer.zoneOn(s.NextCeremony) - observer.systemDaylightSaving->offsetAt(now)) * 3600);
        s.SecondsToNext = static_cast<int>(std::max(0LL, s.SecondsToNext - shift));
    }
    return s;
}

}  // namespace kirevan
