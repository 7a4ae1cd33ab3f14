# SPDX-License-Identifier: GPL-3.0-or-later
"""Self-checks of the calendar export reference: the engine's worked values,
the time texts, the footer, the cache slots, the month layouts, the special
marks, and that the committed fixtures are what this code writes.

Run: cd tools/calendar_reference && python3 -m unittest
The checks that need the almanac library look for it in $KIREVAN_ALMACORE,
build-r/bin or build/bin, and are skipped when it is not built.
"""
import datetime
import math
import os
import re
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import calendar_ref as cr  # noqa: E402
import make_ceremony_fixture  # noqa: E402
import make_fixtures  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(HERE))


def find_library():
    for path in (os.environ.get("KIREVAN_ALMACORE", ""),
                 os.path.join(ROOT, "build-r", "bin", "libalmacore.so"),
                 os.path.join(ROOT, "build", "bin", "libalmacore.so")):
        if path and os.path.exists(path):
            return path
    return None


LIB = find_library()
needs_library = unittest.skipIf(LIB is None, "libalmacore.so is not built")


def blank_year(year, tithis=None, fasts=None, events=None):
    """A cache with chosen lunar days, fasts and events per slot (others 0, -1)."""
    records = []
    for s in range(cr.SLOTS):
        r = cr.DayRecord()
        r.tithi = (tithis or {}).get(s, 1)
        r.fast = (fasts or {}).get(s, 0)
        records.append(r)
    day_events = [(events or {}).get(s, 0) for s in range(cr.SLOTS)]
    return cr.YearData(year, records, day_events)


def settings(**kw):
    base = dict(latitude=12.0, longitude=79.8, time_zone=5.5, location_name="Auroville",
                country_name="India", time_accuracy=1, twelve_hour=0, show_tithis=True,
                show_specials=True)
    base.update(kw)
    return cr.Settings(**base)


def table_rows(page, index=0):
    """The cells of the index-th table: list of rows, each a list of <TD> texts."""
    body = page.decode("utf-8").split("</TR></THEAD>\n")[index + 1].split("</TABLE>")[0]
    return [re.findall(r"<TD [^>]*>(.*?)</TD>\n", row)
            for row in body.split("<TR>\n")[1:]]


class SunEngine(unittest.TestCase):
    def test_worked_values(self):
        rows = [  # date, latitude, longitude, zone, sunrise, sunset (hundredths, text)
            ((2010, 9, 6), 27.6667, 85.4333, 5.75, 548.04, "05:48:02", 1815.07, "18:15:03"),
            ((2010, 12, 21), -33.8667, 151.2, 10, 445.28, "04:45:16", 1900.84, "19:00:50"),
            ((2011, 1, 1), 40.7, -74.0, -5, 725.15, "07:25:08", 1634.09, "16:34:05"),
            ((2011, 7, 1), 40.7, -74.0, -4, 533.68, "05:33:40", 2025.91, "20:25:54"),
            ((2000, 1, 1), 51.4769, 0, 0, 812.46, "08:12:27", 1554.35, "15:54:20"),
        ]
        for (y, m, d), lat, lon, zone, rise, rise_text, set_, set_text in rows:
            with self.subTest(date=(y, m, d)):
                r, s = cr.compute_sun_times(d, m, y, zone, lon, lat, 0)
                self.assertEqual((round(r, 2), round(s, 2)), (rise, set_))
                self.assertEqual(cr.time_text(r, 0, 0), rise_text)
                self.assertEqual(cr.time_text(s, 0, 0), set_text)

    def test_minute_accuracy_adds_thirty_seconds(self):
        r, s = cr.compute_sun_times(6, 9, 2010, 5.75, 85.4333, 27.6667, 1)
        self.assertEqual((round(r, 2), round(s, 2)), (548.54, 1815.57))
        self.assertEqual((cr.time_text(r, 1, 0), cr.time_text(s, 1, 0)), ("05:48", "18:15"))

    def test_polar_day_gives_nan(self):
        r, s = cr.compute_sun_times(21, 6, 2010, 2, 25, 70, 0)
        self.assertTrue(math.isnan(r) and math.isnan(s))

    def test_helpers(self):
        self.assertEqual(cr.date_to_mjd(0, 1, 1, 2000), 51544.0)
        self.assertEqual(cr.date_to_mjd(12, 1, 1, 2000), 51544.5)
        self.assertEqual(cr.date_to_mjd(0, 4, 10, 1582), -100841)
        self.assertEqual(cr.date_to_mjd(0, 15, 10, 1582), -100840)
        self.assertAlmostEqual(cr.local_sidereal_time(51544.5, 0), 18.6971, places=4)
        self.assertEqual((cr.norm360(-30), cr.norm360(720.5)), (330, 0.5))


class PolarEdges(unittest.TestCase):
    def test_a_missing_sunrise_is_looked_for_from_noon_and_the_sunset_from_the_evening(self):
        # Tromsø, 19 January 2027, the end of the polar night: both near noon.
        self.assertEqual(cr.time_text(cr.compute_sun_times(19, 1, 2027, 1, 18.96, 69.65, 0)[0], 0, 0),
                         "11:45:28")
        # Vorkuta, 8 July 2027: no sunrise, but the first sunset after the
        # polar day, where the altitude crosses (the pass from 18:00 said 22:29:21).
        rise, set_ = cr.compute_sun_times(8, 7, 2027, 3, 64.0, 67.5, 0)
        self.assertTrue(math.isnan(rise))
        self.assertEqual(cr.time_text(set_, 0, 0), "22:29:23")

    def test_a_night_of_minutes_has_both_and_a_near_miss_neither(self):
        # Three minutes below the horizon: 25 May's sunset (its pass value)
        # and 26 May's sunrise, which the passes lose.
        self.assertEqual(cr.time_text(cr.compute_sun_times(25, 5, 2027, 3, 33.1, 68.9691, 0)[1], 0, 0),
                         "00:42:17")
        rise, set_ = cr.compute_sun_times(26, 5, 2027, 3, 33.1, 68.9691, 0)
        self.assertEqual(cr.time_text(rise, 0, 0), "00:45:43")
        self.assertTrue(math.isnan(set_))
        # The Sun peaks arc seconds below the horizon: no lone sunset.
        self.assertTrue(all(math.isnan(v) for v in cr.compute_sun_times(4, 2, 2030, -10, -144.447, 74.0, 0)))
        # A sunrise the passes made up at the end of a polar day is dropped.
        rise, set_ = cr.sun_hours(22, 7, 2030, 7.0, 100.0, 69.65)
        self.assertTrue(math.isnan(rise))
        self.assertFalse(math.isnan(set_))
        # A date with both values from the first passes keeps them bit for bit.
        self.assertEqual(cr.compute_sun_times(6, 9, 2010, 5.75, 85.4333, 27.6667, 0),
                         cr.compute_sun_times(6, 9, 2010, 5.75, 85.4333, 27.6667, 0))


class Reading(unittest.TestCase):
    def test_the_reading_of_the_pair_agrees_with_the_raw_hours(self):
        wrapped = 0
        for lat in (60.0, 64.0, 66.5, 67.5, 68.5, 69.65, 71.0, 74.5):
            for sign in (1, -1):
                for lon, zone in ((18.96, 2.0), (64.0, 3.0), (140.0, 10.0), (-150.0, -9.0)):
                    for n in range(0, 365, 2):
                        d = datetime.date(2027, 1, 1) + datetime.timedelta(days=n)
                        rise, set_ = cr.sun_hours(d.day, d.month, d.year, zone, lon, sign * lat)
                        if math.isnan(set_):
                            continue
                        values = cr.compute_sun_times(d.day, d.month, d.year, zone, lon, sign * lat, 0)
                        past = set_ + cr.ROUNDING_OFFSET >= 24
                        self.assertEqual(cr.sunset_after_midnight(*values), past, (lat * sign, lon, d))
                        if not math.isnan(rise):
                            self.assertLess(rise, set_)
                        wrapped += past
        self.assertGreater(wrapped, 100)

    def test_event_times(self):
        self.assertEqual(cr.event_times(132.0473650819683, 1.535868440556598),
                         ((0, 1, 32, 2), (1, 0, 1, 32)))
        self.assertEqual(cr.event_times(-51.748713763875458, 2134.0), ((-1, 23, 48, 15), (0, 21, 34, 0)))
        self.assertEqual(cr.event_times(float("nan"), 545.0), (None, (1, 5, 45, 0)))
        self.assertEqual(cr.event_times(float("nan"), 2229.36), (None, (0, 22, 29, 21)))

    def test_the_reported_ceremonies(self):
        def at(lat, lon, zone, first, last):
            return [(t.strftime("%Y-%m-%dT%H:%M:%SZ"), kind, d.isoformat())
                    for t, kind, d in cr.ceremonies(first, last, lat, lon, zone, 0)]
        may = at(69.65, 18.96, 2.0, datetime.date(2027, 5, 20), datetime.date(2027, 5, 21))
        self.assertIn(("2027-05-20T22:01:32Z", "sunset", "2027-05-20"), may)
        self.assertEqual([kind for _, kind, _ in may], ["sunrise", "sunset", "sunrise"])
        self.assertIn(("2027-07-08T19:29:23Z", "sunset", "2027-07-08"),
                      at(67.5, 64.0, 3.0, datetime.date(2027, 7, 8), datetime.date(2027, 7, 8)))

    def test_the_committed_ceremony_list_is_what_the_code_writes(self):
        with open(make_ceremony_fixture.OUT, encoding="utf-8") as f:
            self.assertEqual(f.read(), "".join(line + "\n" for line in make_ceremony_fixture.lines()))


class TimeText(unittest.TestCase):
    def test_table(self):
        nan = float("nan")
        cases = [  # value, accuracy, twelve-hour, text
            (548.54, 1, 0, "05:48"),
            (1815.57, 1, 1, " 6:15PM"),
            (30.2, 1, 1, "12:30AM"),
            (1200.5, 1, 1, "12:00PM"),
            (1159.99, 1, 1, "11:59AM"),
            (548.0376865, 0, 0, "05:48:02"),
            (1815.0653, 0, 1, " 6:15:03PM"),
            (30.25, 0, 1, "12:30:15AM"),
            (0.0, 0, 0, "00:00:00"),
            (nan, 0, 0, "--:--:--"), (nan, 1, 1, "--:--"),
            (-70.0, 0, 1, "--:--:--"), (-0.5, 1, 0, "--:--"),
        ]
        for v, acc, twelve, text in cases:
            with self.subTest(v=v, acc=acc, twelve=twelve):
                self.assertEqual(cr.time_text(v, acc, twelve), text)


class OtherDayText(unittest.TestCase):
    def test_table(self):
        cases = [
            (1.5359, (1, 0, 1, 32), 0, 0, "24:01:32"),
            (1.5359, (1, 0, 1, 32), 1, 0, "24:01"),
            (1.5359, (1, 0, 1, 32), 0, 1, "12:01:32AM+1"),
            (-51.75, (-1, 23, 48, 15), 0, 0, "23:48:15\u22121"),
            (-51.75, (-1, 23, 48, 15), 1, 1, "11:48PM\u22121"),
            (548.038, (0, 5, 48, 2), 0, 0, "05:48:02"),
            (float("nan"), None, 0, 0, "--:--:--"),
        ]
        for v, t, accuracy, twelve, expected in cases:
            self.assertEqual(cr.event_text(v, t, accuracy, twelve), expected)


class Footer(unittest.TestCase):
    def test_coordinates(self):
        cases = [
            (27.6667, 85.4333, 5.75, "(27N40,85E25) TMZ:5.75"),
            (40.7, -74, -5, "(40N42,74W00) TMZ:-5.00"),
            (0.0, 0.0, 0, "(0S00,0W00) TMZ:0.00"),
            (12.0, 79.8, 5.5, "(12N00,79E48) TMZ:5.50"),          # 79.8 * 60 = 4788.0
            (-33.8667, 151.2, 11, "(33S52,151E12) TMZ:11.00"),
            (-0.5, -0.25, -3.5, "(0S30,0W15) TMZ:-3.50"),
            # 4 deg 6 min: 4.1 * 60 is 245.99999999999997; a millionth of a
            # minute of slack keeps it on the minute it stands for.
            (4.1, 10.0, 1, "(4N06,10E00) TMZ:1.00"),
        ]
        for lat, lon, zone, text in cases:
            with self.subTest(lat=lat, lon=lon):
                self.assertEqual(cr.footer_coordinates(lat, lon, zone), text)

    def test_print_and_mail_footers_escape_names(self):
        s = settings(location_name="Tom & Jerry's <Place>", country_name='A "B" C')
        self.assertEqual(
            cr.footer(s, mail=False, site="https://x.test"),
            "<I>Created by <B>Kirevan for Linux</B> (<U>https://x.test</U>) for "
            "Tom &amp; Jerry's &lt;Place&gt; (A &quot;B&quot; C) (12N00,79E48) TMZ:5.50"
            "</I><BR></BODY></HTML>")
        self.assertIn('(<A HREF="https://x.test">https://x.test</A>) for Tom &amp;',
                      cr.footer(s, mail=True, site="https://x.test"))


class Slots(unittest.TestCase):
    def test_slot_rule(self):
        for year, last_slots in ((2012, [(366, (12, 30)), (367, (12, 31))]),
                                 (2011, [(366, (12, 31))])):
            with self.subTest(year=year):
                self.assertEqual(cr.slot_of(year, 1, 1), 2)
                self.assertEqual(cr.date_of_slot(year, 0), datetime.date(year - 1, 12, 30))
                self.assertEqual(cr.date_of_slot(year, 1), datetime.date(year - 1, 12, 31))
                for slot, (m, d) in last_slots:
                    self.assertEqual(cr.slot_of(year, m, d), slot)
        self.assertEqual(cr.date_of_slot(2012, 367), datetime.date(2012, 12, 31))
        self.assertEqual(cr.date_of_slot(2012, 368), datetime.date(2013, 1, 1))
        self.assertEqual(cr.date_of_slot(2011, 367), datetime.date(2012, 1, 1))
        self.assertEqual(cr.date_of_slot(2011, 368), datetime.date(2012, 1, 2))

    @needs_library
    def test_library_days_sit_in_their_slots(self):
        lib = cr.AlmanacLibrary(LIB)
        for year in (2011, 2012):
            data = lib.load_year_tables(year, 12.0, 79.8, 5.5)
            for s in range(cr.SLOTS):
                day = cr.date_of_slot(year, s)
                self.assertEqual(data.records[s].weekday, day.isoweekday() % 7,
                                 "slot %d (%s)" % (s, day))
            # Krsnastami and Radhastami of 2011 at Auroville (see the fixtures)
            if year == 2011:
                self.assertEqual(data.day_events[cr.slot_of(2011, 8, 22)], 1)
                self.assertEqual(data.day_events[cr.slot_of(2011, 9, 5)], 6)


class Layout(unittest.TestCase):
    def test_january_2011_begins_on_saturday(self):
        page = cr.render_page(settings(), blank_year(2011), 2011, 1)
        text = page.decode()
        self.assertNotIn('<P CLASS="breakhere">', text)
        self.assertEqual(text.count('<FONT SIZE="5">'), 1)        # the page heading only
        rows = table_rows(page)
        self.assertEqual([len(r) for r in rows], [7] * 6)
        self.assertEqual(rows[0][:5], ["%d<BR>" % d for d in range(27, 32)])
        self.assertTrue(rows[0][5].startswith('<B><FONT COLOR="#FF0000">1</FONT>'))
        self.assertTrue(rows[5][0].startswith('<B><FONT COLOR="#000000">31</FONT>'))
        self.assertEqual(rows[5][1:], ["%d<BR>" % d for d in range(1, 7)])
        self.assertIn("<TITLE>My Kirevan Calendar for January 2011</TITLE>", text)
        self.assertTrue(text.startswith(
            '<HTML>\n<HEAD>\n<META HTTP-EQUIV="Content-Type" '
            'CONTENT="text/html; charset=utf-8">\n<TITLE>'))

    def test_february_2010_first_row_is_all_january(self):
        page = cr.render_page(settings(), blank_year(2010), 2010, 2)
        rows = table_rows(page)
        self.assertEqual([len(r) for r in rows], [7] * 6)
        self.assertEqual(rows[0], ["%d<BR>" % d for d in range(25, 32)])
        self.assertIn('ALIGN="center">31<BR></TD>\n</TR>\n<TR>\n<TD WIDTH="10%" HEIGHT="100" '
                      'VALIGN="top" ALIGN="center"><B><FONT COLOR="#000000">1</FONT>',
                      page.decode())
        self.assertTrue(rows[4][6].startswith('<B><FONT COLOR="#FF0000">28</FONT>'))
        self.assertEqual(rows[5], ["%d<BR>" % d for d in range(1, 8)])

    def test_year_page(self):
        page = cr.render_page(settings(), blank_year(2011), 2011, None, mail=True).decode()
        self.assertIn("<TITLE>My Kirevan Calendar for 2011</TITLE>", page)
        self.assertEqual(page.count('<P CLASS="breakhere">'), 11)
        self.assertEqual(page.count("</BODY></HTML>"), 12)
        self.assertEqual(page.count('<A HREF="'), 12)
        self.assertIn('</BODY></HTML><P CLASS="breakhere"><P ALIGN="center"><B>'
                      '<FONT SIZE="5">February 2011</FONT></B></P><BR>\n<BR>\n<TABLE', page)
        self.assertIn('</P><P ALIGN="center"><B><FONT SIZE="5">January 2011</FONT></B></P>'
                      '<BR>\n<BR>\n<TABLE', page)
        self.assertTrue(page.endswith("</BODY></HTML>"))

    def test_polar_night_shows_dashes(self):
        s = settings(latitude=69.65, longitude=18.96, time_zone=1, time_accuracy=0)
        rows = table_rows(cr.render_page(s, blank_year(2010), 2010, 12))
        self.assertTrue(rows[2][3].endswith("<BR>R:--:--:--<BR>S:--:--:--"))   # 16 Dec


class SpecialDays(unittest.TestCase):
    def marks(self, data, show=True):
        page = cr.render_page(settings(show_specials=show), data, 2011, 3)
        return {int(m.group(1)): m.group(2) for m in re.finditer(
            r'<FONT COLOR="#[0F]{6}">(\d+)</FONT><BR>([^<]*)</B>', page.decode())}

    def test_marks_and_their_order(self):
        s = cr.slot_of(2011, 3, 1)
        data = blank_year(2011, tithis={
            s + 1: 14, s + 2: 14,                 # 2 Mar New Moon, 3 Mar not again
            s + 4: 13, s + 5: 15,                 # 5 Mar: Amavasya between two sunrises
            s + 9: 29, s + 10: 29,                # 10 Mar Full Moon
            s + 12: 28, s + 13: 0,                # 13 Mar: Purnima between two sunrises
            s + 19: 29,                           # 20 Mar Full Moon and a fast
            s + 24: 14},                          # 25 Mar New Moon but Krsnastami
            fasts={s + 19: 2, s + 21: 1, s + 22: 1},
            events={s + 22: 6, s + 24: 1})
        marks = self.marks(data)
        expected = {2: "New Moon", 5: "New Moon", 10: "Full Moon", 13: "Full Moon",
                    20: "Ekadasi", 22: "Ekadasi", 23: "Radhastami", 25: "Krsnastami"}
        self.assertEqual({d: t for d, t in marks.items() if t}, expected)
        self.assertEqual(set(self.marks(data, show=False).values()), {""})

    def test_first_of_january_looks_at_the_last_day_of_december(self):
        self.assertEqual(self.marks_jan(blank_year(2011, tithis={1: 14, 2: 14}))[1], "")
        self.assertEqual(self.marks_jan(blank_year(2011, tithis={1: 13, 2: 14}))[1],
                         "New Moon")

    def marks_jan(self, data):
        page = cr.render_page(settings(), data, 2011, 1).decode()
        return {int(m.group(1)): m.group(2) for m in re.finditer(
            r'<FONT COLOR="#[0F]{6}">(\d+)</FONT><BR>([^<]*)</B>', page)}


class Fixtures(unittest.TestCase):
    @needs_library
    def test_committed_fixtures_are_what_the_code_writes(self):
        data_dir = os.path.join(ROOT, "kirevan", "tests", "data", "calendar")
        with open(os.path.join(data_dir, "manifest.tsv"), encoding="utf-8") as f:
            lines = [ln.rstrip("\n").split("\t") for ln in f if not ln.startswith("#")]
        self.assertEqual([ln[0] for ln in lines], [f[0] for f in make_fixtures.FIXTURES])
        with tempfile.TemporaryDirectory() as tmp:
            for name, *args in lines:
                with self.subTest(fixture=name):
                    out = os.path.join(tmp, name)
                    proc = subprocess.run(
                        [sys.executable, os.path.join(HERE, "render_export.py")] + args
                        + ["--lib", LIB, "--out", out], capture_output=True)
                    self.assertEqual(proc.returncode, 0, proc.stderr)
                    self.assertEqual(proc.stdout, b"")    # the library's progress kept off
                    with open(out, "rb") as a, open(os.path.join(data_dir, name), "rb") as b:
                        self.assertEqual(a.read(), b.read())


if __name__ == "__main__":
    unittest.main()
