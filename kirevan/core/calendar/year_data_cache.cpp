// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/calendar/year_data_cache.h"

#include "core/almanac/almanac_library.h"
#include "core/settings/settings_model.h"

namespace kirevan {

YearDataCache::YearDataCache(const AlmanacLibrary& library, const SettingsInForce& settings)
    : library_(library), settings_(settings) {}

void YearDataCache::LoadYearTables(int year, bool force) {
    if (year == dataYear_ && !force) return;
    if (calculating_ || !library_.isLoaded()) return;
    calculating_ = true;
    if (onCalculationStarts) onCalculationStarts();

    library_.calculateYear(year, settings_.Latitude, settings_.Longitude,
                           zoneHours ? zoneHours() : settings_.TimeZone);
    dataYear_ = year;
    for (int s = 0; s < kSlots; ++s) {
        const int n = s + 1;  // the library's day number
        dayEvent_[s] = 0;
        yearDays_[s] = library_.getbasic(n);
        // Walking down, the lowest position (the code the library added
        // last) decides when a day carries both.
        for (int p = yearDays_[s].eventCount; p >= 1; --p) {
            const int e = library_.getevent(n, p);
            if (e == kKrsnastamiEvent || e == kRadhastamiEvent) dayEvent_[s] = e;
        }
    }

    if (onCalculationEnds) onCalculationEnds();
    calculating_ = false;
}

}  // namespace kirevan
