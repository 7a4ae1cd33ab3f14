# SPDX-License-Identifier: GPL-3.0-or-later
"""A real desktop for journeys through the built Kirevan: an X server of its
own (Xvfb), a window manager (openbox), a notification area (trayer) when
asked for, and the program driven with the keyboard and the mouse as a user
drives it (xdotool). Nothing here is faked but the user."""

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
                self.lines.put(line.rstrip("\n"))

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
