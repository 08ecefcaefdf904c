// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// The floor for FindRoot: exactly the search's work and nothing more. Per step
// the midpoint (extended sum and halving, rounded to double), p(mid) by Horner's
// scheme in extended precision rounded to double, the sign test against the
// kept p(lo), the width test in extended precision and |p(mid)| against the
// tolerance (as a comparison of doubles: the smallest double not below the
// tolerance is the threshold, exactly equivalent). Before the loop p(lo) and
// p(hi) and their sign test. No overflow checks, no counters, no guard against
// a bracket that stops shrinking.
// Templated on the extended type so that both engines have their floor.
#pragma once

#include <array>
#include <cmath>

namespace bench {

// Inlined into every benchmark that uses it, as with a single caller: a
// second caller must not turn the floor into a call.
#define POLYROOT_FLOOR_INLINE __attribute__((always_inline)) inline

template <class E>
POLYROOT_FLOOR_INLINE double FloorHorner(const std::array<double, 7>& a, double x) {
    const E xe = x;
    E r = xe * a[6];
    r += a[5];
    r = r * xe + a[4];
    r = r * xe + a[3];
    r = r * xe + a[2];
    r = r * xe + a[1];
    r = r * xe + a[0];
    return static_cast<double>(r);
}

// Searches a bracket [lo, hi] whose ends have opposite signs.
template <class E>
POLYROOT_FLOOR_INLINE double FloorBisection(const std::array<double, 7>& a, double lo, double hi, E tolerance,
                                            double toleranceForDoubles) {
    double pLo = FloorHorner<E>(a, lo);
    const double pHi = FloorHorner<E>(a, hi);
    if ((pLo > 0 && pHi > 0) || (pLo < 0 && pHi < 0)) return lo - 1;  // not bracketed: not this benchmark's case
    for (;;) {
        const double mid = static_cast<double>((static_cast<E>(lo) + hi) / 2);
        const double pMid = FloorHorner<E>(a, mid);
        if ((pMid > 0 && pLo > 0) || (pMid < 0 && pLo < 0)) {
            lo = mid;
            pLo = pMid;
        } else {
            hi = mid;
        }
        if (static_cast<E>(hi) - lo < tolerance) return mid;
        if (std::fabs(pMid) < toleranceForDoubles) return mid;
    }
}

}  // namespace bench
