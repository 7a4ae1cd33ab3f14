# SPDX-License-Identifier: GPL-3.0-or-later
"""Probes of the internals, written as internals.csv (function;inputs;outputs).

The probe inputs come from a seeded generator plus hand-picked edge cases, so
the file is the same on every run.
"""
import random

import lunar
import tables
import vsop
from date_ops import GREGORIAN, dayToDmy, dmyToDay
from elements import (calDate, calcayan, ecliptics, karana_end, naksatra_end,
                      tithi_begin, tithi_end, tkarana, tnaksatra, ttithi, tyoga,
                      weekday, yoga_end)
from planet_data import ObsInfo
from rise_set import getTimes

PLACES = (
    (12.0, 79.8),      # Auroville
    (52.52, 13.40),    # Berlin
    (69.65, 18.96),    # Tromsø
    (-33.87, 151.21),  # Sydney
    (40.71, -74.01),   # New York
    (-23.55, -46.63),  # São Paulo
    (78.22, 15.65),    # Longyearbyen
    (-77.85, 166.67),  # McMurdo
    (-0.18, -78.47),   # Quito
    (-36.85, 174.76),  # Auckland
)

JD_1900 = dmyToDay(1, 1, 1900, GREGORIAN) - 0.5
JD_2101 = dmyToDay(1, 1, 2101, GREGORIAN) - 0.5


def fmt(x):
    if isinstance(x, bool):
        return str(int(x))
    if isinstance(x, int):
        return str(x)
    return repr(float(x))


class Writer:
    def __init__(self):
        self.lines = []

    def comment(self, text):
        self.lines.append("# " + text)

    def probe(self, name, inputs, outputs):
        self.lines.append("%s;%s;%s" % (name, " ".join(fmt(v) for v in inputs),
                                         " ".join(fmt(v) for v in outputs)))


def _set_observer(topo, aya, lat, lon):
    tables.FLAG_TOPO = topo
    tables.FLAG_AYA = aya
    tables.glat = lat
    tables.glon = lon


def _ecliptics(w, jd, topo, lat, lon):
    tables.glat = lat
    tables.glon = lon
    w.probe("ecliptics", (jd, topo, lat, lon), ecliptics(jd, topo))


def _elements(w, jd, topo, aya, lat, lon):
    _set_observer(topo, aya, lat, lon)
    w.probe("elements", (jd, topo, aya, lat, lon),
            (ttithi(jd), tnaksatra(jd), tyoga(jd), tkarana(jd), weekday(jd)))


def _ends(w, jd, topo, aya, lat, lon):
    _set_observer(topo, aya, lat, lon)
    w.probe("ends", (jd, topo, aya, lat, lon),
            (tithi_end(jd), naksatra_end(jd), yoga_end(jd), karana_end(jd),
             tithi_begin(jd)))


def _get_times(w, rs_type, jd, lat, lon):
    w.probe("getTimes", (rs_type, jd, lat, lon), getTimes(rs_type, jd, ObsInfo(lon, lat, 0)))


def _cal_date(w, jd, tz_days):
    tables.tz = tz_days
    w.probe("calDate", (jd, tz_days), (calDate(jd),))


def _local_midnight(d, m, y, lon):
    """UT instant near local mean midnight starting civil day d.m.y at longitude lon."""
    return dmyToDay(d, m, y, GREGORIAN) - 0.5 - lon / 360.0


def _boundary(jd, value):
    """An instant within 1e-8 day of where ttithi turns to `value` after jd."""
    x = jd
    for _ in range(40):
        x = tithi_end(x)
        if ttithi(x + 1e-6) == value and ttithi(x - 1e-6) != value:
            return x
        x = x + 1e-6
    raise RuntimeError("no boundary found")


def build():
    rng = random.Random(20270101)
    w = Writer()
    rjd = lambda: rng.uniform(JD_1900, JD_2101)
    place = lambda: PLACES[rng.randrange(len(PLACES))]

    tables.load()
    w.comment("Almanac internals probed by the independent reference; function;inputs;outputs")
    w.comment("Instants are Julian Dates (UT). lunar and earth take T in Julian centuries from J2000;")
    w.comment("the Earth series use tau = T / 10 inside. Angles: ecliptics in degrees, earth L B in radians.")

    w.comment("ecliptics;jd topo lat lon;moonLon sunLon")
    _ecliptics(w, 2451545.0, 0, 0.0, 0.0)
    _ecliptics(w, 2451545.0, 1, 12.0, 79.8)
    for i in range(70):
        lat, lon = place()
        _ecliptics(w, rjd(), i % 2, lat, lon)

    w.comment("elements;jd topo aya lat lon;ttithi tnaksatra tyoga tkarana weekday")
    _elements(w, 2451545.0, 0, 1, 12.0, 79.8)
    for i in range(70):
        lat, lon = place()
        _elements(w, rjd(), i % 2, (i // 2) % 2, lat, lon)
    w.comment("elements around new and full moons (lunar day 14/15, 29/0; karana 9/10)")
    for i in range(6):
        topo = i % 2
        lat, lon = PLACES[i]
        _set_observer(topo, 1, lat, lon)
        start = rjd()
        for value in (15, 0):
            b = _boundary(start, value)
            for dx in (-0.1, -1e-6, 1e-6, 0.1):
                _elements(w, b + dx, topo, 1, lat, lon)

    w.comment("ends;jd topo aya lat lon;tithi_end naksatra_end yoga_end karana_end tithi_begin")
    for i in range(40):
        lat, lon = place()
        _ends(w, rjd(), i % 2, (i // 2) % 2, lat, lon)

    w.comment("calcayan;jd kind;value (kinds other than 0 and 1 give arc seconds)")
    _calcayan = lambda jd, kind: w.probe("calcayan", (jd, kind), (calcayan(jd, kind),))
    _calcayan(2451545.0, 0)
    _calcayan(2451545.0, 1)
    for i in range(30):
        _calcayan(rjd(), (0, 1, 2, -1, 5)[i % 5])

    w.comment("getTimes;rsType jd lat lon;rise set (days after jd; -1.0 when absent)")
    for i in range(60):
        lat, lon = place()
        d0 = rjd()
        _get_times(w, i % 5, d0, lat, lon)
    w.comment("getTimes: polar day and night, twilight that never ends, circumpolar Moon, bad RSType")
    for rs in range(5):
        _get_times(w, rs, _local_midnight(21, 12, 2027, 18.96), 69.65, 18.96)
        _get_times(w, rs, _local_midnight(21, 6, 2027, 18.96), 69.65, 18.96)
        _get_times(w, rs, _local_midnight(21, 6, 2010, 13.40), 52.52, 13.40)
        _get_times(w, rs, _local_midnight(21, 12, 2024, 166.67), -77.85, 166.67)
    for d in range(1, 29, 3):
        _get_times(w, 1, _local_midnight(d, 2, 2025, 15.65), 78.22, 15.65)
    for rs in (-1, 5, 7):
        _get_times(w, rs, _local_midnight(1, 1, 2009, 79.8), 12.0, 79.8)

    w.comment("calDate;jd tzDays;value (tzDays = -zoneHours/24)")
    tz_ind = -5.5 / 24.0
    base = dmyToDay(15, 3, 2009, GREGORIAN) - 0.5
    _cal_date(w, base + (6 * 60 + 42) / 1440.0 + tz_ind, tz_ind)  # 15032009.0642
    for zone in (5.5, 1.0, -5.0, 0.0, 12.0):
        tzd = zone / -24.0
        for hh, mm, ss in ((6, 59, 30.5), (6, 59, 29.0), (23, 59, 45.0), (0, 0, 0.2),
                           (12, 30, 31.0), (9, 15, 0.0)):
            local = base + (hh * 60 + mm + ss / 60.0) / 1440.0
            _cal_date(w, local + tzd, tzd)
    for i in range(25):
        zone = rng.choice((5.5, 1.0, 2.0, -3.0, -4.0, -5.0, 10.0, 12.0, 0.0))
        _cal_date(w, rjd(), zone / -24.0)
    _cal_date(w, 2299160.7, 0.0)  # before the Gregorian switch of the algorithm
    _cal_date(w, 1721424.2, 0.0)

    w.comment("lunar;T;longitude latitude radius (degrees, degrees, km)")
    for T in (0.0, (2448724.5 - 2451545.0) / 36525.0, -1.0, 1.0):
        m = lunar.Lunar(T)
        w.probe("lunar", (T,), (m.longitude(), m.latitude(), m.radius()))
    for i in range(26):
        T = (rjd() - 2451545.0) / 36525.0
        m = lunar.Lunar(T)
        w.probe("lunar", (T,), (m.longitude(), m.latitude(), m.radius()))

    w.comment("earth;T;L B R (T in Julian centuries as Vsop takes it; L B radians, R AU)")
    for T in (0.0, (2448908.5 - 2451545.0) / 36525.0, (2448976.5 - 2451545.0) / 36525.0,
              -1.0, 1.0):
        w.probe("earth", (T,), vsop.calcAllLocs(T, 3))
    for i in range(25):
        T = (rjd() - 2451545.0) / 36525.0
        w.probe("earth", (T,), vsop.calcAllLocs(T, 3))

    w.comment("dmyToDay;d m y calType;day (calType 0 Gregorian, 1 Julian; other kinds give 0)")
    dmy = [(1, 1, 2000, 0), (31, 9, 2009, 0), (1, 10, 2009, 0), (29, 2, 2000, 0),
           (29, 2, 1900, 0), (1, 3, 1900, 0), (29, 2, 1900, 1), (1, 3, 1900, 1),
           (1, 1, -4712, 1), (1, 1, 0, 0), (1, 1, -1, 0), (31, 12, -1, 0),
           (1, 3, -100, 0), (1, 3, -100, 1), (1, 1, -401, 0), (4, 10, 1582, 1),
           (15, 10, 1582, 0), (1, 1, 2000, 2), (1, 1, 2000, -1)]
    for i in range(25):
        dmy.append((rng.randint(1, 28), rng.randint(1, 12), rng.randint(1900, 2100), i % 2))
    for d, m, y, k in dmy:
        w.probe("dmyToDay", (d, m, y, k), (dmyToDay(d, m, y, k),))

    w.comment("dayToDmy;day calType;d m y")
    days = [(2451545, 0), (2451604, 0), (2415079, 0), (2415079, 1), (2415080, 0),
            (2415080, 1), (0, 1), (1721060, 0), (1720695, 0), (1721059, 0),
            (2299160, 1), (2299161, 0), (-1000, 0), (-1000, 1)]
    for i in range(25):
        days.append((rng.randint(2415021, 2488434), i % 2))
    for n, k in days:
        w.probe("dayToDmy", (n, k), dayToDmy(n, k))

    tables.load()
    return "\n".join(w.lines) + "\n"
