// SPDX-License-Identifier: GPL-3.0-or-later
#include "year_computation.h"

#include <algorithm>
#include <cstdio>

#include "almanac_globals.h"
#include "date_ops.h"
#include "day_loop.h"
#include "event_rules.h"
#include "fasting_days.h"
#include "lunar_months.h"
#include "obs_info.h"
#include "year_tables.h"

namespace almacore {

void calculateYear(int years, int year, double latitude, double longitude, double zoneHours,
                   int topocentric, int ayanamsaKind, int muhurtaRule, int dstRule, int eventScheme,
                   int threads) {
    years = std::clamp(years, 1, MAX_YEARS);
    // A shorter computation reaches fewer days than a longer one before it:
    // every day it does not compute reads as never computed, not as the
    // earlier run's.
    yearTables().clear();

    AlmanacGlobals& g = almanacGlobals();
    g.tz = zoneHours / -24;
    g.FLAG_TOPO = topocentric;
    g.FLAG_AYA = ayanamsaKind;
    g.glon = longitude;
    g.glat = latitude;

    DayLoopSettings settings;
    settings.years = years;
    settings.observer = ObsInfo(longitude, latitude, 0);
    settings.muhurtaRule = muhurtaRule;
    settings.dstRule = dstRule;
    std::fputs("Calculating", stdout);
    std::fflush(stdout);
    settings.firstDay = DateOps::dmyToDay(1, 1, year, DateOps::GREGORIAN);

    runDayLoop(settings, threads);
    assignLunarMonths(years);
    markFastingDays(years);

    applyEventRules(years, eventScheme, settings.observer);
}

}  // namespace almacore
