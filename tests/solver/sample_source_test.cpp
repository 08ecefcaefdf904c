// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include "solver/solver.h"
#include "test_support.h"

namespace {

using solver::Extended;
using solver::SampleSeed;
using solver::SampleSource;

TEST(SampleSource, StartsAtOneOverTwoToThe32AndFollowsTheKnownSequence) {
    SampleSeed = 0;
    // Expected values as Extended from exact doubles: em++ 3.1.69 (LLVM 19)
    // crashes constant-folding the frexp and ldexp that turn a long double
    // into the software format's bits on WebAssembly.
    EXPECT_SAME_BITS(SampleSource::next(), Extended(0x1p-32));
    EXPECT_EQ(SampleSeed, 1u);
    // The first values after start, to seven decimals.
    for (const long double expected : {0.0313799L, 0.8610485L, 0.2025810L, 0.2729213L, 0.6716544L, 0.3186913L}) {
        EXPECT_NEAR(static_cast<double>(SampleSource::next()), static_cast<double>(expected), 5e-8);
    }
}

TEST(SampleSource, ValueIsTheStateOverTwoToThe32AndStaysBelowOne) {
    // The expected state is computed with 64-bit integers, independent of the
    // library's 32-bit wrap-around.
    for (const std::uint32_t start : {0u, 1u, 0x7fffffffu, 0xfffffffeu, 0xffffffffu, 0x12345678u}) {
        SampleSeed = start;
        const Extended u = SampleSource::next();
        const std::uint64_t wide = (std::uint64_t{start} * 134775813u + 1u) % (std::uint64_t{1} << 32);
        EXPECT_EQ(SampleSeed, wide) << "from " << start;
        // Exact in double too (wide < 2^32).
        EXPECT_SAME_BITS(u, Extended(static_cast<double>(wide) * 0x1p-32)) << "from " << start;
        EXPECT_GE(u, Extended(0));
        EXPECT_LT(u, Extended(1));
    }
}

}  // namespace
