# SPDX-FileCopyrightText: 2026 The polyroot developers
# SPDX-License-Identifier: MIT

"""End to end: the Windows program under Wine in Xvfb with openbox.

Real input comes from xdotool; the program's windows, focus and message boxes
are read back by our Win32 test driver (probe.exe, run under Wine beside it).
Expected positions are the form's design values, written here independently
of the form description.

Usage (inside tools/with-desktop.sh):
    window_e2e.py PROBE.exe PROGRAM.exe CASE
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
WINE_RUN = os.path.join(ROOT, "tools", "wine-run.sh")

# Control ids are positions in the form description's document order, from 1.
NAMES = ["PanelShiki", "EditA6", "EditA5", "EditA4", "EditA3", "EditA2", "EditA1", "EditA0",
         "Label6ji", "Label5ji", "Label4ji", "Label3ji", "Label2ji", "PanelNo", "PanelHani",
         "EditMin", "EditMax", "PanelTitle", "PanelKaiWo", "PanelJikkou", "ButtonJikkou",
         "PanelKekka", "PanelSyuuruou", "ButtonClose"]

# Design geometry at 96 dpi in client coordinates: band top + position in the band.
BANDS = {"PanelTitle": 0, "PanelShiki": 54, "PanelNo": 110, "PanelHani": 164, "PanelKaiWo": 218,
         "PanelJikkou": 272, "PanelKekka": 326, "PanelSyuuruou": 380}
BAND_HEIGHT = {name: 56 if name == "PanelShiki" else 54 for name in BANDS}
INNER = {  # name: (band, left, top, width, height)
    "EditA6": ("PanelShiki", 10, 16, 100, 23), "EditA5": ("PanelShiki", 147, 15, 100, 23),
    "EditA4": ("PanelShiki", 284, 16, 100, 23), "EditA3": ("PanelShiki", 421, 18, 100, 23),
    "EditA2": ("PanelShiki", 556, 17, 100, 23), "EditA1": ("PanelShiki", 693, 17, 100, 23),
    "EditA0": ("PanelShiki", 822, 17, 100, 23),
    "Label6ji": ("PanelShiki", 122, 12, 14, 17), "Label5ji": ("PanelShiki", 258, 14, 14, 17),
    "Label4ji": ("PanelShiki", 398, 10, 14, 17), "Label3ji": ("PanelShiki", 530, 11, 14, 17),
    "Label2ji": ("PanelShiki", 666, 12, 14, 17),
    "EditMin": ("PanelHani", 364, 15, 100, 23), "EditMax": ("PanelHani", 515, 15, 100, 23),
    "ButtonJikkou": ("PanelJikkou", 451, 8, 81, 37), "ButtonClose": ("PanelSyuuruou", 461, 17, 75, 25),
}
TAB_CHAIN = ["EditA6", "EditA5", "EditA4", "EditA3", "EditA2", "EditA1", "EditA0", "EditMin", "EditMax",
             "ButtonJikkou", "ButtonClose"]
HINT = "２重解，４重解，６重解は求められません"
DEFAULT_ROOT = "ｘ＝42505.27551"
SQRT2_ROOT = "ｘ＝-1.41421"
SC_MOVE, SC_CLOSE = 0xF010, 0xF060


class Failure(Exception):
    pass


def check(condition, what):
    if not condition:
        raise Failure(what)


def windows_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


class Probe:
    """probe.exe under Wine: one command a line, one JSON answer a line."""

    def __init__(self, probe_exe):
        self.proc = subprocess.Popen([WINE_RUN, probe_exe], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     text=True, encoding="utf-8", bufsize=1)

    def ask(self, command):
        self.proc.stdin.write(command + "\n")
        self.proc.stdin.flush()
        line = self.proc.stdout.readline()
        if not line:
            raise Failure(f"the probe ended while asked {command!r}")
        return json.loads(line)

    def close(self):
        try:
            self.proc.stdin.write("quit\n")
            self.proc.stdin.close()
            self.proc.wait(timeout=10)
        except Exception:
            self.proc.kill()


class Session:
    def __init__(self, probe_exe, program_exe):
        self.probe = Probe(probe_exe)
        self.program = program_exe

    def launch(self, show="normal", program=None):
        answer = self.probe.ask(f"launch {show} {windows_path(program or self.program)}")
        check("pid" in answer, f"launch: {answer}")
        check(self.probe.ask("find 20000").get("found"), "the main window did not appear")
        if show != "minnoactive":
            self.wait_for_keyboard()

    def wait_for_keyboard(self, timeout=10.0):
        """Until the X server sends keys to the window: Windows' focus is set a
        moment before the window manager gives the X window the input focus."""
        until = time.monotonic() + timeout
        while True:
            name = subprocess.run(["xdotool", "getwindowfocus", "getwindowname"], capture_output=True,
                                  text=True).stdout.strip()
            if name == "高次方程式の解を求める":
                return
            if time.monotonic() > until:
                raise Failure(f"the window never got the keyboard (focus on {name!r})")
            time.sleep(0.05)

    def state(self):
        s = self.probe.ask("state")
        check("main" in s, f"state: {s}")
        s["byName"] = {NAMES[c["id"] - 1]: c for c in s["controls"] if 1 <= c["id"] <= len(NAMES)}
        return s

    def poll(self, what, predicate, timeout=10.0):
        """The first state for which predicate holds, polled until timeout."""
        until = time.monotonic() + timeout
        while True:
            s = self.state()
            if predicate(s):
                return s
            if time.monotonic() > until:
                raise Failure(f"timed out waiting for {what}; last state: {summary(s)}")
            time.sleep(0.05)

    def poll_boxes(self, count, timeout=10.0):
        """The message boxes once there are count of them, each drawn (its icon is
        read from the screen)."""
        until = time.monotonic() + timeout
        while True:
            boxes = self.probe.ask("boxes")
            if len(boxes) == count and all(b["icon"] != "other" for b in boxes):
                return boxes
            if time.monotonic() > until:
                raise Failure(f"expected {count} message boxes, saw {boxes}")
            time.sleep(0.05)

    def centre_of(self, state, name):
        left, top, width, height = state["byName"][name]["rect"]
        ox, oy = state["main"]["client"][:2]
        return ox + left + width // 2, oy + top + height // 2

    def click(self, state, name):
        x, y = self.centre_of(state, name)
        xdotool("mousemove", str(x), str(y), "click", "1")

    def result(self, state):
        return state["byName"]["PanelKekka"]["text"]

    def focused(self, state):
        fid = state.get("focus", -1)
        return NAMES[fid - 1] if 1 <= fid <= len(NAMES) else None

    def wait_exit(self, timeout_ms=15000):
        return self.probe.ask(f"wait {timeout_ms}")

    def close(self):
        self.probe.close()


def summary(s):
    return {k: v for k, v in s.items() if k not in ("controls", "byName")}


def solved(text):
    return lambda s: s["byName"]["PanelKekka"]["text"] == text


# ---------------------------------------------------------------------------
# Cases


def case_layout_focus_and_tab_order(t):
    """Client 980 x 441, every control where the design says, first focus with
    the whole text selected, the tab chain forwards and backwards, centred."""
    t.launch()
    s = t.poll("the first focus", lambda s: t.focused(s) == "EditA6")
    main = s["main"]
    check(main["client"][2:] == [980, 441], f"client area {main['client'][2:]}")
    check(s["selection"] == [0, 1], f"EditA6's text is not selected whole: {s['selection']}")
    for name, top in BANDS.items():
        check(s["byName"][name]["rect"] == [0, top, 980, BAND_HEIGHT[name]],
              f"{name} at {s['byName'][name]['rect']}")
    for name, (band, left, top, width, height) in INNER.items():
        want = [left, BANDS[band] + top, width, height]
        check(s["byName"][name]["rect"] == want, f"{name} at {s['byName'][name]['rect']}, not {want}")
    texts = {"EditA6": "0", "EditA5": "0", "EditA4": "1", "EditA3": "2.58E6", "EditA2": "-1.1342E8",
             "EditA1": "-2.9263E14", "EditA0": "-1.8875E20", "EditMin": "10650", "EditMax": "1000000",
             "PanelTitle": "高次方程式（高々６次）", "PanelNo": "の", "PanelHani": "□□□≦ｘ≦□□□",
             "PanelKaiWo": "の範囲にある解を", "PanelKekka": "", "ButtonJikkou": "求める", "ButtonClose": "終了",
             "Label6ji": "6", "Label2ji": "2"}
    for name, text in texts.items():
        check(s["byName"][name]["text"] == text, f"{name} reads {s['byName'][name]['text']!r}")
    # Centred on the desktop (the window rectangle as Windows sees it, frame included).
    left, top, width, height = main["window"]
    screen_w, screen_h = (int(v) for v in subprocess.run(
        ["xdotool", "getdisplaygeometry"], capture_output=True, text=True, check=True).stdout.split())
    check((left, top) == ((screen_w - width) // 2, (screen_h - height) // 2),
          f"window at {left},{top} size {width}x{height} on {screen_w}x{screen_h}")
    # The application's window stands for it on the task bar: titled after the executable.
    check(s["owner"] and s["owner"]["class"] == "TApplication" and s["owner"]["text"] == "polyroot",
          f"owner {s['owner']}")

    for expected in TAB_CHAIN[1:] + TAB_CHAIN[:1]:
        xdotool("key", "Tab")
        s = t.poll(f"Tab to {expected}", lambda s: t.focused(s) == expected)
        if expected.startswith("Edit"):
            length = len(s["byName"][expected]["text"])
            check(s["selection"] == [0, length], f"{expected}: selection {s['selection']} after Tab")
    for expected in [TAB_CHAIN[-1]] + list(reversed(TAB_CHAIN[:-1])):
        xdotool("key", "shift+Tab")
        t.poll(f"Shift+Tab to {expected}", lambda s: t.focused(s) == expected)
    # Enter in a box does nothing; Esc does nothing.
    xdotool("key", "Return", "Escape")
    time.sleep(0.3)
    s = t.state()
    check(t.result(s) == "" and t.focused(s) == "EditA6", f"Enter/Esc in a box acted: {summary(s)}")


def case_defaults_twice_by_mouse(t):
    """求める at once after start: ｘ＝42505.27551, and again the same."""
    t.launch()
    s = t.poll("the first focus", lambda s: t.focused(s) == "EditA6")
    t.click(s, "ButtonJikkou")
    s = t.poll(DEFAULT_ROOT, solved(DEFAULT_ROOT))
    check(t.focused(s) == "ButtonJikkou", f"focus after the click: {t.focused(s)}")
    # The focused button is drawn as the default button.
    check(s["byName"]["ButtonJikkou"]["style"] & 0xF == 1, f"button style {s['byName']['ButtonJikkou']['style']:#x}")
    t.probe.ask("state")
    s = t.state()
    t.click(s, "ButtonJikkou")
    time.sleep(0.5)
    s = t.poll(DEFAULT_ROOT, solved(DEFAULT_ROOT))
    t.click(s, "ButtonClose")
    check(t.wait_exit() == {"exit": 0}, "終了 did not end the program with exit code 0")


def case_typed_equation_by_keyboard(t):
    """x² − 2 on [−3, 3] typed: ｘ＝-1.41421 by Enter, then again by Space."""
    t.launch()
    t.poll("the first focus", lambda s: t.focused(s) == "EditA6")
    for i, text in enumerate(["0", "0", "0", "0", "1", "0", "-2", "-3", "3"]):
        xdotool("type", "--delay", "20", "--", text)
        xdotool("key", "Tab")
        expected = TAB_CHAIN[i + 1]
        t.poll(f"Tab to {expected}", lambda s: t.focused(s) == expected)
    s = t.state()
    check([s["byName"][n]["text"] for n in TAB_CHAIN[:9]] == ["0", "0", "0", "0", "1", "0", "-2", "-3", "3"],
          f"typed texts {[s['byName'][n]['text'] for n in TAB_CHAIN[:9]]}")
    xdotool("key", "Return")
    t.poll(SQRT2_ROOT, solved(SQRT2_ROOT))
    # Second search after start: the same root.
    t.probe.ask("state")
    xdotool("key", "space")
    time.sleep(0.5)
    s = t.poll(SQRT2_ROOT, solved(SQRT2_ROOT))
    check(t.focused(s) == "ButtonJikkou", f"focus {t.focused(s)}")
    # Enter on the focused close button ends the program.
    xdotool("key", "Tab")
    t.poll("Tab to ButtonClose", lambda s: t.focused(s) == "ButtonClose")
    xdotool("key", "Return")
    check(t.wait_exit() == {"exit": 0}, "Enter on 終了 did not end the program with exit code 0")


def case_extended_precision_in_the_program(t):
    """-5.6x² + 6400x + 9.6E6 on [0, 2000]: p(2000) is +1.4E-9 in the 64-bit
    regime (the double nearest -5.6 is a little above it), both ends positive,
    nothing found. At Windows' default 53 bits p(2000) rounds to 0 and the
    outcome would be ｘ＝2000.00000. (Worked out with exact fractions; the
    Linux program shows the same.)"""
    t.launch()
    t.poll("the first focus", lambda s: t.focused(s) == "EditA6")
    for i, text in enumerate(["0", "0", "0", "0", "-5.6", "6.4E3", "9.6E6", "0", "2000"]):
        xdotool("type", "--delay", "20", "--", text)
        xdotool("key", "Tab")
        t.poll(f"Tab to {TAB_CHAIN[i + 1]}", lambda s: t.focused(s) == TAB_CHAIN[i + 1])
    xdotool("key", "Return")
    t.poll("nothing found", solved("見つかりませんでした"))


def error_box(t, box_name, typed, message):
    """Types into a box, presses 求める, checks the error box and the window after it."""
    s = t.state()
    xdotool("mousemove", *map(str, t.centre_of(s, box_name)), "click", "1")
    t.poll(f"focus in {box_name}", lambda s: t.focused(s) == box_name)
    # Select the whole text from the keyboard: Home, then Shift+End.
    xdotool("key", "Home", "shift+End")
    xdotool("type", "--delay", "20", "--", typed)
    t.poll(f"{typed} in {box_name}", lambda s: s["byName"][box_name]["text"] == typed)
    before = t.result(t.state())
    t.click(t.state(), "ButtonJikkou")
    (box,) = t.poll_boxes(1)
    check(box["caption"] == "polyroot", f"box caption {box['caption']!r}")
    check(box["text"] == message, f"box text {box['text']!r}, not {message!r}")
    check(box["icon"] == "error", f"box icon {box['icon']}")
    check(box["owner"] == "TApplication", f"box owned by {box['owner']}")
    check(box["buttons"] == 1 and box["ok"] == "OK", f"box buttons {box}")
    s = t.state()
    check(not s["main"]["enabled"], "the main window stays enabled under the error box")
    xdotool("key", "Return")
    t.poll_boxes(0)
    s = t.poll("the window active again", lambda s: s.get("active") == "TFormMain" and s["main"]["enabled"])
    t.wait_for_keyboard()
    check(t.result(s) == before, f"result band changed to {t.result(s)!r}")
    check(t.focused(s) == "ButtonJikkou", f"focus after the box: {t.focused(s)}")


def case_error_boxes(t):
    """abc: the conversion error with a full stop; 1E400: the overflow error;
    after each the window works on; then the defaults solve again."""
    t.launch()
    t.poll("the first focus", lambda s: t.focused(s) == "EditA6")
    error_box(t, "EditA3", "abc", "'abc' は浮動小数点数ではありません.")
    error_box(t, "EditA3", "1E400", "浮動小数点数のオーバーフロー.")
    s = t.state()
    xdotool("mousemove", *map(str, t.centre_of(s, "EditA3")), "click", "1")
    xdotool("key", "Home", "shift+End")
    xdotool("type", "--delay", "20", "2.58E6")
    t.click(t.poll("2.58E6 back", lambda s: s["byName"]["EditA3"]["text"] == "2.58E6"), "ButtonJikkou")
    t.poll(DEFAULT_ROOT, solved(DEFAULT_ROOT))


def case_title_from_executable_name(t):
    """An executable named SOLVER.EXE: the application's window and the error box are titled Solver."""
    folder = tempfile.mkdtemp()
    try:
        renamed = os.path.join(folder, "SOLVER.EXE")
        shutil.copy(t.program, renamed)
        t.launch(program=renamed)
        s = t.poll("the first focus", lambda s: t.focused(s) == "EditA6")
        check(s["owner"]["text"] == "Solver", f"application title {s['owner']['text']!r}")
        check(s["main"]["text"] == "高次方程式の解を求める", f"caption {s['main']['text']!r}")
        xdotool("type", "--delay", "20", "x")
        t.click(t.state(), "ButtonJikkou")
        (box,) = t.poll_boxes(1)
        check(box["caption"] == "Solver" and box["text"] == "'x' は浮動小数点数ではありません.", f"box {box}")
        xdotool("key", "Return")
        t.poll_boxes(0)
        t.wait_for_keyboard()
        xdotool("key", "alt+F4")
        check(t.wait_exit() == {"exit": 0}, "Alt+F4 did not end the program with exit code 0")
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def case_tooltip(t):
    """Only 求める has a tooltip: its whole hint, shown after a rest, hidden again later."""
    t.launch()
    s = t.poll("the first focus", lambda s: t.focused(s) == "EditA6")
    xdotool("mousemove", *map(str, t.centre_of(s, "ButtonClose")))
    time.sleep(1.2)
    check(t.probe.ask("tips") == [], "a tooltip over 終了")
    x, y = t.centre_of(s, "ButtonJikkou")
    xdotool("mousemove", str(x), str(y))
    moved = time.monotonic()
    early = t.probe.ask("tips")
    until = moved + 3.0
    while True:
        tips = t.probe.ask("tips")
        if tips or time.monotonic() > until:
            break
        time.sleep(0.02)
    shown = time.monotonic() - moved
    check(early == [], f"tooltip at once: {early}")
    check(len(tips) == 1 and tips[0]["text"] == HINT, f"tooltip {tips}")
    check(0.3 <= shown <= 1.5, f"tooltip after {shown:.2f} s")
    left, top, _, _ = tips[0]["rect"]
    check(top > y and abs(left - x) < 40, f"tooltip at {tips[0]['rect']}, pointer at {x},{y}")
    until = time.monotonic() + 6.0
    while t.probe.ask("tips") and time.monotonic() < until:
        time.sleep(0.05)
    hidden = time.monotonic() - moved - shown
    check(1.5 <= hidden <= 4.5, f"tooltip hidden after {hidden:.2f} s")


def case_close_box_ends_the_program(t):
    t.launch()
    t.poll("the first focus", lambda s: t.focused(s) == "EditA6")
    wid = subprocess.run(["xdotool", "search", "--name", "高次方程式の解を求める"], capture_output=True,
                         text=True).stdout.split()
    check(len(wid) >= 1, "no X window with the caption")
    # wmctrl -c closes as the close box does (WM_DELETE_WINDOW).
    subprocess.run(["wmctrl", "-i", "-c", wid[0]], check=True)
    check(t.wait_exit() == {"exit": 0}, "the close box did not end the program with exit code 0")


def case_alt_f4_ends_the_program(t):
    t.launch()
    t.poll("the first focus", lambda s: t.focused(s) == "EditA6")
    xdotool("key", "alt+F4")
    check(t.wait_exit() == {"exit": 0}, "Alt+F4 did not end the program with exit code 0")


def case_started_maximized(t):
    """The request to show maximized: maximized, bands and anchored buttons stretched."""
    t.launch("maximized")
    # The window manager applies the size a moment after the window shows.
    s = t.poll("maximized", lambda s: s["main"]["zoomed"] and t.focused(s) == "EditA6"
               and s["main"]["client"][2] > 980 and s["byName"]["PanelTitle"]["rect"][2] > 980)
    width = s["main"]["client"][2]
    check(width > 980, f"client width {width}")
    for name in BANDS:
        check(s["byName"][name]["rect"][2] == width, f"{name} width {s['byName'][name]['rect']}")
    # Anchored left and right: the right margin of the design stays.
    for name, (band, left, _, w, _) in {"ButtonJikkou": INNER["ButtonJikkou"], "ButtonClose": INNER["ButtonClose"]}.items():
        margin = 980 - (left + w)
        check(s["byName"][name]["rect"][0] == left and s["byName"][name]["rect"][2] == width - margin - left,
              f"{name} at {s['byName'][name]['rect']}")
    t.click(s, "ButtonClose")
    check(t.wait_exit() == {"exit": 0}, "終了 did not end the program")


def case_started_minimized(t):
    """Minimized without activation: only the task-bar button, until restored."""
    t.launch("minnoactive")
    s = t.state()
    time.sleep(0.5)
    s = t.state()
    check(not s["main"]["visible"], "the window shows although started minimized")
    check(s["owner"]["iconic"], "the application's button is not minimized")
    t.probe.ask("restore")
    s = t.poll("restored", lambda s: s["main"]["visible"] and t.focused(s) == "EditA6")
    t.wait_for_keyboard()
    check(s["main"]["client"][2:] == [980, 441], f"client {s['main']['client']}")
    xdotool("key", "alt+F4")
    check(t.wait_exit() == {"exit": 0}, "Alt+F4 did not end the program")


def case_task_bar_button_minimizes_restores_and_closes(t):
    """The application's button stands for the window: minimizing hides the
    window, restoring brings it back with the focus where it was, and the
    close command of its menu ends the program."""
    t.launch()
    t.poll("the first focus", lambda s: t.focused(s) == "EditA6")
    xdotool("key", "Tab", "Tab", "Tab")
    t.poll("Tab to EditA3", lambda s: t.focused(s) == "EditA3")
    t.probe.ask("minimize")
    s = t.poll("minimized", lambda s: not s["main"]["visible"] and s["owner"]["iconic"])
    t.probe.ask("restore")
    s = t.poll("restored", lambda s: s["main"]["visible"] and not s["owner"]["iconic"] and t.focused(s) == "EditA3")
    check(s.get("active") == "TFormMain", f"active after restore: {s.get('active')}")
    t.probe.ask("close")
    check(t.wait_exit() == {"exit": 0}, "the task-bar menu's close did not end the program with exit code 0")


def case_scaled_at_144_dpi(t):
    """At 144 dpi the font is 23 pixels and the layout scales by 23/15: 1503 x 676."""
    t.probe.ask("dpi 144")
    try:
        t.launch()
        s = t.poll("the first focus", lambda s: t.focused(s) == "EditA6")
        check(s["main"]["client"][2:] == [1503, 676], f"client {s['main']['client'][2:]}")

        def scaled(v):  # MulDiv(v, 23, 15): nearest, halves up
            return (v * 23 * 2 + 15) // 30

        # Each edge scaled relative to its parent: the band's, then the control's in it.
        for name, (band, left, top, width, height) in INNER.items():
            want = [scaled(left), scaled(BANDS[band]) + scaled(top), scaled(left + width) - scaled(left),
                    scaled(top + height) - scaled(top)]
            check(s["byName"][name]["rect"] == want, f"{name} at {s['byName'][name]['rect']}, not {want}")
        for name, top in BANDS.items():
            want = [0, scaled(top), 1503, scaled(top + BAND_HEIGHT[name]) - scaled(top)]
            check(s["byName"][name]["rect"] == want, f"{name} at {s['byName'][name]['rect']}, not {want}")
        t.click(s, "ButtonJikkou")
        t.poll(DEFAULT_ROOT, solved(DEFAULT_ROOT))
        xdotool("key", "alt+F4")
        check(t.wait_exit() == {"exit": 0}, "Alt+F4 did not end the program")
    finally:
        t.probe.ask("dpi 96")


def case_decimal_separator_from_regional_settings(t):
    """A comma as the regional decimal separator: the default texts stop with
    the conversion error, the same values typed with commas solve, and the
    result carries a comma too."""
    t.probe.ask("decimal ,")
    try:
        t.launch()
        t.poll("the first focus", lambda s: t.focused(s) == "EditA6")
        t.click(t.state(), "ButtonJikkou")
        (box,) = t.poll_boxes(1)
        check(box["text"] == "'-1.8875E20' は浮動小数点数ではありません.", f"box {box}")
        xdotool("key", "Return")
        t.poll_boxes(0)
        t.wait_for_keyboard()
        s = t.state()
        for name, text in (("EditA3", "2,58E6"), ("EditA2", "-1,1342E8"), ("EditA1", "-2,9263E14"),
                           ("EditA0", "-1,8875E20")):
            xdotool("mousemove", *map(str, t.centre_of(s, name)), "click", "1")
            xdotool("key", "Home", "shift+End")
            xdotool("type", "--delay", "20", "--", text)
            t.poll(f"{text} in {name}", lambda s: s["byName"][name]["text"] == text)
        t.click(t.state(), "ButtonJikkou")
        t.poll("the comma result", solved("ｘ＝42505,27551"))
    finally:
        t.probe.ask("decimal .")
    xdotool("key", "alt+F4")
    check(t.wait_exit() == {"exit": 0}, "Alt+F4 did not end the program")


CASES = {name[5:]: fn for name, fn in globals().items() if name.startswith("case_")}


def main():
    probe_exe, program_exe, case = sys.argv[1:4]
    t = Session(probe_exe, program_exe)
    try:
        CASES[case](t)
    except Failure as failure:
        shot = os.path.join(tempfile.gettempdir(), f"polyroot-win32-{case}.png")
        subprocess.run(["import", "-window", "root", shot], check=False)
        print(f"FAILED {case}: {failure}\n(screenshot: {shot})", file=sys.stderr)
        return 1
    finally:
        if t.probe.proc.poll() is None:
            t.probe.ask("kill")  # a program left running by a failed case
        t.close()
    print(f"passed {case}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
