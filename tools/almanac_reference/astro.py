# SPDX-License-Identifier: GPL-3.0-or-later
"""Astro constants, AstroOps and MathOps: the shared numeric layer.

Every expression keeps the order of operations of the written formula, because
the C++ library is compared with these results digit by digit.
"""
import math

# --- Astro -----------------------------------------------------------------
PI = math.pi
TWO_PI = 2.0 * math.pi
PI_OVER_TWO = math.pi / 2.0
TWO_OVER_PI = 2.0 / math.pi
DEG_PER_CIRCLE = 360.0
MINUTES_PER_DEGREE = 60.0
SECONDS_PER_DEGREE = 3600.0
TO_RADS = math.pi / 180.0
TO_CENTURIES = 36525.0
J2000 = 2451545.0
HOURS_PER_DAY = 24.0
IHOURS_PER_DAY = 24


def toRadians(angle):
    return angle * TO_RADS


def toDegrees(angle):
    return angle / TO_RADS


def toDays(hours):
    # Real division: toDays(1) is 1/24, not 0.
    return hours / HOURS_PER_DAY


def toMillenia(jd):
    # Julian centuries despite the name.
    return (jd - J2000) / TO_CENTURIES


def asin(x):
    """C asin: not-a-number outside [-1, 1] instead of an exception."""
    if -1.0 <= x <= 1.0:
        return math.asin(x)
    return math.nan


# --- AstroOps --------------------------------------------------------------
# Laskar's coefficients in hundredths of an arc second, U^1 ... U^10.
_OBLIQ_COEFFS = (-468093.0, -155.0, 199925.0, -5138.0, -24967.0,
                 -3905.0, 712.0, 2787.0, 579.0, 245.0)

# One-entry cache: the last T and its result; the kept T starts at 30000.
_obliq_last_t = 30000.0
_obliq_last = 0.0


def meanObliquity(t):
    global _obliq_last_t, _obliq_last
    if t == _obliq_last_t:
        return _obliq_last
    u = t / 100.0
    eps = 84381.448
    un = 1.0
    for c in _OBLIQ_COEFFS:
        un = un * u
        eps = eps + (c * un) / 100.0
    _obliq_last_t = t
    _obliq_last = toRadians(eps / SECONDS_PER_DEGREE)
    return _obliq_last


def greenwichSiderealTime(jd):
    x = jd - J2000
    t = x / TO_CENTURIES
    fx = math.floor(x)
    deg = (280.46061837 + fx * 0.98564736629 + (x - fx) * 360.98564736629
           + (0.000387933 - t / 38710000.0) * (t * t))
    return toRadians(deg)


def normalizeDegrees(angle):
    a = math.fmod(angle, 360.0)
    if a < 0.0:
        a = a + 360.0
    return a


def normalizeRadians(angle):
    a = math.fmod(angle, TWO_PI)
    if a < 0.0:
        a = a + TWO_PI
    return a


# --- MathOps ---------------------------------------------------------------
def polar3ToCartesian(lon, lat):
    cb = math.cos(lat)
    return [cb * math.cos(lon), cb * math.sin(lon), math.sin(lat)]


def rotateVector(v, angle, axis):
    """Rotates v in place about the given axis (0, 1 or 2)."""
    i = (axis + 1) % 3
    j = (axis + 2) % 3
    c = math.cos(angle)
    s = math.sin(angle)
    vi = v[i]
    vj = v[j]
    v[i] = vi * c - vj * s
    v[j] = vi * s + vj * c
