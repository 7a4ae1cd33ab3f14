# SPDX-License-Identifier: GPL-3.0-or-later
"""ObsInfo and PlanetData: the observer and the horizontal-coordinate pipeline."""
import vsop
from astro import (PI, PI_OVER_TWO, greenwichSiderealTime, meanObliquity,
                   polar3ToCartesian, rotateVector, toMillenia, toRadians)
from lunar import Lunar

EARTH = 3
MOON = 10


class ObsInfo:
    def __init__(self, lon_deg=0.0, lat_deg=0.0, timezone=0):
        self._lon = toRadians(lon_deg)
        self._lat = toRadians(lat_deg)
        self._tz = int(timezone)

    def setLongitude(self, deg):
        self._lon = toRadians(deg)

    def setLatitude(self, deg):
        self._lat = toRadians(deg)

    def setTimeZone(self, tz):
        self._tz = int(tz)

    def longitude(self):
        return self._lon

    def latitude(self):
        return self._lat

    def timeZone(self):
        return self._tz


# The one Moon object kept for the process, created on first use.
_moon = None


def _process_moon():
    global _moon
    if _moon is None:
        _moon = Lunar()
    return _moon


class PlanetData:
    def __init__(self):
        self.planet = -1
        self.jd = 0.0
        self.eclon = 0.0
        self.eclat = 0.0
        self.rad = 0.0
        self.altaz = [0.0, 0.0, 0.0]

    def calc(self, planet, jd, obs):
        self.planet = planet
        self.jd = jd
        t = toMillenia(jd)
        if planet == MOON:
            lon, lat, rad = _process_moon().calcAllLocs(t)
        else:
            # The radius is never read for an altitude; it cannot change the
            # direction, so it is not evaluated.
            lon = vsop.calcLoc(t, planet, 0)
            lat = vsop.calcLoc(t, planet, 1)
            rad = 0.0
            if planet == EARTH:
                lon = lon + PI
                lat = -lat
        self.eclon, self.eclat, self.rad = lon, lat, rad
        v = polar3ToCartesian(lon, lat)
        rotateVector(v, meanObliquity(t), 0)
        rotateVector(v, -(greenwichSiderealTime(jd) + obs.longitude()), 2)
        rotateVector(v, obs.latitude() - PI_OVER_TWO, 1)
        self.altaz = v

    def altazLoc(self, i):
        if self.planet == -1:
            return -1.0
        return self.altaz[i]
