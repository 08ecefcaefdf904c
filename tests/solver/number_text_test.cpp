// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>

#include "solver/number_text.h"
#include "test_support.h"

namespace {

using solver::ConvertNumberText;
using solver::EConvertError;
using solver::EOverflow;
using solver::Extended;
using solver::ParseNumberText;

// A row names one text that must be read as a number, the separator to read it with and the exact
// result. Rows cover forms a typist may leave half finished, such as "5.", "." and "1E", which
// count as numbers here.
struct AcceptCase {
    const char* name;
    const char* text;
    char sep;
    // Rows such as 1E4932 and 1E-400 have values outside the range of double, so a double could
    // not hold the expectation.
    long double expected;  // long double literals: rounded exactly by the compiler
};
PRINT_ROW_BY_NAME(AcceptCase)

const AcceptCase kAccepted[] = {
    {"PlainInteger", "10650", '.', 10650.0L},
    {"Exponent", "2.58E6", '.', 2580000.0L},
    {"NegativeWithExponent", "-1.8875E20", '.', -1.8875E20L},
    {"ExplicitPlus", "+7", '.', 7.0L},
    {"SpacesAround", "  12   ", '.', 12.0L},
    {"TrailingSeparator", "5.", '.', 5.0L},
    {"LeadingSeparator", ".5", '.', 0.5L},
    {"LoneSeparatorIsZero", ".", '.', 0.0L},
    {"SignAndLoneSeparator", "-.", '.', -0.0L},
    {"LowerCaseExponent", "1e5", '.', 1e5L},
    {"ExponentWithoutDigitsIsOne", "1E", '.', 1.0L},
    {"ExponentSignWithoutDigits", "1E-", '.', 1.0L},
    {"NegativeExponent", "25E-2", '.', 0.25L},
    {"ExponentLeadingZerosKeepReading", "1E0000000005", '.', 1e5L},
    {"ExponentOf500StillRead", "1E500", '.', 1e500L},
    {"LargestThreeDigitStartReadsOneMore", "1E4932", '.', 1e4932L},
    {"SeparatorThenExponent", "3.E2", '.', 300.0L},
    {"OnlyFractionAndExponent", ".5e1", '.', 5.0L},
    {"ZeroWithHugeExponent", "0E4999", '.', 0.0L},
    {"UnderflowsToZero", "1E-4999", '.', 0.0L},
    {"BelowDoubleRangeStaysInExtended", "1E-400", '.', 1e-400L},
    {"NineteenDigitsAreExact", "1234567890123456789", '.', 1234567890123456789.0L},
    {"ManyLeadingZerosAreNotSignificant", "0000000000000000000000000001.5", '.', 1.5L},
    {"TrailingZerosAreNotSignificant", "1500000000000000000000000000000000", '.', 1.5e33L},
    {"TwentyFiveDigitsRoundExactly", "1.234567890123456789012345", '.', 1.234567890123456789012345L},
    {"CommaSeparator", "42505,27551", ',', 42505.27551L},
    {"CommaSeparatorWithExponent", "-1,8875E20", ',', -1.8875E20L},
};

// Each table has a fixture class of its own because googletest ties a TEST_P body to its rows
// through the fixture's name. The class needs no members.
class NumberTextAccepts : public ::testing::TestWithParam<AcceptCase> {};

// Bits are compared because == would accept 0.0 for the "-." row, whose expected value is -0.0.
// The ASSERT ends the test before an empty optional could be dereferenced.
TEST_P(NumberTextAccepts, ValueIsExactlyRounded) {
    const AcceptCase& c = GetParam();
    const std::optional<Extended> v = ParseNumberText(c.text, c.sep);
    ASSERT_TRUE(v.has_value()) << '"' << c.text << '"';
    EXPECT_SAME_BITS(*v, c.expected);
}

INSTANTIATE_TEST_SUITE_P(NumberText, NumberTextAccepts, ::testing::ValuesIn(kAccepted), testing_support::RowName());

// A row needs no expected value, since rejection is an empty optional. The separator is part of
// the case: "1.5" is rejected only because the row reads it with a comma. The table also feeds the
// ReadNumberTextAs check further down, so a new row tests both functions.
struct RejectCase {
    const char* name;
    const char* text;
    char sep;
};
PRINT_ROW_BY_NAME(RejectCase)

const RejectCase kRejected[] = {
    {"Empty", "", '.'},
    {"OnlySpaces", "   ", '.'},
    {"LoneMinus", "-", '.'},
    {"ExponentWithoutMantissa", "E5", '.'},
    {"SignThenExponent", "-E5", '.'},
    {"SpaceAfterSign", "- 1", '.'},
    {"SpaceBeforeExponent", "1 E5", '.'},
    {"SpaceInsideExponent", "1E 5", '.'},
    {"CommaWhenSeparatorIsDot", "1,5", '.'},
    {"DotWhenSeparatorIsComma", "1.5", ','},
    {"TwoSeparators", "1.2.3", '.'},
    {"TrailingLetters", "12abc", '.'},
    {"Letters", "abc", '.'},
    {"FullWidthDigits", "１２", '.'},
    {"FullWidthSpace",
     "\xE3\x80\x80"
     "1",
     '.'},
    {"Tab", "\t1", '.'},
    {"TwoSigns", "+-1", '.'},
    {"ExponentPastFiveHundredOneDigitTooMany", "1E5000", '.'},
    {"NegativeExponentPastFiveHundred", "1E-5000", '.'},
    {"BeyondExtendedRange", "1E4933", '.'},
    {"BeyondExtendedRangeByDigits", "99999999999999999999E4920", '.'},
    {"Infinity", "inf", '.'},
    {"Hexadecimal", "0x10", '.'},
};

class NumberTextRejects : public ::testing::TestWithParam<RejectCase> {};

// Being too large for the extended type is reported in the same way as bad syntax: "1E4933" gives
// no value and no exception. "1E400" does not belong in this table, because it is readable here
// and fails only when it is converted to double.
TEST_P(NumberTextRejects, IsNoNumber) {
    const RejectCase& c = GetParam();
    EXPECT_FALSE(ParseNumberText(c.text, c.sep).has_value()) << '"' << c.text << '"';
}

INSTANTIATE_TEST_SUITE_P(NumberText, NumberTextRejects, ::testing::ValuesIn(kRejected), testing_support::RowName());

struct ExactCase {
    const char* name;
    const char* text;
    char sep;
    // The value is digits times ten to the power. For "-1.8875E20" the digits are 18875 and the
    // four fraction digits lower the power from 20 to 16. Trailing zeros move into the power, so
    // "10650" is 1065 with power 1. Zero has no digits and power 0 but keeps its sign.
    solver::ExactDecimal exact;
};
PRINT_ROW_BY_NAME(ExactCase)

// What the text denotes, written out by hand: sign, significant digits, power of ten.
const ExactCase kExact[] = {
    {"Integer", "10650", '.', {false, "1065", 1}},
    {"NegativeWithExponent", "-1.8875E20", '.', {true, "18875", 16}},
    {"TrailingZerosOfTheFraction", " 0.490 ", '.', {false, "49", -2}},
    {"DecimalComma", "2,5E-3", ',', {false, "25", -4}},
    {"InnerZerosKept", "100.001", '.', {false, "100001", -3}},
    {"LoneSeparatorIsZero", ".", '.', {false, "", 0}},
    {"NegativeZero", "-0.000E7", '.', {true, "", 0}},
    {"ExponentWithoutDigitsIsOne", "1E", '.', {false, "1", 0}},
    {"BelowTheDoubles", "1E-400", '.', {false, "1", -400}},
    {"MoreThanNineteenDigits", "123456789012345678901234567890", '.', {false, "12345678901234567890123456789", 1}},
    {"LongFraction", "0.000000000000000000001000000000000000000001", '.', {false, "1000000000000000000001", -42}},
};

class NumberTextExact : public ::testing::TestWithParam<ExactCase> {};

// The sign, digits and power are compared one by one, so a failure shows which of them differs.
// The last check ties the rounded value to what ParseNumberText returns for the same text.
TEST_P(NumberTextExact, IsReadByTheSameScanAsTheValue) {
    const ExactCase& c = GetParam();
    const auto reading = solver::ReadNumberTextAs<Extended>(c.text, c.sep);
    ASSERT_TRUE(reading.has_value()) << '"' << c.text << '"';
    EXPECT_EQ(reading->exact.negative, c.exact.negative);
    EXPECT_EQ(reading->exact.digits, c.exact.digits);
    EXPECT_EQ(reading->exact.power, c.exact.power);
    EXPECT_SAME_BITS(reading->value, *ParseNumberText(c.text, c.sep));
}

INSTANTIATE_TEST_SUITE_P(NumberText, NumberTextExact, ::testing::ValuesIn(kExact), testing_support::RowName());

TEST(NumberTextExact, NoNumberNoReadingAndAnErrorLeavesTheReadingAlone) {
    for (const RejectCase& c : kRejected) {
        EXPECT_FALSE(solver::ReadNumberTextAs<Extended>(c.text, c.sep).has_value()) << '"' << c.text << '"';
    }
    // The starting content differs from what any of the three conversions below would store, so a
    // write on a failing path shows up in the comparison.
    solver::ExactDecimal exact{true, "7", 3};
    EXPECT_THROW(solver::ConvertNumberTextAs<Extended>("abc", '.', exact), EConvertError);
    // This is the harder of the two failures: the text is a valid extended number, so the scan
    // succeeds and only the step to double overflows. The caller's reading must still be
    // unchanged.
    EXPECT_THROW(solver::ConvertNumberTextAs<Extended>("1E400", '.', exact), EOverflow);
    EXPECT_EQ(exact, (solver::ExactDecimal{true, "7", 3}));
    EXPECT_SAME_BITS(solver::ConvertNumberTextAs<Extended>("0.1", '.', exact), 0.1);
    EXPECT_EQ(exact, (solver::ExactDecimal{false, "1", -1}));
}

// The explicit length keeps the NUL in the view. Built from the pointer alone, the view would end
// at the NUL and hold the valid text "1".
TEST(NumberText, EmbeddedNulIsNoNumber) { EXPECT_FALSE(ParseNumberText(std::string_view("1\0", 2), '.').has_value()); }

TEST(ConvertNumberText, ErrorsCarryTheTextAsTyped) {
    struct Case {
        const char* text;
        bool overflow;
    };
    // The flag separates two limits. "1E400" and "1E4932" fit the extended type but not a double,
    // which is an overflow. "1E4933" and "1E5000" are already refused by the parser, so they are
    // reported as text that is no number.
    for (const Case c : {Case{"abc", false}, Case{"", false}, Case{" 1E4933 ", false}, Case{"1E5000", false},
                         Case{"1E400", true}, Case{"-1E400", true}, Case{"1E4932", true}}) {
        try {
            ConvertNumberText(c.text, '.');
            // Without this line a conversion that succeeds would enter neither handler and the
            // case would pass unnoticed.
            ADD_FAILURE() << '"' << c.text << "\" converted";
        } catch (const EOverflow& e) {
            EXPECT_TRUE(c.overflow) << c.text;
            // The message says "floating-point overflow" and, unlike the other one, does not quote
            // the text.
            EXPECT_STREQ(e.what(), "浮動小数点数のオーバーフロー");
        } catch (const EConvertError& e) {
            EXPECT_FALSE(c.overflow) << c.text;
            // The message says that the quoted text is not a floating-point number. The row "
            // 1E4933 " shows that the spaces around it must be kept.
            EXPECT_EQ(std::string(e.what()), "'" + std::string(c.text) + "' は浮動小数点数ではありません");
        }
    }
}

// Converting rounds twice, first to the extended type and then to double. 1E-400 survives the
// first step and becomes zero in the second, which keeps the sign and is no error, whereas
// overflow throws.
TEST(ConvertNumberText, StoringRoundsOnceMoreToDouble) {
    EXPECT_SAME_BITS(ConvertNumberText("1E-400", '.'), 0.0);
    EXPECT_SAME_BITS(ConvertNumberText("-1E-400", '.'), -0.0);
    EXPECT_SAME_BITS(ConvertNumberText("0.1", '.'), 0.1);
    // The largest double, and a text just below the point where rounding overflows.
    EXPECT_SAME_BITS(ConvertNumberText("1.7976931348623157E308", '.'), 1.7976931348623157E308);
    EXPECT_SAME_BITS(ConvertNumberText("1.797693134862315807E308", '.'), 1.7976931348623157E308);
    // Rounding to double overflows from 2^1024 - 2^970 on, about 1.79769313486231580794E308, which
    // is halfway between the largest double and 2^1024. This text lies just above that point and
    // the one before it just below.
    EXPECT_THROW(ConvertNumberText("1.797693134862315808E308", '.'), EOverflow);
}

// Independent reference: glibc's strtold, correctly rounded to a 64-bit
// significand, in the "C" locale, on the same value written with '.'.
long double Reference(const std::string& canonical) { return std::strtold(canonical.c_str(), nullptr); }

TEST(NumberTextDifferential, MatchesCorrectlyRoundedStrtold) {
    // With a null locale setlocale only reports the current setting. strtold depends on it, so the
    // test stops if something has changed it.
    ASSERT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    // The fixed seed repeats the same texts with a given standard library. Another library may
    // draw others, because the standard does not fix how the distribution maps the engine's
    // output.
    std::mt19937_64 rng(42);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    int exactRange = 0;
    for (int i = 0; i < 20000; ++i) {
        // Up to 19 significant digits and a power of ten within +-27 for 3 of 4
        // texts (the exactly rounded range); the rest go beyond it.
        const bool inExactRange = pick(0, 3) != 0;
        const int digitCount = inExactRange ? pick(1, 19) : pick(20, 40);
        std::string digits;
        // The first digit is never 0, so every digit counts as significant and the search for the
        // last nonzero digit below always finds one.
        for (int d = 0; d < digitCount; ++d) digits += static_cast<char>('0' + pick(d == 0 ? 1 : 0, 9));
        // Both ends are possible: 0 puts the separator after the last digit, and digitCount puts
        // it before the first.
        const int fractionDigits = pick(0, digitCount);
        // Even 40 digits times 10^400 stay far inside the extended range, and the written exponent
        // is at most 440. Each generated text must therefore be readable.
        const int maxPower = inExactRange ? 27 : 400;
        // The power of ten is exponent - fractionDigits.
        const int exponent = fractionDigits + pick(-maxPower, maxPower);
        const char sep = pick(0, 1) ? '.' : ',';
        const bool negative = pick(0, 1);

        std::string text(static_cast<std::size_t>(pick(0, 2)), ' ');
        text += negative ? "-" : (pick(0, 1) ? "+" : "");
        const std::size_t integerDigits = digits.size() - static_cast<std::size_t>(fractionDigits);
        text += digits.substr(0, integerDigits);
        text += sep;
        text += digits.substr(integerDigits);
        text += pick(0, 1) ? 'E' : 'e';
        text += std::to_string(exponent);
        text.append(static_cast<std::size_t>(pick(0, 2)), ' ');

        // The reference text has no separator: the fraction digits are taken off the exponent
        // instead. "1,25E5" becomes "125e3", so strtold never has to know which separator was
        // drawn.
        const std::string canonical = (negative ? "-" : "") + digits + "e" + std::to_string(exponent - fractionDigits);
        const std::optional<Extended> v = ParseNumberText(text, sep);
        ASSERT_TRUE(v.has_value()) << text;
        ASSERT_PRED_FORMAT2(testing_support::SameBits, *v, Reference(canonical)) << "text: " << text;
        // The same scan's exact reading is the generated decimal, trailing zeros moved to the power.
        std::size_t kept = digits.find_last_not_of('0') + 1;
        const auto reading = solver::ReadNumberTextAs<Extended>(text, sep);
        ASSERT_TRUE(reading.has_value()) << text;
        // Dropped zeros raise the power by their number. Digits "1500" with power -3 keep "15" and
        // get power -1.
        ASSERT_EQ(reading->exact,
                  (solver::ExactDecimal{negative, digits.substr(0, kept),
                                        exponent - fractionDigits + static_cast<int>(digits.size() - kept)}))
            << "text: " << text;
        exactRange += inExactRange;
    }
    // About 15000 of the 20000 texts should fall in the exact range. The lower limit leaves room
    // for chance but fails if the generator stops producing them.
    EXPECT_GT(exactRange, 10000);
}

}  // namespace

// Both bounds belong to the range, and rows with lo equal to hi ask for a text that reads back as
// exactly that double. For 10650 to 11475 no one-digit decimal fits, since 10000 and 20000 lie
// outside, and 11000 is the only one with two digits.
struct ShortestCase {
    const char* name;
    double lo, hi;
    char sep;
    const char* text;
};
PRINT_ROW_BY_NAME(ShortestCase)

// Expected texts: a search over every decimal of 1, 2, ... significant digits
// near the range, each read as the boxes read it (rounded to 64 bits, then to
// 53, ties to even, in Python fractions), the first length with one inside and
// of those the nearest to the middle.
const ShortestCase kShortest[] = {
    {"ZeroInside", -1, 1, '.', "0"},
    {"OneDigitInside", 0.5, 2, '.', "1"},
    {"APixelOfTheDefaultGraph", 10650, 11475, '.', "11000"},
    {"TheDefaultLowerBoundAlone", 10650, 10650, '.', "10650"},
    {"NegativeRange", -11475, -10650, '.', "-11000"},
    {"CarryIntoANewDigit", 9.96, 10.02, '.', "10"},
    {"OneTenth", 0.1, 0.1, '.', "0.1"},
    {"OneTenthPlusTwoTenths", 0.30000000000000004, 0.30000000000000004, '.', "0.30000000000000004"},
    {"DecimalComma", 0.25, 0.25, ',', "0,25"},
    {"FixedBelowTenToTheTwentyOne", 1e20, 1e20, '.', "100000000000000000000"},
    {"ExponentFormFromTenToTheTwentyOne", 1e21, 1e21, '.', "1E21"},
    {"FixedFromOneMillionth", 0.000001, 0.000001, '.', "0.000001"},
    {"ExponentFormBelowOneMillionth", -2.5e-7, -2.5e-7, ',', "-2,5E-7"},
    {"LargestDouble", DBL_MAX, DBL_MAX, '.', "1.7976931348623157E308"},
    {"SmallestSubnormal", 0x1p-1074, 0x1p-1074, '.', "5E-324"},
    // 5.537052051953303E57, the shortest decimal that rounds to it directly,
    // is read (to 64 bits, then to 53) as its neighbour.
    {"ShortestDecimalReadsAsTheNeighbour", 0x1.c3a30aa5122f7p+191, 0x1.c3a30aa5122f7p+191, '.',
     "5.5370520519533033E57"},
};

class NumberTextShortest : public ::testing::TestWithParam<ShortestCase> {};

TEST_P(NumberTextShortest, IsTheShortestTextReadInsideTheRange) {
    const ShortestCase& c = GetParam();
    const std::string text = solver::ShortestNumberText(c.lo, c.hi, c.sep);
    EXPECT_EQ(text, c.text);
    // Reading the text back with the same separator checks the row itself as well as the function:
    // an expected text that reads as a neighbouring double would fail here even if the strings
    // matched.
    const double v = ConvertNumberText(text, c.sep);
    EXPECT_TRUE(v >= c.lo && v <= c.hi) << text << " reads as " << v;
}

INSTANTIATE_TEST_SUITE_P(NumberText, NumberTextShortest, ::testing::ValuesIn(kShortest), testing_support::RowName());
