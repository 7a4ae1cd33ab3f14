# SPDX-License-Identifier: GPL-3.0-or-later
"""DateOps: civil calendar day numbers (Julian Day Numbers at noon).

Calendar kind 0 is the proleptic Gregorian calendar, 1 the Julian one; any
other kind is refused. "div" is C integer division (truncates toward zero),
which differs from Python's // on negative numbers.
"""

MONTH_DAYS = (31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31, 0)

GREGORIAN = 0
JULIAN = 1


def cdiv(a, b):
    """C/C++ integer division: the quotient truncated toward zero."""
    q = abs(a) // abs(b)
    return q if (a >= 0) == (b >= 0) else -q


def getJulGregYearData(year, julian):
    """Returns (day number of 1 January, month table of 13 entries)."""
    y = year
    if y >= 0:
        n = 365 * y + cdiv(y, 4)
        if not julian:
            n = n - cdiv(y, 100) + cdiv(y, 400)
    else:
        n = 365 * y + cdiv(y - 3, 4)
        if not julian:
            n = n + cdiv(99 - y, 100) + cdiv(y - 399, 400)
    if julian:
        n = n - 2
    months = list(MONTH_DAYS)
    if y % 4 == 0 and (y % 100 != 0 or y % 400 == 0 or julian):
        months[1] = 29
        n = n - 1
    return n + 1721061, months


def getCalendarData(year, kind):
    """Returns (result, (first day, first day of next year), month table)."""
    months = [0] * 13
    if kind != GREGORIAN and kind != JULIAN:
        return -1, (0, 0), months
    first, months = getJulGregYearData(year, kind == JULIAN)
    total = 0
    for m in months:
        total += m
    return 0, (first, first + total), months


def dmyToDay(d, m, y, kind):
    rc, days, months = getCalendarData(y, kind)
    if rc != 0:
        return 0
    n = days[0]
    for i in range(m - 1):
        n += months[i]
    return n + d - 1


def dayToDmy(n, kind):
    """Returns (day, month, year); day is -1 for a refused kind."""
    if kind != GREGORIAN and kind != JULIAN:
        return -1, 0, 0
    y = cdiv(n - 1721060, 365)
    while True:
        _, days, months = getCalendarData(y, kind)
        if days[0] > n:
            y -= 1
        elif days[1] <= n:
            y += 1
        else:
            break
    rem = n - days[0]
    m = 0
    while rem >= months[m]:
        rem -= months[m]
        m += 1
    return rem + 1, m + 1, y
