// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/sun/sun_times.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kirevan {
namespace {

// The constants are those the ceremony tables were always computed with,
// including the short ones; changing them moves published times.
constexpr double kDegToRad = 0.01745329252;
constexpr double kTwoPi = 6.283185307;
constexpr double kHalfSecond = 0.0001388888888889;   // hours
constexpr double kHalfMinute = 0.00833333333333333;  // hours

double sind(double deg) { return std::sin(deg * kDegToRad); }
double cosd(double deg) { return std::cos(deg * kDegToRad); }

// DateToMjd up to, but without, its last term (hours / 24).
double mjdWithoutHours(int day, int month, int year) {
    double y = year;
    double m = month;
    if (month <= 2) {
        m += 12;
        y -= 1;
    }
    const long long code = day + 100LL * month + 10000LL * year;
    double b;
    if (code > 15821004.1) b = std::trunc(y / 400) - std::trunc(y / 100) + std::trunc(y / 4);
    else b = std::trunc((y + 4716) / 4) - 1181;
    return 365 * y - 679004 + b + std::trunc(30.6001 * (m + 1)) + day;
}

double siderealTime(double mjd, double mjd0, double t0, double equationOfEquinoxes, double longitude) {
    const double ut = (mjd - mjd0) * 24;
    const double gmst = 6.697374558 + 1.0027379093 * ut + (8640184.8129 + (0.093104 - 0.0000062 * t0) * t0) * t0 / 3600;
    const double s = (gmst + equationOfEquinoxes + longitude / 15) / 24;
    return (s - std::floor(s)) * 24;
}

// The arc cosine of x in hours, through the arc tangent. |x| > 1 (polar day
// or night) gives NaN on purpose: callers skip it.
double hoursFromCosine(double x) { return (90 - std::atan(x / std::sqrt(1 - x * x)) / kDegToRad) / 15; }

// What stays the same through the iterations of one call. Every value is the
// one the plain formulas would compute, evaluated once instead of five times.
struct Pass {
    double mjdBase;  // DateToMjd of the date without its hours term
    double longitude;
    double sinAltitude, sinLatitude, cosLatitude;
    double siderealDay = std::numeric_limits<double>::quiet_NaN();  // floor(mjd) of the cached term
    double equationOfEquinoxes = 0;

    double lst(double mjd) {
        const double mjd0 = std::floor(mjd);
        const double t0 = (mjd0 - 51544.5) / 36525;
        if (mjd0 != siderealDay) {
            siderealDay = mjd0;
            equationOfEquinoxes = -17.2 * sind(125.045 - 1934.136 * t0) * 0.91748 / 54000;
        }
        return siderealTime(mjd, mjd0, t0, equationOfEquinoxes, longitude);
    }

    double hourAngle(double declination) const {
        const double x = (sinAltitude - sind(declination) * sinLatitude) / (cosLatitude * cosd(declination));
        return hoursFromCosine(x);
    }

    // Moves x (UT hours) by the correction the current estimate asks for.
    // `sign` is -1 for sunrise, +1 for sunset.
    double correction(double x, int sign, double* hourAngleOut) {
        const double mjd = mjdBase + x / 24;
        const SunPosition sun = SunPositionAt(mjd);
        double tau = lst(mjd) - sun.rightAscension;
        if (std::fabs(tau) > 12) tau = tau > 0 ? tau - 24 : tau + 24;
        *hourAngleOut = hourAngle(sun.declination);
        return sign * *hourAngleOut - tau;
    }
};

// The engine's altitude of the Sun's centre above the ceremony altitude
// (degrees) at UT hour x of the date.
struct Altitude {
    double mjdBase;
    double longitude, latitude;
    double operator()(double x) const { return SunAltitudeAt(mjdBase + x / 24, longitude, latitude) - SunAltitude; }
};

// Solar hours per sidereal hour: the hour angle runs this much faster.
constexpr double kSiderealRate = 1.0027379093;
constexpr double kTenthSecond = 0.1 / 3600;  // hours
// A day and a night both longer than two hours: the passes' two values
// are crossings (hours from a half-day day).
constexpr double kNearPolar = 10;

// The culmination near UT hour x (upper when `upper`, else lower): first
// where the hour angle says, then the altitude's own extreme, which the
// Sun's motion in declination moves by up to a minute or so.
double culmination(const Altitude& f, double x, bool upper) {
    for (int i = 0; i < 4; ++i) {
        const double mjd = f.mjdBase + x / 24;
        double tau = LocalSiderealTime(mjd, f.longitude) - SunPositionAt(mjd).rightAscension;
        if (!upper) tau += 12;
        tau -= 24 * std::floor(tau / 24 + 0.5);  // -12 .. 12
        x -= tau / kSiderealRate;
    }
    // Golden-section search for the extreme within half an hour.
    const double g = (std::sqrt(5.0) - 1) / 2;
    const double sign = upper ? 1 : -1;
    double a = x - 0.5, b = x + 0.5;
    double c = b - g * (b - a), d = a + g * (b - a);
    double fc = sign * f(c), fd = sign * f(d);
    while (b - a > kTenthSecond) {
        if (fc > fd) {
            b = d;
            d = c;
            fd = fc;
            c = b - g * (b - a);
            fc = sign * f(c);
        } else {
            a = c;
            c = d;
            fc = fd;
            d = a + g * (b - a);
            fd = sign * f(d);
        }
    }
    return (a + b) / 2;
}

// The one rising (or setting) crossing of the horizon between two
// culminations `from` < `to`, or NaN when the altitude does not pass from
// below to above (above to below) between them: stepped a few minutes at a
// time, then bisected to 0.1 s.
double crossingBetween(const Altitude& f, double from, double to, bool rising) {
    if ((f(from) > 0) == rising || (f(to) > 0) != rising) return std::numeric_limits<double>::quiet_NaN();
    constexpr double kStep = 5.0 / 60;
    double a = from;
    for (double b = std::min(from + kStep, to);; a = b, b = std::min(b + kStep, to)) {
        if ((f(b) > 0) == rising || b >= to) {
            while (b - a > kTenthSecond) {
                const double m = (a + b) / 2;
                ((f(m) > 0) == rising ? b : a) = m;
            }
            return (a + b) / 2;
        }
    }
}

// The date's sunrise and sunset (local hours) from the engine's altitude:
// the sunrise between the lower culmination before the date's solar noon
// and that noon, the sunset between the noon and the next lower
// culmination. Consecutive dates share their lower culmination, so each
// crossing belongs to one date.
SunHours crossingsByAltitude(const Altitude& f, double timeZone) {
    const double noon = culmination(f, 12 - timeZone, true);
    const double before = culmination(f, noon - 12, false);
    const double after = culmination(f, noon + 12, false);
    return {crossingBetween(f, before, noon, true) + timeZone, crossingBetween(f, noon, after, false) + timeZone};
}

double encode(double v, int timeAccuracy) {
    v += kHalfSecond;
    if (timeAccuracy == 1) v += kHalfMinute;
    if (v >= 24) v -= 24;
    const double h = std::floor(v);
    return h * 100 + (v - h) * 60;
}

}  // namespace

double DateToMjd(double hours, int day, int month, int year) { return mjdWithoutHours(day, month, year) + hours / 24; }

double Norm360(double angle) { return angle - std::floor(angle / 360) * 360; }

double LocalSiderealTime(double mjd, double longitude) {
    const double mjd0 = std::floor(mjd);
    const double t0 = (mjd0 - 51544.5) / 36525;
    const double node = 125.045 - 1934.136 * t0;  // the Moon's ascending node
    return siderealTime(mjd, mjd0, t0, -17.2 * sind(node) * 0.91748 / 54000, longitude);
}

double HourAngleAt(double altitude, double declination, double latitude) {
    return hoursFromCosine((sind(altitude) - sind(declination) * sind(latitude)) /
                           (cosd(latitude) * cosd(declination)));
}

SunPosition SunPositionAt(double mjd) {
    const double jd = mjd + 2400000.5;
    const double t = (jd - 2451545.0) / 36525;
    const double node = 125.045 - 1934.136 * t;
    const double obliquity = 23.43929111 + (-46.815 * t + 9.2 * cosd(node)) / 3600;

    const double tp = t + 1;  // centuries from 1900
    const double longPeriod = (1.882 * sind(57.24 + 150.27 * tp) + 6.4 * sind(231.19 + 20.2 * tp)) / 3600;
    const double l0 = Norm360(279.6966 + 36000.7689 * tp + 0.0003 * tp * tp + longPeriod);

    const double m = Norm360(358.4758 + 35999.0497 * tp);
    const double v = Norm360(212.45 + 58517.493 * tp);
    const double ma = Norm360(319.58 + 19139.977 * tp);
    const double j = Norm360(225.28 + 0.361 * sind(133.775 + 39.804 * tp) + 3034.583 * tp);
    const double d = Norm360(350.73 + 445267.114 * tp);

    const double centre = (6910.057 - 17.24 * tp) * sind(m) + 72.338 * sind(2 * m) + 1.054 * sind(3 * m);
    const double venus = 4.838 * cosd(299.102 + v - m) + 5.526 * cosd(148.313 + 2 * v - 2 * m) +
                         2.497 * cosd(315.943 + 2 * v - 3 * m) + 1.559 * cosd(345.253 + 3 * v - 4 * m) +
                         1.024 * cosd(318.15 + 3 * v - 5 * m);
    const double mars = 2.043 * cosd(343.888 - 2 * ma + 2 * m) + 1.77 * cosd(200.402 - 2 * ma + m);
    const double jupiter = 7.208 * cosd(179.532 - j + m) + 2.6 * cosd(263.217 - j) +
                           2.731 * cosd(87.145 - 2 * j + 2 * m) + 1.61 * cosd(109.493 - 2 * j + m);
    const double moon = 6.454 * sind(d);
    const double nutation = 17.2 * sind(node);

    const double lambda = Norm360(l0 + (centre + venus + mars + jupiter + moon - nutation) / 3600);

    const double y = sind(lambda) * cosd(obliquity);
    const double z = sind(lambda) * sind(obliquity);
    const double rho = std::sqrt(1 - z * z);
    SunPosition pos;
    pos.declination = std::atan(z / rho) * 360 / kTwoPi;
    pos.rightAscension = std::atan(y / (cosd(lambda) + rho)) * 48 / kTwoPi;
    if (pos.rightAscension < 0) pos.rightAscension += 24;
    return pos;
}

SunHours ComputeSunHours(int day, int month, int year, double timeZone, double longitude, double latitude) {
    Pass pass{mjdWithoutHours(day, month, year), longitude, sind(SunAltitude), sind(latitude), cosd(latitude)};
    double x = 0;
    double hourAngle = 0;
    const auto sunrisePass = [&](double startUt) {
        x = startUt;
        double sunrise = 0;
        for (int i = 0; i < 3; ++i) {
            x += pass.correction(x, -1, &hourAngle);
            sunrise = x + timeZone;
        }
        return sunrise;
    };
    double sunrise = sunrisePass(6 - timeZone);  // 06:00 local as the first estimate
    // At the end of a polar night the Sun rises near noon, too far from 06:00
    // for the pass to reach it.
    if (std::isnan(sunrise)) sunrise = sunrisePass(12 - timeZone);
    // The first sunset after a polar day has no sunrise before it to start
    // from; the evening is close enough.
    if (std::isnan(sunrise)) x = 18 - timeZone;
    else x += 2 * hourAngle;
    double sunset = 0;
    for (int i = 0; i < 2; ++i) {
        x += pass.correction(x, +1, &hourAngle);
        sunset = x + timeZone;
    }
    // At the edges of a polar day and night the passes lose crossings (a
    // night of minutes gives them no hour angle at their estimates) and make
    // some up (a Sun that stays just below the horizon, or just above it,
    // still gives them an hour angle late or early in the day). Where they
    // give fewer than two values, the crossings of the altitude are the
    // date's; where they give two with a day or a night of less than two
    // hours, the altitude says which of the two are crossings at all.
    const bool bothFound = !std::isnan(sunrise) && !std::isnan(sunset);
    if (bothFound && std::fabs(sunset - sunrise - 12) < kNearPolar) return {sunrise, sunset};
    const SunHours found = crossingsByAltitude(Altitude{pass.mjdBase, longitude, latitude}, timeZone);
    if (!bothFound) return found;
    return {std::isnan(found.sunrise) ? found.sunrise : sunrise, std::isnan(found.sunset) ? found.sunset : sunset};
}

double SunAltitudeAt(double mjd, double longitude, double latitude) {
    const SunPosition sun = SunPositionAt(mjd);
    const double hourAngle = LocalSiderealTime(mjd, longitude) - sun.rightAscension;
    const double s =
        sind(latitude) * sind(sun.declination) + cosd(latitude) * cosd(sun.declination) * cosd(hourAngle * 15);
    return std::asin(std::clamp(s, -1.0, 1.0)) / kDegToRad;  // rounding may pass 1 at the zenith
}

SunTimes ComputeSunTimes(int day, int month, int year, double timeZone, double longitude, double latitude,
                         int timeAccuracy) {
    const SunHours h = ComputeSunHours(day, month, year, timeZone, longitude, latitude);
    return {encode(h.sunrise, timeAccuracy), encode(h.sunset, timeAccuracy)};
}

bool isUsableSunTime(double v) { return !std::isnan(v) && v >= 0 && v < 2400; }

ClockTime decodeSunTime(double v) {
    const long long whole = static_cast<long long>(std::trunc(v));
    return {static_cast<int>(whole / 100), static_cast<int>(whole % 100),
            static_cast<int>(std::trunc((v - std::floor(v)) * 60))};
}

}  // namespace kirevan
