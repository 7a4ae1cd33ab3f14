#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reference sunrise and sunset instants from an independent ephemeris.

Uses PyEphem (Debian package python3-ephem): the Sun's centre crossing the
true horizon for a topocentric observer, without refraction. The tray
program's engine puts both events at a geocentric altitude of +0.002444 deg
(8.8", the solar parallax), which is the same crossing.

Writes kirevan/tests/data/sun_reference.csv:
  date;latitude;longitude;zone;sunrise_ut;sunset_ut
with instants as UT hours of the local date's event, or "none" when the Sun
neither rises nor sets that day (polar day or night, also on the days around).
Run from the project root: tools/sun_reference/make_sun_fixture.py
"""
import datetime
import math
import random

import ephem

OUT = "kirevan/tests/data/sun_reference.csv"


def events(date, lat, lon, zone):
    obs = ephem.Observer()
    obs.lat = str(lat)
    obs.lon = str(lon)
    obs.pressure = 0
    obs.horizon = "0"
    obs.elevation = 0
    start = datetime.datetime(date.year, date.month, date.day) - datetime.timedelta(hours=zone)
    obs.date = ephem.Date(start)
    end = ephem.Date(start + datetime.timedelta(days=1))
    sun = ephem.Sun()
    out = []
    for fn in (obs.next_rising, obs.next_setting):
        try:
            t = fn(sun, use_center=True)
        except (ephem.AlwaysUpError, ephem.NeverUpError):
            out.append(None)
            continue
        if t >= end:
            out.append(None)
            continue
        dt = ephem.Date(t).datetime()
        out.append(dt.hour + dt.minute / 60 + (dt.second + dt.microsecond / 1e6) / 3600)
    return out


def polar(date, lat, lon, zone):
    """No event on the day nor on the three days either side."""
    for k in range(-3, 4):
        if events(date + datetime.timedelta(days=k), lat, lon, zone) != [None, None]:
            return False
    return True


def main():
    rng = random.Random(2027)
    rows = []
    while len(rows) < 300:
        date = datetime.date(1950, 1, 1) + datetime.timedelta(days=rng.randrange(0, 130 * 365))
        lat = round(rng.uniform(-65, 65), 4)
        lon = round(rng.uniform(-180, 180), 4)
        zone = round(lon / 15 * 2) / 2
        rise, set_ = events(date, lat, lon, zone)
        if rise is None or set_ is None:
            continue
        rows.append((date, lat, lon, zone, rise, set_))
    polar_rows = 0
    while polar_rows < 40:
        year = rng.randrange(1950, 2080)
        summer = rng.random() < 0.5
        month = 6 if summer else 12
        date = datetime.date(year, month, rng.randrange(12, 30))
        lat = round(rng.uniform(70, 85), 4) * (1 if rng.random() < 0.5 else -1)
        lon = round(rng.uniform(-180, 180), 4)
        zone = round(lon / 15 * 2) / 2
        if not polar(date, lat, lon, zone):
            continue
        rows.append((date, lat, lon, zone, None, None))
        polar_rows += 1

    def fmt(v):
        return "none" if v is None else repr(v)

    with open(OUT, "w") as f:
        f.write("# date;latitude;longitude;zone;sunrise_ut;sunset_ut  (made by tools/sun_reference/make_sun_fixture.py)\n")
        for date, lat, lon, zone, rise, set_ in rows:
            f.write(f"{date.isoformat()};{lat};{lon};{zone};{fmt(rise)};{fmt(set_)}\n")


if __name__ == "__main__":
    main()
