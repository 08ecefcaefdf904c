// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// What the tests see of FindRealRoots' loops: how far each one went on a
// request, beside the bound it must stay within.
#pragma once

#include <array>
#include <cstdint>

#include "roots/real_roots.h"

namespace roots::detail {

// The index range of [min, max] over the doubles has fewer than 2^64 members,
// so a bisection of it halves at most 64 times before two neighbours remain.
inline constexpr int kMaxIndexHalvings = 64;

struct Counters {
    int yunPasses = 0;                // Yun's loop; <= the degree
    int longestSequence = 0;          // members of the longest Sturm sequence; <= factor degree + 1
    int indexHalvings = 0;            // deepest halving of a double index range; <= kMaxIndexHalvings
    int sturmEvaluations = 0;         // sign-variation counts, all factors together
    int signEvaluations = 0;          // single signs of a factor while narrowing one root
    int cellDepth = 0;                // deepest halving of a cell shared by two factors' roots
    std::int64_t cellDepthBound = 0;  // its bound from the root separation of the radical (0: no such cell)
};

// FindRealRoots with its counters.
RealRoots FindRealRootsCounted(const std::array<double, 7>& coefficients, double min, double max, Counters& counters);

}  // namespace roots::detail
