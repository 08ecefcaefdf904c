// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "solver/solver.h"
#include "test_support.h"

namespace {

using solver::EOverflow;
using solver::SampleSeed;
using solver::Solver;
using testing_support::WithCoefficients;

constexpr std::optional<double> kNotFound = std::nullopt;

struct SearchCase {
    const char* name;
    std::array<double, 7> a;  // A0 ... A6
    double lo, hi;
    std::optional<double> expected;
    int steps;
    int samples;
};
PRINT_ROW_BY_NAME(SearchCase)

// Each search starts from SampleSeed 0, as the first search after start.
const SearchCase kSearchCases[] = {
    {"WindowDefaultsBisectWithoutSampling", testing_support::kDefaultCoefficients, testing_support::kDefaultMin,
     testing_support::kDefaultMax, 42505.27550599527, 38, 0},
    {"EqualBoundsAtANonRootSampleTwoHundredTimes", {-5, 1, 0, 0, 0, 0, 0}, 7, 7, kNotFound, 0, 200},
    {"EqualBoundsAtARootReturnAfterOneStep", {-5, 1, 0, 0, 0, 0, 0}, 5, 5, 5.0, 1, 0},
    {"RootAtLowerBoundClosesInOnIt", {-5, 1, 0, 0, 0, 0, 0}, 5, 10, 5 + 0x5p-20, 20, 0},
    {"RootAtUpperBoundClosesInOnIt", {-5, 1, 0, 0, 0, 0, 0}, 1, 5, 5 - 0x1p-18, 20, 0},
    {"NoRealRootIsNotFound", {1, 0, 1, 0, 0, 0, 0}, 0, 1, kNotFound, 0, 200},
    {"DoubleRootIsNotFoundBySampling", {0, 0, 1, 0, 0, 0, 0}, -1, 1, kNotFound, 0, 200},
    // (x - 1)^2 (x - 3): the first midpoint is the double root.
    {"MidpointOnADoubleRootEndsAtOnce", {-3, 7, -5, 1, 0, 0, 0}, -1, 3, 1.0, 1, 0},
    // x (x - 5): p(hi) = 0, yet the first step keeps lo and moves hi to 2.
    {"ComparesWithLowerEndOnly", {0, -5, 1, 0, 0, 0, 0}, -1, 5, -0x1p-20, 21, 0},
    {"ValueTestStopsWherePolynomialIsFlat", {0, 0, 1, 0, 0, 0, 0}, 0, 1, 0x1p-9, 9, 0},
    {"SixtyFourXMinusOneEndsOnExactRoot", {-1, 64, 0, 0, 0, 0, 0}, 0, 1, 0.015625, 6, 0},
    {"HugeBoundsNotFoundWhereLoMinusOneRoundsToLo", {1, 0, 1, 0, 0, 0, 0}, 1e20, 2e20, kNotFound, 0, 200},
};

class FindRootTable : public testing_support::FromStart<SearchCase> {};

TEST_P(FindRootTable, FindsTheKnownRootWithTheKnownEffort) {
    const SearchCase& c = GetParam();
    Solver s = WithCoefficients(c.a);
    const std::optional<double> r = s.FindRoot(c.lo, c.hi);
    ASSERT_EQ(r.has_value(), c.expected.has_value()) << (r ? *r : 0.0);
    if (r) {
        EXPECT_SAME_BITS(*r, *c.expected);
        EXPECT_GE(*r, c.lo);
        EXPECT_LE(*r, c.hi);
    }
    EXPECT_EQ(s.LastSearch().steps, c.steps);
    EXPECT_EQ(s.LastSearch().samples, c.samples);
}

INSTANTIATE_TEST_SUITE_P(FindRoot, FindRootTable, ::testing::ValuesIn(kSearchCases), testing_support::RowName());

struct RunStep {
    double expected;
    int samples;
    int steps;     // -1: not checked
    double lastU;  // the last value drawn, to seven decimals
};

void ExpectRun(const std::array<double, 7>& a, double lo, double hi, std::initializer_list<RunStep> run) {
    SampleSeed = 0;
    Solver s = WithCoefficients(a);
    int search = 0;
    for (const RunStep& step : run) {
        ++search;
        const std::optional<double> r = s.FindRoot(lo, hi);
        ASSERT_TRUE(r.has_value()) << "search " << search;
        EXPECT_SAME_BITS(*r, step.expected);
        EXPECT_EQ(s.LastSearch().samples, step.samples) << "search " << search;
        if (step.steps >= 0) {
            EXPECT_EQ(s.LastSearch().steps, step.steps) << "search " << search;
        }
        EXPECT_NEAR(SampleSeed / 4294967296.0, step.lastU, 5e-8) << "search " << search;
    }
}

TEST(FindRootRun, SquareRootOfTwoTwiceAfterStartContinuesTheSequence) {
    // Draws 1-5 bracket [-3, -1.3624724] and the value test ends; the sixth draw
    // brackets at once and the width test ends.
    ExpectRun({-2, 0, 1, 0, 0, 0, 0}, -3, 3,
              {{-1.4142135815677026, 5, 18, 0.2729213}, {-1.4142149091923715, 1, 20, 0.6716544}});
}

TEST(FindRootRun, FourRootsGiveTheRootTheSequenceLeadsTo) {
    // (x^2 - 1)(x^2 - 4) = x^4 - 5x^2 + 4
    ExpectRun({4, 0, -5, 0, 1, 0, 0}, -3, 3,
              {{-1.9999960480665564, 4, -1, 0.2025810},
               {-1.9999983782938555, 1, -1, 0.2729213},
               {0.9999992217397269, 1, -1, 0.6716544}});
}

TEST(FindRoot, OverflowAtAnEndpointStopsBeforeAnySample) {
    SampleSeed = 0;
    Solver s = WithCoefficients({0, 0, 0, 0, 0, 0, 1});
    EXPECT_THROW(s.FindRoot(1e60, 1e61), EOverflow);
    EXPECT_EQ(SampleSeed, 0u);
}

TEST(FindRoot, StopsWhereTheBracketCanNoLongerShrink) {
    // Near 1.4E11 neighbouring doubles are 2^-15 apart, wider than the tolerance,
    // and |p| there is about 1E7: neither stop test can hold.
    SampleSeed = 0;
    Solver s = WithCoefficients({-2e22, 0, 1, 0, 0, 0, 0});
    const std::optional<double> r = s.FindRoot(0, 2e11);
    ASSERT_TRUE(r.has_value());
    const double root = std::sqrt(2e22);  // correctly rounded
    EXPECT_LE(std::fabs(*r - root), 2 * (std::nextafter(root, 1e300) - root)) << *r;
    EXPECT_LT(s.LastSearch().steps, 100);
}

TEST(FindRoot, WidestBracketNeedsAboutAThousandSteps) {
    // p(x) = x on [-DBL_MAX, DBL_MAX / 2]: the midpoints are -M/4, M/8, -M/16, ...
    // and the value test ends at the first M / 2^(k+1) < 5E-6: 2^(k+1) > 2^1041.6, k = 1041.
    Solver s = WithCoefficients({0, 1, 0, 0, 0, 0, 0});
    const std::optional<double> r = s.FindRoot(-DBL_MAX, DBL_MAX / 2);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(s.LastSearch().steps, 1041);
    EXPECT_SAME_BITS(*r, -std::ldexp(DBL_MAX, -1042));
}

// Over random polynomials and bounds of every magnitude the search must end
// within solver::kMaxSteps.
TEST(FindRoot, AlwaysEndsWithinABoundedNumberOfSteps) {
    // The engine's output is fixed by the standard, the distributions are not
    // (libc++ and libstdc++ draw differently): map its numbers by hand so that
    // every standard library sees the same cases.
    std::mt19937_64 rng(20261216);
    auto below = [&](std::uint64_t n) { return static_cast<int>(rng() % n); };
    auto randomDouble = [&] {
        if (below(4) == 0) return 0.0;
        const double m = -10 + 20 * (static_cast<double>(rng() >> 11) * 0x1p-53);
        return m * std::pow(10.0, below(621) - 320);
    };
    int searches = 0, found = 0, overflowed = 0, maxSteps = 0;
    for (int i = 0; i < 3000; ++i) {
        Solver s = WithCoefficients({randomDouble(), randomDouble(), randomDouble(), randomDouble(), randomDouble(),
                                     randomDouble(), randomDouble()});
        double lo = randomDouble(), hi = randomDouble();
        if (lo > hi) std::swap(lo, hi);
        try {
            const std::optional<double> r = s.FindRoot(lo, hi);
            ++searches;
            if (r) {
                ++found;
                ASSERT_GE(*r, lo);
                ASSERT_LE(*r, hi);
            }
        } catch (const EOverflow&) {
            ++overflowed;
        }
        maxSteps = std::max(maxSteps, s.LastSearch().steps);
        ASSERT_LE(s.LastSearch().steps, solver::kMaxSteps) << "case " << i;
        ASSERT_LE(s.LastSearch().samples, solver::kMaxSamples);
    }
    // The generator must reach both outcomes and long searches, or it proves little.
    EXPECT_GT(found, 300);
    EXPECT_GT(searches - found, 100);
    EXPECT_GT(overflowed, 100);
    EXPECT_GT(maxSteps, 300);
    RecordProperty("max_steps", maxSteps);
}

}  // namespace
