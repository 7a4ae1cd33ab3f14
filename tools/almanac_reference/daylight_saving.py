# SPDX-License-Identifier: GPL-3.0-or-later
"""Daylight-saving start and end days of a civil year for each dstRule 1 ... 12."""
from date_ops import GREGORIAN, dmyToDay

SUNDAY = 0
FRIDAY = 5
SATURDAY = 6

# Rule 7's end days by year (day, month); any other year ends on 2 October.
RULE7_END = {2008: (5, 10), 2009: (27, 9), 2010: (12, 9), 2011: (2, 10),
             2012: (23, 9), 2013: (8, 9), 2014: (28, 9), 2015: (20, 9),
             2016: (9, 10), 2017: (24, 9), 2018: (16, 9), 2019: (6, 10),
             2020: (27, 9), 2021: (12, 9), 2022: (2, 10)}

# Rule 11 knows only these years: (start, end) as (day, month).
RULE11 = {2008: ((5, 10), (16, 3)), 2009: ((4, 10), (1, 3))}


def day_weekday(day):
    """Weekday of a day number, 0 = Sunday (the same as weekday() at its noon)."""
    return (day + 1) % 7


def on_or_after(d, m, y, wd):
    n = dmyToDay(d, m, y, GREGORIAN)
    while day_weekday(n) != wd:
        n += 1
    return n


def on_or_before(d, m, y, wd):
    n = dmyToDay(d, m, y, GREGORIAN)
    while day_weekday(n) != wd:
        n -= 1
    return n


def start_end(rule, y, previous):
    """Returns (S, E) for year y, or `previous` (the values of the previous day
    of the loop, None when none were ever set) where the rule sets nothing."""
    day = lambda d, m: dmyToDay(d, m, y, GREGORIAN)
    if rule == 1:
        return on_or_before(31, 3, y, SUNDAY), on_or_before(31, 10, y, SUNDAY)
    if rule == 2:
        return on_or_after(1, 3, y, SUNDAY) + 7, on_or_after(1, 11, y, SUNDAY)
    if rule == 3:
        return on_or_after(1, 10, y, SUNDAY), on_or_after(1, 4, y, SUNDAY)
    if rule == 4:
        return on_or_before(30, 9, y, SUNDAY), on_or_after(1, 4, y, SUNDAY)
    if rule == 5:
        return on_or_after(1, 11, y, SUNDAY), on_or_after(11, 2, y, SUNDAY)
    if rule == 6:
        if y == 2008:
            return day(12, 10), day(30, 3)
        return on_or_after(1, 10, y, SATURDAY) + 7, on_or_before(31, 3, y, SUNDAY)
    if rule == 7:
        ed, em = RULE7_END.get(y, (2, 10))
        return on_or_before(1, 4, y, FRIDAY), day(ed, em)
    if rule == 8:
        return on_or_after(1, 4, y, SUNDAY), on_or_before(31, 10, y, SUNDAY)
    if rule == 9:
        return on_or_before(31, 3, y, SUNDAY) - 14, on_or_before(31, 10, y, SUNDAY)
    if rule == 10:
        return on_or_before(31, 10, y, SUNDAY), on_or_before(31, 3, y, SUNDAY)
    if rule == 11:
        if y in RULE11:
            (sd, sm), (ed, em) = RULE11[y]
            return day(sd, sm), day(ed, em)
        return previous
    if rule == 12:
        return on_or_after(1, 10, y, SUNDAY) + 14, on_or_after(1, 3, y, SUNDAY) + 7
    return previous


def offset(rule, D, se):
    """dstAdj of civil day D given (S, E); no start and end days means none."""
    if se is None:
        return 0.0
    S, E = se
    if S > E:
        return 1.0 / 24.0 if rule >= 1 and (D >= S or D < E) else 0.0
    if S < E:
        return 1.0 / 24.0 if rule >= 1 and S <= D < E else 0.0
    return 0.0
