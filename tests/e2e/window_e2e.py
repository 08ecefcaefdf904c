# SPDX-FileCopyrightText: 2026 The polyroot developers
# SPDX-License-Identifier: MIT

"""The program as a person uses it, in a real X server with a window manager."""

import os
import random
import subprocess
import time

import pyatspi
from gi.repository import GLib
from harness import ALERT, BUTTON, LABEL, TEXT, Failure, XTest, expect, run, wait_for, walk, x

OUTCOME_DEFAULTS = "ｘ＝42505.27551"


def solve_typed_equation(p):
    # The focus starts in the x^6 box with its text selected: typing replaces it,
    # and Tab selects the whole text of the next box.
    focused = wait_for("focus in EditA6", lambda: p.focused())
    expect(focused.name == "x⁶ の係数", f"focus is in {focused.name!r}")
    for text in ["0", "0", "0", "0", "1", "0", "-2", "-3", "3"]:  # x^2 - 2 on [-3, 3]
        p.type(text)
        p.keys("Tab")
    expect(p.focused().name == "求める", "Tab after the last box goes to the solve button")
    p.click(BUTTON, "求める")
    wait_for("the first root", lambda: p.result() == "ｘ＝-1.41421")
    p.click(BUTTON, "求める")
    wait_for("the second root", lambda: p.result() == "ｘ＝-1.41421")
    p.click(BUTTON, "終了")
    expect(p.exit_code() == 0, "exit code 0 after 終了")


def enter_and_space_on_the_focused_button(p):
    wait_for("focus", p.focused)
    for _ in range(9):
        p.keys("Tab")
    p.keys("Return")
    wait_for("the default root", lambda: p.result() == OUTCOME_DEFAULTS)
    p.keys("shift+Tab")
    expect(p.focused().name == "上限", "Shift+Tab goes back to the upper bound")
    p.keys("Return")  # in a box: nothing
    p.keys("Escape")  # nothing either
    expect(p.process.poll() is None, "Enter or Esc in a box closed the program")
    p.keys("Tab", "Tab", "space")  # 終了 by Space
    expect(p.exit_code() == 0, "exit code 0 after 終了 by Space")


def window_is_centred_and_titled(p):
    info = x("xwininfo", "-id", p.window)
    left = int(info.split("Absolute upper-left X:")[1].split()[0])
    top = int(info.split("Absolute upper-left Y:")[1].split()[0])
    width = int(info.split("Width:")[1].split()[0])
    height = int(info.split("Height:")[1].split()[0])
    expect((width, height) == (980, 441), f"client area {width}x{height}")
    extents = wait_for("the frame", lambda: x("xprop", "-id", p.window, "_NET_FRAME_EXTENTS").split("=")[-1].strip()
                       if "=" in x("xprop", "-id", p.window, "_NET_FRAME_EXTENTS") else None)
    fl, fr, ft, fb = (int(v) for v in extents.split(","))
    root = x("xwininfo", "-root")
    sw = int(root.split("Width:")[1].split()[0])
    sh = int(root.split("Height:")[1].split()[0])
    outer_left, outer_top = left - fl, top - ft
    expected = (max(0, (sw - (width + fl + fr)) // 2), max(0, (sh - (height + ft + fb)) // 2))
    wait_for(f"the outer window at {expected}", lambda: _outer_position(p, fl, ft) == expected, timeout=3)

    props = x("xprop", "-id", p.window, "_NET_WM_NAME", "WM_CLASS", "WM_NORMAL_HINTS", "_NET_WM_ICON")
    expect('_NET_WM_NAME(UTF8_STRING) = "高次方程式の解を求める"' in props, "title bar shows only the caption")
    expect('"polyroot"' in props.split("WM_CLASS")[1].splitlines()[0], "WM_CLASS names polyroot")
    expect("minimum size: 980 by 441" in props and "maximum size: 980 by 441" in props, "fixed size")
    expect("_NET_WM_ICON(CARDINAL) = \t\tIcon (32 x 32)" in props or "Icon (32 x 32)" in props, "32 x 32 icon")
    focused = wait_for("focus", p.focused)
    expect(focused.name == "x⁶ の係数", f"focus is in {focused.name!r}")
    expect(p.text_of(focused) == "0", "EditA6 holds its default text")


def scaled_at_144_dpi(p):
    # Window font 15 * 144 / 96 = 22.5 -> 23 px; VL Gothic's "0" is then 23 high,
    # so the layout grows by 23/15: 980 x 441 -> 1503 x 676.
    info = x("xwininfo", "-id", p.window)
    width = int(info.split("Width:")[1].split()[0])
    height = int(info.split("Height:")[1].split()[0])
    expect((width, height) == (1503, 676), f"client area {width}x{height} at 144 dpi")
    p.click(BUTTON, "求める")
    wait_for("the default root", lambda: p.result() == OUTCOME_DEFAULTS)
    p.click(BUTTON, "終了")
    expect(p.exit_code() == 0, "exit code 0")


def _outer_position(p, fl, ft):
    info = x("xwininfo", "-id", p.window)
    left = int(info.split("Absolute upper-left X:")[1].split()[0])
    top = int(info.split("Absolute upper-left Y:")[1].split()[0])
    return left - fl, top - ft


def error_box_then_solve_again(p):
    wait_for("focus", p.focused)
    p.keys("Tab", "Tab", "Tab")
    expect(p.focused().name == "x³ の係数", "three Tabs reach the x^3 box")
    p.type("abc")
    p.click(BUTTON, "求める")
    alert = wait_for("the error box", p.alert)
    expect(alert.name == "polyroot", f"error box captioned {alert.name!r}")
    labels = [n.name for n in p.nodes(LABEL) if "浮動小数点数" in n.name]
    expect("'abc' は浮動小数点数ではありません." in labels, f"error box says {labels}")
    expect(p.result() == "", "the result band stays empty")
    p.keys("Return")  # OK
    wait_for("the error box to close", lambda: p.alert() is None)
    # The click gave the button the focus; it is there again after the box.
    wait_for("the focus back in the window", lambda: p.focused() is not None and p.focused().name == "求める")
    p.click(TEXT, "x³ の係数")
    p.keys("ctrl+a")
    p.type("2.58E6")
    p.click(BUTTON, "求める")
    wait_for("the default root", lambda: p.result() == OUTCOME_DEFAULTS)
    p.click(BUTTON, "終了")
    expect(p.exit_code() == 0, "exit code 0")


def close_box_ends_the_program(p):
    x("wmctrl", "-i", "-c", p.window)
    expect(p.exit_code() == 0, "exit code 0 after the close box")


def alt_f4_ends_the_program(p):
    wait_for("focus", p.focused)
    p.keys("alt+F4")
    expect(p.exit_code() == 0, "exit code 0 after Alt+F4")


def each_answer_is_announced(p):
    # What a screen reader is told: the result band's text once per 求める, the
    # same answer again too, and nothing for an error (its box speaks).
    p.listen_for_announcements()
    p.click(BUTTON, "求める")
    wait_for("the default root", lambda: p.result() == OUTCOME_DEFAULTS)
    p.click(BUTTON, "求める")
    wait_for("two announcements", lambda: p.pump() or len(p.announced) >= 2)
    p.click(TEXT, "x³ の係数")
    p.keys("ctrl+a")
    p.type("abc")
    p.click(BUTTON, "求める")
    wait_for("the error box", p.alert)
    p.keys("Return")
    wait_for("the error box to close", lambda: p.alert() is None)
    p.pump(1.0)
    expect(p.announced == [OUTCOME_DEFAULTS, OUTCOME_DEFAULTS], f"announced {p.announced}")
    p.click(BUTTON, "終了")
    expect(p.exit_code() == 0, "exit code 0")


MONKEY_TEXTS = ["0", "1", "-2", "3.5", "1E400", "1E4933", "1E5000", "1E-400", "abc", "", " 12 ", "-", ".", "1e",
                "99999999999999999999", "2E11", "-2E22", "1,5", "+.E", "1E308", "-1E308", "7", "0.000001", "1E18"]
MONKEY_NUMBERS = ["0", "1", "-1", "2", "-2", "3", "-3", "0.5", "1E60", "-1E200", "1E-3", "10"]
MONKEY_KEYS = ["Tab", "shift+Tab", "Return", "space", "Escape", "BackSpace", "Delete", "Home", "End", "ctrl+a",
               "Left", "Right"]


def _check_error_box(p, xt, seen, windows):
    """Reads each error box that the window manager shows and closes it with
    Return; a box already closing (an action's Escape or space) is let go. Two
    clicks that reach the program before its first box shows give two boxes,
    the second over the first. Says whether a Return had to go again."""
    active_since = {}  # box -> when it was first seen active

    def top_box():
        clients = xt.clients()
        if len(clients) <= windows:
            return "gone"
        # The newest box, once the window manager has made it active and Qt has
        # given its OK the focus: before, a key would go to a window it blocks.
        # Now and then AT-SPI never reports that focus (the box drawn active,
        # its OK the default button, seen in a failure's screenshot): a box
        # active for a second takes Return all the same, as its default button.
        box = clients[-1]
        if xt.active() != box:
            return None
        settled = time.monotonic() - active_since.setdefault(box, time.monotonic()) > 1.0
        for alert in p.app:
            if alert is not None and alert.getRole() == ALERT:
                ok = [n for n in walk(alert) if n.getRole() == BUTTON]
                if ok and (settled or ok[0].getState().contains(pyatspi.STATE_FOCUSED)):
                    return alert
        return None

    repeated = False  # whether a Return went twice: a late first one may then have closed the box
    def seen_now():
        """What the wait saw, for a failure's report."""
        parts = []
        for child in p.app:
            if child is None:
                continue
            buttons = [n for n in walk(child) if n.getRole() == BUTTON] if child.getRole() == ALERT else []
            states = [s.value_nick for s in buttons[0].getState().getStates()] if buttons else []
            parts.append(f"{child.getRoleName()} {child.name!r} {states}")
        return f"clients {xt.clients()}, active {xt.active()}, the program's windows: {'; '.join(parts)}"

    while True:
        try:
            alert = wait_for("an error box with the focus on OK", top_box)
        except Failure as f:
            raise Failure(f"{f} ({seen_now()})") from None
        if alert == "gone":
            return repeated
        messages = [n.name for n in walk_labels(alert)]
        ok = [m for m in messages if m == "浮動小数点数のオーバーフロー."
              or (m.startswith("'") and m.endswith("' は浮動小数点数ではありません."))]
        expect(ok, f"unexpected error box text {messages}")
        kind = "overflow" if ok[0] == "浮動小数点数のオーバーフロー." else "conversion"
        seen[kind] = seen.get(kind, 0) + 1
        # Closed when its window is gone: a second error's box may take its place.
        # On a loaded machine the program can take seconds; Return goes again
        # only while the box still holds the focus, so never to the window.
        box = xt.clients()[-1]
        for attempt in range(3):
            if attempt and (box not in xt.clients() or xt.active() != box):
                break
            xt.key("Return")
            try:
                wait_for("the error box to close", lambda: box not in xt.clients(), timeout=2)
                break
            except Failure:
                repeated = True
                print(f"monkey: error box {box} still open 2 s after Return {attempt + 1} "
                      f"(X focus {xt.display.get_input_focus().focus}, active {xt.active()})", flush=True)
        else:
            raise Failure(f"the error box {box} stayed open after three Returns")


def walk_labels(node):
    return [n for n in walk(node) if n.getRole() == LABEL]


def monkey(p):
    """Random keys, texts and clicks; errors are dismissed as they come.

    Input goes by XTEST over one X connection and the error box is seen in the
    window manager's client list, so that it ends within a minute, loaded or
    not. A seed of its own each run, printed: POLYROOT_MONKEY_SEED replays a
    run and POLYROOT_MONKEY_ACTIONS makes a longer soak."""
    seed = int(os.environ.get("POLYROOT_MONKEY_SEED") or random.SystemRandom().randrange(2**32))
    actions = int(os.environ.get("POLYROOT_MONKEY_ACTIONS") or 2000)
    print(f"monkey: seed {seed}, {actions} actions (replay: POLYROOT_MONKEY_SEED={seed})", flush=True)
    rng = random.Random(seed)
    started = time.monotonic()
    xt = XTest()

    def look():
        """Where the window's parts are, and how many windows it has without a box."""
        info = x("xwininfo", "-id", p.window)
        left = int(info.split("Absolute upper-left X:")[1].split()[0])
        top = int(info.split("Absolute upper-left Y:")[1].split()[0])
        close_node = wait_for("終了", lambda: p.by_name(BUTTON, "終了"))
        solve = p.centre_of(wait_for("求める", lambda: p.by_name(BUTTON, "求める")))
        first_box = p.centre_of(wait_for("EditA6", lambda: p.by_name(TEXT, "x⁶ の係数")))
        return left, top, close_node, close_node.queryComponent().getExtents(0), solve, first_box, len(xt.clients())

    left, top, close_node, close, solve, first_box, windows = look()
    seen = {}
    outcomes = set()
    restarts = 0
    last_press = -100

    def box_open():
        return len(xt.clients()) > windows

    def act(i):
        """One random action; says whether it can press a focused button."""
        nonlocal last_press
        if box_open() and _check_error_box(p, xt, seen, windows):  # one a solve opened after the last look
            last_press = i  # the second Return may have reached 終了
        kind = rng.random()
        presses = False
        if kind < 0.05:
            # Nine numbers from the first box on, so that some solves succeed.
            xt.click(*first_box)
            for _ in range(9):
                xt.key("ctrl+a")
                xt.type(rng.choice(MONKEY_NUMBERS))
                xt.key("Tab")
        elif kind < 0.35:
            text = rng.choice(MONKEY_TEXTS)
            presses = " " in text
            if presses and close_node.getState().contains(pyatspi.STATE_FOCUSED):
                return False  # a space would press 終了
            # Half the time the box's text is replaced, so that solves can succeed.
            if rng.random() < 0.5:
                xt.key("ctrl+a")
            xt.type(text)
        elif kind < 0.65:
            key = rng.choice(MONKEY_KEYS)
            presses = key in ("Return", "space")
            if presses and close_node.getState().contains(pyatspi.STATE_FOCUSED):
                return False  # that would end the run early
            xt.key(key)
        elif kind < 0.85:
            xt.click(*solve)
        else:
            while True:
                cx, cy = left + rng.randrange(980), top + rng.randrange(441)
                if not (close.x - 4 <= cx <= close.x + close.width + 4 and close.y - 4 <= cy <= close.y + close.height + 4):
                    break
            xt.click(cx, cy)
        if i % 50 == 0:
            r = p.result()
            expect(r == "" or r == "見つかりませんでした" or r.startswith("ｘ＝"), f"seed {seed}, action {i}: result band {r!r}")
            outcomes.add(r)
        return presses

    def ended_by_close(i):
        """Whether the program ended as a press of 終了 ends it: status 0, a key
        that can press it sent not long before. The program takes keys later
        than they are sent (on a loaded machine, or under the sanitizers,
        dozens of actions later), so the focus can reach 終了 after the check
        before a space or Return read it elsewhere."""
        return p.process.poll() == 0 and i - last_press <= 200

    for i in range(actions):
        try:
            if act(i):
                last_press = i
        except GLib.Error:
            # Read over AT-SPI while the program was ending: let it end.
            try:
                p.process.wait(5)
            except subprocess.TimeoutExpired:
                raise
        if ended_by_close(i):
            restarts += 1
            p.__init__(p.executable)
            left, top, close_node, close, solve, first_box, windows = look()
            continue
        expect(p.process.poll() is None, f"seed {seed}: the program ended after action {i}, exit code {p.process.poll()}")
    print(f"monkey: {actions} actions in {time.monotonic() - started:.1f} s, error boxes: {seen}, "
          f"result band texts seen: {sorted(outcomes)}, restarts after 終了: {restarts}")
    expect(seen.get("conversion", 0) > 0, f"seed {seed}: the monkey never met a conversion error; it proves little")
    expect(len(outcomes - {""}) > 0, f"seed {seed}: no solve ever succeeded; it proves little")
    # 終了, once no error box is left (the last actions' may still come).
    for _ in range(3):
        time.sleep(0.5)
        if ended_by_close(actions):
            return  # a late key pressed it: the program has ended as it should
        if box_open():
            _check_error_box(p, xt, seen, windows)
        p.click(BUTTON, "終了")
        try:
            code = p.process.wait(10)
        except subprocess.TimeoutExpired:
            continue  # a box that came late held the click
        expect(code == 0, f"exit code {code} after 終了")
        return
    raise Failure("the program did not end after 終了")


run({
    "solve_typed_equation": solve_typed_equation,
    "enter_and_space_on_the_focused_button": enter_and_space_on_the_focused_button,
    "window_is_centred_and_titled": window_is_centred_and_titled,
    "error_box_then_solve_again": error_box_then_solve_again,
    "close_box_ends_the_program": close_box_ends_the_program,
    "alt_f4_ends_the_program": alt_f4_ends_the_program,
    "monkey": monkey,
    "each_answer_is_announced": each_answer_is_announced,
    "scaled_at_144_dpi": scaled_at_144_dpi,
})
