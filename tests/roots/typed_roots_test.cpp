// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// The exact roots of the decimals as typed, not of the doubles they round to,
// the points where p turns or bends, and the size limits, on cases whose
// answers are known by construction: (x - a)^k and products of such factors
// with decimal a, whose roots are a exactly, each listed as the double
// nearest to a (the compiler's correctly rounded literal). These need no GMP
// and run on every target.
#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "roots/real_roots.h"
#include "roots/real_roots_internal.h"
#include "roots_test_support.h"

namespace {

using roots::ExactNumber;
using roots::PointOfInterest;
using roots::Root;

// "-1.25E-3" as an exact number, read here on its own: sign, digits with an
// optional ".", an optional "E" and a signed power.
ExactNumber Decimal(const std::string& text) {
    ExactNumber n;
    std::size_t i = 0;
    if (text[i] == '-' || text[i] == '+') n.negative = text[i++] == '-';
    for (; i < text.size() && text[i] != 'E'; ++i) {
        if (text[i] == '.') {
            n.power10 = -static_cast<std::int64_t>(text.size() - i - 1);
            const std::size_t e = text.find('E');
            if (e != std::string::npos) n.power10 = -static_cast<std::int64_t>(e - i - 1);
            continue;
        }
        n.digits += text[i];
    }
    if (i < text.size()) n.power10 += std::stoll(text.substr(i + 1));
    return n;
}

std::array<ExactNumber, 7> Coefficients(const std::vector<std::string>& a0Up) {
    std::array<ExactNumber, 7> a;
    for (std::size_t i = 0; i < a0Up.size(); ++i) a[i] = Decimal(a0Up[i]);
    return a;
}

struct TypedCase {
    const char* name;
    std::vector<std::string> a;  // A0 ... as typed
    std::string min, max;
    std::vector<Root> expected;
};
[[maybe_unused]] void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.name; }

const TypedCase kTypedCases[] = {
    // Textbook equations typed as decimals: their doubles have other roots.
    {"DoubleRootAtSevenTenths", {"0.49", "-1.4", "1"}, "0", "1", {{0.7, 2}}},
    {"DoubleRootAtThreeTenths", {"0.09", "-0.6", "1"}, "0", "1", {{0.3, 2}}},
    {"DoubleRootAtOnePointSeven", {"2.89", "-3.4", "1"}, "0", "3", {{1.7, 2}}},
    {"DoubleRootAtOnePointOne", {"1.21", "-2.2", "1"}, "0", "3", {{1.1, 2}}},
    {"TripleRootAtOneTenth", {"-0.001", "0.03", "-0.3", "1"}, "-1", "1", {{0.1, 3}}},
    {"TwoTripleRoots",
     {"31.255875", "-107.163", "152.2395", "-114.696", "48.33", "-10.8", "1"},
     "0",
     "3",
     {{1.5, 3}, {2.1, 3}}},
    {"SixfoldRootAtTwelveHundredths",
     {"0.000002985984", "-0.00014929920", "0.0031104", "-0.03456", "0.216", "-0.72", "1"},
     "-1",
     "1",
     {{0.12, 6}}},
    {"ExponentForm", {"-2.5E-3", "1"}, "0", "1", {{0.0025, 1}}},
    {"TinyAndHugePowers", {"-1E-300", "0", "1"}, "-1", "1", {{-1E-150, 1}, {1E-150, 1}}},
    // Bounds as typed: a root exactly at a bound is inside, one beyond it is
    // not, even where both round to the same double.
    {"RootAtTypedMin", {"-0.7", "1"}, "0.7", "1", {{0.7, 1}}},
    {"RootAtTypedMax", {"-0.7", "1"}, "0", "0.7", {{0.7, 1}}},
    {"RootAtBothTypedBounds", {"-0.7", "1"}, "0.7", "0.7", {{0.7, 1}}},
    {"RootJustBelowTypedMinOfTheSameDouble", {"-0.7", "1"}, "0.70000000000000001", "1", {}},
    {"RootJustAboveTypedMaxOfTheSameDouble", {"-0.70000000000000001", "1"}, "0", "0.7", {}},
    {"MinAboveMaxThoughTheirDoublesAreEqual", {"-0.7", "1"}, "0.70000000000000001", "0.7", {}},
    {"DoubleRootAtTypedMin", {"0.49", "-1.4", "1"}, "0.7", "1", {{0.7, 2}}},
    // Beyond the largest double: a root below the overflow threshold
    // DBL_MAX + 2^970 rounds to DBL_MAX, one above it to infinity.
    {"RootAboveTheLargestDoubleRoundsToIt",
     {"-1.7976931348623158E308", "1"},
     "0",
     "1.7976931348623158E308",
     {{DBL_MAX, 1}}},
    {"RootBeyondTheOverflowThresholdRoundsToInfinity",
     {"-1.797693134862315808E308", "1"},
     "-1.797693134862315808E308",
     "1.797693134862315808E308",
     {{HUGE_VAL, 1}}},
};

class TypedRoots : public ::testing::TestWithParam<TypedCase> {};

TEST_P(TypedRoots, AreTheDecimalsRootsWithTheirNearestDoubles) {
    const TypedCase& c = GetParam();
    const roots::RealRoots r = roots::FindRealRoots(Coefficients(c.a), Decimal(c.min), Decimal(c.max));
    EXPECT_FALSE(r.everyX);
    EXPECT_SAME_ROOTS(r.roots, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, TypedRoots, ::testing::ValuesIn(kTypedCases),
                         [](const ::testing::TestParamInfo<TypedCase>& row) { return row.param.name; });

TEST(TypedRoots, TheDoublesOfTheSameTextsHaveOtherRoots) {
    // What 求める's coefficients give, for contrast (the doubles' discriminant is negative).
    EXPECT_SAME_ROOTS(roots::FindRealRoots({0.49, -1.4, 1}, 0, 1).roots, std::vector<Root>{});
    EXPECT_SAME_ROOTS(roots::FindRealRoots(Coefficients({"0.49", "-1.4", "1"}), Decimal("0"), Decimal("1")).roots,
                      (std::vector<Root>{{0.7, 2}}));
}

TEST(TypedRoots, ADoubleIsTheExactNumberItIs) {
    const ExactNumber tenth = ExactNumber::Of(0.1);
    EXPECT_FALSE(tenth.negative);
    EXPECT_EQ(tenth.digits, "3602879701896397");
    EXPECT_EQ(tenth.power10, 0);
    EXPECT_EQ(tenth.power2, -55);
    const ExactNumber tiny = ExactNumber::Of(-0x1p-1074);
    EXPECT_TRUE(tiny.negative);
    EXPECT_EQ(tiny.digits, "1");
    EXPECT_EQ(tiny.power2, -1074);
    EXPECT_EQ(ExactNumber::Of(0.0).digits, "0");
    EXPECT_THROW(ExactNumber::Of(NAN), std::invalid_argument);
}

struct LimitCase {
    const char* name;
    ExactNumber n;
    bool within;
};
[[maybe_unused]] void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

const LimitCase kLimitCases[] = {
    {"MostDigits", {false, std::string(roots::kMaxDigits, '9'), 0, 0}, true},
    {"OneDigitTooMany", {false, std::string(roots::kMaxDigits + 1, '9'), 0, 0}, false},
    {"LeadingZerosDoNotCount", {false, "000" + std::string(roots::kMaxDigits, '1'), 0, 0}, true},
    {"SmallestPowerOfTen", {true, "1", -roots::kMaxPowerOfTen, 0}, true},
    {"PowerOfTenTooSmall", {true, "1", -roots::kMaxPowerOfTen - 1, 0}, false},
    {"LargestPowerOfTen", {false, "1", roots::kMaxPowerOfTen, 0}, true},
    {"PowerOfTenTooLarge", {false, "1", roots::kMaxPowerOfTen + 1, 0}, false},
    {"SmallestSubnormal", {false, "1", 0, -1074}, true},
    {"PowerOfTwoTooSmall", {false, "1", 0, -1075}, false},
    {"NotDigits", {false, "1e5", 0, 0}, false},
};

class Limits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(Limits, SayWhatTheLibraryTakes) {
    const LimitCase& c = GetParam();
    EXPECT_EQ(roots::WithinLimits(c.n), c.within);
    std::array<ExactNumber, 7> a{};
    a[0] = c.n;
    a[1] = Decimal("1");
    if (c.within) {
        EXPECT_NO_THROW(roots::FindRealRoots(a, Decimal("-1"), Decimal("1")));
        EXPECT_NO_THROW(roots::FindPointsOfInterest(a, Decimal("-1"), Decimal("1")));
    } else {
        EXPECT_THROW(roots::FindRealRoots(a, Decimal("-1"), Decimal("1")), std::invalid_argument);
        EXPECT_THROW(roots::FindRealRoots(Coefficients({"1"}), c.n, Decimal("1")), std::invalid_argument);
        EXPECT_THROW(roots::FindPointsOfInterest(a, Decimal("-1"), Decimal("1")), std::invalid_argument);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Limits, ::testing::ValuesIn(kLimitCases),
                         [](const ::testing::TestParamInfo<LimitCase>& row) { return row.param.name; });

TEST(Limits, EveryDoubleIsWithinThem) {
    for (double d : {0.0, -0x1p-1074, 0x1.fffffffffffffp-1023, 0.1, -DBL_MAX, DBL_MAX}) {
        EXPECT_TRUE(roots::WithinLimits(ExactNumber::Of(d))) << roots_test::Describe(d);
    }
}

TEST(Limits, ABoundFromTwoToThe1024OnIsRejected) {
    // 2^1024 = 1.797693134862315907729...E308
    EXPECT_THROW(roots::FindRealRoots(Coefficients({"1"}), Decimal("0"), Decimal("1.797693134862315908E308")),
                 std::invalid_argument);
    EXPECT_NO_THROW(roots::FindRealRoots(Coefficients({"1"}), Decimal("-1.797693134862315907E308"), Decimal("0")));
}

// Integer coefficients beyond the typed limits, through the unchecked entry point.
roots::detail::Counters CountersOf(const std::vector<std::string>& a0Up, std::vector<Root>& out) {
    roots::detail::Counters counters;
    std::array<ExactNumber, 7> a;
    for (std::size_t i = 0; i < a0Up.size(); ++i) {
        a[i].negative = a0Up[i][0] == '-';
        a[i].digits = a0Up[i].substr(a[i].negative ? 1 : 0);
    }
    out = roots::detail::FindRealRootsCounted(a, Decimal("0"), Decimal("2"), counters).roots;
    return counters;
}

TEST(LoopBounds, AFactorWithTwoRootsInASharedCellIsIsolatedWithinItsSeparationBound) {
    // (3 2^58 x - 3 2^58 - 1)(3 2^56 x - 3 2^56 - 1)(2^58 x - 2^58 - 1)^2: roots
    // 1 + 2^-58/3, 1 + 2^-58 (double) and 1 + 2^-56/3, all in the half cell
    // (1, 1 + 2^-53); the first factor's two are told apart by halving it.
    // Coefficients expanded with Python's integers.
    std::vector<Root> found;
    const roots::detail::Counters c =
        CountersOf({"15528929280278768719276454004866793808845726323968266714538800970727425",
                    "-62115717121115074679557562704723687801477114491297814470837388045189120",
                    "93173575681672611723013964084970301444432045198074200204498715554086912",
                    "-62115717121115074284461056075236714719815652218128022197315807983173632",
                    "15528929280278768521728200690123307268014995187383369749115679503548416"},
                   found);
    EXPECT_SAME_ROOTS(found, (std::vector<Root>{{1.0, 1}, {1.0, 2}, {1.0, 1}}));
    EXPECT_EQ(c.sharedCells, 1);
    EXPECT_GE(c.cellDepth, 1);
    EXPECT_LE(c.cellDepth, c.cellDepthBound);
}

TEST(LoopBounds, AFactorWithARootAtTheCellsEndIsIsolatedFromIt) {
    // (x - 1)(3 2^56 x - 3 2^56 - 1)(2^57 x - 2^57 - 1)^2: roots 1, 1 + 2^-56/3
    // and 1 + 2^-57; the first factor vanishes at the cell's lower end, 1.
    std::vector<Root> found;
    const roots::detail::Counters c = CountersOf({"4489733029880533847798469542661663997274124305039361",
                                                  "-17958932119522135308117128434089412923802239421644801",
                                                  "26938398179283202837560568046298255292165130700193792",
                                                  "-17958932119522135141963628960974927802020040355610624",
                                                  "4489733029880533764721719806104421436383024772022272"},
                                                 found);
    EXPECT_SAME_ROOTS(found, (std::vector<Root>{{1.0, 1}, {1.0, 1}, {1.0, 2}}));
    EXPECT_EQ(c.sharedCells, 1);
    EXPECT_GE(c.cellDepth, 1);
    EXPECT_LE(c.cellDepth, c.cellDepthBound);
}

struct PointsCase {
    const char* name;
    std::vector<std::string> a;
    std::string min, max;
    std::vector<PointOfInterest> expected;
};
[[maybe_unused]] void PrintTo(const PointsCase& c, std::ostream* os) { *os << c.name; }

constexpr PointOfInterest::Kind kMax = PointOfInterest::Kind::kMaximum;
constexpr PointOfInterest::Kind kMin = PointOfInterest::Kind::kMinimum;
constexpr PointOfInterest::Kind kBend = PointOfInterest::Kind::kInflection;

const PointsCase kPointsCases[] = {
    {"ParabolaMinimum", {"0", "-2", "1"}, "-5", "5", {{1.0, kMin}}},
    {"ParabolaMaximum", {"0", "0", "-1"}, "-1", "1", {{0.0, kMax}}},
    {"CubicTurnsAndBends", {"0", "-3", "0", "1"}, "-2", "2", {{-1.0, kMax}, {0.0, kBend}, {1.0, kMin}}},
    // A flat inflection: p' = 3x^2 keeps its sign.
    {"CubeHasOnlyAnInflection", {"0", "0", "0", "1"}, "-1", "1", {{0.0, kBend}}},
    {"TypedCubeOfXMinusOneTenth", {"-0.001", "0.03", "-0.3", "1"}, "-1", "1", {{0.1, kBend}}},
    // p'' = 12x^2 keeps its sign: a flat minimum and no inflection.
    {"FourthPowerHasOnlyAMinimum", {"0", "0", "0", "0", "1"}, "-1", "1", {{0.0, kMin}}},
    {"SixthPowerOfXMinusOnePointFive",
     {"11.390625", "-45.5625", "75.9375", "-67.5", "33.75", "-9", "1"},
     "0",
     "3",
     {{1.5, kMin}}},
    // (x^2 - 1)^2 = x^4 - 2x^2 + 1: minima at -1 and 1, a maximum at 0,
    // inflections at -+1/sqrt(3).
    {"DoubleWell",
     {"1", "0", "-2", "0", "1"},
     "-2",
     "2",
     {{-1.0, kMin}, {-0x1.279a74590331cp-1, kBend}, {0.0, kMax}, {0x1.279a74590331cp-1, kBend}, {1.0, kMin}}},
    // An extremum or inflection exactly at an end is the interval's end, not a turn inside it.
    {"MinimumAtTheLowerEndIsNotListed", {"0", "-2", "1"}, "1", "5", {}},
    {"MinimumAtTheUpperEndIsNotListed", {"0", "-2", "1"}, "-5", "1", {}},
    {"TypedMinimumAtTheTypedEndIsNotListed", {"0.49", "-1.4", "1"}, "0.7", "1", {}},
    {"MinimumJustInsideATypedEndIsListed", {"0.49", "-1.4", "1"}, "0.69999999999999999", "1", {{0.7, kMin}}},
    {"InflectionAtAnEndIsNotListed", {"0", "-3", "0", "1"}, "0", "2", {{1.0, kMin}}},
    {"WideExponents", {"0", "-2E200", "1"}, "0", "1E300", {{1E200, kMin}}},
    {"StraightLineHasNone", {"1", "2"}, "-5", "5", {}},
    {"ConstantHasNone", {"3"}, "-5", "5", {}},
    {"ZeroPolynomialHasNone", {}, "-5", "5", {}},
    {"OnePointHasNone", {"0", "0", "1"}, "0", "0", {}},
    {"MinAboveMaxHasNone", {"0", "0", "1"}, "1", "-1", {}},
};

class PointsOfInterest : public ::testing::TestWithParam<PointsCase> {};

TEST_P(PointsOfInterest, AreTheSignChangesOfTheFirstAndSecondDerivative) {
    const PointsCase& c = GetParam();
    const std::vector<PointOfInterest> found =
        roots::FindPointsOfInterest(Coefficients(c.a), Decimal(c.min), Decimal(c.max));
    std::string got, want;
    const auto text = [](const PointOfInterest& p) {
        const char* kind = p.kind == kMax ? "max" : p.kind == kMin ? "min" : "inflection";
        return roots_test::Describe(p.x) + " " + kind + "; ";
    };
    for (const PointOfInterest& p : found) got += text(p);
    for (const PointOfInterest& p : c.expected) want += text(p);
    EXPECT_EQ(got, want);
}

INSTANTIATE_TEST_SUITE_P(Table, PointsOfInterest, ::testing::ValuesIn(kPointsCases),
                         [](const ::testing::TestParamInfo<PointsCase>& row) { return row.param.name; });

}  // namespace
