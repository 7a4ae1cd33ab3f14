// SPDX-License-Identifier: GPL-3.0-or-later
#include "cal_date.h"

#include <cmath>

#include "almanac_globals.h"

namespace almacore {

// Shifts jd to local time first: tz is minus the zone hours / 24, so subtracting it adds the zone,
// and the 0.5 moves the start of the day from noon to midnight. Day numbers from 2299161 (15
// October 1582) on come out as Gregorian dates, earlier ones as Julian.
double calDate(double jd) {
    // Meeus, Astronomical Algorithms, chapter 7, on local standard time.
    const double z = jd - almanacGlobals().tz + 0.5;
    const double Z = std::floor(z);
    const double F = z - Z;
    double A = Z;
    if (Z >= 2299161) {
        const double alpha = std::floor((Z - 1867216.25) / 36524.25);
        A = Z + 1 + alpha - std::floor(alpha / 4);
    }
    const double B = A + 1524;
    const double C = std::floor((B - 122.1) / 365.25);
    const double D = std::floor(365.25 * C);
    const double E = std::floor((B - D) / 30.6001);

    const double dayWithFraction = B - D - std::floor(30.6001 * E) + F;
    const double day = std::floor(dayWithFraction);
    // E runs from 4 for March to 15 for February, since January and February are counted with the
    // year before: E = 14 is January and takes C - 4715.
    const double month = E < 13.5 ? E - 1 : E - 13;
    const double year = month > 2.5 ? C - 4716 : C - 4715;

    const double hoursWithFraction = (dayWithFraction - day) * 24;
    double hours = std::floor(hoursWithFraction);
    const double minutesWithFraction = (hoursWithFraction - hours) * 60;
    double minutes = std::floor(minutesWithFraction);
    if (std::floor((minutesWithFraction - minutes) * 100) > 49) minutes = minutes + 1;
    if (minutes > 59) {
        minutes = 0;
        hours = hours + 1;
    }
    return day * 1000000 + month * 10000 + year + hours / 100 + minutes / 10000;
}

}  // namespace almacore
