// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// Shared by the exact-roots tests: a root list compared bit for bit, printed
// in hex-float and decimal on a mismatch.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "roots/real_roots.h"

namespace roots_test {

inline std::uint64_t Bits(double d) {
    std::uint64_t b;
    std::memcpy(&b, &d, sizeof b);
    return b;
}

inline std::string Describe(double d) {
    char buf[80];
    std::snprintf(buf, sizeof buf, "%a (%.17g)", d, d);
    return buf;
}

inline std::string Describe(const std::vector<roots::Root>& list) {
    // Appended piece by piece: mingw-w64's g++ 12 at -O3 warns (-Wrestrict) on operator+ of temporaries.
    std::string s = "{";
    for (const roots::Root& r : list) {
        s += " [";
        s += Describe(r.x);
        s += " x";
        s += std::to_string(r.multiplicity);
        s += ']';
    }
    s += " }";
    return s;
}

// Same length, same bits, same multiplicities, in order.
inline ::testing::AssertionResult SameRoots(const char* actualExpr, const char* expectedExpr,
                                            const std::vector<roots::Root>& actual,
                                            const std::vector<roots::Root>& expected) {
    bool same = actual.size() == expected.size();
    for (std::size_t i = 0; same && i < actual.size(); ++i) {
        same = Bits(actual[i].x) == Bits(expected[i].x) && actual[i].multiplicity == expected[i].multiplicity;
    }
    if (same) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actualExpr << " = " << Describe(actual) << "\n"
                                         << expectedExpr << " = " << Describe(expected);
}

}  // namespace roots_test

#define EXPECT_SAME_ROOTS(actual, expected) EXPECT_PRED_FORMAT2(::roots_test::SameRoots, actual, expected)
