# SPDX-License-Identifier: GPL-3.0-or-later
"""The year computation: the day loop, the two month passes, the fasting-day
analysis, and the fast-breaking window of cal_getparan.

Day index k stands for the civil day JDN(1 January year) + k - 34.
"""
import math

import daylight_saving
import event_rules
import tables
from date_ops import GREGORIAN, dayToDmy, dmyToDay
from elements import (calDate, calcayan, ecliptics, fix360, naksatra_end,
                      tithi_begin, tithi_end, tnaksatra, ttithi, tyoga, weekday)
from planet_data import ObsInfo
from rise_set import getTimes

RS_SUN = 0
RS_MOON = 1

# The observer of the last computation; rise/set searches use only its
# longitude and latitude.
observer = ObsInfo(0.0, 0.0, 0)


def _write(text):
    tables.out.write(text)
    tables.out.flush()


def calculate(years, year, latitude, longitude, zone_hours, topocentric,
              ayanamsa_kind, muhurta_rule, dst_rule, event_scheme):
    global observer
    # More than five years would run past the tables; fewer than one computes nothing useful.
    years = min(max(int(years), 1), 5)
    N99 = 366 * years + 99
    N98 = 366 * years + 98
    N66 = 366 * years + 66
    N40 = 366 * years + 40

    T = tables
    T.tz = zone_hours / -24.0
    T.FLAG_TOPO = topocentric
    T.FLAG_AYA = ayanamsa_kind
    T.glon = longitude
    T.glat = latitude
    observer = ObsInfo(longitude, latitude, 0)
    _write("Calculating")
    J1 = dmyToDay(1, 1, year, GREGORIAN)

    _day_loop(J1, N99, muhurta_rule, dst_rule)
    _months_new_moons(N98)
    _months_leap(N98, N99, N66)
    _fasts(N40)
    for k in range(1, N40 + 1):
        T.r_special[k + 15].Clear()
    event_rules.apply(N40, event_scheme, observer)


def _day_loop(J1, N99, muhurta_rule, dst_rule):
    T = tables
    se = None  # the start and end days of the previous day of the loop
    for k in range(1, N99 + 1):
        d, m, yr = dayToDmy(J1 + k - 34, GREGORIAN)
        D = dmyToDay(d, m, yr, GREGORIAN)
        T.r_masa[k] = 0
        T.r_fast[k] = 0
        T.r_faste[k] = 0

        se = daylight_saving.start_end(dst_rule, yr, se)
        h = daylight_saving.offset(dst_rule, D, se)
        T.dstAdj[k] = h

        noon = D + 12.0 / 24.0 + T.tz - 0.5
        T.r_weekday[k] = weekday(noon)

        start = noon - 0.5 - h
        mrise, mset = getTimes(RS_MOON, start, observer)
        T.r_moonrise[k] = -1.0 if mrise < 0.0 else start + mrise
        T.r_moonset[k] = -1.0 if mset < 0.0 else start + mset

        srise, sset = getTimes(RS_SUN, start, observer)
        T.r_sunrise[k] = -start if srise < 0.0 else start + srise
        T.r_sunset[k] = -start if sset < 0.0 else start + sset

        prise, pset = getTimes(RS_SUN, noon - 1.5 - h, observer)
        if muhurta_rule == 0:
            length = ((1.0 - pset) + srise) / 7.5
        else:
            length = ((1.0 - prise) + srise) / 15.0
        T.r_muhurta[k] = T.r_sunrise[k] - length

        # a day without sunrise: its elements at local clock noon
        sr = start + 0.5 if srise < 0.0 else T.r_sunrise[k]
        moon, sun = ecliptics(sr, T.FLAG_TOPO)
        T.r_moonlon[k] = moon
        T.r_sunlon[k] = sun
        T.r_tithi[k] = ttithi(sr)
        T.r_tithi_muhurta[k] = ttithi(T.r_muhurta[k])
        T.r_naksatra[k] = tnaksatra(sr)
        T.r_yoga[k] = tyoga(sr)
        T.r_sankranti[k] = math.floor(fix360(calcayan(sr, T.FLAG_AYA) + sun) / 30.0)
        _write(".")


def _is_new_moon(d):
    t = tables.r_tithi
    return (t[d] == 14 and t[d - 1] <= 13) or (t[d] == 13 and t[d + 1] == 15)


def _months_new_moons(N98):
    t = tables.r_tithi
    masa = tables.r_masa
    d = 2
    while d <= N98:
        if not _is_new_moon(d):
            d += 1
            continue
        M = tables.r_sankranti[d] + 1
        masa[d] = M
        td = t[d]
        j = d - 1
        while j > 1 and t[j] <= td:
            masa[j] = M
            j -= 1
        j = d + 1
        while j < N98 and t[j] >= td:
            masa[j] = M
            j += 1
        # The outer loop goes on at the day where the forward walk stopped.
        d = j


def _months_leap(N98, N99, N66):
    t = tables.r_tithi
    masa = tables.r_masa
    for d in range(2, N98 + 1):
        starts = (t[d] == 0 and t[d - 1] != 0) or (t[d - 1] == 29 and t[d] == 1)
        if not starts or masa[d] != masa[d - 1] or masa[d] == 0:
            continue
        e = d
        while e < N99 and masa[e] == masa[d]:
            e += 1
        diff = masa[e] - masa[d]
        if masa[d] == 13 or (diff != 1 and diff != 11):
            n = masa[d] + 1
            if n == 13:
                n = 1
            before = masa[d - 1]
            j = d
            while j < N66 and masa[j] == before:
                masa[j] = n
                j += 1
        else:
            j = d - 1
            while j > 1 and t[j] != 14 and not (t[j] == 13 and t[j + 1] == 15):
                masa[j] = 13
                j -= 1
            j = d
            while j < N99 and t[j] != 15 and not (t[j - 1] == 14 and t[j] == 16):
                masa[j] = 13
                j += 1


def _fasts(N40):
    T = tables
    t = T.r_tithi
    F = T.r_fast
    nak = T.r_naksatra
    for k in range(1, N40 + 1):
        i = k + 15
        sr_neg = T.r_sunrise[i] < 0.0
        ss_neg = T.r_sunset[i] < 0.0
        T.r_sunrise[i] = abs(T.r_sunrise[i])
        T.r_sunset[i] = abs(T.r_sunset[i])

        # 2. skipped eleventh day
        if (t[i - 1] == 9 and t[i] == 11) or (t[i - 1] == 24 and t[i] == 26):
            F[i] = 1
        # 3. eleventh day at sunrise; moved when it had not begun at the pre-dawn instant
        if t[i] in (10, 25):
            F[i] = 1
            if T.r_tithi_muhurta[i] != t[i]:
                F[i] = 0
                F[i + 1] = 1
        # 4. eleventh day at two sunrises
        if t[i - 1] in (10, 25) and F[i] == 1 and t[i] in (10, 25):
            F[i - 1] = 0
            F[i] = 2
        # 5. twelfth day at two sunrises
        if t[i - 1] in (10, 25) and ((t[i] == 11 and t[i + 1] == 11)
                                     or (t[i] == 26 and t[i + 1] == 26)):
            F[i - 1] = 0
            F[i] = 3
        # 6. twelfth day skipped
        if (t[i - 1] == 10 and t[i] == 12) or (t[i - 1] == 25 and t[i] == 27):
            F[i - 1] = 4
        # 7. new-moon or full-moon day at two sunrises
        if (t[i] == 14 and t[i + 1] == 14) or (t[i] == 29 and t[i + 1] == 29):
            j = i - 1
            while j >= i - 4 and j > 1:
                if t[j] in (11, 26):
                    if F[j - 1] == 1:
                        F[j - 1] = 0
                    F[j] = 5
                j -= 1
        # 8. twelfth bright day with a mansion
        if t[i] == 26:
            sr = T.r_sunrise[i]
            ss = T.r_sunset[i]
            for mansion, kind in ((6, 6), (3, 7), (7, 8)):
                if nak[i] == mansion and nak[i + 1] == mansion and ttithi(ss) == 26:
                    if F[i - 1] > 0:
                        F[i - 1] = 0
                    F[i] = kind
            if nak[i] == 21 and nak[i + 1] == 21 and ttithi(sr + (ss - sr) / 2.0) == 26:
                if F[i - 1] > 0:
                    F[i - 1] = 0
                F[i] = 9
        # 9. restore the signs
        if sr_neg:
            T.r_sunrise[i] = -T.r_sunrise[i]
        if ss_neg:
            T.r_sunset[i] = -T.r_sunset[i]


def _round(x):
    """C round(): halves away from zero."""
    return math.floor(x + 0.5) if x >= 0.0 else -math.floor(-x + 0.5)


def _clock(jd):
    v = calDate(jd)
    return _round((v - math.floor(v)) * 10000.0)


def getparan(i):
    """The fast-breaking window on day index i, or 0."""
    T = tables
    kind = T.r_fast[i - 1]
    if kind <= 0:
        return 0
    s0 = T.r_sunrise[i]
    s = s0
    e = s0 + (T.r_sunset[i] - s0) / 3.0
    twelfth = T.r_tithi[i] in (11, 26)
    if twelfth:
        tb = tithi_begin(s0)
        te = tithi_end(s0)
        q = tb + (te - tb) / 4.0
        if q > s and q < e:
            s = q
        if e > te:
            e = te
    if kind > 5:
        if twelfth and naksatra_end(s0) < tithi_end(s0):
            s = naksatra_end(s0)
        else:
            if kind in (6, 8):
                s = naksatra_end(s0)
            if kind in (7, 9):
                e = naksatra_end(s0)
    if s > e:
        _write("Warning!!!")
    adj = T.dstAdj[i]
    return _clock(s + adj) * 10000 + _clock(e + adj)
