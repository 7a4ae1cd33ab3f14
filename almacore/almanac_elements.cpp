// SPDX-License-Identifier: GPL-3.0-or-later
#include "almanac_elements.h"

#include <cmath>

#include "almanac_globals.h"
#include "ayanamsa.h"
#include "ecliptics.h"

namespace almacore {

double fix360(double x) {
    while (x < 0) x += 360;
    while (x > 360) x -= 360;
    return x;
}

int tithiFromLongitudes(double moonLongitude, double sunLongitude) {
    double m = moonLongitude;
    while (m < sunLongitude) m += 360;
    // 12 degrees of elongation per lunar day; the offset makes 0 the day that starts at
    // full moon and 15 the one that starts at new moon.
    int n = static_cast<int>(std::floor(std::fabs(m - sunLongitude) / 12)) - 15;
    if (n < 0) n += 30;
    return n;
}

int naksatraFromLongitude(double moonLongitude, double ayanamsa) {
    // Sidereal longitude in steps of 13 degrees 20 minutes.
    return static_cast<int>(std::floor(fix360(moonLongitude + ayanamsa) * 6 / 80));
}

int yogaFromLongitudes(double moonLongitude, double sunLongitude, double ayanamsa) {
    // Modulo 27 the two constants together shift x by +0.000795.
    double x = ((fix360(moonLongitude) + ayanamsa - 491143.07698973856) +
                (fix360(sunLongitude) + ayanamsa - 36976.91240579201)) *
               6 / 80;
    while (x < 0) x += 27;
    while (x > 27) x -= 27;
    return static_cast<int>(std::floor(x));
}

int karanaFromLongitudes(double moonLongitude, double sunLongitude) {
    double m = moonLongitude;
    while (m < sunLongitude) m += 360;
    // Half lunar days counted from new moon: the first is the fixed karana 10, the last
    // three are the fixed karanas 7, 8, 9, the 56 between cycle through 0 ... 6.
    const int k = static_cast<int>(std::floor((m - sunLongitude) / 6));
    if (k == 0) return 10;
    if (k > 56) return k - 50;
    return (k - 1) % 7;
}

int ttithi(double jd) {
    double moon, sun;
    ecliptics(jd, &moon, &sun, FLAG_TOPO);
    return tithiFromLongitudes(moon, sun);
}

int tnaksatra(double jd) {
    double moon, sun;
    ecliptics(jd, &moon, &sun, FLAG_TOPO);
    return naksatraFromLongitude(moon, calcayan(jd, FLAG_AYA));
}

int tyoga(double jd) {
    double moon, sun;
    ecliptics(jd, &moon, &sun, FLAG_TOPO);
    return yogaFromLongitudes(moon, sun, calcayan(jd, FLAG_AYA));
}

int tkarana(double jd) {
    double moon, sun;
    ecliptics(jd, &moon, &sun, FLAG_TOPO);
    return karanaFromLongitudes(moon, sun);
}

int weekday(double jd) {
    double f = std::floor(jd) + 0.5;
    if (f > jd) f = f - 1;  // start of the UT day
    f = f + 1.5;
    return static_cast<int>(std::floor(f - 7 * std::floor(f / 7)));
}

}  // namespace almacore
