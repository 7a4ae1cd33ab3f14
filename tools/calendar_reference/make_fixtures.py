#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the calendar export fixtures and their manifest.

  tools/calendar_reference/make_fixtures.py [--lib build-r/bin/libalmacore.so]

Each page is written by render_export.py run as a child process with exactly
the arguments recorded in kirevan/tests/data/calendar/manifest.tsv, so a test
can replay every line through the C++ export and compare the bytes.
"""
import argparse
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
OUT_DIR = os.path.join(ROOT, "kirevan", "tests", "data", "calendar")

AUROVILLE = ["--lat", "12.0", "--lon", "79.8", "--zone", "5.5",
             "--name", "Auroville", "--country", "India"]
KATHMANDU = ["--lat", "27.6667", "--lon", "85.4333", "--zone", "5.75",
             "--name", "Kathmandu", "--country", "Nepal"]
NEW_YORK = ["--lat", "40.7", "--lon", "-74", "--zone", "-5",
            "--name", "New York", "--country", "United States"]
TROMSO = ["--lat", "69.65", "--lon", "18.96", "--zone", "1",
          "--name", "Tromsø", "--country", "Norway"]


def opts(accuracy, twelve, tithis, specials):
    return ["--accuracy", str(accuracy), "--twelve", str(twelve),
            "--tithis", str(tithis), "--specials", str(specials)]


# (file name, arguments, what it shows)
FIXTURES = [
    ("auroville_2011-01_print.html",
     AUROVILLE + opts(1, 0, 1, 1) + ["--month", "2011-01"],
     "begins on a Saturday (o = 5); New Moon 4th, Ekadasi, Full Moon 19th; default place"),
    ("auroville_2010-02_mail.html",
     AUROVILLE + opts(0, 1, 0, 1) + ["--month", "2010-02", "--mail"],
     "begins on a Monday (o = 7): a whole row of January; mail footer; 12-hour with seconds"),
    ("auroville_2011_year_print.html",
     AUROVILLE + opts(1, 0, 1, 1) + ["--year", "2011"],
     "year page: 11 page breaks, 12 footers; Krsnastami 22 Aug, Radhastami 5 Sep"),
    ("newyork_2012_year_mail.html",
     NEW_YORK + opts(0, 1, 0, 1) + ["--year", "2012", "--mail"],
     "leap year, west of Greenwich, zone -5; Full Moon on a 28 followed by 0 (7 Mar), "
     "New Moon on a 13 followed by 15 (12 Dec)"),
    ("newyork_2011-01_mail.html",
     NEW_YORK + opts(0, 1, 1, 0) + ["--month", "2011-01", "--mail"],
     "(40N42,74W00) TMZ:-5.00; 1 Jan 7:25:08AM / 4:34:05PM; special days off"),
    ("newyork_2011-07_zone-4.html",
     ["--lat", "40.7", "--lon", "-74", "--zone", "-4", "--name", "New York",
      "--country", "United States"] + opts(0, 0, 0, 1) + ["--month", "2011-07"],
     "daylight-saving zone -4 (TMZ:-4.00); 1 Jul 05:33:40 / 20:25:54"),
    ("kathmandu_2010-09_print.html",
     KATHMANDU + opts(0, 0, 1, 1) + ["--month", "2010-09"],
     "zone 5.75, (27N40,85E25); 6 Sep 05:48:02 / 18:15:03; Krsnastami 2 Sep, Radhastami 15 Sep"),
    ("kathmandu_2010-09_hhmm_12h.html",
     KATHMANDU + opts(1, 1, 0, 1) + ["--month", "2010-09"],
     "the same month with minute accuracy and 12-hour texts: 6 Sep 5:48AM / 6:15PM"),
    ("tromso_2011-01_polar_night.html",
     TROMSO + opts(0, 0, 1, 1) + ["--month", "2011-01"],
     "days without sunrise or sunset (--:--:--) and the first days with them; UTF-8 name"),
    ("tromso_2011-06_midnight_sun.html",
     TROMSO + opts(1, 1, 0, 0) + ["--month", "2011-06"],
     "a whole month of midnight sun: --:-- throughout; special days off"),
    ("sydney_2010-12_escaped.html",
     ["--lat", "-33.8667", "--lon", "151.2", "--zone", "10",
      "--name", "Tom & Jerry's <Place>", "--country", 'The "Any" Country']
     + opts(0, 0, 1, 1) + ["--month", "2010-12", "--mail"],
     "southern latitude (33S52); names HTML-escaped; 21 Dec 04:45:16 / 19:00:50"),
    ("reykjavik_2011-12_site.html",
     ["--lat", "64.1466", "--lon", "-21.9426", "--zone", "0",
      "--name", "Reykjavík", "--country", "Iceland"]
     + opts(1, 1, 1, 1) + ["--month", "2011-12", "--mail",
                           "--site", "https://example.org/kirevan"],
     "UTF-8 name; another web site address in the mail footer; TMZ:0.00"),
    ("greenwich_2000-01_lon0.html",
     ["--lat", "51.4769", "--lon", "0", "--zone", "0",
      "--name", "Greenwich", "--country", "United Kingdom"]
     + opts(0, 0, 0, 1) + ["--month", "2000-01"],
     "longitude exactly 0 is written W (0W00); 1 Jan 08:12:27 / 15:54:20"),
    ("equator_2011-03_lat0.html",
     ["--lat", "0", "--lon", "32.58", "--zone", "3",
      "--name", "Equator", "--country", "Uganda"]
     + opts(1, 0, 0, 0) + ["--month", "2011-03"],
     "latitude exactly 0 is written S (0S00); begins on a Tuesday (o = 1)"),
    ("tromso_2027-05_after_midnight.html",
     ["--lat", "69.65", "--lon", "18.96", "--zone", "2",
      "--name", "Tromsø", "--country", "Norway"]
     + opts(0, 0, 1, 1) + ["--month", "2027-05"],
     "summer time: the sunsets of 20 and 21 May after midnight, as 24:01:32 and 24:21:18, "
     "and the legend under the table"),
    ("vorkuta_2027-07_polar_edge_12h.html",
     ["--lat", "67.5", "--lon", "64", "--zone", "3",
      "--name", "Vorkuta", "--country", "Russia"]
     + opts(1, 1, 1, 1) + ["--month", "2027-07"],
     "12-hour marks (11:48PM\u22121); the sunset after the polar day (8 Jul, no sunrise)"),
]


def main(argv=None):
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--lib", default=os.path.join(ROOT, "build-r", "bin", "libalmacore.so"))
    a = p.parse_args(argv)
    if not os.path.exists(a.lib):
        sys.exit("%s not found: build it with\n  cmake -S . -B build-r -G Ninja "
                 "-DKIREVAN_BUILD_GUI=OFF -DKIREVAN_BUILD_TESTS=OFF && "
                 "cmake --build build-r --target almacore -j2" % a.lib)
    os.makedirs(OUT_DIR, exist_ok=True)
    lines = ["# file\targuments (tab-separated; each fixture is render_export.py with these "
             "arguments plus --lib and --out)\n"]
    for name, args, _ in FIXTURES:
        subprocess.run([sys.executable, os.path.join(HERE, "render_export.py")] + args
                       + ["--lib", a.lib, "--out", os.path.join(OUT_DIR, name)], check=True)
        assert all("\t" not in x and "\n" not in x for x in args)
        lines.append("\t".join([name] + args) + "\n")
    with open(os.path.join(OUT_DIR, "manifest.tsv"), "w", encoding="utf-8") as f:
        f.writelines(lines)
    print("wrote %d pages and manifest.tsv to %s" % (len(FIXTURES), OUT_DIR))
    return 0


if __name__ == "__main__":
    sys.exit(main())
