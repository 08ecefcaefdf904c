# SPDX-FileCopyrightText: 2026 The polyroot developers
# SPDX-License-Identifier: MIT

"""Drives the real program in a real X desktop: input through xdotool, the
window read through AT-SPI as a screen reader reads it. Run inside
tools/with-desktop.sh --a11y."""

import os
import subprocess
import sys
import time

import pyatspi


class Failure(Exception):
    pass


# Roles by AT-SPI's own constants: their display names differ between releases
# ("push button" on Debian 12, "button" on 13).
BUTTON = pyatspi.ROLE_PUSH_BUTTON
LABEL = pyatspi.ROLE_LABEL
TEXT = pyatspi.ROLE_TEXT
ALERT = pyatspi.ROLE_ALERT


def wait_for(what, predicate, timeout=10.0, interval=0.05):
    """Polls `predicate` until it returns something truthy, which it returns."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"timed out waiting for {what}")
        time.sleep(interval)


def x(*args):
    return subprocess.run(list(args), check=True, capture_output=True, text=True).stdout


def walk(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


class Program:
    def __init__(self, executable):
        self.executable = executable
        self.name = os.path.basename(executable)
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        env.pop("AT_SPI_BUS_ADDRESS", None)  # Qt 6.4 then never appears
        self.process = subprocess.Popen([executable], env=env)
        self.window = wait_for("the main window to be mapped", self._find_window)
        self.app = wait_for("the program on the accessibility bus", self._find_app)

    def _find_window(self):
        out = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(self.process.pid),
                              "--name", "高次方程式"], capture_output=True, text=True).stdout.split()
        return out[0] if out else None

    def _find_app(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == self.name:
                return app
        return None

    # --- reading ---------------------------------------------------------
    def nodes(self, role=None):
        return [n for n in walk(self.app) if role is None or n.getRole() == role]

    def by_name(self, role, name):
        found = [n for n in self.nodes(role) if n.name == name]
        return found[0] if found else None

    def text_of(self, node):
        t = node.queryText()
        return t.getText(0, t.characterCount)

    def result(self):
        """The result band's caption: the label that shows an outcome."""
        for n in self.nodes(LABEL):
            if n.name.startswith("ｘ＝") or n.name == "見つかりませんでした":
                return n.name
        return ""

    def focused(self):
        for n in self.nodes():
            if n.getState().contains(pyatspi.STATE_FOCUSED):
                return n
        return None

    def centre_of(self, node):
        e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return e.x + e.width // 2, e.y + e.height // 2

    def alert(self):
        for n in walk(self.app):
            if n.getRole() == ALERT:
                return n
        return None

    # --- acting -----------------------------------------------------------
    def click(self, role, name):
        node = wait_for(f"{role} {name!r}", lambda: self.by_name(role, name))
        cx, cy = self.centre_of(node)
        # Not --sync: it waits for a movement, and there is none when the
        # pointer is already there.
        x("xdotool", "mousemove", str(cx), str(cy))
        wait_for("the pointer", lambda: f"x:{cx} y:{cy} " in x("xdotool", "getmouselocation"))
        x("xdotool", "click", "1")

    def keys(self, *keys):
        x("xdotool", "key", "--clearmodifiers", *keys)

    def type(self, text):
        x("xdotool", "type", "--delay", "20", "--", text)

    # --- listening ----------------------------------------------------------
    def listen_for_announcements(self):
        """From now on, collects what the program asks screen readers to say
        (AT-SPI's object:announcement) into self.announced; pump() delivers."""
        self.announced = []

        def heard(event):
            if event.host_application is not None and event.host_application.name == self.name:
                self.announced.append(event.any_data)

        pyatspi.Registry.registerEventListener(heard, "object:announcement")

    def pump(self, seconds=0.0):
        """Delivers the events that arrived, for at least `seconds`."""
        from gi.repository import GLib
        context = GLib.MainContext.default()
        deadline = time.monotonic() + seconds
        while True:
            while context.iteration(False):
                pass
            if time.monotonic() >= deadline:
                return
            time.sleep(0.02)

    def exit_code(self, timeout=10.0):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise Failure("the program did not end")

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


class XTest:
    """Keys, texts and clicks sent over one X connection by the XTEST extension,
    as xdotool sends them, without a process per action (a process costs about
    20 ms: the monkey's thousands of actions would take minutes)."""

    def __init__(self):
        from Xlib import XK, X, display
        from Xlib.ext import xtest
        self._X, self._XK, self._xtest = X, XK, xtest
        self.display = display.Display()
        self.root = self.display.screen().root
        self._client_list = self.display.intern_atom("_NET_CLIENT_LIST")
        self._active = self.display.intern_atom("_NET_ACTIVE_WINDOW")
        self._shift = self.display.keysym_to_keycode(XK.string_to_keysym("Shift_L"))

    def _fake(self, kind, detail):
        self._xtest.fake_input(self.display, kind, detail)

    def _stroke(self, keysym, modifiers=()):
        """One key with modifiers held; shift where the keysym is on the key's second level."""
        code = self.display.keysym_to_keycode(keysym)
        if not code:
            raise Failure(f"no key gives keysym {keysym:#x}")
        held = [self.display.keysym_to_keycode(self._XK.string_to_keysym(m)) for m in modifiers]
        if self.display.keycode_to_keysym(code, 0) != keysym:
            held.append(self._shift)
        for m in held:
            self._fake(self._X.KeyPress, m)
        self._fake(self._X.KeyPress, code)
        self._fake(self._X.KeyRelease, code)
        for m in reversed(held):
            self._fake(self._X.KeyRelease, m)

    def key(self, name):
        """An xdotool key name: Tab, shift+Tab, ctrl+a, Return, space, BackSpace ..."""
        *mods, last = name.split("+")
        names = {"ctrl": "Control_L", "shift": "Shift_L", "alt": "Alt_L"}
        keysym = self._XK.string_to_keysym(last)
        if not keysym:
            raise Failure(f"no keysym {last!r}")
        self._stroke(keysym, [names[m] for m in mods])
        self.display.sync()

    def type(self, text):
        for ch in text:
            keysym = self._XK.string_to_keysym(ch) or self._XK.string_to_keysym(
                {" ": "space", "-": "minus", ".": "period", ",": "comma", "+": "plus"}.get(ch, ""))
            if not keysym:
                raise Failure(f"cannot type {ch!r}")
            self._stroke(keysym)
        self.display.sync()

    def click(self, cx, cy):
        self._xtest.fake_input(self.display, self._X.MotionNotify, x=cx, y=cy)
        self._fake(self._X.ButtonPress, 1)
        self._fake(self._X.ButtonRelease, 1)
        self.display.sync()

    def clients(self):
        """The windows the window manager manages now (_NET_CLIENT_LIST)."""
        prop = self.root.get_full_property(self._client_list, self._X.AnyPropertyType)
        return list(prop.value) if prop else []

    def active(self):
        """The window the window manager made active (_NET_ACTIVE_WINDOW)."""
        prop = self.root.get_full_property(self._active, self._X.AnyPropertyType)
        return prop.value[0] if prop and len(prop.value) else None


def expect(condition, message):
    if not condition:
        raise Failure(message)


def run(cases):
    """Runs the case named on the command line: case(program)."""
    executable, name = sys.argv[1], sys.argv[2]
    program = Program(executable)
    try:
        cases[name](program)
    except Failure as f:
        print(f"FAILED {name}: {f}", file=sys.stderr)
        subprocess.run(["import", "-window", "root", f"/tmp/e2e-{name}-failure.png"])
        sys.exit(1)
    finally:
        program.kill()
    print(f"passed {name}")
