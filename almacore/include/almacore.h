// SPDX-License-Identifier: GPL-3.0-or-later
/* The almanac library: a year (or up to five) of the traditional lunar
 * calendar for one observer, computed at once and handed out day by day. */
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

void cal_calculate(int years, int year, double latitude, double longitude, double zoneHours,
                   int topocentric, int ayanamsaKind, int muhurtaRule, int dstRule,
                   int eventScheme);
DayRecord cal_getbasic(int n);
int cal_getevent(int n, int position);
int cal_getparan(int n);
int cal_panchang(double jd, int kind);
double cal_endtimes(double jd, int kind);
void cal_moonsun(double jd, double* moonLongitude, double* sunLongitude, int topocentric,
                 int ayanamsaSelect, double latitude, double longitude);

#ifdef __cplusplus
}
#endif

#endif
