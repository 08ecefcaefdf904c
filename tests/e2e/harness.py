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
        return [n for n in walk(self.app) if role is None or n.getRoleName() == role]

    def by_name(self, role, name):
        found = [n for n in self.nodes(role) if n.name == name]
        return found[0] if found else None

    def text_of(self, node):
        t = node.queryText()
        return t.getText(0, t.characterCount)

    def result(self):
        """The result band's caption: the label that shows an outcome."""
        for n in self.nodes("label"):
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
            if n.getRoleName() == "alert":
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

    def exit_code(self, timeout=10.0):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise Failure("the program did not end")

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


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
