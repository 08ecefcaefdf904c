# SPDX-FileCopyrightText: 2026 The polyroot developers
# SPDX-License-Identifier: MIT

"""Where the start-up time goes: runs the benchmark build polyroot_marks (the
program with phase marks on stderr) and reports, per phase, the median time
from exec, and the median time until the window is seen mapped. Several
builds (say, before and after a change) alternate run by run. Run inside
tools/with-desktop.sh:
  /usr/bin/python3 bench/startup_marks.py RUNS build/ci/bench/polyroot_marks \
      build/ci/bench/bare_text_window_marks [OTHER_BUILD...]
bare_text_window_marks is the window with one line of Japanese text, marked
the same way ("form_built": its label is set up). The ratios of the first
program to each other one are printed for the first frame flushed."""

import statistics
import subprocess
import sys
import tempfile
import time

PHASES = ["main", "application", "form_built", "shown", "first_expose", "first_frame_flushed"]


def shown_window(pid):
    out = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(pid), "--name", "."],
                         capture_output=True, text=True).stdout.split()
    return out[0] if out else None


def one_run(exe):
    with tempfile.TemporaryFile(mode="w+") as err:
        start = time.monotonic_ns()
        p = subprocess.Popen([exe], stdout=subprocess.DEVNULL, stderr=err)
        while shown_window(p.pid) is None:
            if time.monotonic_ns() - start > 20e9:
                raise SystemExit(f"{exe}: no window")
        mapped = time.monotonic_ns() - start
        time.sleep(0.3)
        p.terminate()
        p.wait()
        err.seek(0)
        marks = {}
        for line in err:
            parts = line.split()
            if len(parts) == 3 and parts[0] == "mark":
                marks[parts[1]] = int(parts[2]) - start
    marks["mapped (seen by the poller)"] = mapped
    return marks


def main():
    runs = int(sys.argv[1])
    exes = sys.argv[2:]
    for exe in exes:
        one_run(exe)  # warm the caches once
    samples = {exe: [] for exe in exes}
    for _ in range(runs):
        for exe in exes:
            samples[exe].append(one_run(exe))
    for exe in exes:
        prev = 0.0
        print(f"{exe}\n  {'phase ends':28s} {'from exec':>10s} {'phase':>8s}   (medians of {runs} runs, ms)")
        for name in PHASES + ["mapped (seen by the poller)"]:
            t = statistics.median(s[name] for s in samples[exe]) / 1e6
            print(f"  {name:28s} {t:10.1f} {t - prev:8.1f}")
            prev = t
    first = statistics.median(s["first_frame_flushed"] for s in samples[exes[0]])
    for exe in exes[1:]:
        other = statistics.median(s["first_frame_flushed"] for s in samples[exe])
        print(f"ratio {exes[0]} / {exe}, exec to first frame flushed: {first / other:.2f}")


main()
