# SPDX-License-Identifier: GPL-3.0-or-later
"""Lunar: the truncated ELP-2000/82 Moon series (Meeus chapter 47).

Fundamentals in radians reduced to [0, 2pi); longitude in degrees [0, 360),
latitude in degrees, distance in km. Results are cached per object; a negative
cached latitude counts as "not computed" and is recomputed on every request.
"""
import csv
import math
import os

from astro import normalizeDegrees, toDegrees, toRadians

_DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "data")


def _load(name, ncoef):
    rows = []
    with open(os.path.join(_DATA, name), newline="") as f:
        reader = csv.reader(f)
        next(reader)
        for r in reader:
            rows.append(tuple(int(x) for x in r[:4]) +
                        tuple(float(int(x)) for x in r[4:4 + ncoef]))
    return tuple(rows)


# (D, M, M', F, sigma_l, sigma_r) and (D, M, M', F, sigma_b)
TABLE_47A = _load("moon_47A.csv", 2)
TABLE_47B = _load("moon_47B.csv", 1)


class LunarFundamentals:
    __slots__ = ("Lp", "D", "M", "Mp", "F", "A1", "A2", "A3", "T")

    def __init__(self):
        self.Lp = self.D = self.M = self.Mp = self.F = 0.0
        self.A1 = self.A2 = self.A3 = 0.0
        self.T = 0.0


def _reduce(deg):
    return toRadians(normalizeDegrees(deg))


class Lunar:
    def __init__(self, t=None):
        self.f = LunarFundamentals()
        self.computed = False
        self.lon = -1.0
        self.lat = -1.0
        self.rad = -1.0
        if t is not None:
            self.calcFundamentals(t)

    def calcFundamentals(self, t):
        f = self.f
        t2 = t * t
        t3 = t2 * t
        t4 = t3 * t
        f.T = t
        f.Lp = _reduce(218.3164477 + 481267.88123421 * t - 0.0015786 * t2
                       + t3 / 538841.0 - t4 / 65194000.0)
        f.D = _reduce(297.8501921 + 445267.1114034 * t - 0.0018819 * t2
                      + t3 / 545868.0 - t4 / 113065000.0)
        f.M = _reduce(357.5291092 + 35999.0502909 * t - 0.0001536 * t2
                      + t3 / 24490000.0)
        f.Mp = _reduce(134.9633964 + 477198.8675055 * t + 0.0087414 * t2
                       + t3 / 69699.0 - t4 / 14712000.0)
        f.F = _reduce(93.2720950 + 483202.0175233 * t - 0.0036539 * t2
                      - t3 / 3526000.0 + t4 / 863310000.0)
        f.A1 = _reduce(119.75 + 131.849 * t)
        f.A2 = _reduce(53.09 + 479264.29 * t)
        f.A3 = _reduce(313.45 + 481266.484 * t)
        self.computed = True
        self.lon = -1.0
        self.lat = -1.0
        self.rad = -1.0

    def _e(self):
        t = self.f.T
        return 1.0 - 0.002516 * t - 0.0000074 * (t * t)

    def calcLonRad(self):
        if not self.computed:
            self.lon = -1.0
            self.rad = -1.0
            return
        f = self.f
        e = self._e()
        sin = math.sin
        cos = math.cos
        D, M, Mp, F = f.D, f.M, f.Mp, f.F
        sl = 0.0
        sr = 0.0
        for md, mm, mmp, mf, cl, cr in TABLE_47A:
            if cl == 0.0 and cr == 0.0:
                continue
            arg = md * D + mm * M + mmp * Mp + mf * F
            tl = cl * sin(arg)
            tr = cr * cos(arg)
            for _ in range(abs(mm)):
                tl = tl * e
                tr = tr * e
            sl += tl
            sr += tr
        self.sum_l = sl
        self.sum_r = sr
        lp = f.Lp
        self.lon = normalizeDegrees(
            toDegrees(lp) + (sl + 3958.0 * sin(f.A1) + 1962.0 * sin(lp - F)
                             + 318.0 * sin(f.A2)) * 1.0e-6)
        self.rad = 385000.56 + sr / 1000.0

    def calcLat(self):
        if not self.computed:
            self.lat = -1.0
            return
        f = self.f
        e = self._e()
        sin = math.sin
        D, M, Mp, F = f.D, f.M, f.Mp, f.F
        sb = 0.0
        for md, mm, mmp, mf, cb in TABLE_47B:
            arg = md * D + mm * M + mmp * Mp + mf * F
            tb = cb * sin(arg)
            for _ in range(abs(mm)):
                tb = tb * e
            sb += tb
        self.sum_b = sb
        lp = f.Lp
        self.lat = (sb - 2235.0 * sin(lp) + 382.0 * sin(f.A3)
                    + 175.0 * sin(f.A1 - F) + 175.0 * sin(f.A1 + F)
                    + 127.0 * sin(lp - f.Mp) - 115.0 * sin(lp + f.Mp)) * 1.0e-6

    def longitude(self):
        if self.lon < 0.0:
            self.calcLonRad()
        return self.lon

    def radius(self):
        if self.rad < 0.0:
            self.calcLonRad()
        return self.rad

    def latitude(self):
        if self.lat < 0.0:
            self.calcLat()
        return self.lat

    def longitudeRadians(self):
        return toRadians(self.longitude())

    def latitudeRadians(self):
        return toRadians(self.latitude())

    def calcAllLocs(self, t):
        """Returns (longitude, latitude, radius), angles in radians."""
        self.calcFundamentals(t)
        return self.longitudeRadians(), self.latitudeRadians(), self.radius()
