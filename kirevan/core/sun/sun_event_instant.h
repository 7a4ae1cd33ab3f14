// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "core/sun/sun_times.h"
#include "core/time/date_time.h"

namespace kirevan {

// Where on the clock an engine value of some date falls. Where the Sun
// rises shortly before local midnight (solar midnight before clock midnight,
// close to the polar day) the engine's sunrise of a date lies in the evening
// before: it returns it negative, encoded as positive values are
// (floor(hours) * 100 + minutes), so -51.75 is -1 h + 48.25 min, that is
// 23:48:15 on the day before. Values of 24 h or more the engine has already
// brought back into its own date.
struct SunEventTime {
    int dayOffset;   // 0: the engine's date; -1: the day before
    ClockTime time;  // truncating decode, as for every shown time
};

// Not a number, 24:00 or later, more than a day before the date, or not a
// clock time at all: no event.
std::optional<SunEventTime> sunEventTime(double v);

// The sunset comes after the sunrise, so a sunset value below the sunrise's
// was brought back from past midnight. Without a sunrise the sunset pass
// starts from 18:00 and settles within 12 h of it: a sunset before 06:00 is
// then one past midnight too.
bool isSunsetAfterMidnight(const SunTimes& times);

// Where both engine values of a date fall: the one reading of them that
// every caller uses (next ceremony, reminders, calendar files, month grid).
struct SunEventTimes {
    std::optional<SunEventTime> sunrise;
    std::optional<SunEventTime> sunset;
};
SunEventTimes sunEventTimes(const SunTimes& times);

struct SunEventInstants {
    DateTime sunrise;  // null: none
    DateTime sunset;
};
// The instants both engine values of `date` (its midnight) stand for.
SunEventInstants sunEventInstants(DateTime date, const SunTimes& times, int timeAccuracy);

// The instant a single engine value of `date` (its midnight) stands for, with the
// seconds dropped when timeAccuracy is 1; null when it stands for no event.
// Read alone, a sunset after midnight looks like one of the date's own early
// morning: for a date's pair, sunEventInstants.
DateTime sunEventInstant(DateTime date, double v, int timeAccuracy);

}  // namespace kirevan
