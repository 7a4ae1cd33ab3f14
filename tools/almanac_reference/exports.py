# SPDX-License-Identifier: GPL-3.0-or-later
"""The seven exports of the almanac library, over the process-global tables.

A day number n maps to index k = n + 31; an index outside 0 ... 1929 gives a
zeroed record, code 0 or window 0 instead of reading outside the tables.
"""
from collections import namedtuple

import tables
import year
from elements import (calcayan, ecliptics, fix360, karana_end, naksatra_end,
                      tithi_end, tkarana, tnaksatra, ttithi, tyoga, weekday,
                      yoga_end)

DayRecord = namedtuple("DayRecord", (
    "tithi", "yoga", "naksatra", "masa", "weekday", "fast", "faste", "eventCount",
    "sunrise", "sunset", "moonrise", "moonset", "muhurta"))

_ZERO_RECORD = DayRecord(0, 0, 0, 0, 0, 0, 0, 0, 0.0, 0.0, 0.0, 0.0, 0.0)


def _index(n):
    k = n + 31
    return k if 0 <= k < tables.TABLE_SIZE else None


def cal_calculate(years, year_, latitude, longitude, zoneHours, topocentric,
                  ayanamsaKind, muhurtaRule, dstRule, eventScheme):
    year.calculate(years, year_, latitude, longitude, zoneHours, topocentric,
                   ayanamsaKind, muhurtaRule, dstRule, eventScheme)


def cal_getbasic(n):
    k = _index(n)
    if k is None:
        return _ZERO_RECORD
    T = tables
    adj = T.dstAdj[k]
    return DayRecord(T.r_tithi[k], T.r_yoga[k], T.r_naksatra[k], T.r_masa[k],
                     T.r_weekday[k], T.r_fast[k], T.r_faste[k],
                     T.r_special[k].Count(),
                     T.r_sunrise[k] + adj, T.r_sunset[k] + adj,
                     T.r_moonrise[k] + adj, T.r_moonset[k] + adj,
                     T.r_muhurta[k] + adj)


def cal_getevent(n, position):
    k = _index(n)
    if k is None:
        return 0
    return tables.r_special[k].GetItem(position)


def cal_getparan(n):
    k = _index(n)
    # The window reads the day before as well.
    if k is None or k < 1:
        return 0
    return year.getparan(k)


def cal_panchang(jd, kind):
    funcs = {0: ttithi, 1: tnaksatra, 2: tyoga, 3: tkarana, 4: weekday}
    f = funcs.get(kind)
    return -1 if f is None else f(jd)


def cal_endtimes(jd, kind):
    funcs = {0: tithi_end, 1: naksatra_end, 2: yoga_end, 3: karana_end}
    f = funcs.get(kind)
    return -1.0 if f is None else f(jd)


def cal_moonsun(jd, topocentric, ayanamsaSelect, latitude, longitude):
    """Returns (moon longitude, sun longitude)."""
    tables.glat = latitude
    tables.glon = longitude
    moon, sun = ecliptics(jd, topocentric)
    if ayanamsaSelect > 0:
        a = calcayan(jd, ayanamsaSelect - 1)
        moon = fix360(moon + a)
        sun = fix360(sun + a)
    return moon, sun
