// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/sun/day_ceremonies.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/sun/sun_event_instant.h"

namespace kirevan {

std::vector<DayCeremony> ceremoniesOnDate(DateTime day, const SunTimes& ofDate,
                                          const SunTimes& ofNextDate, int timeAccuracy) {
    const DateTime date{std::floor(day.value)};
    std::vector<DayCeremony> out;
    for (bool sunrise : {true, false}) {
        // This date's own value when it falls on this date, the next date's
        // when it falls on the evening before.
        const std::pair<DateTime, double> candidates[] = {
            {date, sunrise ? ofDate.sunrise : ofDate.sunset},
            {addDays(date, 1), sunrise ? ofNextDate.sunrise : ofNextDate.sunset}};
        for (const auto& [engineDate, v] : candidates) {
            const DateTime at = sunEventInstant(engineDate, v, timeAccuracy);
            if (!at.isNull() && std::floor(at.value) == date.value) out.push_back({at, sunrise, {}});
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
    const auto times = [&](DateTime d) {
        const DateParts p = DecodeDateTime(d);
        return engine(p.day, p.month, p.year, observer.timeZone, observer.longitude,
                      observer.latitude, observer.timeAccuracy);
    };
    return ceremoniesOnDate(date, times(date), times(addDays(date, 1)), observer.timeAccuracy);
}

}  // namespace kirevan
