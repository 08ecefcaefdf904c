// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// Where Horner's scheme in double arithmetic claims to decide p(x)'s sign (and
// that it is not below a floor), the extended scheme must agree. The
// expectation is p(x) itself, evaluated by each engine's PolyValue.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "solver/fp_regime.h"
#include "solver/search.h"
#include "test_support.h"
#include "window_defaults.h"
#include "xorshift.h"

namespace {

using solver::kToleranceForDoubles;
using solver::search_detail::HornerDecidesInDoubles;
using Coefficients = std::array<double, 7>;  // A0 ... A6

constexpr bool kHaveX87 = testing_support::kLongDoubleIsX87;
// The floors the search asks for: the sign alone, and the sign with the tolerance.
constexpr double kSignFloor = 0x1p-160;
constexpr double kSizeFloor = kToleranceForDoubles;

template <class T>
double ExtendedValue(const Coefficients& c, double x) {
    solver::BasicSolver<T> s;
    s.A0 = c[0], s.A1 = c[1], s.A2 = c[2], s.A3 = c[3], s.A4 = c[4], s.A5 = c[5], s.A6 = c[6];
    return s.PolyValue(x);
}

bool Decide(const Coefficients& c, double x, double floor, double& value) {
    return HornerDecidesInDoubles(c, 6, x, floor, value);
}

// What the search reads from a value: its sign, and whether it lies below the floor.
::testing::AssertionResult Agrees(double decided, double extended, double floor) {
    if (solver::search_detail::SameSign(decided, extended) && !(std::fabs(extended) < floor))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "decided " << testing_support::Describe(decided) << ", extended "
                                         << testing_support::Describe(extended) << ", floor "
                                         << testing_support::Describe(floor);
}

constexpr Coefficients kDefaults = testing_support::kDefaultCoefficients;
const double kInf = std::numeric_limits<double>::infinity();

struct HornerCase {
    const char* name;
    Coefficients c;
    double x;
    double floor;
    bool decides;
};
PRINT_ROW_BY_NAME(HornerCase)

const HornerCase kHornerCases[] = {
    {"DefaultsAtTheLowerBound", kDefaults, 10650, kSizeFloor, true},
    {"DefaultsAtTheUpperBound", kDefaults, 1000000, kSignFloor, true},
    // Where the search stops, p is still -2.7e10, ten thousand times the bound:
    // decided. The double next to the sign change, p = -8272 (PolyValue), is not.
    {"DefaultsWhereTheSearchStops", kDefaults, 0x1.4c128d0f1f2f1p+15, kSizeFloor, true},
    {"DefaultsNextToTheSignChange", kDefaults, 0x1.4c128d0f60c42p+15, kSignFloor, false},
    {"ExactRoot", {-4, 0, 1}, 2, kSignFloor, false},
    {"ZeroPolynomial", {}, 3, kSignFloor, false},
    // (x - 1)^3 at 1 + 2^-20: p = 2^-60 against a sum of terms near 8.
    {"CancellationPastTheBound", {-1, 3, -3, 1}, 1 + 0x1p-20, kSignFloor, false},
    {"SmallValueDecidesItsSignOnly", {1e-9}, 5, kSignFloor, true},
    {"SmallValueIsNotDecidedAgainstTheTolerance", {1e-9}, 5, kSizeFloor, false},
    {"TwiceTheTolerance", {2 * kToleranceForDoubles}, 5, kSizeFloor, true},
    {"JustBelowTwiceTheTolerance", {0x1.4f8b588e368f0p-17}, 5, kSizeFloor, false},
    // 3 * 2^-1074 * x^6, about 2^-830: its products underflow, and it is far below the floor.
    {"TinyValueBelowTheSignFloor", {0, 0, 0, 0, 0, 0, 0x3p-1074}, 0x1.0000000000001p+40, kSignFloor, false},
    {"SumPastTwoToThe1000", {0, 0, 0, 0, 0, 0, 1}, 0x1p170, kSignFloor, false},
    {"SumAtTwoToThe1000", {0, 0, 0, 0, 0, 0, 1}, 0x1p166, kSignFloor, true},
    {"InfiniteCoefficient", {1, kInf}, 2, kSignFloor, false},
    {"NaNCoefficient", {1, std::numeric_limits<double>::quiet_NaN()}, 2, kSignFloor, false},
    {"InfiniteX", {1, 1}, kInf, kSignFloor, false},
    {"NegativeX", {0, 0, 0, 1}, -3, kSizeFloor, true},
};

class HornerInDoubles : public ::testing::TestWithParam<HornerCase> {};

TEST_P(HornerInDoubles, DecidesWhereExpectedAndAgreesWithBothEngines) {
    solver::SetFloatingPointRegime();
    const HornerCase& row = GetParam();
    double value = 0;
    ASSERT_EQ(Decide(row.c, row.x, row.floor, value), row.decides);
    if (!row.decides) return;
    EXPECT_TRUE(Agrees(value, ExtendedValue<solver::SoftExtended>(row.c, row.x), row.floor));
    if (kHaveX87) {
        EXPECT_TRUE(Agrees(value, ExtendedValue<long double>(row.c, row.x), row.floor));
    }
}

INSTANTIATE_TEST_SUITE_P(Search, HornerInDoubles, ::testing::ValuesIn(kHornerCases), testing_support::RowName());

// Polynomials drawn where a wrong decision would show: products of linear
// factors evaluated next to one of their roots (cancellation down to a few
// ulps of the terms), scaled so that the values cross the tolerance; random
// coefficients of any size; and tiny coefficients at large x, whose products
// underflow. Every decision is checked against both engines.
TEST(HornerInDoubles, AgreesWithTheExtendedSchemeOnDrawnPolynomials) {
    solver::SetFloatingPointRegime();
    testing_support::XorShift64Star next(0x13198A2E03707344u);
    const auto uniform = [&] { return static_cast<double>(next() >> 11) * 0x1p-53; };  // [0, 1)
    const auto signedPower = [&](int lo, int hi) {
        const double v = std::ldexp(1 + uniform(), lo + static_cast<int>(next() % static_cast<unsigned>(hi - lo + 1)));
        return (next() & 1) ? -v : v;
    };
    int decided[3] = {};
    int declined[3] = {};
    for (int i = 0; i < 300000; ++i) {
        const int family = i % 3;
        Coefficients c{};
        double x = 0;
        const std::size_t degree = 1 + next() % 6;
        if (family == 0) {
            // prod (x - r_k) with roots of a few bits, coefficients rounded to double
            double roots[6];
            c[0] = 1;
            for (std::size_t k = 0; k < degree; ++k) {
                roots[k] = std::ldexp(static_cast<double>(next() % 4001) - 2000, -8);
                for (std::size_t j = k + 1; j >= 1; --j) c[j] = c[j - 1];
                c[0] = 0;
                for (std::size_t j = 0; j <= k; ++j) c[j] -= roots[k] * c[j + 1];
            }
            const double scale = std::ldexp(1 + uniform(), static_cast<int>(next() % 81) - 40);
            for (double& a : c) a *= scale;
            const double root = roots[next() % degree];
            x = root + std::ldexp(uniform() - 0.5, -static_cast<int>(next() % 60));
        } else if (family == 1) {
            const bool wide = next() % 4 == 0;
            for (std::size_t k = 0; k <= degree; ++k) {
                if (next() % 5 != 0) c[k] = wide ? signedPower(-1074, 1023) : signedPower(-60, 60);
            }
            x = wide ? signedPower(-300, 300) : signedPower(-40, 40);
        } else {
            for (std::size_t k = 0; k <= degree; ++k) c[k] = signedPower(-1074, -1000);
            x = signedPower(0, 200);
        }
        for (const double floor : {kSignFloor, kSizeFloor}) {
            double value = 0;
            if (!Decide(c, x, floor, value)) {
                ++declined[family];
                continue;
            }
            ++decided[family];
            const auto where = [&] {
                std::string text = "x ";
                text += testing_support::Describe(x);
                text += ", A0..A6";
                for (const double a : c) {
                    text += ' ';
                    text += testing_support::Describe(a);
                }
                return text;
            };
            ASSERT_TRUE(Agrees(value, ExtendedValue<solver::SoftExtended>(c, x), floor)) << where();
            if (kHaveX87) {
                ASSERT_TRUE(Agrees(value, ExtendedValue<long double>(c, x), floor)) << where();
            }
        }
    }
    // Each family reached both outcomes: decisions were checked, and the
    // cases next to a root were declined, not waved through.
    for (int family = 0; family < 3; ++family) {
        EXPECT_GT(decided[family], 1000) << "family " << family;
        EXPECT_GT(declined[family], 1000) << "family " << family;
    }
}

}  // namespace
