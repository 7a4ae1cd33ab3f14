// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/sun/day_ceremonies.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "core/sun/sun_event_instant.h"

namespace kirevan {

std::vector<DayCeremony> ceremoniesOnDate(DateTime day, const SunTimes& ofDate,
                                          const SunTimes& ofNextDate, int timeAccuracy,
                                          double zoneOfDate, double zoneOfNextDate) {
    const DateTime date{std::floor(day.value)};
    std::vector<DayCeremony> out;
    for (bool sunrise : {true, false}) {
        // This date's own value when it falls on this date, the next date's
        // when it falls on the evening before.
        const std::tuple<DateTime, double, double> candidates[] = {
            {date, sunrise ? ofDate.sunrise : ofDate.sunset, zoneOfDate},
            {addDays(date, 1), sunrise ? ofNextDate.sunrise : ofNextDate.sunset, zoneOfNextDate}};
        for (const auto& [engineDate, v, zone] : candidates) {
            const DateTime at = sunEventInstant(engineDate, v, timeAccuracy);
            if (!at.isNull() && std::floor(at.value) == date.value) out.push_back({at, sunrise, {}, zone});
        }
    }
    std::sort(out.begin(), out.end(),
              [](const DayCeremony& a, const DayCeremony& b) { return a.at.value < b.at.value; });
    for (DayCeremony& c : out) {
        const DateParts p = DecodeDateTime(c.at);
        c.time = {p.hour, p.minute, p.second};
    }
    return out;
}

std::vector<DayCeremony> ceremoniesOnDate(DateTime date, const Observer& observer,
                                          SunTimesEngine engine) {
    const DateTime day{std::floor(date.value)};
    const DateTime next = addDays(day, 1);
    const double zoneOfDate = observer.zoneOn(day), zoneOfNextDate = observer.zoneOn(next);
    const auto times = [&](DateTime d, double zone) {
        const DateParts p = DecodeDateTime(d);
        return engine(p.day, p.month, p.year, zone, observer.longitude, observer.latitude, observer.timeAccuracy);
    };
    return ceremoniesOnDate(day, times(day, zoneOfDate), times(next, zoneOfNextDate), observer.timeAccuracy,
                            zoneOfDate, zoneOfNextDate);
}

}  // namespace kirevan
