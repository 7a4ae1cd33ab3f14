// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/calendar/calendar_day.h"

#include "core/calendar/year_data_cache.h"
#include "core/settings/settings_model.h"
#include "core/sun/sun_time_text.h"
#include "core/sun/sun_times.h"
#include "core/text/string_tables.h"

namespace kirevan {

// Puts together the texts of one calendar day from the sun engine and the year cache.
// calendarSources() gathers the settings, texts and display options, and calendarDay() computes
// the sun times in the zone that zoneOn() gives for the date before it adds lunar data.
// CalendarSources holds references to the settings, strings and cache, so these must outlive it.
double CalendarSources::zoneOn(const QDate& date) const {
    return systemDaylightSaving ? systemDaylightSaving->zoneOn(date) : settings.TimeZone;
}

CalendarSources calendarSources(const SettingsModel& model, const StringTables& strings, const YearDataCache& cache) {
    // The values follow the constructor's order; the two ticks are both bool, so swapping them
    // would still compile.
    return {model.main,
            strings,
            cache,
            model.ticks.ticked(Item::ShowTithis),
            model.ticks.ticked(Item::ShowSpecialDates),
            model.systemDaylightSaving()};
}

CalendarDay calendarDay(const QDate& date, const CalendarSources& sources) {
    const SettingsInForce& s = sources.settings;
    const SunTimes t = ComputeSunTimes(date.day(), date.month(), date.year(), sources.zoneOn(date), s.Longitude,
                                       s.Latitude, s.TimeAccuracy);
    CalendarDay day;
    const SunEventTimes at = sunEventTimes(t);
    day.sunrise = sunEventText(t.sunrise, at.sunrise, s.TimeAccuracy, s.TwelveHourClock);
    day.sunset = sunEventText(t.sunset, at.sunset, s.TimeAccuracy, s.TwelveHourClock);
    day.otherDayTime = isOtherDay(at.sunrise) || isOtherDay(at.sunset);

    // Slots count within the cached year, so the year is checked before any is read; the sun times
    // are already filled in.
    if (!sources.cache.holds(date.year())) return day;
    const int slot = YearDataCache::slotOf(date);
    if (sources.showSpecialDates) {
        day.special = specialDayAt(sources.cache.YearDays(), sources.cache.DayEvent(), slot);
        day.specialName = specialDayName(day.special, sources.strings);
    }
    if (sources.showTithis) day.tithi = sources.strings.tithi(sources.cache.YearDays()[slot].tithi);
    return day;
}

}  // namespace kirevan
