// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// The exact roots on cases whose answers are known: from the issue, or worked
// out with exact rational arithmetic (Python's fractions: sign changes at the
// neighbouring doubles' midpoints, nearest double by float(Fraction)). These
// need no GMP or MPFR and run on every target, with the same bits everywhere.
#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include "roots/real_roots.h"
#include "roots/real_roots_internal.h"
#include "roots_test_support.h"

namespace {

using roots::FindRealRoots;
using roots::Root;

struct KnownCase {
    const char* name;
    std::array<double, 7> a;  // A0 ... A6
    double min, max;
    bool everyX;
    std::vector<Root> expected;
};
[[maybe_unused]] void PrintTo(const KnownCase& c, std::ostream* os) { *os << c.name; }

constexpr double kSqrt2 = 0x1.6a09e667f3bcdp+0;  // 1.4142135623730951
// Pell convergents of sqrt(2) with 53-bit terms, p/q in sqrt(2)'s half cell (sqrt(2) - 2^-53, 0x1.6a09e667f3bcdp+0):
// 2470433131948081 / 1746860020068409 below sqrt(2), 5964153172084899 / 4217293152016490 above, each within
// about 2^-105 of it. (x^2 - 2)^2 (q x - p) = q x^5 - p x^4 - 4q x^3 + 4p x^2 + 4q x - 4p, every coefficient exact.
constexpr double kPBelow = 2470433131948081.0, kQBelow = 1746860020068409.0;
constexpr double kPAbove = 5964153172084899.0, kQAbove = 4217293152016490.0;

const KnownCase kKnownCases[] = {
    // The examples.
    {"DoubleRootOfXSquaredMinusTwoXPlusOne", {1, -2, 1}, -5, 5, false, {{1.0, 2}}},
    {"SquareRootsOfTwo", {-2, 0, 1}, -2, 2, false, {{-kSqrt2, 1}, {kSqrt2, 1}}},
    {"TypedCubeOfXMinusOneTenthHasOneRealRoot", {-0.001, 0.03, -0.3, 1}, -5, 5, false, {{0x1.9999e3715c725p-4, 1}}},
    {"RootAtBothBoundsIsInside", {-1, 1}, 1, 1, false, {{1.0, 1}}},
    {"NoRealRoot", {1, 0, 1}, -5, 5, false, {}},
    {"MinAboveMaxHasNoRoots", {-1, 1}, 1, 0, false, {}},
    {"ZeroPolynomialIsEveryX", {}, 0, 1, true, {}},
    {"SixthPowerOfXMinusOne", {1, -6, 15, -20, 15, -6, 1}, -5, 5, false, {{1.0, 6}}},
    // Empty and degenerate requests.
    {"ZeroPolynomialOnOnePointIsEveryX", {}, 2, 2, true, {}},
    {"ZeroPolynomialWithMinAboveMaxIsNothing", {}, 1, 0, false, {}},
    {"NonzeroConstantHasNoRoots", {3}, -5, 5, false, {}},
    {"SixfoldRootAtZeroBetweenSignedZeros", {0, 0, 0, 0, 0, 0, 1}, -0.0, 0.0, false, {{0.0, 6}}},
    // Bounds: a root exactly at either end is inside, one a double outside is not.
    {"RootsAtBothEnds", {2, -3, 1}, 1, 2, false, {{1.0, 1}, {2.0, 1}}},
    {"RootsJustOutsideBothEnds", {2, -3, 1}, 0x1.0000000000001p+0, 0x1.fffffffffffffp+0, false, {}},
    {"RootsAtZeroAndTheLargestDouble", {0, -DBL_MAX, 1}, -DBL_MAX, DBL_MAX, false, {{0.0, 1}, {DBL_MAX, 1}}},
    // Ties: a root halfway between neighbouring doubles (only subnormal
    // midpoints can be roots: elsewhere their odd parts have 54 bits) goes to the even one.
    {"TieBetweenSubnormalsGoesToEven", {-0x3p-1074, 2}, 0, 1, false, {{0x1p-1073, 1}}},
    {"TieAboveZeroGoesToZero", {-0x1p-1074, 2}, 0, 1, false, {{0.0, 1}}},
    {"TieBelowZeroGoesToNegativeZero", {0x1p-1074, 2}, -1, 0, false, {{-0.0, 1}}},
    {"RootJustBelowZeroRoundsToNegativeZero", {0x1p-1074, 3}, -1, 0, false, {{-0.0, 1}}},
    {"RootAtZeroIsPositiveZero", {0, 3}, -1, 1, false, {{0.0, 1}}},
    {"TieAtTheSubnormalBoundaryGoesToTheSmallestNormal", {-0x1.fffffffffffffp-1022, 2}, 0, 1, false, {{0x1p-1022, 1}}},
    {"NoTieThreeQuartersOfTheSmallestSubnormal", {-0x3p-1074, 4}, 0, 1, false, {{0x1p-1074, 1}}},
    {"SubnormalCoefficients", {-0x1p-1073, 0, 0x1p-1074}, -2, 2, false, {{-kSqrt2, 1}, {kSqrt2, 1}}},
    // (x - 1)(x - 2) ... (x - 6): every Sturm member present.
    {"SixSimpleIntegerRoots",
     {720, -1764, 1624, -735, 175, -21, 1},
     -DBL_MAX,
     DBL_MAX,
     false,
     {{1.0, 1}, {2.0, 1}, {3.0, 1}, {4.0, 1}, {5.0, 1}, {6.0, 1}}},
    // Mignotte-like x^6 - 2 (2^20 x - 1)^2: two roots 2^-20 -+ 5.8e-25 (about
    // 2^-79 apart), on both sides of the double 2^-20, round to it.
    {"MignotteCloseRootsBothRoundToTwoToTheMinusTwenty",
     {-2, 0x1p22, -0x1p41, 0, 0, 0, 1},
     -DBL_MAX,
     DBL_MAX,
     false,
     {{-0x1.306fe0a51b715p+10, 1}, {0x1p-20, 1}, {0x1p-20, 1}, {0x1.306fe0a11b715p+10, 1}}},
    // A root of x^2 and one of another factor in one half cell far below 1, from an
    // independent review (the order as halving the cell gave it, at 29 ms; the
    // GMP reference certifies the list).
    {"DeepSharedCellFromAReview",
     {0x0.0000000000002p-1022, -0x1.2p-373, 0x1.bp+325, -0x1.bp+1022, 0x0.0000000000001p-1022, -0x1.8p-375, 0x1.2p+323},
     -DBL_MAX,
     DBL_MAX,
     false,
     {{0x1.5555555555555p-699, 2}, {0x1.5555555555555p-699, 1}, {0x1.250bfe1b082f5p+233, 1}}},
    // Roots of two factors in one half cell, put in order.
    {"RationalRootJustBelowDoubleRootSqrt2",
     {-4 * kPBelow, 4 * kQBelow, 4 * kPBelow, -4 * kQBelow, -kPBelow, kQBelow},
     -2,
     2,
     false,
     {{-kSqrt2, 2}, {kSqrt2, 1}, {kSqrt2, 2}}},
    {"RationalRootJustAboveDoubleRootSqrt2",
     {-4 * kPAbove, 4 * kQAbove, 4 * kPAbove, -4 * kQAbove, -kPAbove, kQAbove},
     -2,
     2,
     false,
     {{-kSqrt2, 2}, {kSqrt2, 2}, {kSqrt2, 1}}},
};

class KnownRoots : public ::testing::TestWithParam<KnownCase> {};

TEST_P(KnownRoots, AreFoundExactlyWithTheirMultiplicities) {
    const KnownCase& c = GetParam();
    const roots::RealRoots r = FindRealRoots(c.a, c.min, c.max);
    EXPECT_EQ(r.everyX, c.everyX);
    EXPECT_SAME_ROOTS(r.roots, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, KnownRoots, ::testing::ValuesIn(kKnownCases),
                         [](const ::testing::TestParamInfo<KnownCase>& row) { return row.param.name; });

TEST(KnownRoots, ScalingTheCoefficientsByAPowerOfTwoChangesNothing) {
    // The integer polynomial is the same up to a power of two whatever the
    // coefficients' exponents, down to subnormal and up to near-overflow ones.
    const std::array<double, 7> wilkinson{720, -1764, 1624, -735, 175, -21, 1};
    const std::vector<Root> expected = FindRealRoots(wilkinson, -10, 10).roots;
    for (double scale : {0x1p-1064, 0x1p-600, 0x1p-1, 0x1p300, 0x1p1012}) {
        std::array<double, 7> a{};
        for (std::size_t i = 0; i < a.size(); ++i) a[i] = wilkinson[i] * scale;
        SCOPED_TRACE(roots_test::Describe(scale));
        EXPECT_SAME_ROOTS(FindRealRoots(a, -10, 10).roots, expected);
    }
}

struct BadInput {
    const char* name;
    std::array<double, 7> a;
    double min, max;
};
[[maybe_unused]] void PrintTo(const BadInput& c, std::ostream* os) { *os << c.name; }

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
const BadInput kBadInputs[] = {
    {"NaNCoefficient", {1, kNaN}, 0, 1},
    {"InfiniteLeadingCoefficient", {1, 0, 0, 0, 0, 0, kInf}, 0, 1},
    {"NegativeInfiniteConstant", {-kInf}, 0, 1},
    {"NaNMin", {1, 1}, kNaN, 1},
    {"InfiniteMax", {1, 1}, 0, kInf},
    {"InfiniteBoundsOfTheZeroPolynomial", {}, -kInf, kInf},
    {"NaNBoundWithMinAboveMax", {1, 1}, 1, kNaN},
};

class RejectsNonFinite : public ::testing::TestWithParam<BadInput> {};

TEST_P(RejectsNonFinite, WithInvalidArgument) {
    const BadInput& c = GetParam();
    EXPECT_THROW(FindRealRoots(c.a, c.min, c.max), std::invalid_argument);
}

INSTANTIATE_TEST_SUITE_P(Table, RejectsNonFinite, ::testing::ValuesIn(kBadInputs),
                         [](const ::testing::TestParamInfo<BadInput>& row) { return row.param.name; });

// Each loop driven as deep as a request can take it, within its stated bound.
roots::detail::Counters CountersOf(const std::array<double, 7>& a, double min, double max) {
    roots::detail::Counters counters;
    roots::detail::FindRealRootsCounted(a, min, max, counters);
    return counters;
}

TEST(LoopBounds, YunTakesOnePassPerMultiplicityUpToTheDegree) {
    EXPECT_EQ(CountersOf({1, -6, 15, -20, 15, -6, 1}, -5, 5).yunPasses, 6);
    EXPECT_EQ(CountersOf({0, 0, 0, 0, 0, 0, 1}, -5, 5).yunPasses, 6);
    EXPECT_EQ(CountersOf({720, -1764, 1624, -735, 175, -21, 1}, -5, 5).yunPasses, 1);
}

TEST(LoopBounds, SturmSequenceHasAtMostDegreePlusOneMembers) {
    EXPECT_EQ(CountersOf({720, -1764, 1624, -735, 175, -21, 1}, -5, 5).longestSequence, 7);
}

TEST(LoopBounds, IndexBisectionHalvesAtMostSixtyFourTimes) {
    // Two roots of one factor in neighbouring half cells, found from the widest
    // range: the Sturm bisection goes down to neighbouring doubles.
    const roots::detail::Counters mignotte = CountersOf({-2, 0x1p22, -0x1p41, 0, 0, 0, 1}, -DBL_MAX, DBL_MAX);
    EXPECT_GE(mignotte.indexHalvings, 62);
    EXPECT_LE(mignotte.indexHalvings, roots::detail::kMaxIndexHalvings);
    // A lone root at the smallest subnormal, narrowed by its sign alone.
    const roots::detail::Counters tiny = CountersOf({-0x1p-1074, 1}, -DBL_MAX, DBL_MAX);
    EXPECT_GE(tiny.indexHalvings, 62);
    EXPECT_LE(tiny.indexHalvings, roots::detail::kMaxIndexHalvings);
}

TEST(LoopBounds, SharedCellIsOrderedBySignQueriesWithoutHalving) {
    for (const auto& [p, q] : {std::array{kPBelow, kQBelow}, std::array{kPAbove, kQAbove}}) {
        // The two roots are about 2^-105 apart in a cell 2^-53 wide.
        const roots::detail::Counters c = CountersOf({-4 * p, 4 * q, 4 * p, -4 * q, -p, q}, -2, 2);
        EXPECT_EQ(c.sharedCells, 1);
        EXPECT_GE(c.signQueries, 1);
        EXPECT_EQ(c.cellDepth, 0);
    }
    // No shared cell, no query.
    const roots::detail::Counters none = CountersOf({-2, 0x1p22, -0x1p41, 0, 0, 0, 1}, -DBL_MAX, DBL_MAX);
    EXPECT_EQ(none.sharedCells, 0);
    EXPECT_EQ(none.signQueries, 0);
}

TEST(LoopBounds, DeepSharedCellNeedsNoHalving) {
    // Roots of x^2 and of two other factors 2^-700 and more apart in one half
    // cell: ordering them by halving took thousands of passes at ever longer
    // dyadic points (about 29 ms); the sign queries take none.
    const roots::detail::Counters c = CountersOf({0x0.0000000000002p-1022, -0x1.2p-373, 0x1.bp+325, -0x1.bp+1022,
                                                  0x0.0000000000001p-1022, -0x1.8p-375, 0x1.2p+323},
                                                 -DBL_MAX, DBL_MAX);
    EXPECT_EQ(c.sharedCells, 1);
    EXPECT_EQ(c.cellDepth, 0);
}

}  // namespace
