// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// The bisection's midpoint and width taken in double arithmetic must give the
// extended arithmetic's bits wherever they claim to apply. The expectation is
// the extended computation itself, in SoftExtended and, on x86, in the x87 unit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "solver/fp_regime.h"
#include "solver/search.h"
#include "test_support.h"
#include "xorshift.h"

namespace {

using solver::SoftExtended;
using solver::search_detail::MidpointInDoubles;
using solver::search_detail::WidthBelowToleranceInDoubles;

constexpr bool kHaveX87 = testing_support::kLongDoubleIsX87;

// (lo + hi) / 2 and hi - lo < tolerance as the search writes them, in T.
template <class T>
double ExtendedMidpoint(double lo, double hi) {
    return solver::ExtendedTraits<T>::ToDouble((static_cast<T>(lo) + static_cast<T>(hi)) / static_cast<T>(2.0));
}
template <class T>
bool ExtendedWidthBelow(double lo, double hi) {
    return static_cast<T>(hi) - static_cast<T>(lo) < solver::ExtendedTraits<T>::Tolerance();
}

struct PairCase {
    const char* name;
    double lo, hi;
    bool midpointApplies;
    bool widthApplies;
};
PRINT_ROW_BY_NAME(PairCase)

const PairCase kPairCases[] = {
    {"WindowDefaults", 10650, 1000000, true, false},
    {"NearTheDefaultRoot", 42505.27550599527, 42505.275510, true, true},
    {"SumNeedsSixtyFourBits", 0x1.fffffffffffffp+10, 0x1.0000000000001p+0, true, false},
    {"ExponentsElevenApart", 1, 0x1.8p11, false, false},
    {"OppositeSignsTenApart", -0x1.fffffffffffffp+9, 0x1.0000000000001p+0, true, false},
    {"ExactCancellationGivesPositiveZero", -1.5, 1.5, true, false},
    {"SumOverflowsDouble", 0x1.8p1023, 0x1.8p1023, false, true},
    {"HalfWouldBeSubnormal", 0x1p-1022, 0x1.8p-1022, false, true},
    {"SubnormalOperand", 0x1p-1074, 0x1p-1073, false, true},
    {"ZeroOperand", 0, 1e-7, false, false},
    // hi = 2 lo, so the width is lo: the double below the tolerance, then the one above.
    {"WidthTheDoubleBelowTolerance", 0x1.4f8b588e368f0p-18, 0x1.4f8b588e368f0p-17, true, true},
    {"WidthTheDoubleAboveTolerance", 0x1.4f8b588e368f1p-18, 0x1.4f8b588e368f1p-17, true, true},
    {"WidthSterbenzEdge", 1, 2, true, true},
    {"WidthJustPastSterbenz", 1, 0x1.0000000000001p+1, true, false},
    {"NegativeWidthBelow", -1.000001, -1, true, true},
};

class BisectionShortcut : public ::testing::TestWithParam<PairCase> {};

TEST_P(BisectionShortcut, AppliesWhereExpectedWithTheExtendedBits) {
    const PairCase& c = GetParam();
    double mid = 0;
    EXPECT_EQ(MidpointInDoubles(c.lo, c.hi, mid), c.midpointApplies);
    if (c.midpointApplies) {
        EXPECT_SAME_BITS(mid, ExtendedMidpoint<SoftExtended>(c.lo, c.hi));
    }
    bool below = false;
    EXPECT_EQ(WidthBelowToleranceInDoubles(c.lo, c.hi, below), c.widthApplies);
    if (c.widthApplies) {
        EXPECT_EQ(below, ExtendedWidthBelow<SoftExtended>(c.lo, c.hi));
    }
}

INSTANTIATE_TEST_SUITE_P(Search, BisectionShortcut, ::testing::ValuesIn(kPairCases), testing_support::RowName());

// Pairs drawn around the edges that matter: exponents 0 to 12 apart, both
// signs, significands with their low bits set, widths near the tolerance,
// and the ends of the double range. Every claim is checked against both
// engines' extended arithmetic.
TEST(BisectionShortcut, AgreesWithExtendedArithmeticOnDrawnPairs) {
    solver::SetFloatingPointRegime();
    testing_support::XorShift64Star next(0x243F6A8885A308D3u);
    const auto draw = [&](int exponent) {
        const std::uint64_t bits = next();
        double v = std::ldexp(1.0 + static_cast<double>(bits >> 12) * 0x1p-52, exponent);
        return (bits & 1) ? -v : v;
    };
    int midpoints = 0;
    int widths = 0;
    for (int i = 0; i < 200000; ++i) {
        const std::uint64_t pick = next();
        const int base =
            pick % 4 == 0 ? static_cast<int>(pick >> 8) % 2090 - 1070 : static_cast<int>(pick >> 8) % 60 - 30;
        double lo = draw(base);
        double hi;
        switch ((pick >> 40) % 4) {
            case 0:  // a width near the tolerance
                hi = lo +
                     std::ldexp(1.0 + static_cast<double>(next() >> 12) * 0x1p-52, -18 - static_cast<int>(next() % 3));
                break;
            case 1:  // the same magnitude, either sign
                hi = std::copysign(std::fabs(lo) * (1 + static_cast<double>(next() % 1000) / 500), draw(0));
                break;
            default:  // up to 12 binades apart
                hi = draw(base + static_cast<int>(next() % 25) - 12);
                break;
        }
        if (!std::isfinite(lo) || !std::isfinite(hi)) continue;
        if (hi < lo) std::swap(lo, hi);
        double mid = 0;
        if (MidpointInDoubles(lo, hi, mid)) {
            ++midpoints;
            ASSERT_PRED_FORMAT2(testing_support::SameBits, mid, ExtendedMidpoint<SoftExtended>(lo, hi))
                << "lo " << testing_support::Describe(lo) << ", hi " << testing_support::Describe(hi);
            if (kHaveX87) {
                ASSERT_PRED_FORMAT2(testing_support::SameBits, mid, ExtendedMidpoint<long double>(lo, hi))
                    << "lo " << testing_support::Describe(lo) << ", hi " << testing_support::Describe(hi);
            }
        }
        bool below = false;
        if (WidthBelowToleranceInDoubles(lo, hi, below)) {
            ++widths;
            ASSERT_EQ(below, ExtendedWidthBelow<SoftExtended>(lo, hi))
                << "lo " << testing_support::Describe(lo) << ", hi " << testing_support::Describe(hi);
            if (kHaveX87) {
                ASSERT_EQ(below, ExtendedWidthBelow<long double>(lo, hi))
                    << "lo " << testing_support::Describe(lo) << ", hi " << testing_support::Describe(hi);
            }
        }
    }
    // Both shortcuts were exercised, not skipped.
    EXPECT_GT(midpoints, 20000);
    EXPECT_GT(widths, 20000);
}

}  // namespace
