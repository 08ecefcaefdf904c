// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// What the tests see of FindRealRoots' loops: how far each one went on a
// request, beside the bound it must stay within.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "roots/real_roots.h"

namespace roots::detail {

// The index range of [min, max] over the doubles (and the two infinities, as
// 2^1024, for a bound beyond the largest double) has fewer than 2^64 members,
// so a bisection of it halves at most 64 times before two neighbours remain.
inline constexpr int kMaxIndexHalvings = 64;

struct Counters {
    int yunPasses = 0;                // Yun's loop; <= the degree
    int longestSequence = 0;          // members of the longest Sturm sequence; <= factor degree + 1
    int indexHalvings = 0;            // deepest halving of a double index range; <= kMaxIndexHalvings
    int sturmEvaluations = 0;         // sign-variation counts, all factors together
    int signEvaluations = 0;          // single signs of a factor while narrowing one root
    int sharedCells = 0;              // half cells holding roots of several factors
    int signQueries = 0;              // signs of a polynomial at a root of a factor (Tarski queries)
    int cellDepth = 0;                // deepest halving of a shared cell to isolate one factor's roots in it
    std::int64_t cellDepthBound = 0;  // its bound from that factor's root separation (0: no halving needed)
};

// FindRealRoots and FindPointsOfInterest with their counters, and without
// the size limits (the tests reach the loops with numbers beyond them).
RealRoots FindRealRootsCounted(const std::array<ExactNumber, 7>& coefficients, const ExactNumber& min,
                               const ExactNumber& max, Counters& counters);
RealRoots FindRealRootsCounted(const std::array<double, 7>& coefficients, double min, double max, Counters& counters);
std::vector<PointOfInterest> FindPointsOfInterestCounted(const std::array<ExactNumber, 7>& coefficients,
                                                         const ExactNumber& min, const ExactNumber& max,
                                                         Counters& counters);

}  // namespace roots::detail
