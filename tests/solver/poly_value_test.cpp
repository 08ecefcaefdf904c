// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "solver/number_text.h"
#include "solver/solver.h"
#include "test_support.h"

namespace {

using solver::EOverflow;
using solver::Solver;
using testing_support::WithCoefficients;

struct PolyCase {
    const char* name;
    std::array<double, 7> a;  // A0 ... A6
    double x;
    double expected;
};
PRINT_ROW_BY_NAME(PolyCase)

// Expected values: exact rational arithmetic (Python fractions) rounded once to double.
const PolyCase kPolyCases[] = {
    {"AtZeroGivesTheConstantTerm", {-1.8875E20, 3, 4, 5, 6, 7, 8}, 0.0, -1.8875E20},
    {"AtZeroGivesASubnormalConstantTerm", {0x1p-1074, 1, 1, 1, 1, 1, 1}, 0.0, 0x1p-1074},
    {"AllZeroCoefficientsGiveZero", {0, 0, 0, 0, 0, 0, 0}, 123456.789, 0.0},
    {"AllZeroCoefficientsGiveZeroAtHugeX", {0, 0, 0, 0, 0, 0, 0}, 1e300, 0.0},
    // x^2 - 1 at 1 + 2^-30 is 2^-29 + 2^-60 exactly; in double precision x*x loses the 2^-60.
    {"IntermediatesKeepA64BitSignificand", {-1, 0, 1, 0, 0, 0, 0}, 1 + 0x1p-30, 0x1.00000002p-29},
    {"SixthPowerOfTwo", {0, 0, 0, 0, 0, 0, 1}, 2.0, 64.0},
    {"TinyValueUnderflowsToZeroSilently", {0, 0, 1, 0, 0, 0, 0}, 1e-200, 0.0},
    {"SubnormalValueIsKept", {0, 1, 0, 0, 0, 0, 0}, 0x1p-1074, 0x1p-1074},
    // DBL_MAX + 2^969 is below half an ulp above DBL_MAX: rounds down, no error.
    {"JustAboveLargestDoubleRoundsDown", {0x1p969, DBL_MAX, 0, 0, 0, 0, 0}, 1.0, DBL_MAX},
    // Only zeros: the sign comes from every step (IEEE 754: x * (+-0) has the sign
    // of the product, and +0 + -0 = +0 but -0 + -0 = -0). At -1 with A0 = -0: -1 * +0
    // = -0, -0 + +0 = +0, ... +0 * -1 = -0, -0 + -0 = -0.
    {"OnlyZerosAtMinusOneKeepTheLastSign", {-0.0, 0, 0, 0, 0, 0, 0}, -1.0, -0.0},
    // At 1 with A6 = A0 = -0: 1 * -0 = -0, -0 + +0 = +0, then +0 to the end.
    {"OnlyZerosAtOneGivePlusZero", {-0.0, 0, 0, 0, 0, 0, -0.0}, 1.0, 0.0},
    // Below degree six the leading zeros, of either sign, leave no trace: -0 * 3 + -2
    // = -2 exactly, then (-2 * 3 + 0) * 3 + 1 = -17.
    {"LeadingNegativeZerosLeaveNoTrace", {1, 0, -2, -0.0, -0.0, -0.0, -0.0}, 3.0, -17.0},
};

class PolyValueTable : public ::testing::TestWithParam<PolyCase> {};

TEST_P(PolyValueTable, MatchesExactValueRoundedOnce) {
    const PolyCase& c = GetParam();
    EXPECT_SAME_BITS(WithCoefficients(c.a).PolyValue(c.x), c.expected);
}

// Where the rounding does not overflow, the clipped value is p(x) itself.
TEST_P(PolyValueTable, ClippedValueIsTheSame) {
    const PolyCase& c = GetParam();
    EXPECT_SAME_BITS(WithCoefficients(c.a).ClippedValue(c.x), c.expected);
}

INSTANTIATE_TEST_SUITE_P(PolyValue, PolyValueTable, ::testing::ValuesIn(kPolyCases), testing_support::RowName());

TEST(PolyValue, WindowDefaultsChangeSignBetweenTheDefaultBounds) {
    const Solver s = WithCoefficients(testing_support::kDefaultCoefficients);
    // Exact values (Python fractions): -1.8874999918394376E20 and 3.5794052E24.
    EXPECT_NEAR(s.PolyValue(testing_support::kDefaultMin), -1.8874999918394376E20, 1e5);
    EXPECT_NEAR(s.PolyValue(testing_support::kDefaultMax), 3.5794052E24, 1e9);
}

struct OverflowCase {
    const char* name;
    std::array<double, 7> a;
    double x;
};
PRINT_ROW_BY_NAME(OverflowCase)

const OverflowCase kOverflowCases[] = {
    {"SixthPowerTermBeyondDoubleRange", {0, 0, 0, 0, 0, 0, 1e300}, 1e6},
    {"NegativeValueBeyondDoubleRange", {0, 0, 0, 0, 0, 0, -1e300}, 1e6},
    // DBL_MAX + 2^970 is exactly half an ulp above: ties to even rounds up, out of range.
    {"HalfAnUlpAboveLargestDoubleRoundsUp", {0x1p970, DBL_MAX, 0, 0, 0, 0, 0}, 1.0},
    {"LargestDoubleSquared", {0, 0, 1, 0, 0, 0, 0}, DBL_MAX},
    // An infinite x times a leading zero coefficient is a NaN, which no double
    // stands for: the scheme does not skip the zeros for such an x.
    {"InfiniteXTimesALeadingZero", {5, 0, 0, 0, 0, 0, 0}, HUGE_VAL},
    {"NaNX", {5, 1, 0, 0, 0, 0, 0}, std::numeric_limits<double>::quiet_NaN()},
};

class PolyValueOverflow : public ::testing::TestWithParam<OverflowCase> {};

TEST_P(PolyValueOverflow, ThrowsEOverflowInsteadOfInfinity) {
    const OverflowCase& c = GetParam();
    try {
        const double v = WithCoefficients(c.a).PolyValue(c.x);
        ADD_FAILURE() << "returned " << v;
    } catch (const EOverflow& e) {
        EXPECT_STREQ(e.what(), "浮動小数点数のオーバーフロー");
    }
}

INSTANTIATE_TEST_SUITE_P(PolyValue, PolyValueOverflow, ::testing::ValuesIn(kOverflowCases), testing_support::RowName());

struct ClippedCase {
    const char* name;
    std::array<double, 7> a;  // A0 ... A6
    double x;
    double clipped;  // the infinity of the exact value's sign
};
PRINT_ROW_BY_NAME(ClippedCase)

// Exact values (Python fractions), each beyond the largest double by more than
// the extended scheme's error, so the extended value has the exact one's sign.
// Degree six takes the portable engine's whole scheme, lower degrees its short one.
const ClippedCase kClippedCases[] = {
    {"PositiveSixthPowerTerm", {0, 0, 0, 0, 0, 0, 1e300}, 1e6, HUGE_VAL},    // 1E336
    {"NegativeSixthPowerTerm", {0, 0, 0, 0, 0, 0, -1e300}, 1e6, -HUGE_VAL},  // -1E336
    {"OddPowerAtANegativeX", {1, 0, 0, 0, 0, 1, 0}, -1e100, -HUGE_VAL},      // -1E500 + 1
    {"EvenPowerAtANegativeX", {-1, 0, 0, 0, 0, 0, 1}, -1e60, HUGE_VAL},      // 1E360 - 1
    {"TwiceTheLargestDoubleSquared", {0, -DBL_MAX, 1, 0, 0, 0, 0}, -DBL_MAX, HUGE_VAL},
    // DBL_MAX + 2^970 = (2^54 - 1) 2^970 lies halfway to 2^1024; ties to even go up, out of range.
    {"HalfAnUlpAboveLargestDouble", {0x1p970, DBL_MAX, 0, 0, 0, 0, 0}, 1.0, HUGE_VAL},
    {"HalfAnUlpBelowMinusLargestDouble", {-0x1p970, DBL_MAX, 0, 0, 0, 0, 0}, -1.0, -HUGE_VAL},
};

class PolyValueClipped : public ::testing::TestWithParam<ClippedCase> {};

TEST_P(PolyValueClipped, GivesTheInfinityOfTheValuesSignWherePolyValueThrows) {
    const ClippedCase& c = GetParam();
    const Solver s = WithCoefficients(c.a);
    EXPECT_THROW(s.PolyValue(c.x), EOverflow);
    EXPECT_SAME_BITS(s.ClippedValue(c.x), c.clipped);
}

INSTANTIATE_TEST_SUITE_P(PolyValue, PolyValueClipped, ::testing::ValuesIn(kClippedCases), testing_support::RowName());

struct CurveCase {
    const char* name;
    std::array<double, 7> a;
    double lo, hi;
    std::vector<double> x, y;  // the expected points, worked out by hand
};
PRINT_ROW_BY_NAME(CurveCase)

constexpr double kNearTop = 0x1.7ffffffffffffp1023;  // 0.75 DBL_MAX, rounded down

const CurveCase kCurveCases[] = {
    {"XSquaredMinusTwoAtWholeNumbers", {-2, 0, 1, 0, 0, 0, 0}, -2, 2, {-2, -1, 0, 1, 2}, {2, -1, -2, -1, 2}},
    // The halves of the bounds cancel in the middle; the squares overflow at both ends.
    {"WholeDoubleRange", {0, 0, 1, 0, 0, 0, 0}, -DBL_MAX, DBL_MAX, {-DBL_MAX, 0, DBL_MAX}, {HUGE_VAL, 0, HUGE_VAL}},
    // lo (2/3) + hi (1/3) rounds one ulp above the bounds (Python floats): kept at the bound.
    {"EqualBoundsNearTheTop",
     {0, 1, 0, 0, 0, 0, 0},
     kNearTop,
     kNearTop,
     {kNearTop, kNearTop, kNearTop, kNearTop},
     {kNearTop, kNearTop, kNearTop, kNearTop}},
    {"ZeroPolynomial", {0, 0, 0, 0, 0, 0, 0}, 0, 1, {0, 0.5, 1}, {0, 0, 0}},
};

class PolyValueCurve : public ::testing::TestWithParam<CurveCase> {};

TEST_P(PolyValueCurve, GivesThePointsAndTheirClippedValues) {
    const CurveCase& c = GetParam();
    std::vector<double> x(c.x.size());
    std::vector<double> y(c.x.size());
    WithCoefficients(c.a).Curve(c.lo, c.hi, x, y);
    for (std::size_t i = 0; i < x.size(); ++i) {
        EXPECT_SAME_BITS(x[i], c.x[i]) << "x[" << i << "]";
        EXPECT_SAME_BITS(y[i], c.y[i]) << "y[" << i << "]";
    }
}

INSTANTIATE_TEST_SUITE_P(PolyValue, PolyValueCurve, ::testing::ValuesIn(kCurveCases), testing_support::RowName());

// The window's defaults over the default interval, densely: the curve's
// values are PolyValue's (no overflow there), its points in order from
// bound to bound.
TEST(PolyValue, CurveOfTheWindowDefaultsIsPolyValueAtEachPoint) {
    const Solver s = WithCoefficients(testing_support::kDefaultCoefficients);
    std::vector<double> x(601);
    std::vector<double> y(601);
    s.Curve(testing_support::kDefaultMin, testing_support::kDefaultMax, x, y);
    EXPECT_SAME_BITS(x.front(), testing_support::kDefaultMin);
    EXPECT_SAME_BITS(x.back(), testing_support::kDefaultMax);
    for (std::size_t i = 0; i < x.size(); ++i) {
        if (i > 0) {
            EXPECT_LT(x[i - 1], x[i]) << i;
        }
        EXPECT_SAME_BITS(y[i], s.PolyValue(x[i])) << "at x[" << i << "]";
    }
}

}  // namespace
