// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/sun/next_ceremony.h"


namespace kirevan {
namespace {

// Each search has its own budget: a shared one lets a location whose sunrises
// are all unusable (a zone with the wrong sign) starve the sunset search.
constexpr int kSearchBudget = 366;

}  // namespace

DateTime nextSunEvent(DateTime now, const Observer& observer, bool sunrise, SunTimesEngine engine) {
    DateTime d = now;
    for (int i = 0; i < kSearchBudget; ++i) {
        const DateParts day = DecodeDateTime(d);
        const SunTimes times = engine(day.day, day.month, day.year, observer.timeZone,
                                               observer.longitude, observer.latitude,
                                               observer.timeAccuracy);
        const double v = sunrise ? times.sunrise : times.sunset;
        if (!isUsableSunTime(v)) {
            d = addDays(d, 1);
            continue;
        }
        const ClockTime t = decodeSunTime(v);
        DateParts event{day.year, day.month, day.day, t.hour, t.minute,
                        observer.timeAccuracy == 1 ? 0 : t.second, 0};
        d = EncodeDateTime(event);
        if (!isBeforeByMoreThanAMillisecond(d, now)) return d;
        d = addDays(d, 1);  // passed today: look at the next day's
    }
    return {};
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
    return s;
}

}  // namespace kirevan
