// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// The exact decimal conversions: texts to the extended format (reference:
// glibc's strtold on x86, which rounds correctly to the x87 format) and doubles
// to 18 significant digits (reference: glibc printf's exact "%.17e").
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "solver/decimal_conversion.h"
#include "solver/soft_extended.h"
#include "test_support.h"

namespace {

using solver::DecimalToExtended;
using solver::SoftExtended;
using testing_support::ToSoft;

constexpr bool kHaveX87 = testing_support::kLongDoubleIsX87;

// "d1d2...dn" * 10^power, written for strtold.
std::string Canonical(bool negative, const std::string& digits, long long power) {
    return (negative ? "-" : "") + (digits.empty() ? std::string("0") : digits) + "e" + std::to_string(power);
}

// The exact decimal digits of 5^n (so 2^-n = 5^n * 10^-n), by schoolbook
// multiplication on a digit string: independent of the big integer under test.
std::string PowerOfFiveDigits(int n) {
    std::vector<int> little{1};  // least significant digit first
    for (int i = 0; i < n; ++i) {
        int carry = 0;
        for (int& d : little) {
            const int v = d * 5 + carry;
            d = v % 10;
            carry = v / 10;
        }
        while (carry != 0) {
            little.push_back(carry % 10);
            carry /= 10;
        }
    }
    std::string digits;
    for (auto it = little.rbegin(); it != little.rend(); ++it) digits += static_cast<char>('0' + *it);
    return digits;
}

// Texts exactly at, and just off, the ties around the smallest subnormal
// (2^-16445): the exact decimal expansions decide them, not strtold.
TEST(DecimalToExtended, SubnormalTiesFromExactExpansions) {
    // 2^-16446 = 5^16446 * 10^-16446: half the smallest subnormal.
    const std::string half = PowerOfFiveDigits(16446);
    EXPECT_SAME_BITS(DecimalToExtended(false, half, -16446), SoftExtended::FromBits(0x0000, 0));
    EXPECT_SAME_BITS(DecimalToExtended(true, half, -16446), SoftExtended::FromBits(0x8000, 0));
    EXPECT_SAME_BITS(DecimalToExtended(false, half + "0000000000000000000001", -16446 - 22),
                     SoftExtended::FromBits(0x0000, 1));
    // 3 * 2^-16446: halfway between 1 and 2 smallest subnormals, to the even 2.
    std::string threeHalves = half;
    {
        int carry = 0;
        for (auto it = threeHalves.rbegin(); it != threeHalves.rend(); ++it) {
            const int v = (*it - '0') * 3 + carry;
            *it = static_cast<char>('0' + v % 10);
            carry = v / 10;
        }
        if (carry != 0) threeHalves.insert(threeHalves.begin(), static_cast<char>('0' + carry));
    }
    EXPECT_SAME_BITS(DecimalToExtended(false, threeHalves, -16446), SoftExtended::FromBits(0x0000, 2));
    // Just below that tie: one smallest subnormal.
    std::string belowTie = threeHalves;
    std::size_t i = belowTie.size();
    while (belowTie[i - 1] == '0') belowTie[--i] = '9';
    --belowTie[i - 1];
    EXPECT_SAME_BITS(DecimalToExtended(false, belowTie + "9", -16446 - 1), SoftExtended::FromBits(0x0000, 1));
}

TEST(DecimalToExtended, IntegerTiesAtTheSixtyFifthBit) {
    // 2^64 + 1 lies halfway between 2^64 and 2^64 + 2: to the even 2^64.
    EXPECT_SAME_BITS(DecimalToExtended(false, "18446744073709551617", 0),
                     SoftExtended::FromBits(0x403F, 0x8000000000000000));
    // 2^64 + 3: halfway between 2^64 + 2 (odd significand) and 2^64 + 4.
    EXPECT_SAME_BITS(DecimalToExtended(false, "18446744073709551619", 0),
                     SoftExtended::FromBits(0x403F, 0x8000000000000002));
    // A digit far behind the tie decides it.
    EXPECT_SAME_BITS(DecimalToExtended(false, "184467440737095516170000000000000000000001", -22),
                     SoftExtended::FromBits(0x403F, 0x8000000000000001));
    EXPECT_SAME_BITS(DecimalToExtended(false, "", 5), SoftExtended());
    EXPECT_SAME_BITS(DecimalToExtended(true, "0000", 5), SoftExtended::FromBits(0x8000, 0));
    EXPECT_SAME_BITS(DecimalToExtended(false, "0001", 0), SoftExtended(1));
}

struct TextCase {
    const char* name;
    bool negative;
    const char* digits;
    long long power;
};
PRINT_ROW_BY_NAME(TextCase)

const TextCase kTexts[] = {
    {"TwentyDigits", false, "12345678901234567891", 0},
    {"TwentyDigitsSmall", true, "98765432109876543219", -40},
    {"PowerBeyondTwentySeven", false, "7", 28},
    {"NegativePowerBeyondTwentySeven", false, "7", -28},
    {"PowerNearPlus500", false, "1797693134862315708145274237317043567981", 460},
    {"PowerNearMinus500", false, "2225073858507201136057409796709131975934", -540},
    {"LargestExtended", false, "118973149535723176502126385303097021", 4897},
    {"JustBelowOverflowTie", false, "1189731495357231765053511589829488667966", 4893},
    {"JustAboveOverflowTie", false, "1189731495357231765053511589829488667967", 4893},
    {"BeyondTheRange", false, "1", 4933},
    {"SmallestNormal", false, "33621031431120935063", -4951},
    {"SmallestSubnormal", false, "36451995318824746025", -4970},
    {"BelowHalfTheSmallestSubnormal", true, "18", -4952},
    {"FarBelowTheRange", false, "9999", -5100},
};

class DecimalToExtendedVersusStrtold : public ::testing::TestWithParam<TextCase> {};

TEST_P(DecimalToExtendedVersusStrtold, SameBits) {
    if (!kHaveX87) GTEST_SKIP() << "strtold is not the x87 format here";
    const TextCase& c = GetParam();
    const long double reference = std::strtold(Canonical(c.negative, c.digits, c.power).c_str(), nullptr);
    EXPECT_SAME_BITS(DecimalToExtended(c.negative, c.digits, c.power), reference);
}

INSTANTIATE_TEST_SUITE_P(DecimalToExtended, DecimalToExtendedVersusStrtold, ::testing::ValuesIn(kTexts),
                         testing_support::RowName());

// Long texts (to 6,000 digits) with powers over the whole range.
TEST(DecimalToExtended, LongTextsMatchStrtold) {
    if (!kHaveX87) GTEST_SKIP() << "strtold is not the x87 format here";
    std::mt19937_64 rng(8);
    auto pick = [&](long long lo, long long hi) { return std::uniform_int_distribution<long long>(lo, hi)(rng); };
    for (int i = 0; i < 300; ++i) {
        const long long length = i % 10 == 0 ? pick(1000, 6000) : pick(20, 200);
        std::string digits;
        for (long long d = 0; d < length; ++d) digits += static_cast<char>('0' + pick(d == 0 ? 1 : 0, 9));
        // Runs of nines or zeros at the end make near-ties likely.
        if (i % 3 == 0)
            digits.replace(static_cast<std::size_t>(length / 2), std::string::npos,
                           static_cast<std::size_t>(length - length / 2), i % 2 ? '9' : '0');
        const long long power = pick(-4960, 4940) - length;
        const bool negative = pick(0, 1) != 0;
        const long double reference = std::strtold(Canonical(negative, digits, power).c_str(), nullptr);
        ASSERT_PRED_FORMAT2(testing_support::SameBits, DecimalToExtended(negative, digits, power), reference)
            << length << " digits, power " << power;
    }
}

// 18 significant digits of doubles from every binade, including subnormals
// and values with short significands (exact ties at the 19th digit).
TEST(RoundToSignificantDigits, MatchesPrintf) {
    std::mt19937_64 rng(18);
    for (int i = 0; i < 20000; ++i) {
        std::uint64_t bits = rng() & 0x7FFFFFFFFFFFFFFFu;
        if (i % 4 < 2) {
            // Roots' usual range, 2^-40 to 2^62 (the fast path without a big integer).
            bits = (bits & 0x000FFFFFFFFFFFFFu) | (static_cast<std::uint64_t>(1023 - 40 + rng() % 103) << 52);
        }
        if (i % 2) bits &= ~((std::uint64_t{1} << (rng() % 53)) - 1);  // trailing zero bits
        if (((bits >> 52) & 0x7FF) == 0x7FF) continue;
        double d;
        std::memcpy(&d, &bits, sizeof d);
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.17e", d);  // "d.ddddddddddddddddde+XX"
        const std::string text = buf;
        const std::string digits = text.substr(0, 1) + text.substr(2, 17);
        const int exponent = std::atoi(text.c_str() + 20);
        const solver::RoundedDecimal r = solver::RoundToSignificantDigits(d, 18);
        ASSERT_EQ(r.Digits(), digits) << std::hexfloat << d;
        if (d != 0) {
            ASSERT_EQ(r.exponent, exponent) << std::hexfloat << d;
        }
    }
    // 123456789012345.0625: 19 digits ending in 5, to the even 2.
    EXPECT_EQ(solver::RoundToSignificantDigits(123456789012345.0625, 18).Digits(), "123456789012345062");
    // 2^60 = 1152921504606846976 rounds up and 9.99999999999999999e22-ish carries into a new digit.
    EXPECT_EQ(solver::RoundToSignificantDigits(0x1p60, 18).Digits(), "115292150460684698");
    const solver::RoundedDecimal carry = solver::RoundToSignificantDigits(9999999999999999999.0, 18);
    EXPECT_EQ(carry.Digits(), "100000000000000000");
    EXPECT_EQ(carry.exponent, 19);
}

}  // namespace
