# SPDX-License-Identifier: GPL-3.0-or-later
"""Vsop: the truncated VSOP87 series, Earth only (planet 3).

Other planet codes give 0, like codes out of range: the library never asks
for them. The time argument is Julian centuries T; the series use tau = T / 10.
"""
import csv
import math
import os

from astro import normalizeRadians

_DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "data")


def _load_earth():
    # terms[kind][series] = list of (A, B, C); kind 0 = L, 1 = B, 2 = R.
    terms = [[[] for _ in range(6)] for _ in range(3)]
    kinds = {"L": 0, "B": 1, "R": 2}
    with open(os.path.join(_DATA, "vsop87_earth_truncated.csv"), newline="") as f:
        for row in csv.DictReader(f):
            name = row["series"]
            terms[kinds[name[0]]][int(name[1:])].append(
                (float(row["A"]), float(row["B"]), float(row["C"])))
    return tuple(tuple(tuple(s) for s in k) for k in terms)


EARTH = _load_earth()
EARTH_ROW_COUNTS = tuple(tuple(len(s) for s in k) for k in EARTH)


def calcLoc(t, planet, kind):
    if planet < 1 or planet > 8 or kind < 0 or kind > 2:
        return 0.0
    if planet != 3:
        return 0.0
    tau = t / 10.0
    cos = math.cos
    value = 0.0
    tpow = 1.0
    for series in EARTH[kind]:
        s = 0.0
        for a, b, c in series:
            s += a * cos(b + c * tau)
        value += tpow * s
        tpow = tpow * tau
    value = value * 1.0e-8
    if kind == 0:
        value = normalizeRadians(value)
    return value


def calcAllLocs(t, planet):
    """Returns (L, B, R)."""
    return calcLoc(t, planet, 0), calcLoc(t, planet, 1), calcLoc(t, planet, 2)
