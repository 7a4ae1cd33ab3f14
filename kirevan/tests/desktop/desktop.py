# SPDX-License-Identifier: GPL-3.0-or-later
"""A real desktop for journeys through the built Kirevan: an X server of its
own (Xvfb), a window manager (openbox), a notification area (trayer) when
asked for, and the program driven with the keyboard and the mouse as a user
drives it (xdotool). Or a Wayland desktop (sway, headless) on a session bus
of its own, with swaybar as a StatusNotifierItem host when asked for and
XWayland when asked for. Nothing here is faked but the user."""

import glob
import json
import os
import queue
import random
import re
import shutil
import signal
import subprocess
import tempfile
import threading
import time


def _free_display():
    # Far from the numbers other test scripts take, and never the one a
    # session just left (its server may still be going).
    for n in random.sample(range(300, 900), 600):
        if not os.path.exists(f"/tmp/.X{n}-lock") and not os.path.exists(f"/tmp/.X11-unix/X{n}"):
            return n
    raise RuntimeError("no free X display number")


class Desktop:
    """One session: start() brings up the screen, stop() ends everything it
    started. `tray` chooses whether a notification area runs."""

    def __init__(self, bin_dir, tray=True, size="1280x800", shots=None):
        self.bin_dir = bin_dir
        self.tray = tray
        self.size = size
        self.shots = shots
        self.procs = []
        self.home = tempfile.mkdtemp(prefix="kirevan-desktop-")
        self.env = {}
        self.kirevan = None
        self.lines = queue.Queue()
        self.output = []

    # -- the session ---------------------------------------------------------
    def start(self):
        display = _free_display()
        runtime = os.path.join(self.home, "run")
        os.makedirs(runtime, mode=0o700)
        env = {k: v for k, v in os.environ.items()
               if not k.startswith(("QT_", "WAYLAND", "DBUS_SESSION"))}
        env.update({
            "DISPLAY": f":{display}",
            "HOME": self.home,
            "XDG_RUNTIME_DIR": runtime,
            "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
            "XDG_DATA_HOME": os.path.join(self.home, ".local", "share"),
            "KIREVAN_INSTANCE_NAME": f"kirevan-desktop-{display}",
            "LANG": "C.UTF-8",
        })
        env.pop("QT_QPA_PLATFORM", None)
        self.env = env
        server = self._spawn(["Xvfb", f":{display}", "-screen", "0", f"{self.size}x24", "-nolisten", "tcp"])
        self.wait_until(lambda: subprocess.run(["xdpyinfo"], env=env, capture_output=True).returncode == 0,
                        30, "the X server to start")
        if server.poll() is not None:
            raise AssertionError(f"Xvfb :{display} ended at once (another server there?)")
        # openbox owns the screen's window manager selection once it runs; one
        # that ends early (seen now and then right after the server came up)
        # is started again.
        def wm_running():
            return "_NET_SUPPORTING_WM_CHECK" in subprocess.run(
                ["xprop", "-root"], env=env, capture_output=True, text=True).stdout

        log = os.path.join(self.home, "openbox.log")
        for attempt in range(3):
            with open(log, "a") as out:
                wm = subprocess.Popen(["openbox", "--sm-disable"], env=env, stdout=out, stderr=out)
            self.procs.append(wm)
            try:
                self.wait_until(wm_running, 15, "openbox")
                break
            except AssertionError:
                wm.kill()
                wm.wait()
        else:
            with open(log) as f:
                raise AssertionError("openbox did not start:\n" + f.read())
        if self.tray:
            self._spawn(["trayer", "--edge", "top", "--align", "right", "--widthtype", "pixel", "--width", "120",
                         "--heighttype", "pixel", "--height", "28", "--transparent", "false",
                         "--SetDockType", "true"])
            self.wait_until(lambda: self.windows(r"^panel$", visible=True), 30, "trayer")
        return self

    def stop(self):
        if self.kirevan:
            if self.kirevan.poll() is None:
                self.kirevan.kill()
                self.kirevan.wait()
            self.kirevan.stdout.close()
        for p in reversed(self.procs):
            if p.poll() is None:
                p.terminate()
                try:
                    p.wait(5)
                except subprocess.TimeoutExpired:
                    p.kill()
        shutil.rmtree(self.home, ignore_errors=True)

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.stop()

    def _spawn(self, argv, **kw):
        p = subprocess.Popen(argv, env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, **kw)
        self.procs.append(p)
        return p

    # -- Kirevan -------------------------------------------------------------
    def write_settings(self, ini, extra_env=None):
        folder = os.path.join(self.env["XDG_CONFIG_HOME"], "Orvanel")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "Kirevan.ini"), "w", encoding="utf-8") as f:
            f.write("[General]\n" + ini)

    def settings_text(self):
        with open(os.path.join(self.env["XDG_CONFIG_HOME"], "Orvanel", "Kirevan.ini"), encoding="utf-8") as f:
            return f.read()

    def start_kirevan(self, extra_env=None):
        env = dict(self.env, KIREVAN_TRACE="1")
        env.update(extra_env or {})
        self.kirevan = subprocess.Popen([os.path.join(self.bin_dir, "Kirevan")], env=env, stdout=subprocess.PIPE,
                                        stderr=subprocess.STDOUT, text=True, bufsize=1)

        def read():
            for line in self.kirevan.stdout:
                # The almanac library reports its progress on the same output,
                # without line ends, from the year's computation in the
                # background: whatever line comes next carries it in front.
                self.lines.put(re.sub(r"^(?:Calculating|\.)+", "", line.rstrip("\n")))

        threading.Thread(target=read, daemon=True).start()
        self.expect_line("tray icon shown", 30)
        return self.kirevan

    def run_second_copy(self):
        """A second start: it asks the running copy to come forward."""
        return subprocess.run([os.path.join(self.bin_dir, "Kirevan")], env=self.env, capture_output=True,
                              text=True, timeout=20)

    def expect_line(self, pattern, timeout):
        """Waits for a line of Kirevan's trace matching `pattern`; returns it."""
        deadline = time.monotonic() + timeout
        rx = re.compile(pattern)
        while time.monotonic() < deadline:
            try:
                line = self.lines.get(timeout=0.2)
            except queue.Empty:
                continue
            self.output.append(line)
            if rx.search(line):
                return line
        raise AssertionError(f"Kirevan never said /{pattern}/ within {timeout} s; it said:\n" +
                             "\n".join(self.output[-40:]))

    def drain(self):
        """Kirevan's trace lines so far, also those nobody waited for."""
        while True:
            try:
                self.output.append(self.lines.get(timeout=0.2))
            except queue.Empty:
                return list(self.output)

    def exited_within(self, seconds):
        try:
            self.kirevan.wait(seconds)
            return True
        except subprocess.TimeoutExpired:
            return False

    # -- windows, keys, pictures ---------------------------------------------
    def xdotool(self, *args, check=True):
        r = subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True, timeout=20)
        if check and r.returncode not in (0, 1):
            raise RuntimeError(f"xdotool {' '.join(args)}: {r.stderr.strip()}")
        return r.stdout.strip()

    def windows(self, name_pattern, visible=True):
        args = ["search"] + (["--onlyvisible"] if visible else []) + ["--name", name_pattern]
        out = self.xdotool(*args, check=False)
        return [w for w in out.split() if w]

    def window_name(self, wid):
        return self.xdotool("getwindowname", wid, check=False)

    def visible_kirevan_windows(self):
        """Names of the visible top-level windows Kirevan shows (any title)."""
        out = self.xdotool("search", "--onlyvisible", "--class", "Kirevan", check=False)
        names = []
        for w in out.split():
            names.append(self.window_name(w))
        return names

    def wait_window(self, name_pattern, timeout=15):
        found = []

        def seen():
            found[:] = self.windows(name_pattern)
            return bool(found)

        self.wait_until(seen, timeout, f"a window named /{name_pattern}/")
        return found[0]

    def active_window_name(self):
        wid = self.xdotool("getactivewindow", check=False)
        return self.window_name(wid) if wid else ""

    def key(self, *keys, delay=0.25):
        for k in keys:
            self.xdotool("key", "--clearmodifiers", k)
            time.sleep(delay)

    def type_text(self, text):
        self.xdotool("type", "--delay", "40", text)

    def click(self, x, y, button=1):
        self.xdotool("mousemove", "--sync", str(x), str(y))
        self.xdotool("click", str(button))

    def click_in(self, wid, x, y):
        """A click at (x, y) of a window's own area."""
        self.xdotool("mousemove", "--window", wid, str(x), str(y))
        self.xdotool("click", "1")
        time.sleep(0.5)

    def close_window(self, wid):
        """The window manager's close (what the title bar's X sends)."""
        self.xdotool("windowactivate", "--sync", wid, check=False)
        self.key("alt+F4")

    def screenshot(self, name):
        if not self.shots:
            return None
        os.makedirs(self.shots, exist_ok=True)
        path = os.path.join(self.shots, name + ".png")
        subprocess.run(["import", "-window", "root", path], env=self.env, check=False, timeout=30)
        return path

    @staticmethod
    def wait_until(condition, timeout, what):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if condition():
                return
            time.sleep(0.2)
        raise AssertionError(f"waited {timeout} s for {what}")


def _parse_dbus_send(text):
    """The strings of a dbus-send --print-reply answer, in order."""
    return re.findall(r'string "((?:[^"\\]|\\.)*)"', text)


class SwayDesktop(Desktop):
    """A Wayland session: sway with a headless output, its own session bus,
    swaybar's tray (a StatusNotifierItem host) when `bar`, and XWayland when
    `xwayland`. sway refuses to run as root, so it runs in a user namespace
    of its own; everything else runs as the test does."""

    def __init__(self, bin_dir, bar=True, xwayland=True, bar_later=False, size="1280x800", shots=None):
        super().__init__(bin_dir, tray=bar, size=size, shots=shots)
        self.bar = bar
        self.bar_later = bar_later  # configured, started by start_bar()
        self.xwayland = xwayland
        self.swaybar = None

    def start(self):
        runtime = os.path.join(self.home, "run")
        os.makedirs(runtime, mode=0o700)
        env = {k: v for k, v in os.environ.items()
               if not k.startswith(("QT_", "WAYLAND", "DBUS_SESSION", "DISPLAY", "XDG_SESSION", "SWAYSOCK"))}
        env.update({
            "HOME": self.home,
            "XDG_RUNTIME_DIR": runtime,
            "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
            "XDG_DATA_HOME": os.path.join(self.home, ".local", "share"),
            "KIREVAN_INSTANCE_NAME": f"kirevan-sway-{os.getpid()}-{random.randrange(10**6)}",
            "LANG": "C.UTF-8",
        })
        # The sound server of the run around the test (scripts/test.sh starts one), if any.
        outer_sound = os.path.join(os.environ.get("XDG_RUNTIME_DIR", "/nonexistent"), "pulse", "native")
        if os.path.exists(outer_sound):
            env["PULSE_SERVER"] = f"unix:{outer_sound}"
        self.env = env
        bus = os.path.join(self.home, "bus")
        self._spawn(["dbus-daemon", "--session", "--nofork", "--nopidfile", f"--address=unix:path={bus}"])
        self.wait_until(lambda: os.path.exists(bus), 15, "the session bus")
        env["DBUS_SESSION_BUS_ADDRESS"] = f"unix:path={bus}"

        width, height = self.size.split("x")
        display_file = os.path.join(runtime, "x-display")
        config = os.path.join(self.home, "sway.conf")
        with open(config, "w") as f:
            f.write(f"output HEADLESS-1 resolution {width}x{height}\n")
            f.write("xwayland enable\n" if self.xwayland else "xwayland disable\n")
            if self.xwayland:
                f.write(f"exec echo $DISPLAY > {display_file}\n")
            # The bar's program is started below, outside sway's namespace,
            # so that its D-Bus peers see the test's own user.
            f.write("bar {\n id top\n position top\n swaybar_command true\n tray_output *\n}\n"
                    if self.bar else "")
        sway_env = dict(env, WLR_BACKENDS="headless", WLR_LIBINPUT_NO_DEVICES="1", WLR_RENDERER="pixman")
        with open(os.path.join(self.home, "sway.log"), "w") as log:
            sway = subprocess.Popen(["unshare", "--user", "--map-user=1000", "--map-group=1000", "--",
                                     "sway", "-c", config], env=sway_env, stdout=log, stderr=log,
                                    start_new_session=True)
        self.procs.append(sway)

        def socket():
            names = [n for n in os.listdir(runtime) if re.fullmatch(r"wayland-\d+", n)]
            return names[0] if names else None

        self.wait_until(lambda: socket() and glob.glob(os.path.join(runtime, "sway-ipc.*.sock")), 30,
                        "sway to start")
        env["WAYLAND_DISPLAY"] = socket()
        env["SWAYSOCK"] = glob.glob(os.path.join(runtime, "sway-ipc.*.sock"))[0]
        if self.xwayland:
            def named():
                if not os.path.exists(display_file):
                    return ""
                with open(display_file) as f:
                    return f.read().strip()

            self.wait_until(named, 15, "sway to name its X display")
            env["DISPLAY"] = named()
        if self.bar and not self.bar_later:
            self.start_bar()
        return self

    def start_bar(self):
        self.swaybar = self._spawn(["swaybar", "-b", "top"])
        self.wait_until(self.host_registered, 20, "swaybar's tray")

    def stop_bar(self):
        self.swaybar.terminate()
        self.swaybar.wait(5)
        self.wait_until(lambda: not self.name_has_owner("org.kde.StatusNotifierWatcher"), 10, "swaybar to go")

    def stop(self):
        # sway's XWayland is its child: the whole group goes.
        for p in self.procs:
            if p.poll() is None and p.args[:1] == ["unshare"]:
                try:
                    os.killpg(p.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
        super().stop()

    # -- the session bus -------------------------------------------------------
    def dbus(self, dest, path, method, *args):
        r = subprocess.run(["dbus-send", "--session", "--print-reply", f"--dest={dest}", path, method, *args],
                           env=self.env, capture_output=True, text=True, timeout=20)
        if r.returncode != 0:
            raise AssertionError(f"dbus-send {dest} {method}: {r.stderr.strip()}")
        return r.stdout

    def name_has_owner(self, name):
        out = self.dbus("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
                        f"string:{name}")
        return "boolean true" in out

    def host_registered(self):
        if not self.name_has_owner("org.kde.StatusNotifierWatcher"):
            return False
        return "boolean true" in self.dbus(
            "org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher", "org.freedesktop.DBus.Properties.Get",
            "string:org.kde.StatusNotifierWatcher", "string:IsStatusNotifierHostRegistered")

    def registered_items(self):
        if not self.name_has_owner("org.kde.StatusNotifierWatcher"):
            return []
        return _parse_dbus_send(self.dbus(
            "org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher", "org.freedesktop.DBus.Properties.Get",
            "string:org.kde.StatusNotifierWatcher", "string:RegisteredStatusNotifierItems"))

    def item_property(self, item, name):
        service, _, path = item.partition("/")
        return self.dbus(service, "/" + (path or "StatusNotifierItem"), "org.freedesktop.DBus.Properties.Get",
                         "string:org.kde.StatusNotifierItem", f"string:{name}")

    def menu_entries(self, item):
        """(id, label) of every entry of the item's whole menu (DBusMenu), in order."""
        service = item.partition("/")[0]
        menu = re.search(r'object path "([^"]+)"', self.item_property(item, "Menu")).group(1)
        layout = self.dbus(service, menu, "com.canonical.dbusmenu.GetLayout", "int32:0", "int32:-1",
                           "array:string:")
        entries = []
        for block in re.split(r"struct \{\s*(?=int32 -?\d+)", layout)[1:]:
            ident = int(re.match(r"int32 (-?\d+)", block).group(1))
            label = re.search(r'string "label"\s*variant\s+string "((?:[^"\\]|\\.)*)"', block)
            entries.append((ident, label.group(1) if label else ""))
        return entries

    def click_menu_entry(self, item, ident):
        """What a host sends when the user clicks a menu entry; no answer is awaited (the
        entry may open a modal question)."""
        service = item.partition("/")[0]
        menu = re.search(r'object path "([^"]+)"', self.item_property(item, "Menu")).group(1)
        # Qt leaves a call that wants no answer unhandled, so an answer is
        # asked for, but not waited for long.
        subprocess.run(["dbus-send", "--session", "--print-reply", "--reply-timeout=2000", f"--dest={service}", menu,
                        "com.canonical.dbusmenu.Event", f"int32:{ident}", "string:clicked", "variant:int32:0",
                        "uint32:0"], env=self.env, capture_output=True, timeout=20)

    # -- windows and pictures -------------------------------------------------
    def sway_windows(self):
        """(title, app_id or X class, width, height, floating) of every window sway holds."""
        r = subprocess.run(["swaymsg", "-t", "get_tree", "-r"], env=self.env, capture_output=True, text=True,
                           timeout=20)
        found = []

        def walk(node):
            if node.get("type") in ("con", "floating_con") and node.get("pid"):
                rect = node.get("window_rect") or node.get("rect")
                cls = node.get("app_id") or (node.get("window_properties") or {}).get("class")
                found.append((node.get("name") or "", cls, rect["width"], rect["height"],
                              node["type"] == "floating_con"))
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                walk(child)

        walk(json.loads(r.stdout or "{}"))
        return found

    def screenshot(self, name):
        if not self.shots:
            return None
        os.makedirs(self.shots, exist_ok=True)
        path = os.path.join(self.shots, name + ".png")
        subprocess.run(["grim", path], env=self.env, check=False, timeout=30)
        return path
