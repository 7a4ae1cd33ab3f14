// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the exports may answer, as almacore.h documents it: a value in its range or the
// export's error value. Each check returns what is wrong, or an empty text. Shared by the
// random-calls test and the fuzz target.
#include <cmath>
#include <cstdio>
#include <string>

#include "almacore.h"

namespace almacore::test {

inline bool inRange(long v, long low, long high) {
    return v >= low && v <= high;
}

// Every bit of v, so that a value just past a bound does not read as the bound.
inline std::string exact(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

inline std::string describe(const char* what, double v) {
    char text[96];
    std::snprintf(text, sizeof text, "%s = %.17g", what, v);
    return text;
}

// Instants of a computed or never computed day: 0, a Julian Date of the accepted years
// (a little beyond, for the days around them), or its negation for a missing sunrise or
// sunset, or -1.0 for a missing Moon event; each may carry an hour of daylight saving.
inline bool isDayInstant(double v) {
    const double a = std::fabs(v);
    return a <= 1.0 + 1.0 / 24 ||
           (a >= ALMACORE_FIRST_JD - 40 && a <= ALMACORE_LAST_JD + 5 * 366 + 70);
}

inline std::string checkRecord(const DayRecord& r) {
    if (!inRange(r.tithi, 0, 29)) return describe("tithi", r.tithi);
    if (!inRange(r.yoga, 0, 26)) return describe("yoga", r.yoga);
    if (!inRange(r.naksatra, 0, 26)) return describe("naksatra", r.naksatra);
    if (!inRange(r.masa, 0, 13)) return describe("masa", r.masa);
    if (!inRange(r.weekday, 0, 6)) return describe("weekday", r.weekday);
    if (!inRange(r.fast, 0, 9)) return describe("fast", r.fast);
    if (!inRange(r.faste, 0, 9)) return describe("faste", r.faste);
    if (r.eventCount < 0) return describe("eventCount", r.eventCount);
    const struct {
        const char* name;
        double v;
    } instants[] = {{"sunrise", r.sunrise},
                    {"sunset", r.sunset},
                    {"moonrise", r.moonrise},
                    {"moonset", r.moonset},
                    {"muhurta", r.muhurta}};
    for (const auto& i : instants)
        if (!isDayInstant(i.v)) return describe(i.name, i.v);
    return {};
}

// A record of a day never computed (or refused).
inline bool isZeroed(const DayRecord& r) {
    return r.tithi == 0 && r.yoga == 0 && r.naksatra == 0 && r.masa == 0 && r.weekday == 0 &&
           r.fast == 0 && r.faste == 0 && r.eventCount == 0 && r.sunrise == 0 && r.sunset == 0 &&
           r.moonrise == 0 && r.moonset == 0 && r.muhurta == 0;
}

inline std::string checkEvent(const DayRecord& r, int position, int code) {
    const bool listed = position >= 1 && position <= r.eventCount;
    if (listed ? code <= 0 : code != 0) return describe("event code", code);
    return {};
}

inline std::string checkParan(int window) {
    if (window == 0) return {};
    const int start = window / 10000, end = window % 10000;
    const auto isClock = [](int t) { return t >= 0 && t <= 2400 && t % 100 <= 59; };
    return isClock(start) && isClock(end) ? std::string() : describe("window", window);
}

inline bool isAcceptedInstant(double jd) {
    return jd >= ALMACORE_FIRST_JD && jd <= ALMACORE_LAST_JD;
}

// Whether cal_calculate computes for these arguments or refuses them.
inline bool isAcceptedCalculation(int year, double latitude, double longitude, double zoneHours) {
    return year >= ALMACORE_FIRST_YEAR && year <= ALMACORE_LAST_YEAR && std::fabs(latitude) <= 90 &&
           std::fabs(longitude) <= 180 && std::fabs(zoneHours) <= ALMACORE_MAX_ZONE_HOURS;
}

// A cal_calculate call as written, every bit of the doubles shown, for a failure's message.
inline std::string calculationText(int years, int year, double latitude, double longitude,
                                   double zoneHours, int topocentric, int ayanamsaKind,
                                   int muhurtaRule, int dstRule, int eventScheme) {
    char text[256];
    std::snprintf(text, sizeof text,
                  "cal_calculate(%d, %d, %.17g, %.17g, %.17g, %d, %d, %d, %d, %d)", years, year,
                  latitude, longitude, zoneHours, topocentric, ayanamsaKind, muhurtaRule, dstRule,
                  eventScheme);
    return text;
}

inline std::string checkPanchang(double jd, int kind, int v) {
    const int highest[] = {29, 26, 26, 10, 6};
    if (kind < 0 || kind > 4 || !isAcceptedInstant(jd))
        return v == -1 ? std::string() : describe("refused panchang", v);
    return inRange(v, 0, highest[kind]) ? std::string() : describe("panchang", v);
}

inline std::string checkEndtime(double jd, int kind, double end) {
    if (kind < 0 || kind > 3 || !isAcceptedInstant(jd))
        return end == -1.0 ? std::string() : describe("refused end", end);
    // The walk stops within 1e-8 day of the boundary, which may lie just at jd.
    if (!(end > jd - 1e-7 && end < jd + 2)) return describe("end - jd", end - jd);
    return {};
}

inline std::string checkMoonSun(double jd, double latitude, double longitude, int topocentric,
                                int ayanamsaSelect, double moon, double sun) {
    const bool accepted =
        isAcceptedInstant(jd) && std::fabs(latitude) <= 90 && std::fabs(longitude) <= 180;
    if (!accepted) {
        if (moon != -1.0) return describe("refused moon", moon);
        if (sun != -1.0) return describe("refused sun", sun);
        return {};
    }
    const double sunHigh = ayanamsaSelect > 0 || topocentric != 0 ? 360 : 540;
    const double sunLow = ayanamsaSelect > 0 || topocentric != 0 ? 0 : 180;
    if (!(moon >= 0 && moon <= 360)) return describe("moon", moon);
    if (!(sun >= sunLow && sun <= sunHigh)) return describe("sun", sun);
    return {};
}

}  // namespace almacore::test
