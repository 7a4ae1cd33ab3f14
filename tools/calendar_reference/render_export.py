#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the calendar page that the tray program's export writes.

  render_export.py --lat 12.0 --lon 79.8 --zone 5.5 --name Auroville --country India \
      --accuracy 1 --twelve 0 --tithis 1 --specials 1 --month 2011-01 \
      --lib build/bin/libalmacore.so --out page.html

--zone is the time zone in force (the daylight-saving hour already added).
--mail writes the e-mail footer (a link), otherwise the print footer.
"""
import argparse
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import calendar_ref  # noqa: E402


def _month(text):
    m = re.fullmatch(r"(\d{4})-(\d{2})", text)
    if not m or not 1 <= int(m.group(2)) <= 12:
        raise argparse.ArgumentTypeError("expected YYYY-MM, got %r" % text)
    return int(m.group(1)), int(m.group(2))


def _year(text):
    if not re.fullmatch(r"\d{4}", text):
        raise argparse.ArgumentTypeError("expected YYYY, got %r" % text)
    return int(text)


def parse_args(argv):
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--lat", type=float, required=True)
    p.add_argument("--lon", type=float, required=True)
    p.add_argument("--zone", type=float, required=True)
    p.add_argument("--name", required=True)
    p.add_argument("--country", required=True)
    p.add_argument("--accuracy", type=int, choices=(0, 1), required=True)
    p.add_argument("--twelve", type=int, choices=(0, 1), required=True)
    p.add_argument("--tithis", type=int, choices=(0, 1), required=True)
    p.add_argument("--specials", type=int, choices=(0, 1), required=True)
    when = p.add_mutually_exclusive_group(required=True)
    when.add_argument("--month", type=_month)
    when.add_argument("--year", type=_year)
    p.add_argument("--mail", action="store_true")
    p.add_argument("--site", default=calendar_ref.DEFAULT_SITE)
    p.add_argument("--lib", required=True)
    p.add_argument("--out", required=True)
    return p.parse_args(argv)


def main(argv=None):
    a = parse_args(argv)
    year, month = a.month if a.month else (a.year, None)
    settings = calendar_ref.Settings(a.lat, a.lon, a.zone, a.name, a.country,
                                     time_accuracy=a.accuracy, twelve_hour=a.twelve,
                                     show_tithis=bool(a.tithis),
                                     show_specials=bool(a.specials))
    # The window fills the cache for the shown year before every export,
    # whatever the options; do the same so a broken library shows here too.
    data = calendar_ref.AlmanacLibrary(a.lib).load_year_tables(year, a.lat, a.lon, a.zone)
    page = calendar_ref.render_page(settings, data, year, month, mail=a.mail, site=a.site)
    with open(a.out, "wb") as f:
        f.write(page)
    return 0


if __name__ == "__main__":
    sys.exit(main())
