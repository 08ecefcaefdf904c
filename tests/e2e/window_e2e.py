# SPDX-FileCopyrightText: 2026 The polyroot developers
# SPDX-License-Identifier: MIT

"""The program as a person uses it, in a real X server with a window manager."""

import subprocess

from harness import Failure, expect, run, wait_for, x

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
    p.click("push button", "求める")
    wait_for("the first root", lambda: p.result() == "ｘ＝-1.41421")
    p.click("push button", "求める")
    wait_for("the second root", lambda: p.result() == "ｘ＝-1.41421")
    p.click("push button", "終了")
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
    p.click("push button", "求める")
    wait_for("the default root", lambda: p.result() == OUTCOME_DEFAULTS)
    p.click("push button", "終了")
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
    p.click("push button", "求める")
    alert = wait_for("the error box", p.alert)
    expect(alert.name == "polyroot", f"error box captioned {alert.name!r}")
    labels = [n.name for n in p.nodes("label") if "浮動小数点数" in n.name]
    expect("'abc' は浮動小数点数ではありません." in labels, f"error box says {labels}")
    expect(p.result() == "", "the result band stays empty")
    p.keys("Return")  # OK
    wait_for("the error box to close", lambda: p.alert() is None)
    # The click gave the button the focus; it is there again after the box.
    wait_for("the focus back in the window", lambda: p.focused() is not None and p.focused().name == "求める")
    p.click("text", "x³ の係数")
    p.keys("ctrl+a")
    p.type("2.58E6")
    p.click("push button", "求める")
    wait_for("the default root", lambda: p.result() == OUTCOME_DEFAULTS)
    p.click("push button", "終了")
    expect(p.exit_code() == 0, "exit code 0")


def close_box_ends_the_program(p):
    x("wmctrl", "-i", "-c", p.window)
    expect(p.exit_code() == 0, "exit code 0 after the close box")


def alt_f4_ends_the_program(p):
    wait_for("focus", p.focused)
    p.keys("alt+F4")
    expect(p.exit_code() == 0, "exit code 0 after Alt+F4")


MONKEY_TEXTS = ["0", "1", "-2", "3.5", "1E400", "1E4933", "1E5000", "1E-400", "abc", "", " 12 ", "-", ".", "1e",
                "99999999999999999999", "2E11", "-2E22", "1,5", "+.E", "1E308", "-1E308", "7", "0.000001", "1E18"]
MONKEY_NUMBERS = ["0", "1", "-1", "2", "-2", "3", "-3", "0.5", "1E60", "-1E200", "1E-3", "10"]
MONKEY_KEYS = ["Tab", "shift+Tab", "Return", "space", "Escape", "BackSpace", "Delete", "Home", "End", "ctrl+a",
               "Left", "Right"]


def _error_box(p):
    out = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(p.process.pid),
                          "--name", "^polyroot$"], capture_output=True, text=True).stdout.split()
    return out[0] if out else None


def _check_error_box(p, seen):
    alert = wait_for("the error box on the accessibility bus", p.alert)
    messages = [n.name for n in walk_labels(alert)]
    ok = [m for m in messages if m == "浮動小数点数のオーバーフロー."
          or (m.startswith("'") and m.endswith("' は浮動小数点数ではありません."))]
    expect(ok, f"unexpected error box text {messages}")
    kind = "overflow" if ok[0] == "浮動小数点数のオーバーフロー." else "conversion"
    seen[kind] = seen.get(kind, 0) + 1
    p.keys("Return")
    wait_for("the error box to close", lambda: _error_box(p) is None)


def walk_labels(node):
    from harness import walk
    return [n for n in walk(node) if n.getRoleName() == "label"]


def monkey(p, actions=2000, seed=1215):
    """Random keys, texts and clicks; errors are dismissed as they come."""
    import random
    rng = random.Random(seed)
    info = x("xwininfo", "-id", p.window)
    left = int(info.split("Absolute upper-left X:")[1].split()[0])
    top = int(info.split("Absolute upper-left Y:")[1].split()[0])
    close = wait_for("終了", lambda: p.by_name("push button", "終了")).queryComponent().getExtents(0)
    solve = wait_for("求める", lambda: p.by_name("push button", "求める"))
    sx, sy = p.centre_of(solve)
    ax, ay = p.centre_of(wait_for("EditA6", lambda: p.by_name("text", "x⁶ の係数")))
    seen = {}
    outcomes = set()
    for i in range(actions):
        kind = rng.random()
        if kind < 0.05:
            # Nine numbers from the first box on, so that some solves succeed.
            x("xdotool", "mousemove", str(ax), str(ay), "click", "1")
            for _ in range(9):
                p.keys("ctrl+a")
                p.type(rng.choice(MONKEY_NUMBERS))
                p.keys("Tab")
        elif kind < 0.35:
            text = rng.choice(MONKEY_TEXTS)
            if " " in text:
                focused = p.focused()
                if focused is not None and focused.name == "終了":
                    continue  # a space would press it
            if rng.random() < 0.5:
                p.keys("ctrl+a")  # replace the box's text, so that solves can succeed
            p.type(text)
        elif kind < 0.65:
            key = rng.choice(MONKEY_KEYS)
            if key in ("Return", "space"):
                focused = p.focused()
                if focused is not None and focused.name == "終了":
                    continue  # that would end the run early
            p.keys(key)
        elif kind < 0.85:
            x("xdotool", "mousemove", str(sx), str(sy), "click", "1")
        else:
            while True:
                cx, cy = left + rng.randrange(980), top + rng.randrange(441)
                if not (close.x - 4 <= cx <= close.x + close.width + 4 and close.y - 4 <= cy <= close.y + close.height + 4):
                    break
            x("xdotool", "mousemove", str(cx), str(cy), "click", "1")
        expect(p.process.poll() is None, f"the program ended after action {i}, exit code {p.process.poll()}")
        if _error_box(p):
            _check_error_box(p, seen)
        if i % 50 == 0:
            r = p.result()
            expect(r == "" or r == "見つかりませんでした" or r.startswith("ｘ＝"), f"result band {r!r}")
            outcomes.add(r)
    print(f"monkey: {actions} actions, error boxes: {seen}, result band texts seen: {sorted(outcomes)}")
    expect(seen.get("conversion", 0) > 0, "the monkey never met a conversion error; it proves little")
    expect(len(outcomes - {""}) > 0, "no solve ever succeeded; it proves little")
    p.click("push button", "終了")
    expect(p.exit_code() == 0, "exit code 0 after 終了")


run({
    "solve_typed_equation": solve_typed_equation,
    "enter_and_space_on_the_focused_button": enter_and_space_on_the_focused_button,
    "window_is_centred_and_titled": window_is_centred_and_titled,
    "error_box_then_solve_again": error_box_then_solve_again,
    "close_box_ends_the_program": close_box_ends_the_program,
    "alt_f4_ends_the_program": alt_f4_ends_the_program,
    "monkey": monkey,
    "scaled_at_144_dpi": scaled_at_144_dpi,
})
