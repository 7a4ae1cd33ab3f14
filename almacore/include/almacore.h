// SPDX-License-Identifier: GPL-3.0-or-later
/* The almanac library: a year (or up to five) of the traditional lunar
 * calendar for one observer, computed at once and handed out day by day.
 *
 * Threads: each thread that calls the library has its own almanac. cal_calculate
 * fills the calling thread's tables and sets its observer and switches;
 * cal_getbasic, cal_getevent and cal_getparan read the calling thread's last
 * computation; cal_panchang and cal_endtimes use the calling thread's switches and
 * observer (from its last cal_calculate, the observer also from its last
 * cal_moonsun; zeros in a thread that has set none). Threads may call at the same
 * time and never see each other's days. A thread's almanac is freed when the
 * thread ends or the library is unloaded. A computation runs on the calling thread
 * and at most one helper thread of the library's own.
 *
 * Accepted inputs: the ranges below, every bound included. A value outside them,
 * or not a number, or infinite, is refused: cal_calculate then computes nothing
 * and leaves the calling thread's days as never computed (zeroed records, event
 * code 0, window 0); cal_panchang returns -1, cal_endtimes -1.0, and cal_moonsun
 * stores -1.0 into both longitudes and keeps the observer. Positions take
 * universal time as dynamical time, so they are best within a few centuries of
 * 2000; across the whole range every result is well-formed. */
#ifndef ALMACORE_H
#define ALMACORE_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* One day of the computed range. The layout is fixed (eight 32-bit integers,
 * then five doubles, 72 bytes): callers copy records whole. Instants are
 * Julian Dates (UT) with the day's daylight-saving offset added. */
typedef struct DayRecord {
    int32_t tithi;
    int32_t yoga;
    int32_t naksatra;
    int32_t masa;
    int32_t weekday;
    int32_t fast;
    int32_t faste;
    int32_t eventCount;
    double sunrise;
    double sunset;
    double moonrise;
    double moonset;
    double muhurta;
} DayRecord;

/* Years of cal_calculate (Gregorian). */
#define ALMACORE_FIRST_YEAR 1
#define ALMACORE_LAST_YEAR 9999
/* Instants (jd) of cal_panchang, cal_endtimes and cal_moonsun: 1 January 1,
 * 0:00 UT, to 1 January 10000, 0:00 UT. */
#define ALMACORE_FIRST_JD 1721425.5
#define ALMACORE_LAST_JD 5373484.5
/* Latitude -90 ... 90 degrees (north positive), longitude -180 ... 180 degrees
 * (east positive), zone -24 ... 24 hours east of Greenwich. */
#define ALMACORE_MAX_ZONE_HOURS 24.0

/* Ranges of the results of a computation: tithi (lunar day) 0 ... 29, yoga and
 * naksatra 0 ... 26, masa 0 (unassigned) ... 12, 13 for a leap month, weekday
 * 0 (Sunday) ... 6, fast and faste 0 ... 9, eventCount >= 0. The instants are
 * Julian Dates; a missing sunrise or sunset is the negated start of its day, a
 * missing moonrise or moonset -1.0, each plus the day's daylight-saving offset.
 * tithi, yoga and naksatra are those in force at sunrise; on a day without
 * sunrise (polar day or night) those in force at local clock noon.
 * Day numbers n = -30 ... 366 * years + 68 are computed (with months, fasts and
 * events in full for n = -15 ... 366 * years + 24). Every other day number gives
 * a zeroed record, event code 0 and window 0, whatever an earlier, longer
 * computation held. `years` outside 1 ... 5 is brought into that range. */
void cal_calculate(int years, int year, double latitude, double longitude, double zoneHours,
                   int topocentric, int ayanamsaKind, int muhurtaRule, int dstRule,
                   int eventScheme);
DayRecord cal_getbasic(int n);
/* The code at position 1 ... eventCount of day n; 0 outside. */
int cal_getevent(int n, int position);
/* start * 10000 + end, each hours * 100 + minutes (0 ... 2400) of local clock
 * time; 0 when the day before carries no fast. */
int cal_getparan(int n);
/* kind 0: tithi 0 ... 29, 1: naksatra 0 ... 26, 2: yoga 0 ... 26, 3: karana
 * 0 ... 10, 4: weekday 0 ... 6; -1 for another kind or a refused jd. */
int cal_panchang(double jd, int kind);
/* When the tithi (kind 0), naksatra (1), yoga (2) or karana (3) in force at jd
 * ends: a Julian Date after jd, less than two days on; -1.0 for another kind or a
 * refused jd. */
double cal_endtimes(double jd, int kind);
/* Moon and Sun longitudes in degrees: tropical as computed (the Sun in 180 ... 540
 * when geocentric), or with ayanamsaSelect > 0 sidereal in 0 ... 360. Null
 * pointers are skipped. */
void cal_moonsun(double jd, double* moonLongitude, double* sunLongitude, int topocentric,
                 int ayanamsaSelect, double latitude, double longitude);

#ifdef __cplusplus
}
#endif

#endif
