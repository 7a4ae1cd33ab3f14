// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/sun/day_ceremonies.h"

#include <algorithm>
#include <cmath>

#include "core/sun/sun_event_instant.h"

namespace kirevan {

// Lists a date's sunrises and sunsets from the values of three engine dates. The overload taking
// an Observer runs the engine for the day before, the day and the day after, then hands the
// results to this one. Here they become instants, those outside the date are dropped, and the rest
// are sorted before their clock times are filled in.
std::vector<DayCeremony> ceremoniesOnDate(DateTime day, const EngineDay& previous, const EngineDay& of,
                                          const EngineDay& next, int timeAccuracy) {
    const DateTime date{std::floor(day.value)};
    std::vector<DayCeremony> out;
    // The day before may give its sunset after midnight, the day after its
    // sunrise in this date's evening.
    const std::pair<DateTime, const EngineDay*> sources[] = {
        {addDays(date, -1), &previous}, {date, &of}, {addDays(date, 1), &next}};
    for (const auto& [engineDate, engineDay] : sources) {
        const SunEventInstants at = sunEventInstants(engineDate, engineDay->times, timeAccuracy);
        // A sunrise of -51.75 computed for 11 June falls at 23:48:15 on 10 June: it is dropped for
        // 11 June and kept for 10 June, where it arrives through `next`.
        for (const auto& [instant, sunrise] : {std::pair{at.sunrise, true}, std::pair{at.sunset, false}})
            if (!instant.isNull() && std::floor(instant.value) == date.value)
                out.push_back({instant, sunrise, {}, engineDay->zone, engineDate});
    }
    // Equal instants keep the order they were gathered in: earlier engine date first, then sunrise
    // before sunset.
    std::stable_sort(out.begin(), out.end(),
                     [](const DayCeremony& a, const DayCeremony& b) { return a.at.value < b.at.value; });
    for (DayCeremony& c : out) {
        const DateParts p = DecodeDateTime(c.at);
        c.time = {p.hour, p.minute, p.second};
    }
    return out;
}

std::vector<DayCeremony> ceremoniesOnDate(DateTime date, const Observer& observer, SunTimesEngine engine) {
    const DateTime day{std::floor(date.value)};
    const auto of = [&](DateTime d) {
        const DateParts p = DecodeDateTime(d);
        // The zone is asked for each date, as daylight saving may change among the three.
        const double zone = observer.zoneOn(d);
        return EngineDay{
            engine(p.day, p.month, p.year, zone, observer.longitude, observer.latitude, observer.timeAccuracy), zone};
    };
    return ceremoniesOnDate(day, of(addDays(day, -1)), of(day), of(addDays(day, 1)), observer.timeAccuracy);
}

}  // namespace kirevan
