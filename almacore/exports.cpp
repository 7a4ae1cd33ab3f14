// SPDX-License-Identifier: GPL-3.0-or-later
// The seven entry points of the shared library, with C linkage. Everything else in the
// library is hidden.
#pragma GCC visibility push(default)
#include "almacore.h"
#pragma GCC visibility pop

#include <cmath>
#include <cstddef>
#include <type_traits>

#include "almanac_elements.h"
#include "ayanamsa.h"
#include "ecliptics.h"
#include "element_search.h"
#include "fast_breaking.h"
#include "thread_almanac.h"
#include "year_computation.h"

// Callers copy the record whole: eight 32-bit integers, then five doubles.
static_assert(sizeof(DayRecord) == 72);
static_assert(std::is_standard_layout_v<DayRecord>);
static_assert(offsetof(DayRecord, tithi) == 0);
static_assert(offsetof(DayRecord, yoga) == 4);
static_assert(offsetof(DayRecord, naksatra) == 8);
static_assert(offsetof(DayRecord, masa) == 12);
static_assert(offsetof(DayRecord, weekday) == 16);
static_assert(offsetof(DayRecord, fast) == 20);
static_assert(offsetof(DayRecord, faste) == 24);
static_assert(offsetof(DayRecord, eventCount) == 28);
static_assert(offsetof(DayRecord, sunrise) == 32);
static_assert(offsetof(DayRecord, sunset) == 40);
static_assert(offsetof(DayRecord, moonrise) == 48);
static_assert(offsetof(DayRecord, moonset) == 56);
static_assert(offsetof(DayRecord, muhurta) == 64);

using namespace almacore;

namespace {

// Day number n to table index; -1 when the index lies outside the tables.
long tableIndex(int n) {
    const long k = static_cast<long>(n) + DAY_NUMBER_OFFSET;
    return isTableIndex(k) ? k : -1;
}

// The ranges the exports accept (see almacore.h). Comparisons are false for not a
// number, so each test refuses it too.
bool within(double x, double limit) {
    return std::fabs(x) <= limit;
}

bool isPlace(double latitude, double longitude) {
    return within(latitude, 90) && within(longitude, 180);
}

bool isInstant(double jd) {
    return jd >= ALMACORE_FIRST_JD && jd <= ALMACORE_LAST_JD;
}

}  // namespace

extern "C" {

void cal_calculate(int years, int year, double latitude, double longitude, double zoneHours,
                   int topocentric, int ayanamsaKind, int muhurtaRule, int dstRule,
                   int eventScheme) {
    if (year < ALMACORE_FIRST_YEAR || year > ALMACORE_LAST_YEAR || !isPlace(latitude, longitude) ||
        !within(zoneHours, ALMACORE_MAX_ZONE_HOURS)) {
        // Nothing computed: the days read as never computed, not as an earlier place's.
        yearTables().clear();
        return;
    }
    calculateYear(years, year, latitude, longitude, zoneHours, topocentric, ayanamsaKind,
                  muhurtaRule, dstRule, eventScheme);
}

DayRecord cal_getbasic(int n) {
    DayRecord r{};
    const long k = tableIndex(n);
    if (k < 0) return r;
    const YearTables& y = yearTables();
    r.tithi = y.r_tithi[k];
    r.yoga = y.r_yoga[k];
    r.naksatra = y.r_naksatra[k];
    r.masa = y.r_masa[k];
    r.weekday = y.r_weekday[k];
    r.fast = y.r_fast[k];
    r.faste = y.r_faste[k];
    r.eventCount = y.r_special[k].Count();
    // Clock time is these plus the zone offset.
    r.sunrise = y.r_sunrise[k] + y.dstAdj[k];
    r.sunset = y.r_sunset[k] + y.dstAdj[k];
    r.moonrise = y.r_moonrise[k] + y.dstAdj[k];
    r.moonset = y.r_moonset[k] + y.dstAdj[k];
    r.muhurta = y.r_muhurta[k] + y.dstAdj[k];
    return r;
}

int cal_getevent(int n, int position) {
    const long k = tableIndex(n);
    return k < 0 ? 0 : yearTables().r_special[k].GetItem(position);
}

int cal_getparan(int n) {
    const long k = tableIndex(n);
    return k < 0 ? 0 : fastBreakingWindow(static_cast<int>(k));
}

int cal_panchang(double jd, int kind) {
    if (!isInstant(jd)) return -1;
    switch (kind) {
    case 0: return ttithi(jd);
    case 1: return tnaksatra(jd);
    case 2: return tyoga(jd);
    case 3: return tkarana(jd);
    case 4: return weekday(jd);
    default: return -1;
    }
}

double cal_endtimes(double jd, int kind) {
    if (!isInstant(jd)) return -1.0;
    switch (kind) {
    case 0: return tithi_end(jd);
    case 1: return naksatra_end(jd);
    case 2: return yoga_end(jd);
    case 3: return karana_end(jd);
    default: return -1.0;
    }
}

void cal_moonsun(double jd, double* moonLongitude, double* sunLongitude, int topocentric,
                 int ayanamsaSelect, double latitude, double longitude) {
    double moon = -1.0, sun = -1.0;
    if (isInstant(jd) && isPlace(latitude, longitude)) {
        AlmanacGlobals& g = almanacGlobals();
        g.glat = latitude;
        g.glon = longitude;
        ecliptics(jd, &moon, &sun, topocentric);
        if (ayanamsaSelect > 0) {
            const double a = calcayan(jd, ayanamsaSelect - 1);
            moon = fix360(moon + a);
            sun = fix360(sun + a);
        }
    }
    if (moonLongitude != nullptr) *moonLongitude = moon;
    if (sunLongitude != nullptr) *sunLongitude = sun;
}

}  // extern "C"
