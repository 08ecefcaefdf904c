# SPDX-FileCopyrightText: 2026 The polyroot developers
# SPDX-License-Identifier: MIT

"""Instructions executed from exec until the window's first frame is painted
and flushed (the end of Qt's first expose), counted by callgrind: a start-up
figure that does not drift with the machine's load. callgrind dumps its
counts at the end of every expose; the first dump is the figure. Later
repaints (how many depends on the window manager's timing) are left out.
Run inside tools/with-desktop.sh:
  /usr/bin/python3 bench/startup_callgrind.py OUTDIR EXE [EXE...]
Prints the total per program with the number of widgets its first frame
painted (fewer than the window has: a partial first expose, not comparable),
and the ratio of the first to each other one;
OUTDIR keeps the callgrind files (*.1: to the first frame) for callgrind_annotate."""

import os
import signal
import subprocess
import sys
import time


def shown_window(pid):
    out = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(pid), "--name", "."],
                         capture_output=True, text=True).stdout.split()
    return out[0] if out else None


def painted_widgets(path):
    """How many widget paint events the dump holds: under load the first expose
    may cover part of the window only, and its count is then no first frame."""
    names, callee, n = {}, None, 0
    with open(path) as f:
        for line in f:
            if line.startswith(("fn=(", "cfn=(")):
                key, _, name = line.partition(")")
                key = key.split("(")[1]
                if name.strip():
                    names[key] = name.strip()
                callee = names.get(key, "") if line.startswith("cfn") else None
            elif line.startswith("calls=") and callee and callee.startswith("QWidgetPrivate::sendPaintEvent("):
                n += int(line.split()[0][len("calls="):])
    return n


def count(outdir, index, exe):
    out = os.path.join(outdir, f"callgrind.{index}.{os.path.basename(exe)}")
    p = subprocess.Popen(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}",
                          "--dump-after=QGuiApplicationPrivate::processExposeEvent*", exe],
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    start = time.monotonic()
    while shown_window(p.pid) is None:
        if time.monotonic() - start > 120:
            p.kill()
            raise SystemExit(f"{exe}: no window")
        time.sleep(0.05)
    time.sleep(1.0)  # let the first paint finish
    p.send_signal(signal.SIGTERM)
    p.wait()
    with open(out + ".1") as f:
        for line in f:
            if line.startswith("summary:") or line.startswith("totals:"):
                return int(line.split()[1]), painted_widgets(out + ".1")
    raise SystemExit(f"{exe}: no totals in {out}")


def main():
    outdir = sys.argv[1]
    os.makedirs(outdir, exist_ok=True)
    counts = [(exe, count(outdir, i, exe)) for i, exe in enumerate(sys.argv[2:])]
    for exe, (n, painted) in counts:
        print(f"{exe:36s} {n:>14,d} instructions to the first frame ({painted} widgets painted)")
    totals = [(exe, n) for exe, (n, _) in counts]
    first = totals[0]
    for exe, n in totals[1:]:
        print(f"ratio {first[0]} / {exe}: {first[1] / n:.3f}")


main()
