// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/sun/sun_event_instant.h"

#include <cmath>

namespace kirevan {

// Turns the engine's hour-and-minute numbers into clock times with a day offset, and those into
// instants. One value alone can show that an event belongs to the day before, but a sunset past
// midnight shows only beside its sunrise, so sunEventTimes() reads the pair and corrects the
// offset. Both instant functions end in instantOf(), which applies it.
std::optional<SunEventTime> sunEventTime(double v) {
    if (isUsableSunTime(v)) return SunEventTime{0, decodeSunTime(v)};
    if (!(v < 0)) return std::nullopt;  // NaN, or 24:00 and later
    // The engine's whole hours are floored, so the hour part is negative
    // and the minutes part is not.
    const double hours = std::floor(v / 100);
    const double minutes = v - hours * 100;
    // -170 splits into hour -2 and minute 30, giving 22:30 the day before; -130 would leave minute
    // 70 and is refused. Hour -24 is the lowest that still gives an hour of 0 or more.
    if (hours < -24 || minutes >= 60) return std::nullopt;
    const int whole = static_cast<int>(minutes);
    return SunEventTime{-1, {static_cast<int>(hours) + 24, whole, static_cast<int>((minutes - whole) * 60)}};
}

bool isSunsetAfterMidnight(const SunTimes& times) {
    if (std::isnan(times.sunset)) return false;
    if (std::isnan(times.sunrise)) return times.sunset >= 0 && times.sunset < 600;
    return times.sunset < times.sunrise;
}

SunEventTimes sunEventTimes(const SunTimes& times) {
    SunEventTimes out{sunEventTime(times.sunrise), sunEventTime(times.sunset)};
    // The offset check leaves a negative sunset on the day before, even when it is below the
    // sunrise.
    if (out.sunset && out.sunset->dayOffset == 0 && isSunsetAfterMidnight(times)) out.sunset->dayOffset = 1;
    return out;
}

namespace {

DateTime instantOf(DateTime date, const std::optional<SunEventTime>& t, int timeAccuracy) {
    if (!t) return {};
    // The offset is added to the date before decoding, so 31 December plus one day becomes 1
    // January.
    const DateParts day = DecodeDateTime(addDays(date, t->dayOffset));
    return EncodeDateTime(
        {day.year, day.month, day.day, t->time.hour, t->time.minute, timeAccuracy == 1 ? 0 : t->time.second, 0});
}

}  // namespace

SunEventInstants sunEventInstants(DateTime date, const SunTimes& times, int timeAccuracy) {
    const SunEventTimes t = sunEventTimes(times);
    return {instantOf(date, t.sunrise, timeAccuracy), instantOf(date, t.sunset, timeAccuracy)};
}

DateTime sunEventInstant(DateTime date, double v, int timeAccuracy) {
    return instantOf(date, sunEventTime(v), timeAccuracy);
}

}  // namespace kirevan
