#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Independent reference of the almanac library: writes the reference files
that the C++ tests of almacore compare against.

  almanac_ref.py all                 regenerate internals.csv and every year_<name>.csv
  almanac_ref.py internals [-o F]    only the internals probes
  almanac_ref.py year NAME [-o F]    one configuration of configs.py
  almanac_ref.py calc Y YEAR LAT LON ZONE TOPO AYA MUHURTA DST SCHEME [-o F]
                                     any cal_calculate arguments
Files go to almacore/tests/reference_data unless -o/--out-dir says otherwise.
"""
import argparse
import io
import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import configs  # noqa: E402
import exports  # noqa: E402
import probes  # noqa: E402
import tables  # noqa: E402
from probes import fmt  # noqa: E402

DEFAULT_OUT = os.path.normpath(os.path.join(HERE, "..", "..", "almacore", "tests",
                                            "reference_data"))
HEADER = ("n,tithi,yoga,naksatra,masa,weekday,fast,faste,eventCount,"
          "sunrise,sunset,moonrise,moonset,muhurta,paran,events")


def year_text(c, verbose=False):
    """One cal_calculate computed from a freshly loaded library."""
    tables.load()
    sink = sys.stdout if verbose else io.StringIO()
    tables.out = sink
    exports.cal_calculate(c.years, c.year, c.lat, c.lon, c.zone, c.topo, c.aya,
                          c.muhurta, c.dst, c.scheme)
    years = min(max(int(c.years), 1), 5)
    lines = ["# cal_calculate years=%d year=%d lat=%s lon=%s zone=%s topo=%d aya=%d "
             "muhurta=%d dst=%d scheme=%d" % (c.years, c.year, fmt(c.lat), fmt(c.lon),
                                               fmt(c.zone), c.topo, c.aya, c.muhurta,
                                               c.dst, c.scheme),
             HEADER]
    for n in range(-30, 366 * years + 69):
        r = exports.cal_getbasic(n)
        paran = exports.cal_getparan(n)
        events = [exports.cal_getevent(n, p) for p in range(1, r.eventCount + 1)]
        lines.append(",".join([str(n)] + [fmt(v) for v in r] + [str(paran)]
                              + [" ".join(str(e) for e in events)]))
    warnings = sink.getvalue().count("Warning!!!") if not verbose else 0
    tables.out = sys.stdout
    return "\n".join(lines) + "\n", warnings


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", newline="\n") as f:
        f.write(text)


def run_year(c, path, verbose=False):
    t0 = time.time()
    text, warnings = year_text(c, verbose)
    write(path, text)
    sys.stderr.write("%s: %.1f s, %d bytes, %d window warnings\n"
                     % (os.path.basename(path), time.time() - t0, len(text), warnings))


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__,
                                 formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out-dir", default=DEFAULT_OUT)
    ap.add_argument("-v", "--verbose", action="store_true",
                    help="let the library print Calculating/./Warning!!! to stdout")
    sub = ap.add_subparsers(dest="cmd", required=True)
    sub.add_parser("all")
    p = sub.add_parser("internals")
    p.add_argument("-o", "--output")
    p = sub.add_parser("year")
    p.add_argument("name", choices=[c.name for c in configs.CONFIGS])
    p.add_argument("-o", "--output")
    p = sub.add_parser("calc")
    for f, t in (("years", int), ("year", int), ("lat", float), ("lon", float),
                 ("zone", float), ("topo", int), ("aya", int), ("muhurta", int),
                 ("dst", int), ("scheme", int)):
        p.add_argument(f, type=t)
    p.add_argument("-o", "--output")
    a = ap.parse_args(argv)

    if a.cmd in ("all", "internals"):
        t0 = time.time()
        path = getattr(a, "output", None) or os.path.join(a.out_dir, "internals.csv")
        text = probes.build()
        write(path, text)
        sys.stderr.write("internals.csv: %.1f s, %d probes\n"
                         % (time.time() - t0,
                            sum(1 for l in text.splitlines() if not l.startswith("#"))))
    if a.cmd == "all":
        for c in configs.CONFIGS:
            run_year(c, os.path.join(a.out_dir, "year_%s.csv" % c.name), a.verbose)
    elif a.cmd == "year":
        c = next(c for c in configs.CONFIGS if c.name == a.name)
        run_year(c, a.output or os.path.join(a.out_dir, "year_%s.csv" % c.name), a.verbose)
    elif a.cmd == "calc":
        c = configs.Config("custom", a.years, a.year, a.lat, a.lon, a.zone, a.topo, a.aya,
                           a.muhurta, a.dst, a.scheme)
        if a.output:
            run_year(c, a.output, a.verbose)
        else:
            sys.stdout.write(year_text(c, a.verbose)[0])


if __name__ == "__main__":
    main()
