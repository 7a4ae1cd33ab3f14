#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes every ceremony of 2027 at a few high-latitude places, each at the
calendar day its engine value stands for (calendar_ref.ceremonies), for the
C++ tests to compare the next-ceremony search and the calendar files with.

  tools/calendar_reference/make_ceremony_fixture.py

kirevan/tests/data/ceremonies_2027.tsv: comment lines start with "#"; a
place line is "place<TAB>latitude<TAB>longitude<TAB>zone<TAB>accuracy", and
the ceremony lines after it are "sunrise|sunset<TAB>engine date
(YYYY-MM-DD)<TAB>UTC instant (YYYY-MM-DDTHH:MM:SSZ)".
"""
import datetime
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import calendar_ref as cr  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(HERE))
OUT = os.path.join(ROOT, "kirevan", "tests", "data", "ceremonies_2027.tsv")

# name, latitude, longitude, zone (daylight saving included), accuracy
PLACES = [
    ("Tromsø summer time", 69.65, 18.96, 2.0, 0),
    ("Tromsø", 69.65, 18.96, 1.0, 0),
    ("Murmansk", 68 + 59 / 60, 33.1, 3.0, 0),
    ("Murmansk minutes", 68 + 59 / 60, 33.1, 3.0, 1),
    # 51 arc seconds south of Murmansk the Sun dips below the horizon for
    # three minutes on the night of 25 to 26 May, at the polar day's edge.
    ("South of Murmansk", 68.9691, 33.1, 3.0, 0),
    ("Vorkuta", 67.5, 64.0, 3.0, 0),
    ("Antarctic circle", -66.5, 140.0, 10.0, 0),
    ("Auroville", 12.0, 79.8, 5.5, 0),
]


def lines():
    yield "# Every ceremony of 2027 (local dates) at each place; made by"
    yield "# tools/calendar_reference/make_ceremony_fixture.py"
    for name, lat, lon, zone, accuracy in PLACES:
        yield "%s\t%r\t%r\t%r\t%d" % (name, lat, lon, zone, accuracy)
        for at, kind, engine_date in cr.ceremonies(datetime.date(2027, 1, 1), datetime.date(2027, 12, 31),
                                                   lat, lon, zone, accuracy):
            yield "%s\t%s\t%s" % (kind, engine_date.isoformat(), at.strftime("%Y-%m-%dT%H:%M:%SZ"))


def main():
    with open(OUT, "w", encoding="utf-8", newline="\n") as f:
        for line in lines():
            f.write(line + "\n")


if __name__ == "__main__":
    main()
