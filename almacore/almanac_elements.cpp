// SPDX-License-Identifier: GPL-3.0-or-later
#include "almanac_elements.h"

#include <cmath>

#include "almanac_globals.h"
#include "ayanamsa.h"
#include "ecliptics.h"

namespace almacore {

double wrapInto(double x, double period) {
    // Each step of the loops is exact (x and the period are whole multiples of x's last
    // bit, and x only shrinks), so they end on x - n * period exactly. fmod gives that
    // value's remainder exactly too; the period kept back leaves the loops one step, so
    // that they still decide the ends of the range. Beyond 2^53 the steps would no longer
    // be exact: there only fmod's answer counts.
    if (std::fabs(x) > 2 * period) x = std::fmod(x, period) + std::copysign(period, x);
    while (x < 0) x += period;
    while (x > period) x -= period;
    return x;
}

double fix360(double x) {
    return wrapInto(x, 360);
}

namespace {

// The Moon's longitude raised by whole turns until it is not behind the Sun's. From
// ecliptics that takes at most two turns; a larger gap is closed at once.
double moonNotBehind(double moonLongitude, double sunLongitude) {
    double m = moonLongitude;
    if (sunLongitude - m > 2 * 360) m = sunLongitude + (360 - std::fmod(sunLongitude - m, 360));
    while (m < sunLongitude) m += 360;
    return m;
}

}  // namespace

int tithiFromLongitudes(double moonLongitude, double sunLongitude) {
    const double m = moonNotBehind(moonLongitude, sunLongitude);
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
    x = wrapInto(x, 27);
    return static_cast<int>(std::floor(x));
}

int karanaFromLongitudes(double moonLongitude, double sunLongitude) {
    const double m = moonNotBehind(moonLongitude, sunLongitude);
    // Half lunar days counted from new moon: the first is the fixed karana 10, the last
    // three are the fixed karanas 7, 8, 9, the 56 between cycle through 0 ... 6.
    const int k = static_cast<int>(std::floor((m - sunLongitude) / 6));
    if (k == 0) return 10;
    if (k > 56) return k - 50;
    return (k - 1) % 7;
}

int ttithi(double jd) {
    double moon, sun;
    ecliptics(jd, &moon, &sun, almanacGlobals().FLAG_TOPO);
    return tithiFromLongitudes(moon, sun);
}

int tnaksatra(double jd) {
    double moon, sun;
    const AlmanacGlobals& g = almanacGlobals();
    ecliptics(jd, &moon, &sun, g.FLAG_TOPO);
    return naksatraFromLongitude(moon, calcayan(jd, g.FLAG_AYA));
}

int tyoga(double jd) {
    double moon, sun;
    const AlmanacGlobals& g = almanacGlobals();
    ecliptics(jd, &moon, &sun, g.FLAG_TOPO);
    return yogaFromLongitudes(moon, sun, calcayan(jd, g.FLAG_AYA));
}

int tkarana(double jd) {
    double moon, sun;
    ecliptics(jd, &moon, &sun, almanacGlobals().FLAG_TOPO);
    return karanaFromLongitudes(moon, sun);
}

int weekday(double jd) {
    double f = std::floor(jd) + 0.5;
    if (f > jd) f = f - 1;  // start of the UT day
    f = f + 1.5;
    return static_cast<int>(std::floor(f - 7 * std::floor(f / 7)));
}

}  // namespace almacore
