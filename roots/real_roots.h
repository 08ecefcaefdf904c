// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// Every real root of a polynomial of degree at most six inside [min, max],
// computed exactly.
//
// The coefficients and bounds are doubles, so every one of them is a dyadic
// rational and the polynomial is, up to a power of two, one with integer
// coefficients. Everything from there on is integer arithmetic: the
// multiplicities come from a square-free decomposition, each distinct root is
// isolated by exact sign counts, and its interval is narrowed until both ends
// round to the same double. No floating-point value stands between the input
// and the answer.
//
//   x^2 - 2x + 1 on [-5, 5]        -> {1, multiplicity 2}
//   x^2 - 2 on [-2, 2]             -> {-1.4142135623730951, 1}, {1.4142135623730951, 1}
//   x^3 - 0.3x^2 + 0.03x - 0.001   -> {0.1000002750859293, 1}   (the doubles the texts become)
//   x - 1 on [1, 1]                -> {1, 1}                     (a root at a bound is inside)
//   x^2 + 1 on [-5, 5]             -> none
//   any polynomial on [1, 0]       -> none                       (min > max)
//   the zero polynomial on [0, 1]  -> every x
#pragma once

#include <array>
#include <stdexcept>
#include <vector>

namespace roots {

struct Root {
    double x;          // the double nearest to the root, ties to even
    int multiplicity;  // 1 ... 6
};

struct RealRoots {
    // The zero polynomial on a non-empty interval: every x is a root, `roots` is empty.
    bool everyX = false;
    // The distinct roots r with min <= r <= max in increasing order. Two distinct
    // roots closer than half a double's spacing give two entries with the same x.
    std::vector<Root> roots;
};

// coefficients: A0 ... A6 (A0 the constant term). All nine values must be
// finite; a NaN or an infinity throws std::invalid_argument (checked before
// anything else, min > max included). Every request ends: each loop inside
// has a stated bound (roots/real_roots_internal.h).
RealRoots FindRealRoots(const std::array<double, 7>& coefficients, double min, double max);

}  // namespace roots
