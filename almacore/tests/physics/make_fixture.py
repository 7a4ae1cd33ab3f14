#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the physics fixture of the almanac tests from PyEphem (Debian: python3-ephem).

Run once by hand and commit the output; the tests only read the CSV files:
    /usr/bin/python3 almacore/tests/physics/make_fixture.py almacore/tests/physics
See README.md beside this script for what each column means and why.
"""
import math
import sys

import ephem

DUBLIN_JD = 2415020.0  # ephem dates count days from JD 2415020.0 (1899-12-31 12:00)


def deg(x):
    return math.degrees(float(x)) % 360.0


def delta_t_days(ut_date):
    return ephem.delta_t(ut_date) / 86400.0


def ut_for_tt(jd_tt):
    """ephem date (UT) whose dynamical time is jd_tt; two passes settle Delta T."""
    d = jd_tt - DUBLIN_JD
    ut = d - delta_t_days(d)
    return d - delta_t_days(ut)


def geometric(body, ut):
    """Ecliptic longitude and latitude (degrees) on the mean ecliptic and equinox of date,
    without nutation or aberration, from ephem's astrometric place precessed to the date."""
    body.compute(ut, epoch=ut)
    ecl = ephem.Ecliptic(ephem.Equatorial(body.a_ra, body.a_dec, epoch=ut), epoch=ut)
    return deg(ecl.lon), math.degrees(float(ecl.lat))


def apparent(body, ut):
    """Apparent geocentric ecliptic longitude of date (nutation and aberration included)."""
    body.compute(ut, epoch=ut)
    ecl = ephem.Ecliptic(ephem.Equatorial(body.g_ra, body.g_dec, epoch=ut), epoch=ut)
    return deg(ecl.lon)


def wrap180(x):
    return (x + 180.0) % 360.0 - 180.0


def longitudes(path):
    sun, moon = ephem.Sun(), ephem.Moon()
    first, last, count = 2415020.5, 2488069.5, 40  # 1900-01-01 ... 2100-01-01
    with open(path, "w") as f:
        f.write("# jd: the library's argument; ephem evaluated with TT = jd for the geometric\n")
        f.write("# columns and with UT = jd for the apparent ones. deltaT in seconds at jd.\n")
        f.write("jd,deltaT,sunGeometric,moonGeometric,moonLatitude,sunApparent,moonApparent\n")
        for k in range(count):
            # Spread over the two centuries with a varying time of day.
            jd = first + round((last - first) * k / (count - 1)) + (k * 0.3719) % 1.0
            ut_tt = ut_for_tt(jd)
            ut = jd - DUBLIN_JD
            slon, _ = geometric(sun, ut_tt)
            mlon, mlat = geometric(moon, ut_tt)
            f.write("%.6f,%.3f,%.9f,%.9f,%.9f,%.9f,%.9f\n" % (
                jd, ephem.delta_t(ut), slon, mlon, mlat, apparent(sun, ut), apparent(moon, ut)))


def geometric_conjunction_tt(ut_guess):
    """JD (TT) at which the geometric Moon and Sun longitudes of date are equal."""
    sun, moon = ephem.Sun(), ephem.Moon()

    def elongation(jd_tt):
        ut = ut_for_tt(jd_tt)
        return wrap180(geometric(moon, ut)[0] - geometric(sun, ut)[0])

    a = ut_guess + DUBLIN_JD + delta_t_days(ut_guess) - 0.1
    b = a + 0.2
    fa = elongation(a)
    assert fa < 0 < elongation(b)
    for _ in range(60):  # bisection to far below a second
        m = 0.5 * (a + b)
        if elongation(m) < 0:
            a = m
        else:
            b = m
    return 0.5 * (a + b)


def new_moons(path):
    with open(path, "w") as f:
        f.write("# geometricTT: JD (TT) of equal geometric longitudes of date, the library's event.\n")
        f.write("# ephemUT: JD (UT) of ephem.next_new_moon (equal apparent longitudes).\n")
        f.write("geometricTT,ephemUT,deltaT\n")
        for year in range(1905, 2100, 16):
            ut = ephem.next_new_moon(ephem.Date("%d/3/1" % year))
            f.write("%.8f,%.8f,%.3f\n" % (geometric_conjunction_tt(float(ut)), float(ut) + DUBLIN_JD,
                                          ephem.delta_t(ut)))


def sun_rise_set(path):
    places = [  # name, latitude, longitude, date (UT midnight starts the search)
        ("Greenwich", 51.4769, 0.0, "2009/3/15"),
        ("Mayapur", 23.4233, 88.3897, "2009/6/21"),
        ("Quito", -0.2299, -78.5250, "2009/9/23"),
        ("Sydney", -33.8688, 151.2093, "1950/12/21"),
        ("Reykjavik", 64.1466, -21.9426, "2030/6/1"),
        ("Los Angeles", 34.0522, -118.2437, "2075/1/10"),
    ]
    with open(path, "w") as f:
        f.write("# Sun centre crossing -0.83333 deg, no refraction model (pressure 0), ephem's\n")
        f.write("# topocentric apparent Sun. start: JD (UT) the search starts at; rise/set: JD (UT).\n")
        f.write("place,latitude,longitude,start,rise,set\n")
        for name, lat, lon, date in places:
            obs = ephem.Observer()
            obs.lat, obs.lon = str(lat), str(lon)
            obs.elevation = 0
            obs.pressure = 0
            obs.horizon = str(-0.83333)
            start = ephem.Date(date) - lon / 360.0  # local mean midnight
            obs.date = start
            sun = ephem.Sun()
            rise = obs.next_rising(sun, use_center=True)
            obs.date = start
            sett = obs.next_setting(sun, use_center=True)
            f.write("%s,%.4f,%.4f,%.8f,%.8f,%.8f\n" % (
                name, lat, lon, float(start) + DUBLIN_JD, float(rise) + DUBLIN_JD, float(sett) + DUBLIN_JD))


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "."
    longitudes(out + "/ephem_longitudes.csv")
    new_moons(out + "/ephem_new_moons.csv")
    sun_rise_set(out + "/ephem_sun_rise_set.csv")
    print("PyEphem", ephem.__version__)


if __name__ == "__main__":
    main()
