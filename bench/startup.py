# SPDX-FileCopyrightText: 2026 The polyroot developers
# SPDX-License-Identifier: MIT

"""Start-up time (exec to window shown) and peak memory of polyroot beside a
bare Qt Widgets window and a bare window with one line of Japanese text,
alternating runs in one X desktop. Run inside tools/with-desktop.sh:
  /usr/bin/python3 bench/startup.py POLYROOT BARE BARE_TEXT [RUNS]"""

import statistics
import subprocess
import sys
import time


def shown_window(pid):
    out = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(pid), "--name", "."],
                         capture_output=True, text=True).stdout.split()
    return out[0] if out else None


def peak_rss_kib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def one_run(exe):
    start = time.monotonic()
    p = subprocess.Popen([exe], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    while shown_window(p.pid) is None:
        if time.monotonic() - start > 20:
            raise SystemExit(f"{exe}: no window")
    shown = time.monotonic() - start
    time.sleep(0.3)  # let it settle, then read its high-water mark
    rss = peak_rss_kib(p.pid)
    p.terminate()
    p.wait()
    return shown, rss


def main():
    exes = {"polyroot": sys.argv[1], "bare window": sys.argv[2], "bare + text": sys.argv[3]}
    runs = int(sys.argv[4]) if len(sys.argv) > 4 else 15
    results = {name: ([], []) for name in exes}
    for name, exe in exes.items():
        one_run(exe)  # warm the caches once
    for _ in range(runs):
        for name, exe in exes.items():
            t, m = one_run(exe)
            results[name][0].append(t)
            results[name][1].append(m)
    med = {name: (statistics.median(ts), statistics.median(ms)) for name, (ts, ms) in results.items()}
    for name, (t, m) in med.items():
        print(f"{name:12s} start-up median {t * 1000:7.1f} ms   peak RSS median {m / 1024:6.1f} MiB   ({runs} runs)")
    t_ratio = med["polyroot"][0] / med["bare window"][0]
    m_ratio = med["polyroot"][1] / med["bare window"][1]
    print(f"ratio polyroot / bare window: start-up {t_ratio:.2f}, peak RSS {m_ratio:.2f}")
    t_ratio = med["polyroot"][0] / med["bare + text"][0]
    m_ratio = med["polyroot"][1] / med["bare + text"][1]
    print(f"ratio polyroot / bare + text: start-up {t_ratio:.2f}, peak RSS {m_ratio:.2f}")


main()
