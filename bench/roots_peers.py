# SPDX-FileCopyrightText: 2026 The polyroot developers
# SPDX-License-Identifier: MIT

"""The exact real roots (roots::FindRealRoots) beside FLINT/Arb's certified
complex roots and numpy.roots, side by side in one run on the same 1,000
uniform degree-6 requests, in rounds:
  /usr/bin/python3 bench/roots_peers.py build/ci/bench/roots_peers [ROUNDS [PASSES]]
(default 4 rounds of 10 passes). The requests come from the C++ program as hex
floats (float.fromhex is exact), so all three see the very same doubles. What
each side is timed doing is in the header of bench/roots_peers.cpp; numpy.roots
is timed here, on a float64 array made before the clock starts, with the
Python overhead inside numpy.roots counted (a numpy user pays it). Every
request's time is its fastest over the passes; per round and side the median
and 90th percentile over the requests, and the ratios of the medians."""

import math
import os
import platform
import statistics
import subprocess
import sys
import time

import numpy

COUNT = 1000
# Each side leads once, the fourth round reverses the first.
ORDERS = [("ours", "arb", "numpy"), ("arb", "numpy", "ours"), ("numpy", "ours", "arb"), ("numpy", "arb", "ours")]


def run(program, *args):
    return subprocess.run([program, *args], check=True, capture_output=True, text=True).stdout


def read_requests(program):
    requests = []
    for line in run(program, "requests").splitlines():
        values = [float.fromhex(t) for t in line.split()]
        if len(values) != 9 or any(abs(a) > 10 for a in values[:7]) or values[7:] != [-20.0, 20.0]:
            raise SystemExit(f"unexpected request: {line}")
        requests.append(values)
    if len(requests) != COUNT:
        raise SystemExit(f"{len(requests)} requests, not {COUNT}")
    return requests


def time_numpy(arrays, passes):
    roots = numpy.roots
    clock = time.perf_counter_ns
    fastest = [math.inf] * len(arrays)
    for _ in range(passes):
        for i, p in enumerate(arrays):
            start = clock()
            roots(p)
            took = clock() - start
            if took < fastest[i]:
                fastest[i] = took
    return fastest


def time_program(program, who, passes):
    return [int(t) for t in run(program, "time", who, str(passes)).split()]


def summary(times):
    ordered = sorted(times)
    return statistics.median(ordered) / 1000, ordered[math.ceil(0.9 * len(ordered)) - 1] / 1000


def load():
    with open("/proc/loadavg") as f:
        return " ".join(f.read().split()[:3])


def numpy_real_roots_in(p, low, high):
    return sum(1 for r in numpy.roots(p) if r.imag == 0 and low <= r.real <= high)


def main():
    if len(sys.argv) not in (2, 3, 4):
        raise SystemExit(__doc__)
    program = sys.argv[1]
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 4
    passes = int(sys.argv[3]) if len(sys.argv) > 3 else 10
    requests = read_requests(program)
    # Highest power first, as numpy.roots takes them.
    arrays = [numpy.array(r[6::-1], dtype=numpy.float64) for r in requests]

    print(f"{platform.node()}, {os.cpu_count()} cores, {cpu_model()}; started {time.strftime('%Y-%m-%d %H:%M:%S %Z')}")
    print(f"{run(program, 'version').strip()}; numpy {numpy.__version__}, Python {platform.python_version()}")
    # Not timed: the same real roots from both exact sides, and how often
    # numpy's floating point counts another number of them.
    print(run(program, "check").strip().splitlines()[-1])
    counts = [int(c) for c in run(program, "count").split()]
    wrong = sum(1 for r, p, c in zip(requests, arrays, counts) if numpy_real_roots_in(p, r[7], r[8]) != c)
    print(f"numpy's linear algebra: {', '.join(linear_algebra_libraries())}")
    print(f"numpy.roots: another number of real roots in [min, max] than the exact one on {wrong} of {COUNT}")
    print(f"{COUNT} requests, each request's fastest of {passes} passes; times in µs")
    print()
    print("| round | order | load before | ours median (p90) | Arb median (p90) | numpy median (p90) "
          "| ours / numpy | ours / Arb | ours ≤ numpy |")
    print("|---|---|---|---|---|---|---|---|---|")
    for k in range(rounds):
        order = ORDERS[k % len(ORDERS)]
        before = load()
        times = {}
        for who in order:
            times[who] = time_numpy(arrays, passes) if who == "numpy" else time_program(program, who, passes)
        s = {who: summary(t) for who, t in times.items()}
        ours, arb, npy = s["ours"][0], s["arb"][0], s["numpy"][0]
        cells = [f"{s[w][0]:.1f} ({s[w][1]:.1f})" for w in ("ours", "arb", "numpy")]
        print(f"| {k + 1} | {', '.join(order)} | {before} | {' | '.join(cells)} "
              f"| {ours / npy:.2f} | {ours / arb:.2f} | {'yes' if ours <= npy else 'no'} |", flush=True)
    print()
    print(f"load after: {load()}; ended {time.strftime('%Y-%m-%d %H:%M:%S %Z')}")


def linear_algebra_libraries():
    with open("/proc/self/maps") as f:
        paths = {line.split()[-1] for line in f if "blas" in line or "lapack" in line}
    return sorted(os.path.realpath(p) for p in paths) or ["numpy's own"]


def cpu_model():
    with open("/proc/cpuinfo") as f:
        for line in f:
            if line.startswith("model name"):
                return line.split(":", 1)[1].strip()
    return platform.processor()


if __name__ == "__main__":
    main()
