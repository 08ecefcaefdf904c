// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "solver/result_text.h"
#include "test_support.h"

namespace {

using solver::FormatRoot;

struct FormatCase {
    const char* name;
    double root;
    char sep;
    const char* expected;
};
PRINT_ROW_BY_NAME(FormatCase)

// Rows past the documented examples were worked out by hand from the exact
// decimal expansion of the double (Python's decimal.Decimal(float)).
const FormatCase kFormatCases[] = {
    {"WindowDefaultRoot", 42505.27550599527, '.', "42505.27551"},
    {"RoundsHalfUpAtTheFifthDecimal", 0.015625, '.', "0.01563"},
    {"PadsToFiveDecimals", 0.5, '.', "0.50000"},
    {"TinyNegativeIsZeroWithoutSign", -0.000001, '.', "0.00000"},
    {"TinyNegativeRoundingAwayKeepsSign", -7.62939453125e-6, '.', "-0.00001"},
    {"PlacesBeyondEighteenDigitsAreZero", 12345678901234.123046875, '.', "12345678901234.12300"},
    {"LargestDoubleBelowTenToTheEighteen", 999999999999999872.0, '.', "999999999999999872.00000"},
    {"TenToTheEighteenIsExponentForm", 1e18, '.', "1E18"},
    {"ExponentFormWithFraction", 1.5e20, '.', "1.5E20"},
    {"NegativeExponentForm", -1.5e20, '.', "-1.5E20"},
    {"ExponentFormUsesTheSeparator", 1.5e20, ',', "1,5E20"},
    {"FixedFormUsesTheSeparator", 42505.27550599527, ',', "42505,27551"},
    {"PositiveZero", 0.0, '.', "0.00000"},
    {"NegativeZeroHasNoSign", -0.0, '.', "0.00000"},
    {"SmallestSubnormal", 0x1p-1074, '.', "0.00000"},
    {"Integer", 5.0, '.', "5.00000"},
    {"NegativeInteger", -2.0, '.', "-2.00000"},
    // 10 - 2^-18 = 9.999996185302734375: 18 digits ...437|5 tie to even ...438, then carries to 10.
    {"CarryThroughTheIntegerPart", 10 - 0x1p-18, '.', "10.00000"},
    {"CarryAddsADigit", -(100000 - 0x1p-18), '.', "-100000.00000"},
    // 1E12 + 1/64 = 1000000000000.015625: 19 digits, the 18-digit tie goes to the even 2.
    {"EighteenDigitTieToEvenDown", 1000000000000.015625, '.', "1000000000000.01562"},
    // 1E12 + 3/64 = 1000000000000.046875: the tie goes to the even 8.
    {"EighteenDigitTieToEvenUp", 1000000000000.046875, '.', "1000000000000.04688"},
    // 2^-17 = 0.00000762939453125: the first digit cut off is 7.
    {"FirstCutDigitOnlyDecides", 0x1p-17, '.', "0.00001"},
    // 0.0000049999999999999996 (nearest double to 5E-6 from below) cuts off a 4.
    {"JustBelowHalfOfTheLastPlace", 4.9999999999999996e-06, '.', "0.00000"},
    // 1 - 2^-53: 18 digits 999999999999999889 (round down), then rounds up to 1.
    {"JustBelowOne", 1 - 0x1p-53, '.', "1.00000"},
    {"LargestDouble", DBL_MAX, '.', "1.79769313486231571E308"},
    {"SmallestNormalIsZero", DBL_MIN, '.', "0.00000"},
};

class FormatRootTable : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatRootTable, WritesTheRoot) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(FormatRoot(c.root, c.sep), c.expected);
}

INSTANTIATE_TEST_SUITE_P(FormatRoot, FormatRootTable, ::testing::ValuesIn(kFormatCases), testing_support::RowName());

// Independent reference for |r| < 1E13: glibc printf's exact decimal expansion
// of the double, with the rounding rules applied here digit by digit.
std::string ReferenceFormat(double r) {
    char exact[1200];
    std::snprintf(exact, sizeof exact, "%.1100f", std::fabs(r));  // exact: a double has at most 1074 fraction digits
    std::string intPart, frac;
    const char* dot = std::strchr(exact, '.');
    intPart.assign(static_cast<const char*>(exact), dot);
    frac = dot + 1;
    std::string all = intPart + frac;  // all digits, decimal point after intPart.size()
    const std::size_t first = all.find_first_not_of('0');
    if (first == std::string::npos) return "0.00000";
    // Round to 18 significant digits, ties to even, on the exact remainder.
    std::string kept = all.substr(0, first + 18);
    const std::string rest = all.substr(first + 18);
    const std::size_t restNonZero = rest.find_first_not_of('0', 1);
    const bool up = rest[0] > '5' || (rest[0] == '5' && (restNonZero != std::string::npos || (kept.back() - '0') % 2));
    auto increment = [](std::string& digits) {
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        if (i == 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[i - 1];
    };
    std::size_t pointAt = intPart.size();
    if (up) {
        const std::size_t before = kept.size();
        increment(kept);
        pointAt += kept.size() - before;
    }
    kept.append(pointAt + 6 > kept.size() ? pointAt + 6 - kept.size() : 0, '0');
    // Cut after the fifth decimal, half up on the first digit cut off.
    std::string fixed = kept.substr(0, pointAt + 5);
    if (kept[pointAt + 5] >= '5') {
        const std::size_t before = fixed.size();
        increment(fixed);
        pointAt += fixed.size() - before;
    }
    std::string integer = fixed.substr(0, pointAt);
    integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size() - 1));
    const std::string decimals = fixed.substr(pointAt);
    const bool zero = integer == "0" && decimals == "00000";
    return (std::signbit(r) && !zero ? "-" : "") + integer + "." + decimals;
}

TEST(FormatRootDifferential, MatchesExactDecimalExpansionBelowTenToTheThirteen) {
    std::mt19937_64 rng(7);
    std::uniform_int_distribution<int> binade(-60, 43);  // up to 2^43 < 1E13
    std::uniform_int_distribution<int> fractionBits(0, 52);
    int checked = 0;
    for (int i = 0; i < 50000; ++i) {
        // Random significands, often with few bits so that exact ties occur.
        const int bits = fractionBits(rng);
        const std::uint64_t m = (rng() >> (64 - bits - 1)) | (std::uint64_t{1} << bits);
        double r = std::ldexp(static_cast<double>(m), binade(rng) - bits);
        if (rng() & 1) r = -r;
        if (std::fabs(r) >= 1e13) continue;
        ASSERT_EQ(FormatRoot(r, '.'), ReferenceFormat(r)) << std::hexfloat << r;
        ++checked;
    }
    EXPECT_GT(checked, 40000);
}

}  // namespace
