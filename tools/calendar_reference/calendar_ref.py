# SPDX-License-Identifier: GPL-3.0-or-later
"""Independent reference of the calendar's HTML export.

Written from the export's rules alone, so that the C++
export can be compared with it byte for byte: the sun timing engine, the
time texts, the year data cache filled from the real almanac library through
ctypes (as the tray program calls it), the special-day marks and the page.

Python floats are IEEE doubles and math.sin/cos/atan/sqrt call the C library,
so each expression below is written in the order the rule gives it
(left to right) to get the same bits as a double-precision C++ engine.
"""
import contextlib
import ctypes
import datetime
import math
import os
import sys

# ---------------------------------------------------------------------------
# Sun timing engine

DEG_TO_RAD = 0.01745329252
TWO_PI = 6.283185307
SUN_ALTITUDE = 0.002444
ROUNDING_OFFSET = 0.0001388888888889    # half a second, in hours
MINUTE_OFFSET = 0.00833333333333333     # thirty seconds, in hours

NAN = float("nan")


def _floor(x):
    """C floor(): keeps NaN and infinities instead of raising."""
    if math.isnan(x) or math.isinf(x):
        return x
    return float(math.floor(x))


def _trunc(x):
    if math.isnan(x) or math.isinf(x):
        return x
    return float(math.trunc(x))


def _div(a, b):
    """IEEE division: x/0 gives ±inf (or NaN), as in C."""
    try:
        return a / b
    except ZeroDivisionError:
        if a == 0 or math.isnan(a):
            return NAN
        return math.copysign(math.inf, a) * math.copysign(1.0, b)


def _sqrt(x):
    """C sqrt(): the root of a negative number is NaN (polar day and night)."""
    if math.isnan(x) or x < 0:
        return NAN
    return math.sqrt(x)


def _sin_deg(a):
    return math.sin(a * DEG_TO_RAD)


def _cos_deg(a):
    return math.cos(a * DEG_TO_RAD)


def date_to_mjd(hours, day, month, year):
    y = float(year)
    m = float(month)
    if month <= 2:
        m = m + 12
        y = y - 1
    code = day + 100 * month + 10000 * year
    if code > 15821004.1:
        b = _trunc(y / 400) - _trunc(y / 100) + _trunc(y / 4)
    else:
        b = _trunc((y + 4716) / 4) - 1181
    return 365 * y - 679004 + b + _trunc(30.6001 * (m + 1)) + day + hours / 24


def norm360(angle):
    return angle - _floor(angle / 360) * 360


def local_sidereal_time(mjd, longitude):
    mjd0 = _floor(mjd)
    ut = (mjd - mjd0) * 24
    t0 = (mjd0 - 51544.5) / 36525
    gmst = (6.697374558 + 1.0027379093 * ut
            + (8640184.8129 + (0.093104 - 0.0000062 * t0) * t0) * t0 / 3600)
    omega = 125.045 - 1934.136 * t0
    equation_of_equinoxes = -17.2 * _sin_deg(omega) * 0.91748 / 54000
    s = (gmst + equation_of_equinoxes + longitude / 15) / 24
    return (s - _floor(s)) * 24


def hour_angle_at(altitude, declination, latitude):
    x = _div(_sin_deg(altitude) - _sin_deg(declination) * _sin_deg(latitude),
             _cos_deg(latitude) * _cos_deg(declination))
    return (90 - math.atan(_div(x, _sqrt(1 - x * x))) / DEG_TO_RAD) / 15


def sun_position(mjd):
    """Right ascension (hours) and declination (degrees) of the Sun."""
    jd = mjd + 2400000.5
    t = (jd - 2451545.0) / 36525
    omega = 125.045 - 1934.136 * t
    eps = 23.43929111 + (-46.815 * t + 9.2 * _cos_deg(omega)) / 3600
    tp = t + 1
    dl = (1.882 * _sin_deg(57.24 + 150.27 * tp) + 6.4 * _sin_deg(231.19 + 20.2 * tp)) / 3600
    l0 = norm360(279.6966 + 36000.7689 * tp + 0.0003 * (tp * tp) + dl)
    m = norm360(358.4758 + 35999.0497 * tp)
    v = norm360(212.45 + 58517.493 * tp)
    ma = norm360(319.58 + 19139.977 * tp)
    j = norm360(225.28 + 0.361 * _sin_deg(133.775 + 39.804 * tp) + 3034.583 * tp)
    d = norm360(350.73 + 445267.114 * tp)

    c = ((6910.057 - 17.24 * tp) * _sin_deg(m) + 72.338 * _sin_deg(2 * m)
         + 1.054 * _sin_deg(3 * m))
    pv = (4.838 * _cos_deg(299.102 + v - m) + 5.526 * _cos_deg(148.313 + 2 * v - 2 * m)
          + 2.497 * _cos_deg(315.943 + 2 * v - 3 * m)
          + 1.559 * _cos_deg(345.253 + 3 * v - 4 * m)
          + 1.024 * _cos_deg(318.15 + 3 * v - 5 * m))
    pm = (2.043 * _cos_deg(343.888 - 2 * ma + 2 * m)
          + 1.77 * _cos_deg(200.402 - 2 * ma + m))
    pj = (7.208 * _cos_deg(179.532 - j + m) + 2.6 * _cos_deg(263.217 - j)
          + 2.731 * _cos_deg(87.145 - 2 * j + 2 * m)
          + 1.61 * _cos_deg(109.493 - 2 * j + m))
    pd = 6.454 * _sin_deg(d)
    n = 17.2 * _sin_deg(omega)
    lam = norm360(l0 + (c + pv + pm + pj + pd - n) / 3600)

    y = _sin_deg(lam) * _cos_deg(eps)
    z = _sin_deg(lam) * _sin_deg(eps)
    rho = _sqrt(1 - z * z)
    declination = math.atan(_div(z, rho)) * 360 / TWO_PI
    right_ascension = math.atan(_div(y, _cos_deg(lam) + rho)) * 48 / TWO_PI
    if right_ascension < 0:
        right_ascension = right_ascension + 24
    return right_ascension, declination


def _pass_step(x, day, month, year, longitude, latitude):
    mjd = date_to_mjd(x, day, month, year)
    alpha, delta = sun_position(mjd)
    tau = local_sidereal_time(mjd, longitude) - alpha
    if abs(tau) > 12:
        tau = tau - 24 if tau > 0 else tau + 24
    h = hour_angle_at(SUN_ALTITUDE, delta, latitude)
    return tau, h


def _sunrise_pass(x, day, month, year, time_zone, longitude, latitude):
    sunrise = h = NAN
    for _ in range(3):
        tau, h = _pass_step(x, day, month, year, longitude, latitude)
        x = x + (-h - tau)
        sunrise = x + time_zone
    return x, h, sunrise


def sun_altitude(mjd, longitude, latitude):
    """The engine's altitude (degrees) of the Sun's centre."""
    alpha, delta = sun_position(mjd)
    hour_angle = local_sidereal_time(mjd, longitude) - alpha
    s = (_sin_deg(latitude) * _sin_deg(delta)
         + _cos_deg(latitude) * _cos_deg(delta) * _cos_deg(hour_angle * 15))
    return math.asin(min(1.0, max(-1.0, s))) / DEG_TO_RAD


SIDEREAL_RATE = 1.0027379093
TENTH_SECOND = 0.1 / 3600
NEAR_POLAR = 10    # hours from a half-day day: within, the passes' pair stands


def _culmination(f, mjd_at, longitude, x, upper):
    """The upper (or lower) culmination near UT hour x: by the hour angle,
    then the altitude's own extreme by a golden-section search within half an
    hour."""
    for _ in range(4):
        mjd = mjd_at(x)
        tau = local_sidereal_time(mjd, longitude) - sun_position(mjd)[0]
        if not upper:
            tau = tau + 12
        tau = tau - 24 * math.floor(tau / 24 + 0.5)
        x = x - tau / SIDEREAL_RATE
    g = (math.sqrt(5.0) - 1) / 2
    sign = 1.0 if upper else -1.0
    a, b = x - 0.5, x + 0.5
    c, d = b - g * (b - a), a + g * (b - a)
    fc, fd = sign * f(c), sign * f(d)
    while b - a > TENTH_SECOND:
        if fc > fd:
            b, d, fd = d, c, fc
            c = b - g * (b - a)
            fc = sign * f(c)
        else:
            a, c, fc = c, d, fd
            d = a + g * (b - a)
            fd = sign * f(d)
    return (a + b) / 2


def _crossing_between(f, start, end, rising):
    """The one rising (or setting) horizon crossing between two culminations,
    stepped five minutes at a time and bisected to 0.1 s; NaN when the
    altitude does not pass from below to above (above to below)."""
    if (f(start) > 0) == rising or (f(end) > 0) != rising:
        return NAN
    step = 5.0 / 60
    a = start
    b = min(start + step, end)
    while not ((f(b) > 0) == rising or b >= end):
        a = b
        b = min(b + step, end)
    while b - a > TENTH_SECOND:
        m = (a + b) / 2
        if (f(m) > 0) == rising:
            b = m
        else:
            a = m
    return (a + b) / 2


def crossings_by_altitude(day, month, year, time_zone, longitude, latitude):
    """(sunrise, sunset) in local hours from the engine's altitude: the
    sunrise between the lower culmination before the date's solar noon and
    the noon, the sunset between the noon and the next lower culmination."""
    def mjd_at(x):
        return date_to_mjd(x, day, month, year)

    def f(x):
        return sun_altitude(mjd_at(x), longitude, latitude) - SUN_ALTITUDE

    noon = _culmination(f, mjd_at, longitude, 12 - time_zone, True)
    before = _culmination(f, mjd_at, longitude, noon - 12, False)
    after = _culmination(f, mjd_at, longitude, noon + 12, False)
    return (_crossing_between(f, before, noon, True) + time_zone,
            _crossing_between(f, noon, after, False) + time_zone)


def sun_hours(day, month, year, time_zone, longitude, latitude):
    """The engine's raw (sunrise, sunset) in local hours, before the offsets
    and the wrap: NaN = none.

    Where the pass from 06:00 finds no sunrise (the end of a polar night,
    when the Sun rises near noon) it is run once more from 12:00; where there
    is still none (the first sunset after a polar day), the sunset pass starts
    from 18:00 instead of from the missing sunrise. Where a value is still
    missing, the date's values are the crossings of the engine's altitude
    (crossings_by_altitude); where both are there but the day or the night
    lasts less than two hours, a value whose crossing the altitude does not
    make becomes NaN."""
    x, h, sunrise = _sunrise_pass(6 - time_zone, day, month, year, time_zone, longitude, latitude)
    if math.isnan(sunrise):
        x, h, sunrise = _sunrise_pass(12 - time_zone, day, month, year, time_zone, longitude, latitude)
    if math.isnan(sunrise):
        x = 18 - time_zone
    else:
        x = x + 2 * h
    sunset = NAN
    for _ in range(2):
        tau, h = _pass_step(x, day, month, year, longitude, latitude)
        x = x + (h - tau)
        sunset = x + time_zone
    both = not math.isnan(sunrise) and not math.isnan(sunset)
    if both and abs(sunset - sunrise - 12) < NEAR_POLAR:
        return sunrise, sunset
    found = crossings_by_altitude(day, month, year, time_zone, longitude, latitude)
    if not both:
        return found
    return (found[0] if math.isnan(found[0]) else sunrise,
            found[1] if math.isnan(found[1]) else sunset)


def compute_sun_times(day, month, year, time_zone, longitude, latitude, time_accuracy):
    """(sunrise, sunset) as local clock H*100 + minutes; NaN or < 0 = none."""
    result = []
    for v in sun_hours(day, month, year, time_zone, longitude, latitude):
        v = v + ROUNDING_OFFSET
        if time_accuracy == 1:
            v = v + MINUTE_OFFSET
        if v >= 24:
            v = v - 24
        result.append(_floor(v) * 100 + (v - _floor(v)) * 60)
    return result[0], result[1]


# ---------------------------------------------------------------------------
# Which calendar day an engine value stands for

def event_time(v):
    """(day offset, hour, minute, second) of one encoded value read alone, or
    None: 0 for a clock time of the date, -1 for a negative value (a sunrise
    the evening before: -51.75 is -1 h + 48.25 min, 23:48:15 the day before).
    NaN, 24:00 or later, or more than a day back: no event."""
    if math.isnan(v) or v >= 2400:
        return None
    if v >= 0:
        whole = int(math.trunc(v))
        return 0, whole // 100, whole % 100, int(math.trunc((v - math.floor(v)) * 60))
    hours = math.floor(v / 100)
    minutes = v - hours * 100
    if hours < -24 or minutes >= 60:
        return None
    whole = int(minutes)
    return -1, int(hours) + 24, whole, int((minutes - whole) * 60)


def sunset_after_midnight(sunrise, sunset):
    """The engine brings a sunset of 24 h or more back by 24 h. The raw sunset
    always comes after the raw sunrise, so a sunset value below the sunrise
    value is one of the next day; without a sunrise the sunset pass starts
    from 18:00 and settles within 12 h of it, so one before 06:00 is."""
    if math.isnan(sunset):
        return False
    if math.isnan(sunrise):
        return 0 <= sunset < 600
    return sunset < sunrise


def event_times(sunrise, sunset):
    """event_time of both values of a date, the sunset read with the sunrise."""
    rise, set_ = event_time(sunrise), event_time(sunset)
    if set_ is not None and set_[0] == 0 and sunset_after_midnight(sunrise, sunset):
        set_ = (1,) + set_[1:]
    return rise, set_


def ceremonies(first, last, latitude, longitude, time_zone, time_accuracy):
    """Every ceremony whose local clock date lies in first..last (dates), in
    time order: (UTC datetime, "sunrise" or "sunset", engine date). The
    engine's dates from the day before first to the day after last are read,
    each value once, at its own calendar day."""
    out = []
    d = first - datetime.timedelta(days=1)
    while d <= last + datetime.timedelta(days=1):
        values = compute_sun_times(d.day, d.month, d.year, time_zone, longitude, latitude,
                                   time_accuracy)
        for kind, t in zip(("sunrise", "sunset"), event_times(*values)):
            if t is None:
                continue
            offset, hour, minute, second = t
            local_day = d + datetime.timedelta(days=offset)
            if not first <= local_day <= last:
                continue
            local = datetime.datetime(local_day.year, local_day.month, local_day.day, hour, minute,
                                      0 if time_accuracy == 1 else second)
            out.append((local - datetime.timedelta(hours=time_zone), kind, d))
        d += datetime.timedelta(days=1)
    out.sort(key=lambda c: c[0])
    return out


# ---------------------------------------------------------------------------
# Time texts

def time_text(v, time_accuracy, twelve_hour):
    if math.isnan(v) or v < 0:
        return "--:--:--" if time_accuracy == 0 else "--:--"
    whole = int(math.trunc(v))
    hour = whole // 100          # v >= 0 here, so // and % truncate
    minute = whole % 100
    second = int(math.trunc((v - math.floor(v)) * 60))
    if twelve_hour:
        h12 = (hour + 11) % 12 + 1
        suffix = "AM" if hour <= 11 else "PM"
        if time_accuracy == 0:
            return "%2d:%02d:%02d%s" % (h12, minute, second, suffix)
        return "%2d:%02d%s" % (h12, minute, suffix)
    if time_accuracy == 0:
        return "%02d:%02d:%02d" % (hour, minute, second)
    return "%02d:%02d" % (hour, minute)


def is_other_day(t):
    return t is not None and t[0] != 0


def event_text(v, t, time_accuracy, twelve_hour):
    """The time text of a value read with its date (event_times): a time of
    the next day is "24:02" on the 24-hour clock and "12:02AM+1" on the
    12-hour one, a time of the day before "23:48\u22121" and "11:48PM\u22121";
    others are time_text's."""
    if not is_other_day(t):
        return time_text(v, time_accuracy, twelve_hour)
    offset, hour, minute, second = t
    if offset > 0 and not twelve_hour:
        hour += 24
        mark = ""
    else:
        mark = "+1" if offset > 0 else "\u2212" "1"
    if twelve_hour:
        h12 = (hour + 11) % 12 + 1
        suffix = "AM" if hour <= 11 else "PM"
        if time_accuracy == 0:
            return "%2d:%02d:%02d%s%s" % (h12, minute, second, suffix, mark)
        return "%2d:%02d%s%s" % (h12, minute, suffix, mark)
    if time_accuracy == 0:
        return "%02d:%02d:%02d%s" % (hour, minute, second, mark)
    return "%02d:%02d%s" % (hour, minute, mark)


# ---------------------------------------------------------------------------
# Built-in English texts

MONTH_NAMES = ["January", "February", "March", "April", "May", "June", "July",
               "August", "September", "October", "November", "December"]
# Monday first, as the weekday head of the month grid.
WEEKDAY_SHORT = ["Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"]

NEW_MOON, FULL_MOON, EKADASI, KRSNASTAMI, RADHASTAMI = (
    "New Moon", "Full Moon", "Ekadasi", "Krsnastami", "Radhastami")

# Lunar-day names (the month view shows them; the export does not).
TITHI_NAMES = [
    "K.Pratipat", "K.Dvitiya", "K.Tritiya", "K.Caturthi", "K.Pancami", "K.Sasti",
    "K.Saptami", "K.Astami", "K.Navami", "K.Dasami", "K.Ekadasi", "K.Dvadasi",
    "K.Trayodasi", "K.Caturdasi", "Amavasya", "G.Pratipat", "G.Dvitiya", "G.Tritiya",
    "G.Caturthi", "G.Pancami", "G.Sasti", "G.Saptami", "G.Astami", "G.Navami",
    "G.Dasami", "G.Ekadasi", "G.Dvadasi", "G.Trayodasi", "G.Caturdasi", "Purnima"]

DEFAULT_SITE = "https://software.orvanel.org"

# Written under a month's table when a time in it is one of another day.
OTHER_DAY_LEGEND = ("A time after 24:00 or marked +1 falls on the next day, "
                    "one marked \u2212" "1 on the day before.")


# ---------------------------------------------------------------------------
# Year data cache

SLOTS = 369


def slot_of(year, month, day):
    """Cache slot of a date of the held year: its day of the year plus 1."""
    return datetime.date(year, month, day).timetuple().tm_yday + 1


def date_of_slot(year, slot):
    return datetime.date(year, 1, 1) + datetime.timedelta(days=slot - 2)


class DayRecord(ctypes.Structure):
    _fields_ = [("tithi", ctypes.c_int32), ("yoga", ctypes.c_int32),
                ("naksatra", ctypes.c_int32), ("masa", ctypes.c_int32),
                ("weekday", ctypes.c_int32), ("fast", ctypes.c_int32),
                ("faste", ctypes.c_int32), ("eventCount", ctypes.c_int32),
                ("sunrise", ctypes.c_double), ("sunset", ctypes.c_double),
                ("moonrise", ctypes.c_double), ("moonset", ctypes.c_double),
                ("muhurta", ctypes.c_double)]


class YearData:
    """The tray program's copy of one year: 369 records and day events."""

    def __init__(self, year, records, day_events):
        assert len(records) == SLOTS and len(day_events) == SLOTS
        self.year = year
        self.records = records
        self.day_events = day_events

    def tithi(self, slot):
        return self.records[slot].tithi

    def fast(self, slot):
        return self.records[slot].fast


@contextlib.contextmanager
def _stdout_silenced():
    """The library writes its progress to standard output: keep it off ours."""
    sys.stdout.flush()
    libc = ctypes.CDLL(None)
    libc.fflush(None)
    saved = os.dup(1)
    devnull = os.open(os.devnull, os.O_WRONLY)
    try:
        os.dup2(devnull, 1)
        yield
    finally:
        libc.fflush(None)
        os.dup2(saved, 1)
        os.close(saved)
        os.close(devnull)


class AlmanacLibrary:
    def __init__(self, path):
        lib = ctypes.CDLL(os.path.abspath(path))
        lib.cal_calculate.argtypes = [ctypes.c_int, ctypes.c_int, ctypes.c_double,
                                      ctypes.c_double, ctypes.c_double, ctypes.c_int,
                                      ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                      ctypes.c_int]
        lib.cal_calculate.restype = None
        lib.cal_getbasic.argtypes = [ctypes.c_int]
        lib.cal_getbasic.restype = DayRecord
        lib.cal_getevent.argtypes = [ctypes.c_int, ctypes.c_int]
        lib.cal_getevent.restype = ctypes.c_int
        self.lib = lib

    def load_year_tables(self, year, latitude, longitude, time_zone):
        """Fills the cache exactly as the tray program does."""
        lib = self.lib
        with _stdout_silenced():
            lib.cal_calculate(1, year, latitude, longitude, time_zone, 0, 1, 0, 0, 1)
        records, events = [], []
        for s in range(SLOTS):
            event = 0
            rec = lib.cal_getbasic(s + 1)
            for p in range(rec.eventCount, 0, -1):
                e = lib.cal_getevent(s + 1, p)
                if e in (1, 6):
                    event = e
            records.append(rec)
            events.append(event)
        return YearData(year, records, events)


# ---------------------------------------------------------------------------
# Month layout and special days

def month_offset(year, month):
    """Cell of the 1st: weekday (1 = Sunday .. 7 = Saturday) - 2, +7 below 1."""
    d = (datetime.date(year, month, 1).isoweekday() % 7) + 1
    o = d - 2
    if o < 1:
        o = o + 7
    return o


def days_in_month(year, month):
    if month == 12:
        return 31
    return (datetime.date(year, month + 1, 1) - datetime.date(year, month, 1)).days


def special_day_text(data, year, month, day):
    s = slot_of(year, month, day)
    t = data.tithi
    text = ""
    if (t(s) == 14 and t(s - 1) != 14) or (t(s) == 13 and t(s + 1) == 15):
        text = NEW_MOON
    if (t(s) == 29 and t(s - 1) != 29) or (t(s) == 28 and t(s + 1) == 0):
        text = FULL_MOON
    if data.fast(s) > 0:
        text = EKADASI
    if data.day_events[s] == 1:
        text = KRSNASTAMI
    if data.day_events[s] == 6:
        text = RADHASTAMI
    return text


# ---------------------------------------------------------------------------
# The page

class Settings:
    """What the export reads of the main form."""

    def __init__(self, latitude, longitude, time_zone, location_name, country_name,
                 time_accuracy=1, twelve_hour=0, show_tithis=True, show_specials=False):
        self.latitude = latitude
        self.longitude = longitude
        self.time_zone = time_zone
        self.location_name = location_name
        self.country_name = country_name
        self.time_accuracy = time_accuracy
        self.twelve_hour = twelve_hour
        self.show_tithis = show_tithis      # read by the month view only
        self.show_specials = show_specials


def html_escape(text):
    return (text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
            .replace('"', "&quot;"))


def column_colour(column):
    return "FF0000" if column in (5, 6) else "000000"


def footer_coordinates(latitude, longitude, time_zone):
    """'(27N40,85E25) TMZ:5.75': minutes truncated, seconds not shown."""
    lat_deg = abs(int(math.trunc(latitude)))
    # A millionth of a minute of slack: 4 deg 6' is 4.1 in force, and
    # 4.1 * 60 is 245.99999999999997, which must still read as 6 minutes.
    lat_min = int(math.trunc(abs(latitude * 60) + 1e-6)) % 60
    lon_deg = abs(int(math.trunc(longitude)))
    lon_min = int(math.trunc(abs(longitude * 60) + 1e-6)) % 60
    return "(%d%s%02d,%d%s%02d) TMZ:%2.2f" % (
        lat_deg, "N" if latitude > 0 else "S", lat_min,
        lon_deg, "E" if longitude > 0 else "W", lon_min, time_zone)


def footer(settings, mail, site):
    if mail:
        link = '<A HREF="' + site + '">' + site + "</A>"
    else:
        link = "<U>" + site + "</U>"
    return ("<I>Created by <B>Kirevan for Linux</B> (" + link + ") for "
            + html_escape(settings.location_name) + " ("
            + html_escape(settings.country_name) + ") "
            + footer_coordinates(settings.latitude, settings.longitude, settings.time_zone)
            + "</I><BR></BODY></HTML>")


def title_of(year, month, year_mode):
    if year_mode:
        return "%04d" % year
    return "%s %04d" % (MONTH_NAMES[month - 1], year)


PRECEDING_CELL = ('<TD WIDTH="10%%" HEIGHT="100" BGCOLOR="#FFFFFF" VALIGN="top" '
                  'ALIGN="center">%d<BR></TD>\n')
MONTH_CELL_START = ('<TD WIDTH="10%%" HEIGHT="100" VALIGN="top" ALIGN="center"><B>'
                    '<FONT COLOR="#%s">%d</FONT><BR>')
MONTH_CELL_END = "</TD>\n"


class DayOfMonth:
    """A day of the exported month: what the lines of its cell are made of."""

    def __init__(self, settings, data, year, month, day):
        self.settings, self.data = settings, data
        self.year, self.month, self.day = year, month, day
        self.sunrise, self.sunset = compute_sun_times(day, month, year, settings.time_zone,
                                                      settings.longitude, settings.latitude,
                                                      settings.time_accuracy)
        self.rise_at, self.set_at = event_times(self.sunrise, self.sunset)

    def time_text(self, value, at):
        return event_text(value, at, self.settings.time_accuracy, self.settings.twelve_hour)

    def has_other_day_time(self):
        return is_other_day(self.rise_at) or is_other_day(self.set_at)


# What a day of the month shows under its number, one entry a line, in
# order: the markup around it (%s stands for the text) and the text of a
# DayOfMonth.
DAY_CELL_LINES = [
    ("%s</B>", lambda d: special_day_text(d.data, d.year, d.month, d.day)
     if d.settings.show_specials else ""),
    ("<BR>R:%s", lambda d: d.time_text(d.sunrise, d.rise_at)),
    ("<BR>S:%s", lambda d: d.time_text(d.sunset, d.set_at)),
]


def _month_pieces(settings, data, year, month, year_mode):
    out = []
    if year_mode and month >= 2:
        out.append('<P CLASS="breakhere">')
    if year_mode:
        out.append('<P ALIGN="center"><B><FONT SIZE="5">%s %04d</FONT></B></P><BR>\n'
                   % (MONTH_NAMES[month - 1], year))
    out.append('<BR>\n<TABLE BORDER="1" RULES=CELLS FRAME=BELOW WIDTH="100%" '
               'CELLPADDING=6 CELLSPACING="0">\n<THEAD><TR>\n')
    for i in range(7):
        out.append('<TD WIDTH="10%%" BGCOLOR="#FFFFFF" ALIGN="center"><FONT COLOR="#%s">'
                   '<I>%s</I></FONT></TD>\n' % (column_colour(i), WEEKDAY_SHORT[i]))
    out.append("</TR></THEAD>\n")

    o = month_offset(year, month)
    n = days_in_month(year, month)
    last_of_previous = (datetime.date(year, month, 1) - datetime.timedelta(days=1)).day

    for p, i in enumerate(range(last_of_previous - o + 1, last_of_previous + 1), start=1):
        if p == 1:
            out.append("<TR>\n")
        out.append(PRECEDING_CELL % i)
        if p == 7:
            out.append("</TR>\n")

    other_day = False
    for c in range(o, o + n):
        k = c - o + 1
        if c % 7 == 0:
            out.append("<TR>\n")
        day = DayOfMonth(settings, data, year, month, k)
        other_day = other_day or day.has_other_day_time()
        out.append(MONTH_CELL_START % (column_colour(c % 7), k)
                   + "".join(markup % text(day) for markup, text in DAY_CELL_LINES)
                   + MONTH_CELL_END)
        if c % 7 == 6:
            out.append("</TR>\n")

    for k, c in enumerate(range(o + n, 42), start=1):
        if c % 7 == 0:
            out.append("<TR>\n")
        out.append(PRECEDING_CELL % k)
        if c % 7 == 6:
            out.append("</TR>\n")
    out.append("</TABLE><BR>\n")
    if other_day:
        out.append("<I>%s</I><BR>\n" % html_escape(OTHER_DAY_LEGEND))
    return out


def render_page(settings, data, year, month=None, mail=False, site=DEFAULT_SITE):
    """The exported page as bytes: one month, or the year when month is None.

    data is the YearData of `year`; it is read only when special days are on.
    """
    year_mode = month is None
    title = title_of(year, month, year_mode)
    out = ["<HTML>\n<HEAD>\n"
           '<META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=utf-8">\n'
           "<TITLE>My Kirevan Calendar for %s</TITLE>\n"
           '<STYLE TYPE="text/css">P.breakhere {page-break-before: always}</STYLE></HEAD>\n'
           "<BODY>\n"
           '<P ALIGN="center"><B><FONT SIZE="5">My Kirevan Calendar for %s</FONT></B></P>'
           % (title, title)]
    for m in (range(1, 13) if year_mode else [month]):
        out.extend(_month_pieces(settings, data, year, m, year_mode))
        out.append(footer(settings, mail, site))
    return "".join(out).encode("utf-8")
