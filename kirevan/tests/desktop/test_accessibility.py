# SPDX-License-Identifier: GPL-3.0-or-later
"""The real Kirevan as a screen reader and a keyboard-only user meet it: on a
desktop of its own (Xvfb, openbox, no notification area, so Kirevan shows
its own window) with an accessibility bus of its own (at-spi-bus-launcher on
a session bus the test starts), Kirevan started with its accessibility
bridge on. The test reads what AT-SPI shows (pyatspi), as Orca would: every
window's controls named, the month grid's days, the alerts announcing
themselves; and it drives the program with key presses alone (xdotool).

    python3 -m unittest test_accessibility    (KIREVAN_BIN_DIR names the built programs)
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

from desktop import Desktop
from test_journeys import BIN, OFFLINE, SESSION_TZ, longitude_for_sunset_in, place_settings, quiet_longitude

LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
# Names that say nothing about a control: none, signs without letters, or
# the kind of control it is.
GENERIC = re.compile(r"^(push ?button|tool ?button|button|check ?box|combo ?box|edit|text|label|menu|item|"
                     r"spin ?button|page tab|table cell|cell|table|panel|filler|unknown)$", re.I)

_bus = {}


def setUpModule():
    """One session bus and one accessibility bus for the module: pyatspi
    binds to the accessibility bus once, when it is first used."""
    if not (os.path.exists(LAUNCHER) and shutil.which("dbus-daemon")):
        return
    home = tempfile.mkdtemp(prefix="kirevan-atspi-")
    socket = os.path.join(home, "bus")
    env = {k: v for k, v in os.environ.items() if not k.startswith(("DBUS_SESSION", "AT_SPI", "DISPLAY"))}
    procs = [subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--nopidfile", f"--address=unix:path={socket}"],
                              env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)]
    Desktop.wait_until(lambda: os.path.exists(socket), 15, "the session bus")
    env["DBUS_SESSION_BUS_ADDRESS"] = f"unix:path={socket}"
    env["XDG_RUNTIME_DIR"] = home  # the accessibility bus's socket goes here, not in a shared folder
    procs.append(subprocess.Popen([LAUNCHER, "--launch-immediately"], env=env, stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL))
    address = []

    def bus_address():
        r = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                            "org.a11y.Bus.GetAddress"], env=env, capture_output=True, text=True, timeout=10)
        found = re.search(r'string "([^"]+)"', r.stdout)
        if found:
            address.append(found.group(1))
        return bool(found)

    Desktop.wait_until(bus_address, 20, "the accessibility bus")
    # What a screen reader does when it starts: toolkits then join the bus.
    subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                    "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status", "string:IsEnabled",
                    "variant:boolean:true"], env=env, capture_output=True, timeout=10)
    _bus.update(home=home, procs=procs, session=env["DBUS_SESSION_BUS_ADDRESS"], a11y=address[0])
    # pyatspi reads these when it binds.
    os.environ["DBUS_SESSION_BUS_ADDRESS"] = _bus["session"]
    os.environ["AT_SPI_BUS_ADDRESS"] = _bus["a11y"]
    os.environ.pop("DISPLAY", None)


def tearDownModule():
    for p in reversed(_bus.get("procs", [])):
        p.terminate()
        try:
            p.wait(5)
        except subprocess.TimeoutExpired:
            p.kill()
    if "home" in _bus:
        shutil.rmtree(_bus["home"], ignore_errors=True)


def _pyatspi():
    try:
        import pyatspi  # noqa: F401  (Debian's python3-pyatspi)
        from gi.repository import GLib  # noqa: F401
    except ImportError:
        sys.path.append("/usr/lib/python3/dist-packages")
    import pyatspi
    from gi.repository import GLib
    return pyatspi, GLib


class Reader:
    """What a screen reader hears: Kirevan's accessible tree and the events
    it sends (focus, names, alerts), kept as they come."""

    EVENTS = ("object:state-changed:focused", "object:property-change:accessible-name",
              "object:state-changed:showing", "window:activate", "window:create", "object:announcement")

    def __init__(self):
        self.pyatspi, self.glib = _pyatspi()
        self.events = []  # (type, role name, name, detail1)
        self.focused = ("", "")
        self.pyatspi.Registry.registerEventListener(self._on_event, *self.EVENTS)

    def close(self):
        self.pyatspi.Registry.deregisterEventListener(self._on_event, *self.EVENTS)

    def _on_event(self, event):
        try:
            role, name = event.source.getRoleName(), event.source.name or ""
        except Exception:  # the object went meanwhile
            return
        self.events.append((str(event.type), role, name, event.detail1))
        if str(event.type).startswith("object:state-changed:focused") and event.detail1:
            self.focused = (role, name)

    def pump(self, seconds=0.3):
        context = self.glib.MainContext.default()
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            while context.iteration(False):
                pass
            time.sleep(0.02)

    def wait(self, condition, timeout, what):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            self.pump(0.2)
            if condition():
                return
        raise AssertionError(f"waited {timeout} s for {what}; the last events, and the last of the focus:\n" +
                             "\n".join(map(str, self.events[-12:])) + "\n--\n" +
                             "\n".join(str(e) for e in self.events if "focused" in e[0] and e[3]))

    def application(self):
        desktop = self.pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and (app.name or "").lower() == "kirevan":
                return app
        return None

    def windows(self):
        app = self.application()
        return [app.getChildAtIndex(i) for i in range(app.childCount)] if app else []

    def window(self, pattern):
        rx = re.compile(pattern)
        for w in self.windows():
            if w is not None and rx.search(w.name or ""):
                return w
        return None

    def walk(self, node, depth=0):
        """Every object under `node` that shows, `node` first."""
        if node is None or depth > 40:
            return
        states = node.getState()
        if depth and not states.contains(self.pyatspi.STATE_SHOWING):
            return
        yield node
        for i in range(node.childCount):
            yield from self.walk(node.getChildAtIndex(i), depth + 1)

    def unnamed_controls(self, window):
        """Controls the keyboard reaches under `window` whose name says nothing."""
        bad, named = [], 0
        for node in self.walk(window):
            states = node.getState()
            if not states.contains(self.pyatspi.STATE_FOCUSABLE) or not states.contains(self.pyatspi.STATE_ENABLED):
                continue
            name = (node.name or "").strip()
            if not re.search(r"[^\W\d_]", name) or GENERIC.match(name):
                bad.append(f"{node.getRoleName()}: {name!r}")
            else:
                named += 1
        return bad, named

    def focused_matches(self, pattern):
        return re.search(pattern, self.focused[1] or "") is not None


@unittest.skipUnless(all(shutil.which(p) for p in ("Xvfb", "openbox", "xdotool", "xprop")) and
                     os.path.exists(LAUNCHER),
                     "needs Xvfb, openbox, xdotool, at-spi2-core and python3-pyatspi (scripts/install-deps.sh test)")
class Accessibility(unittest.TestCase):
    def setUp(self):
        self.reader = Reader()
        self.addCleanup(self.reader.close)
        d = Desktop(BIN, tray=False)
        self.addCleanup(d.stop)
        d.start()
        d.env.update(DBUS_SESSION_BUS_ADDRESS=_bus["session"], QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        # Qt finds the accessibility bus where the bus launcher of a desktop
        # session names it, on the screen's root window; the variable that
        # names it to pyatspi here makes Qt 6.4 lose its way.
        d.env.pop("AT_SPI_BUS_ADDRESS", None)
        subprocess.run(["xprop", "-root", "-f", "AT_SPI_BUS", "8s", "-set", "AT_SPI_BUS", _bus["a11y"]], env=d.env,
                       check=True, timeout=10)
        self.d = d

    # -- keys only ------------------------------------------------------------
    def key_until_focused(self, key, pattern, limit=40):
        """Presses `key` until the control named /pattern/ has the focus."""
        for _ in range(limit):
            if self.reader.focused_matches(pattern):
                return
            self.d.key(key, delay=0.15)
            self.reader.pump(0.3)
        self.reader.wait(lambda: self.reader.focused_matches(pattern), 2, f"/{pattern}/ to take the focus")

    def open_menu_item(self, path):
        """Through Kirevan's own window: its menu button, then each item of
        `path` by the arrow keys, the last one with Return."""
        window = self.d.wait_window("^Kirevan$", 30)
        self.d.xdotool("windowactivate", "--sync", window, check=False)
        self.reader.pump(0.5)
        self.key_until_focused("Tab", r"(?i)menu$")
        self.d.key("space")
        for i, item in enumerate(path):
            self.key_until_focused("Down", "^" + re.escape(item))
            self.d.key("Right" if i < len(path) - 1 else "Return")

    def start(self, settings):
        self.d.write_settings(OFFLINE + settings)
        self.d.start_kirevan({"TZ": SESSION_TZ})
        self.reader.wait(lambda: self.reader.application() is not None, 30, "Kirevan on the accessibility bus")

    # -- the tests --------------------------------------------------------------
    def test_every_window_names_every_control_the_keyboard_reaches(self):
        self.start("FirstRun=0\n" + place_settings(quiet_longitude()))
        opened = {
            "Kirevan$": [],
            "Calendar": ["My Kirevan Calendar"],
            "Location Settings": ["Change Location"],
            "Learn The Mantras": ["Help", "Learn The Mantras"],
            "About Kirevan": ["Help", "About"],
        }
        report = []
        for title, path in opened.items():
            if path:
                self.open_menu_item(path)
            self.reader.wait(lambda: self.reader.window(title) is not None, 20, f"the window /{title}/")
            self.reader.pump(1)
            bad, named = self.reader.unnamed_controls(self.reader.window(title))
            report.append(f"{title}: {named} controls named")
            self.assertEqual(bad, [], f"controls of /{title}/ without a name a screen reader can say")
        print("\n".join(report), file=sys.stderr)

        # The month grid: a table of 6 x 7 named days.
        calendar = self.reader.window("Calendar")
        tables = [n for n in self.reader.walk(calendar) if n.getRole() == self.reader.pyatspi.ROLE_TABLE]
        self.assertEqual(len(tables), 1)
        grid = tables[0].queryTable()
        self.assertEqual((grid.nRows, grid.nColumns), (6, 7))
        cells = [grid.getAccessibleAt(r, c).name for r in range(6) for c in range(7)]
        days = [c for c in cells if ": sunrise " in c]
        self.assertGreaterEqual(len(days), 28)
        for name in days:
            self.assertRegex(name, r"^\w+ \d{1,2} \w+: sunrise (\d\d:\d\d(:\d\d)?|--:--(:--)?), "
                                   r"sunset (\d\d:\d\d(:\d\d)?|--:--(:--)?)")
        print("month grid: " + tables[0].name + "\n  " + "\n  ".join(cells[:9]), file=sys.stderr)

    def test_the_reminder_the_countdown_and_the_exact_second_announce_themselves(self):
        self.start("FirstRun=0\nShowReminder=1\nReminderInterval=5\nN5minutes=1\nN30minutes=0\nExactTime=1\n"
                   "TrainingMode=0\nOfficeMode=0\nPopupSound=1\nCountdownTimer=1\nCountdownBeeper=0\n"
                   "TimeAccuracy=0\n" + place_settings(longitude_for_sunset_in(150)))
        seconds = int(self.d.expect_line(r"^next ceremony: sunset", 10).split(" in ")[1].split()[0])
        self.assertLess(seconds, 300)
        self.assertGreater(seconds, 70, "too little time for the countdown's last minute to begin after its start")

        def said(pattern):
            return [e for e in self.reader.events if e[1] == "alert" and re.search(pattern, e[2])]

        self.reader.wait(lambda: said(r"Kirevan Reminder: Kirevan is going to start in \d+ minutes"), 30,
                         "the reminder's announcement")
        self.reader.wait(lambda: said(r"Exact sunset will be in \d+ minutes"), 10, "the countdown's announcement")
        self.reader.wait(lambda: said(r"Kirevan is going to start now!"), seconds + 30,
                         "the exact second's announcement")
        countdown = said(r"Exact sunset will be in")
        names = sorted({e[2] for e in countdown})
        # At its start and once in the last minute: not at every tick.
        self.assertLessEqual(len(names), 2, names)
        print("announcements:\n  " + "\n  ".join(sorted({f"{e[0]} [{e[1]}] {e[2]}" for e in said(".")})),
              file=sys.stderr)

    def test_keyboard_only_from_the_first_start_to_a_printed_month(self):
        # A first start, at a place whose ceremony is hours away: no reminder
        # takes the focus meanwhile.
        self.d.write_settings(OFFLINE + place_settings(quiet_longitude()).replace("SelectCustom=1", "SelectCustom=0"))
        self.d.start_kirevan({"TZ": SESSION_TZ})
        self.reader.wait(lambda: self.reader.window("Location Settings") is not None, 30, "the location dialog")
        dialog = self.d.wait_window("Location Settings", 10)
        # The window manager's focus on the dialog, as Alt+Tab gives it.
        self.d.xdotool("windowactivate", "--sync", dialog, check=False)
        self.reader.pump(0.5)
        # The Built-in tab: a country by its name, then the first place of its list.
        # A combo box is named by its choice: the country's follows the tabs.
        self.key_until_focused("Tab", r"^Built-in$")
        self.d.key("Tab")
        self.d.type_text("Nepal")  # chosen as it is typed
        self.reader.wait(lambda: self.reader.focused_matches(r"^Nepal$") or
                         any(e[2] == "Nepal" for e in self.reader.events[-20:]), 5, "Nepal chosen")
        self.d.key("Tab")  # the place's list
        self.d.key("Down")  # the next place of the country's list
        self.d.key("Return")  # Save, the dialog's default button
        line = self.d.expect_line(r"^MYCITY=", 20)
        self.assertIn(">", line)
        self.d.wait_until(lambda: not self.d.windows("Location Settings"), 10, "the dialog to close")

        self.open_menu_item(["My Kirevan Calendar"])
        self.d.wait_window("Calendar", 20)
        self.key_until_focused("Tab", r"^Next month$")
        before = self.reader.window("Calendar")
        month = [n.name for n in self.reader.walk(before) if n.getRole() == self.reader.pyatspi.ROLE_TABLE][0]
        self.d.key("space")
        self.reader.pump(1)
        after = [n.name for n in self.reader.walk(self.reader.window("Calendar"))
                 if n.getRole() == self.reader.pyatspi.ROLE_TABLE][0]
        self.assertNotEqual(after, month, "Next month did not move the month shown")

        self.key_until_focused("Tab", r"^PRINT MONTH")
        self.d.key("space")
        # The preview bears the calendar's title: a second window of that name.
        self.d.wait_until(lambda: len(self.d.windows("Calendar")) == 2, 30, "the print preview")
        self.reader.pump(1)
        self.d.key("Escape")
        self.d.wait_until(lambda: len(self.d.windows("Calendar")) == 1, 15, "the print preview to close")
        self.reader.pump(0.5)
        self.d.key("Escape")
        self.d.wait_until(lambda: not self.d.windows("Calendar"), 10, "the calendar to close")


if __name__ == "__main__":
    unittest.main()
