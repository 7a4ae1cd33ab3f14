# SPDX-License-Identifier: GPL-3.0-or-later
"""Self-checks of the almanac reference: the published worked values, the
documented edge cases, and that the committed reference files are what this
code writes. Run: cd tools/almanac_reference && python3 -m unittest
"""
import io
import math
import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import almanac_ref  # noqa: E402
import configs  # noqa: E402
import exports  # noqa: E402
import probes  # noqa: E402
import tables  # noqa: E402
import vsop  # noqa: E402
from astro import (TWO_PI, meanObliquity, normalizeDegrees, toDegrees)  # noqa: E402
from coords import atan22  # noqa: E402
from date_ops import dayToDmy, dmyToDay  # noqa: E402
from elements import (calDate, ecliptics, tithi_end, tkarana, ttithi, weekday)  # noqa: E402
from list2 import List2  # noqa: E402
from lunar import Lunar  # noqa: E402
from planet_data import EARTH, ObsInfo, PlanetData  # noqa: E402
from rise_set import getTimes  # noqa: E402

REF_DIR = almanac_ref.DEFAULT_OUT


def T_of(jde):
    return (jde - 2451545.0) / 36525.0


class Foundations(unittest.TestCase):
    def test_day_numbers(self):
        cases = [((1, 1, 2000, 0), 2451545), ((29, 2, 2000, 0), 2451604),
                 ((1, 1, -4712, 1), 0), ((1, 1, 0, 0), 1721060),
                 ((1, 1, 2000, 2), 0)]
        for args, day in cases:
            self.assertEqual(dmyToDay(*args), day, args)
        self.assertEqual(dmyToDay(31, 9, 2009, 0), dmyToDay(1, 10, 2009, 0))
        self.assertEqual(dayToDmy(2451604, 0), (29, 2, 2000))
        # 1900 is a leap year only in the Julian calendar.
        self.assertEqual(dayToDmy(dmyToDay(28, 2, 1900, 0) + 1, 0), (1, 3, 1900))
        self.assertEqual(dayToDmy(dmyToDay(28, 2, 1900, 1) + 1, 1), (29, 2, 1900))
        self.assertEqual(dayToDmy(5, 2)[0], -1)
        for n in range(-800000, 2600000, 9973):
            for kind in (0, 1):
                self.assertEqual(dmyToDay(*dayToDmy(n, kind), kind), n)

    def test_angles(self):
        a = atan22(-0.0001, 1.0)
        self.assertGreater(a, 0.0)
        self.assertAlmostEqual(a, TWO_PI - 0.0001, places=9)
        self.assertEqual(normalizeDegrees(-30.0), 330.0)

    def test_mean_obliquity(self):
        # Meeus example 22.a and the value at J2000.
        self.assertAlmostEqual(toDegrees(meanObliquity(T_of(2446895.5))), 23.4409463, places=7)
        self.assertAlmostEqual(toDegrees(meanObliquity(0.0)), 23.4392911, places=7)

    def test_weekday(self):
        self.assertEqual(weekday(2451545.0), 6)
        self.assertEqual(weekday(2451545.4), 6)
        self.assertEqual(weekday(2451544.6), 6)

    def test_cal_date(self):
        tables.tz = -5.5 / 24.0
        base = dmyToDay(15, 3, 2009, 0) - 0.5 + tables.tz
        self.assertEqual(calDate(base + (6 * 60 + 42) / 1440.0), 15032009.0642)
        # 06:59:30.5 rounds into the next hour with minute 0; no carry into the day.
        self.assertEqual(calDate(base + (6 * 60 + 59 + 30.5 / 60) / 1440.0), 15032009.07)
        self.assertEqual(calDate(base + (6 * 60 + 59 + 29.0 / 60) / 1440.0), 15032009.0659)
        self.assertEqual(calDate(base + (23 * 60 + 59 + 45.0 / 60) / 1440.0), 15032009.24)
        tables.load()


class Series(unittest.TestCase):
    def test_earth_worked_examples(self):
        L, B, R = vsop.calcAllLocs(0.0, 3)
        self.assertAlmostEqual(L, 1.7519226991, places=10)
        self.assertAlmostEqual(B, -3.3047811e-6, places=13)
        self.assertAlmostEqual(R, 0.9833275822, places=10)
        # Example 25.b (the Sun by VSOP87).
        T = T_of(2448908.5)
        L, B, R = vsop.calcAllLocs(T, 3)
        self.assertAlmostEqual(L, 0.34744919, places=8)
        self.assertAlmostEqual(L - 7 * TWO_PI, -43.63484796, places=8)
        self.assertAlmostEqual(B, -0.00000312, places=8)
        self.assertAlmostEqual(R, 0.99760775, places=8)
        self.assertAlmostEqual(ecliptics(2448908.5, 0)[1], 199.907372, places=6)
        # Example 33.a / 41.a (the Earth part).
        L, B, R = vsop.calcAllLocs(T_of(2448976.5), 3)
        self.assertAlmostEqual(toDegrees(L), 88.35704, places=5)
        self.assertAlmostEqual(R, 0.983824, places=6)
        self.assertAlmostEqual(B, 2.45e-6, places=8)

    def test_moon_worked_example(self):
        T = T_of(2448724.5)
        self.assertAlmostEqual(T, -0.077221081451, places=12)
        m = Lunar(T)
        f = m.f
        for value, deg in ((f.Lp, 134.290182), (f.D, 113.842304), (f.M, 97.643514),
                           (f.Mp, 5.150833), (f.F, 219.889721)):
            self.assertAlmostEqual(toDegrees(value), deg, places=6)
        for value, deg in ((f.A1, 109.57), (f.A2, 123.78), (f.A3, 229.53)):
            self.assertAlmostEqual(toDegrees(value), deg, places=2)
        self.assertAlmostEqual(m._e(), 1.000194, places=6)
        self.assertAlmostEqual(m.longitude(), 133.162655, places=6)
        self.assertAlmostEqual(m.latitude(), -3.229126, places=6)
        self.assertAlmostEqual(m.radius(), 368409.7, places=1)
        # The book's sums include the additive terms.
        sum_l = (m.sum_l + 3958 * math.sin(f.A1) + 1962 * math.sin(f.Lp - f.F)
                 + 318 * math.sin(f.A2))
        self.assertEqual(round(sum_l), -1127527)
        self.assertEqual(round(m.latitude() * 1e6), -3229126)
        self.assertEqual(round(m.sum_r), -16590875)
        self.assertAlmostEqual(math.degrees(math.asin(6378.14 / m.radius())), 0.991990, places=6)

    def test_absent_bodies(self):
        for planet, kind in ((0, 0), (9, 0), (3, 3), (3, -1)):
            self.assertEqual(vsop.calcLoc(0.1, planet, kind), 0.0)
        empty = Lunar()
        self.assertEqual((empty.longitude(), empty.latitude(), empty.radius()), (-1.0, -1.0, -1.0))
        self.assertEqual(PlanetData().altazLoc(2), -1.0)

    def test_sun_overhead_at_equinox_noon(self):
        pd = PlanetData()
        # 20 March 2000 near 12:00 UT, observer on the equator at Greenwich.
        pd.calc(EARTH, 2451624.0, ObsInfo(0.0, 0.0, 0))
        self.assertGreater(pd.altazLoc(2), 0.999)


class Elements(unittest.TestCase):
    def setUp(self):
        tables.load()

    def test_new_and_full_moon(self):
        x = 2451545.0
        found = set()
        for _ in range(60):
            x = tithi_end(x) + 1e-6
            after = ttithi(x)
            before = ttithi(x - 2e-6)
            if after in (15, 0):
                found.add(after)
                self.assertEqual(before, 14 if after == 15 else 29)
                if after == 15:
                    self.assertEqual(tkarana(x + 0.1), 10)
                    back = []
                    for j in range(1, 31):
                        k = tkarana(x - 0.05 * j)
                        if not back or back[-1] != k:
                            back.append(k)
                    self.assertEqual(back[:3], [9, 8, 7])
        self.assertEqual(found, {0, 15})

    def test_rise_set_edges(self):
        tromso = ObsInfo(18.96, 69.65, 0)
        self.assertEqual(getTimes(0, dmyToDay(21, 12, 2027, 0) - 0.55, tromso), (-1.0, -1.0))
        self.assertEqual(getTimes(0, dmyToDay(21, 6, 2027, 0) - 0.55, tromso), (-1.0, -1.0))
        self.assertEqual(getTimes(5, 2451545.0, tromso), (-1.0, -1.0))
        # Started at local noon the Sun is up: no rise, a set.
        rise, sett = getTimes(0, dmyToDay(21, 3, 2027, 0) - 0.05, ObsInfo(18.96, 52.0, 0))
        self.assertGreater(sett, 0.0)
        self.assertTrue(rise == -1.0 or rise > sett)


class Interface(unittest.TestCase):
    def test_list2(self):
        lst = List2()
        lst.Add(44)
        lst.Add(29)
        self.assertEqual([lst.GetItem(p) for p in (0, 1, 2, 3)], [0, 29, 44, 0])
        lst.Add(44)
        self.assertTrue(lst.HasItem(44))
        lst.Erase(44)
        self.assertEqual((lst.Count(), lst.GetItem(1), lst.HasItem(44)), (1, 29, False))

    def test_year_edges(self):
        tables.load()
        tables.out = io.StringIO()
        exports.cal_calculate(1, 2009, 52.52, 13.40, 1.0, 0, 1, 0, 1, 2)
        tables.out = sys.stdout
        jan1 = dmyToDay(1, 1, 2009, 0)
        # Day number 3 is 1 January 2009 and 368 is 1 January 2010 (local noon).
        self.assertEqual(math.floor(exports.cal_getbasic(3).sunrise + 0.5), jan1)
        self.assertEqual(math.floor(exports.cal_getbasic(368).sunrise + 0.5),
                         dmyToDay(1, 1, 2010, 0))
        # Rule 1: the last Sundays of March and October.
        mar29 = dmyToDay(29, 3, 2009, 0) - jan1 + 3
        oct25 = dmyToDay(25, 10, 2009, 0) - jan1 + 3
        self.assertEqual(tables.dstAdj[mar29 - 1 + 31], 0.0)
        self.assertEqual(tables.dstAdj[mar29 + 31], 1.0 / 24.0)
        self.assertEqual(tables.dstAdj[oct25 - 1 + 31], 1.0 / 24.0)
        self.assertEqual(tables.dstAdj[oct25 + 31], 0.0)
        # Scheme 2 gives only the ingress codes.
        codes = set()
        for n in range(-30, 366 + 69):
            for p in range(1, exports.cal_getbasic(n).eventCount + 1):
                codes.add(exports.cal_getevent(n, p))
        self.assertTrue(codes <= {44, 43, 185, 137} and codes)
        self.assertEqual(exports.cal_getbasic(5000), exports.cal_getbasic(-40))
        self.assertEqual(exports.cal_getbasic(5000).tithi, 0)
        self.assertEqual(exports.cal_getevent(5000, 1), 0)
        self.assertEqual(exports.cal_getparan(-31), 0)
        self.assertEqual(exports.cal_panchang(2451545.0, 5), -1)
        self.assertEqual(exports.cal_endtimes(2451545.0, 7), -1.0)


class CommittedFiles(unittest.TestCase):
    """The committed files must be what this code writes."""

    def test_internals(self):
        with open(os.path.join(REF_DIR, "internals.csv")) as f:
            self.assertEqual(f.read(), probes.build())

    def test_tray_year(self):
        c = configs.CONFIGS[0]
        with open(os.path.join(REF_DIR, "year_%s.csv" % c.name)) as f:
            self.assertEqual(f.read(), almanac_ref.year_text(c)[0])


if __name__ == "__main__":
    unittest.main()
