# SPDX-License-Identifier: GPL-3.0-or-later
"""Journeys through the real Kirevan on a real desktop: an X server, the
openbox window manager and, where the journey needs one, a notification area
(trayer, an XEmbed tray); or a Wayland desktop (sway), with swaybar's tray (a
StatusNotifierItem host) or with no tray at all. Keys and clicks go to the
real windows as a user's would, menu clicks over D-Bus as a host sends them; Kirevan's
trace (KIREVAN_TRACE) says what it did, and the windows on the screen say
what the user saw. Screenshots go to KIREVAN_SCREENSHOT_DIR when it is set.

    python3 -m unittest test_journeys    (KIREVAN_BIN_DIR names the built programs)
"""

import datetime
import math
import os
import re
import shutil
import subprocess
import time
import unittest

from desktop import Desktop, SwayDesktop

BIN = os.environ.get("KIREVAN_BIN_DIR", os.path.join(os.path.dirname(__file__), "../../../build/bin"))
SHOTS = os.environ.get("KIREVAN_SCREENSHOT_DIR")
OFFLINE = "VersionAddress=http://127.0.0.1:9/version\nRunStartup=0\n"
def sunset_longitude(seconds=0):
    """The longitude, on the equator, whose sunset comes about `seconds` from
    now (within a minute or two: the trace gives the second). It depends only
    on the time of day in UT, and is kept within -180..180."""
    target = datetime.datetime.utcnow() + datetime.timedelta(seconds=seconds)
    b = math.radians(360 * (target.timetuple().tm_yday - 81) / 365)
    equation_of_time = 9.87 * math.sin(2 * b) - 7.53 * math.cos(b) - 1.5 * math.sin(b)
    minutes = target.hour * 60 + target.minute + target.second / 60
    longitude = -(minutes - 18 * 60 + equation_of_time) / 4
    return (longitude + 180) % 360 - 180


# The place's zone and the session's (TZ), so local times agree: the zone of
# the meridian whose sunset is now, so that a sunset soon falls near 18:00 on
# the place's clock, at any hour the journeys run.
ZONE = max(-12, min(12, round(sunset_longitude() / 15)))
SESSION_TZ = f"<{ZONE:+03d}>{-ZONE}"


def longitude_for_sunset_in(seconds):
    return sunset_longitude(seconds)


def quiet_longitude():
    """A longitude in ZONE whose next ceremony is hours away: sunset came three
    hours ago or comes in three (whichever keeps the place near its zone's
    meridian), so no reminder comes between a journey and its windows."""
    longitude = sunset_longitude()
    return longitude - 45 if longitude > 0 else longitude + 45


def place_settings(longitude, zone=ZONE):
    west = longitude < 0
    degrees = abs(longitude)
    d = int(degrees)
    m = (degrees - d) * 60
    return (f"SelectCustom=1\nLocationName=Journey\nCountryName=Any\nLatMin=0\nLatSec=0\nLatArc=0\nLatHem=0\n"
            f"LonMin={d}\nLonSec={int(m)}\nLonArc={int((m - int(m)) * 60)}\nLonHem={1 if west else 0}\n"
            f"Tmz={zone}\nDST=0\n")


@unittest.skipUnless(all(shutil.which(p) for p in ("Xvfb", "openbox", "trayer", "xdotool", "xprop")),
                     "needs Xvfb, openbox, trayer, xdotool and xprop (scripts/install-deps.sh test)")
class Journeys(unittest.TestCase):
    def desktop(self, tray=True):
        d = Desktop(BIN, tray=tray, shots=SHOTS)
        self.addCleanup(d.stop)  # also what a failed start left running
        d.start()
        return d

    def test_first_start_offline_shows_only_the_location_dialog_and_saves_a_place(self):
        d = self.desktop()
        d.write_settings(OFFLINE)  # a first start: nothing stored but where updates come from
        d.start_kirevan()
        dialog = d.wait_window("Location Settings", 30)
        # The update check at start-up fails (nobody listens there) without a word.
        time.sleep(4)
        self.assertFalse([l for l in d.drain() if l.startswith("message box:")])
        self.assertEqual(d.active_window_name(), "Kirevan for Linux - Location Settings")
        d.screenshot("journey-first-start")

        # A country, then a place of it from its list, then Save (the points
        # are where the dialog lays these out at 1280x800).
        d.click_in(dialog, 324, 370)
        d.type_text("Nepal")
        d.key("Return")
        d.click_in(dialog, 512, 402)
        d.key("Down", "Return")
        d.click_in(dialog, 596, 353)
        line = d.expect_line(r"^MYCITY=", 20)
        self.assertEqual(line, "MYCITY= MY CITY  >Biratnagar")
        d.wait_until(lambda: not d.windows("Location Settings"), 10, "the dialog to close")

    def test_a_training_ceremony_after_the_mantras_window_was_used_shows_it_at_the_second(self):
        d = self.desktop()
        recording = os.path.join(d.home, "Music", "sunset mantra.webm")
        os.makedirs(os.path.dirname(recording))
        with open(os.path.join(os.path.dirname(__file__), "../data/movies/short.webm"), "rb") as src, \
                open(recording, "wb") as dst:
            dst.write(src.read())
        d.write_settings(OFFLINE + "FirstRun=0\nTrainingMode=1\nShowReminder=0\nTimeAccuracy=0\n"
                         f"Media/SunsetMantra={recording}\n" + place_settings(longitude_for_sunset_in(75)))
        d.start_kirevan({"TZ": SESSION_TZ})
        seconds = int(d.expect_line(r"^next ceremony: sunset", 5).split(" in ")[1].split()[0])
        self.assertLess(seconds, 240)
        self.assertGreater(seconds, 25, "too little time to use the window first")

        # Help > Learn The Mantras from the tray menu (a second start pops it up).
        d.run_second_copy()
        time.sleep(1)
        d.key("Up", "Up", "Right", "Down", "Return")
        window = d.wait_window("Learn The Mantras", 15)
        time.sleep(1)
        d.xdotool("windowminimize", window)  # out of sight, as a user leaves it
        d.wait_until(lambda: not d.windows("Learn The Mantras"), 10, "the window to be minimised")

        d.expect_line(r"^exact sunset announced: mantras window", seconds + 30)
        d.wait_window("Learn The Mantras", 5)
        self.assertEqual(d.active_window_name(), "Kirevan for Linux - Learn The Mantras")
        time.sleep(1)
        d.screenshot("journey-training-ceremony")

    def exit_through(self, d, ask):
        ask()
        d.expect_line(r"^message box: Close Kirevan for Linux\?", 15)
        time.sleep(0.5)
        d.key("Return")  # Yes is the box's default
        self.assertTrue(d.exited_within(5), "Kirevan still runs after Exit > Yes")
        self.assertEqual(d.kirevan.returncode, 0)

    def test_exit_from_the_tray_menu_ends_the_program(self):
        d = self.desktop()
        d.write_settings(OFFLINE + "FirstRun=0\n")
        d.start_kirevan()
        d.expect_line("tray icon docked", 15)

        def exit_item():
            d.run_second_copy()  # the menu pops up at the icon
            time.sleep(1)
            d.screenshot("desktop-xembed")
            d.key("Up", "Return")  # the last item is Exit

        self.exit_through(d, exit_item)

    def test_without_a_notification_area_its_window_closes_the_program(self):
        d = self.desktop(tray=False)
        d.write_settings(OFFLINE + "FirstRun=0\n")
        d.start_kirevan()
        window = d.wait_window("^Kirevan$", 30)
        d.screenshot("journey-without-tray")
        self.exit_through(d, lambda: d.close_window(window))

    def test_without_a_notification_area_exit_from_its_menu_ends_the_program(self):
        d = self.desktop(tray=False)
        d.write_settings(OFFLINE + "FirstRun=0\n")
        d.start_kirevan()
        window = d.wait_window("^Kirevan$", 30)

        def exit_item():
            # The window's one button opens the whole tray menu.
            d.xdotool("windowactivate", "--sync", window, check=False)
            d.key("Tab", "space")
            time.sleep(1)
            d.key("Up", "Return")

        self.exit_through(d, exit_item)


def console_next(d):
    """What `kirevan-cli next` says, as key=value pairs, in the session's settings."""
    r = subprocess.run([os.path.join(BIN, "kirevan-cli"), "next"], env=d.env, capture_output=True, text=True,
                       timeout=30)
    return dict(line.split("=", 1) for line in r.stdout.splitlines() if "=" in line)


def icon_changes_during(d, seconds):
    """How often the item told its host that its picture changed."""
    monitor = subprocess.Popen(["dbus-monitor", "--session", "type='signal',member='NewIcon'"], env=d.env,
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    time.sleep(seconds)
    monitor.terminate()
    out = monitor.communicate(timeout=10)[0]
    return out.count("member=NewIcon")


@unittest.skipUnless(all(shutil.which(p) for p in ("sway", "swaybar", "swaymsg", "grim", "dbus-daemon",
                                                   "dbus-send", "dbus-monitor", "unshare")),
                     "needs sway, swaybar, grim and dbus (scripts/install-deps.sh test)")
class WaylandJourneys(unittest.TestCase):
    def desktop(self, **kind):
        d = SwayDesktop(BIN, shots=SHOTS, **kind)
        self.addCleanup(d.stop)
        d.start()
        d.env["TZ"] = SESSION_TZ  # the place's zone, for Kirevan and kirevan-cli alike
        return d

    # A place whose next ceremony is hours away: no reminder window comes
    # between the journey and the windows it looks for.
    QUIET = OFFLINE + "FirstRun=0\n" + place_settings(quiet_longitude())

    def kirevan_windows(self, d):
        return [w for w in d.sway_windows() if w[1] in ("Kirevan", "org.orvanel.Kirevan")]

    def wait_item(self, d, timeout):
        items = []
        d.wait_until(lambda: items.extend(d.registered_items()) or items, timeout,
                     "the item to register with the watcher")
        return items[0]

    def test_a_status_notifier_host_holds_the_icon_and_its_menu_and_no_window_shows(self):
        # A Wayland session with XWayland, as GNOME, Plasma and sway give one:
        # Kirevan runs on X11 there, its icon is a StatusNotifierItem.
        d = self.desktop(bar=True, xwayland=True)
        d.write_settings(self.QUIET)
        d.start_kirevan()
        self.assertIn("tray icon: status notifier item", d.drain())
        item = self.wait_item(d, 15)
        entries = d.menu_entries(item)
        labels = [label for _, label in entries]
        told = console_next(d)
        for key in ("MYCITY", "SUNRISE", "SUNSET"):
            self.assertIn(told[key], labels, f"{key} as kirevan-cli next says it")
        self.assertTrue(any(label.startswith("Next Kirevan in") for label in labels), labels)

        # The animation stands still on a host that re-reads every picture,
        # and no window of Kirevan's shows while the icon has a place (the
        # window would come after 10 s without one).
        self.assertEqual(icon_changes_during(d, 11), 0)
        self.assertEqual(self.kirevan_windows(d), [])
        d.screenshot("desktop-sni")

        # Exit, clicked as the host sends it, asks.
        exit_id = [ident for ident, label in entries if label == "Exit"][-1]
        d.click_menu_entry(item, exit_id)
        d.expect_line(r"^message box: Close Kirevan for Linux\?", 15)

    def late_host(self, xwayland):
        d = self.desktop(bar=True, bar_later=True, xwayland=xwayland)
        d.write_settings(self.QUIET)
        d.start_kirevan()
        d.wait_until(lambda: self.kirevan_windows(d), 30, "Kirevan's window (no notification area yet)")

        # The panel comes up after Kirevan, as at a log-in where Kirevan starts first.
        d.start_bar()
        d.expect_line(r"^tray icon: status notifier item$", 10)
        self.wait_item(d, 10)
        d.wait_until(lambda: not self.kirevan_windows(d), 10, "the window to go")

        # The panel goes: the window comes back. It comes again: the icon too.
        d.stop_bar()
        d.wait_until(lambda: self.kirevan_windows(d), 20, "the window to come back")
        d.start_bar()
        d.expect_line(r"^tray icon: made anew$", 10)
        self.wait_item(d, 10)
        d.wait_until(lambda: not self.kirevan_windows(d), 10, "the window to go again")
        self.assertEqual(d.kirevan.poll(), None)

    def test_a_host_that_starts_after_kirevan_gets_the_icon_on_x11(self):
        self.late_host(xwayland=True)

    def test_a_host_that_starts_after_kirevan_gets_the_icon_on_wayland(self):
        self.late_host(xwayland=False)

    def test_without_a_tray_on_wayland_its_window_and_the_reminder_show(self):
        # No XWayland: Kirevan runs on Wayland itself, and no host is there.
        d = self.desktop(bar=False, xwayland=False)
        d.write_settings(OFFLINE + "FirstRun=0\nTimeAccuracy=0\n" + place_settings(longitude_for_sunset_in(150)))
        d.start_kirevan()
        seconds = int(d.expect_line(r"^next ceremony: sunset", 5).split(" in ")[1].split()[0])
        self.assertLess(seconds, 300, "the reminder shows within five minutes of the ceremony")
        # The alerts float (sway tiles every other window); Kirevan's own
        # window is a plain one, tiled.
        d.wait_until(lambda: any(w[2:4] == (500, 200) and w[4] for w in self.kirevan_windows(d)), 20,
                     "the reminder")
        d.wait_until(lambda: any(not w[4] for w in self.kirevan_windows(d)), 30, "Kirevan's window")
        time.sleep(1)
        d.screenshot("desktop-wayland")
        self.assertEqual(d.kirevan.poll(), None, "Kirevan still runs")
        noise = [line for line in d.drain() if re.match(r"(qt\.qpa|qt\.core|QObject::|wl_|xdg_|Qt:)", line)]
        self.assertEqual(noise, [], "no complaint of Qt's platform or the tray")


if __name__ == "__main__":
    unittest.main()
