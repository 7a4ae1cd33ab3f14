# SPDX-License-Identifier: GPL-3.0-or-later
"""Coordinate transforms between the ecliptic, equatorial and topocentric frames.

Mean obliquity of date, no nutation; a spherical Earth of radius 1 for topo.
"""
import math

from astro import TWO_PI, asin, meanObliquity


def atan22(y, x):
    a = math.atan2(y, x)
    if a < 0.0:
        a = a + TWO_PI
    return a


def equatorial(t, lon, lat):
    """Ecliptic (lon, lat) -> (right ascension, declination)."""
    eps = meanObliquity(t)
    se = math.sin(eps)
    ce = math.cos(eps)
    sl = math.sin(lon)
    ra = atan22(sl * ce - math.tan(lat) * se, math.cos(lon))
    dec = asin(math.sin(lat) * ce + math.cos(lat) * se * sl)
    return ra, dec


def ecliptic(t, ra, dec):
    """Equatorial (ra, dec) -> ecliptic (longitude, latitude)."""
    eps = meanObliquity(t)
    se = math.sin(eps)
    ce = math.cos(eps)
    sa = math.sin(ra)
    lon = atan22(sa * ce + math.tan(dec) * se, math.cos(ra))
    lat = asin(math.sin(dec) * ce - math.cos(dec) * se * sa)
    return lon, lat


def topo(theta, phi, ra, dec, dist):
    """Geocentric -> topocentric; theta local sidereal time, phi latitude,
    dist in Earth radii. Returns (ra', dec', dist')."""
    cd = math.cos(dec)
    cphi = math.cos(phi)
    x = dist * cd * math.cos(ra) - cphi * math.cos(theta)
    y = dist * cd * math.sin(ra) - cphi * math.sin(theta)
    z = dist * math.sin(dec) - math.sin(phi)
    r = math.sqrt(x * x + y * y + z * z)
    return atan22(y, x), asin(z / r), r
