// SPDX-License-Identifier: GPL-3.0-or-later
// The seven entry points of the shared library, with C linkage. Everything else in the
// library is hidden.
#pragma GCC visibility push(default)
#include "almacore.h"
#pragma GCC visibility pop

#include <cstddef>
#include <type_traits>

#include "almanac_elements.h"
#include "almanac_globals.h"
#include "ayanamsa.h"
#include "ecliptics.h"
#include "element_search.h"
#include "fast_breaking.h"
#include "year_computation.h"
#include "year_tables.h"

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

}  // namespace

extern "C" {

void cal_calculate(int years, int year, double latitude, double longitude, double zoneHours,
                   int topocentric, int ayanamsaKind, int muhurtaRule, int dstRule,
                   int eventScheme) {
    calculateYear(years, year, latitude, longitude, zoneHours, topocentric, ayanamsaKind,
                  muhurtaRule, dstRule, eventScheme);
}

DayRecord cal_getbasic(int n) {
    DayRecord r{};
    const long k = tableIndex(n);
    if (k < 0) return r;
    r.tithi = r_tithi[k];
    r.yoga = r_yoga[k];
    r.naksatra = r_naksatra[k];
    r.masa = r_masa[k];
    r.weekday = r_weekday[k];
    r.fast = r_fast[k];
    r.faste = r_faste[k];
    r.eventCount = r_special[k].Count();
    // Clock time is these plus the zone offset.
    r.sunrise = r_sunrise[k] + dstAdj[k];
    r.sunset = r_sunset[k] + dstAdj[k];
    r.moonrise = r_moonrise[k] + dstAdj[k];
    r.moonset = r_moonset[k] + dstAdj[k];
    r.muhurta = r_muhurta[k] + dstAdj[k];
    return r;
}

int cal_getevent(int n, int position) {
    const long k = tableIndex(n);
    return k < 0 ? 0 : r_special[k].GetItem(position);
}

int cal_getparan(int n) {
    const long k = tableIndex(n);
    return k < 0 ? 0 : fastBreakingWindow(static_cast<int>(k));
}

int cal_panchang(double jd, int kind) {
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
    glat = latitude;
    glon = longitude;
    ecliptics(jd, moonLongitude, sunLongitude, topocentric);
    if (ayanamsaSelect > 0) {
        const double a = calcayan(jd, ayanamsaSelect - 1);
        *moonLongitude = fix360(*moonLongitude + a);
        *sunLongitude = fix360(*sunLongitude + a);
    }
}

}  // extern "C"
