# SPDX-License-Identifier: GPL-3.0-or-later
"""The almanac elements of an instant: lunar day, mansion, yoga, karana and
weekday; the searches for their ends; the ayanamsa, fix360 and calDate.

They read the process-global flags and observer in `tables`.
"""
import math

import tables
import vsop
from astro import PI, greenwichSiderealTime, toDegrees, toRadians
from coords import ecliptic, equatorial, topo
from lunar import Lunar

EARTH_RADIUS_KM = 6378.14
EARTH_RADIUS_AU = 4.26352325194252e-05


def ecliptics(jd, topocentric):
    """Returns (Moon longitude, Sun longitude) in degrees."""
    t = (jd - 2451545.0) / 36525.0
    moon = Lunar(t)
    lm = moon.longitude()
    ls = toDegrees(vsop.calcLoc(t, 3, 0) + PI)
    if topocentric == 0:
        return lm, ls
    lm_r = toRadians(lm)
    ls_r = toRadians(ls)
    bm = moon.latitudeRadians()
    bs = -vsop.calcLoc(t, 3, 1)
    dm = moon.radius() / EARTH_RADIUS_KM
    ds = vsop.calcLoc(t, 3, 2) / EARTH_RADIUS_AU
    theta = greenwichSiderealTime(jd) + tables.glon * PI / 180.0
    phi = tables.glat * PI / 180.0
    result = []
    for lam, beta, dist in ((lm_r, bm, dm), (ls_r, bs, ds)):
        ra, dec = equatorial(t, lam, beta)
        ra2, dec2, _ = topo(theta, phi, ra, dec, dist)
        lam2, _ = ecliptic(t, ra2, dec2)
        result.append(toDegrees(lam2))
    return result[0], result[1]


def fix360(x):
    while x < 0.0:
        x = x + 360.0
    while x > 360.0:
        x = x - 360.0
    return x


def calcayan(jd, kind):
    t = jd - 2415020.0
    c = t / 36525.0
    c2 = c * c
    c3 = c2 * c
    L = 0.9856473354 * t + 279.696678 + 1.089 * c2 / 3600.0
    om = 259.183275 - 1934.142008333206 * c + 0.0020777778 * c2 + 2.2222222e-06 * c3
    a = (17.23 * math.sin(toRadians(om)) + 1.27 * math.sin(toRadians(2.0 * L))
         - (5025.64 + 1.11 * c) * c)
    if kind == 0:
        return (a - 80861.27) / 3600.0
    if kind == 1:
        return (a - 84038.27) / 3600.0
    return a


def ttithi(jd):
    lm, ls = ecliptics(jd, tables.FLAG_TOPO)
    while lm < ls:
        lm = lm + 360.0
    n = math.floor(abs(lm - ls) / 12.0) - 15
    if n < 0:
        n += 30
    return n


def tnaksatra(jd):
    lm, _ = ecliptics(jd, tables.FLAG_TOPO)
    return math.floor(fix360(lm + calcayan(jd, tables.FLAG_AYA)) * 6.0 / 80.0)


def tyoga(jd):
    lm, ls = ecliptics(jd, tables.FLAG_TOPO)
    a = calcayan(jd, tables.FLAG_AYA)
    x = ((fix360(lm) + a - 491143.07698973856)
         + (fix360(ls) + a - 36976.91240579201)) * 6.0 / 80.0
    # Reduced by repeated steps of 27, not a remainder: the count of steps
    # decides the rounding.
    while x < 0.0:
        x = x + 27.0
    while x > 27.0:
        x = x - 27.0
    return math.floor(x)


def tkarana(jd):
    lm, ls = ecliptics(jd, tables.FLAG_TOPO)
    while lm < ls:
        lm = lm + 360.0
    k = math.floor((lm - ls) / 6.0)
    if k == 0:
        return 10
    if k > 56:
        return k - 50
    return (k - 1) % 7


def weekday(jd):
    f = math.floor(jd) + 0.5
    if f > jd:
        f = f - 1.0
    f = f + 1.5
    return math.floor(f - 7.0 * math.floor(f / 7.0))


def _search(element, jd, step, backward):
    v0 = element(jd)
    x = jd
    prev = v0
    while abs(step) > 1e-8:
        v = element(x)
        if (v == v0 or prev == v0) and v != prev:
            step = step * -0.5
        if backward:
            x = x - step
        else:
            x = x + step
        prev = v
    return x


def tithi_end(jd):
    return _search(ttithi, jd, 1.0, False)


def naksatra_end(jd):
    return _search(tnaksatra, jd, 1.0, False)


def yoga_end(jd):
    return _search(tyoga, jd, 0.5, False)


def karana_end(jd):
    return _search(tkarana, jd, 0.5, False)


def tithi_begin(jd):
    return _search(ttithi, jd, 1.0, True)


def calDate(jd):
    """Local standard date and time of jd as day*1e6 + month*1e4 + year + hh/100 + mm/1e4."""
    z = jd - tables.tz + 0.5
    Z = math.floor(z)
    F = z - Z
    if Z >= 2299161:
        alpha = math.floor((Z - 1867216.25) / 36524.25)
        A = Z + 1 + alpha - math.floor(alpha / 4.0)
    else:
        A = Z
    B = A + 1524
    C = math.floor((B - 122.1) / 365.25)
    D = math.floor(365.25 * C)
    E = math.floor((B - D) / 30.6001)
    day_f = B - D - math.floor(30.6001 * E) + F
    day = math.floor(day_f)
    month = E - 1 if E < 13.5 else E - 13
    year = C - 4716 if month > 2.5 else C - 4715
    frac = day_f - day
    hours = math.floor(frac * 24.0)
    rest = frac * 24.0 - hours
    minutes = math.floor(rest * 60.0)
    rest_min = rest * 60.0 - minutes
    if math.floor(rest_min * 100.0) > 49:
        minutes += 1
    if minutes > 59:
        minutes = 0
        hours += 1
    return day * 1000000.0 + month * 10000.0 + year + hours / 100.0 + minutes / 10000.0
