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

    const YearBounds b(years);
    List2* special = yearTables().r_special;
    for (int k = 1; k <= b.N40; ++k) special[k + 15].Clear();
    applyEventRules(years, eventScheme, settings.observer);
}

}  // namespace almacore
