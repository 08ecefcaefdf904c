// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// The number syntax of the input boxes and its value.
//
// A text is a number when it is, in this order: spaces (U+0020 only), an
// optional "+" or "-", ASCII digits, optionally the decimal separator and
// digits, optionally "E" or "e" with an optional sign and digits, spaces.
// At least one digit or the separator stands before the exponent. Exponent
// digits are read while the exponent so far is below 500; the digit that
// brings it to 500 or more is still read, any further digit rejects the text.
//
// With '.' as separator:
//   " 12 "   -> 12          "5."  -> 5        ".5" -> 0.5     "." -> 0
//   "1E"     -> 1           "1e5" -> 100000   "1E500" -> 1E500 (extended)
//   "" "-" "E5" "- 1" "1 E5" "1,5" "1.2.3" "12abc" "１" "1E5000" -> no number
//
// Up to 19 significant digits and a power of ten up to 27 in magnitude the value
// is the exactly rounded 64-bit-significand value (integer times or divided by
// an exact power of ten, one rounding). Longer texts and larger powers are
// rounded exactly as well, with an exact big-integer conversion.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "solver/extended_traits.h"

namespace solver {

// what(): "'<text as typed>' は浮動小数点数ではありません"
struct EConvertError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// what(): kOverflowMessage
struct EOverflow : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// "浮動小数点数のオーバーフロー"
inline constexpr const char* kOverflowMessage = "浮動小数点数のオーバーフロー";

// The value of the text in T (long double on x87 or SoftExtended), or nullopt
// when the text is no number or its value lies beyond the extended range
// ("1E4933"). Values below the extended range become subnormal or zero
// ("1E-5000" -> 0). solver.h's ParseNumberText is this for the program's engine.
template <class T>
std::optional<T> ParseNumberTextAs(std::string_view text, char decimalSeparator);

// The exact value a number text denotes, from the same scan that gives its
// value in T: (-1)^negative * digits * 10^power, `digits` its significant
// digits (no leading or trailing zeros; empty, with power 0, for zero).
//   "-1.8875E20" -> {true, "18875", 16}     " 0.490 " -> {false, "49", -2}
//   "2,5E-3" with ',' -> {false, "25", -4}  "." -> {false, "", 0}    "1E" -> {false, "1", 0}
//   "1E-4000" -> {false, "1", -4000}        (zero as a double, not as a decimal)
struct ExactDecimal {
    bool negative = false;
    std::string digits;
    std::int64_t power = 0;
    bool operator==(const ExactDecimal&) const = default;
};

// ParseNumberTextAs, and the exact decimal the same scan read.
template <class T>
struct NumberReading {
    T value;
    ExactDecimal exact;
};
template <class T>
std::optional<NumberReading<T>> ReadNumberTextAs(std::string_view text, char decimalSeparator);

// Throws EOverflow with kOverflowMessage; out of line, off the hot path.
[[noreturn]] void ThrowOverflow();

// Rounds a value to double; throws EOverflow when it does not fit
// (1E400 -> EOverflow, 1E-400 -> 0). Inline, even where the compiler would
// not: the search calls it at every step, and a call costs more than it does.
template <class T>
POLYROOT_SOFT_HOT double ToDouble(T value) {
    const double rounded = ExtendedTraits<T>::ToDouble(value);
    if (!std::isfinite(rounded)) [[unlikely]]
        ThrowOverflow();
    return rounded;
}

// ParseNumberTextAs<T> then ToDouble. Throws EConvertError with the text as
// typed in its message, or EOverflow. The same double for either engine.
template <class T>
double ConvertNumberTextAs(std::string_view text, char decimalSeparator);
// The same, with the text's exact decimal written into `exact` (left as it was on an
// error); its digits' room is kept from one call to the next.
template <class T>
double ConvertNumberTextAs(std::string_view text, char decimalSeparator, ExactDecimal& exact);

// "'abc' は浮動小数点数ではありません"
std::string ConvertErrorMessage(std::string_view text);

// The shortest text in this syntax whose value, as a box reads it
// (ConvertNumberTextAs, the same for either engine), lies in [lo, hi] (finite,
// lo <= hi): the fewest significant digits, and of those the middle of the
// range rounded to that many where it reads inside.
// Written as JavaScript writes numbers but with "E" and no "+": fixed from
// 1E-6 to below 1E21, else the exponent form.
//   [-1, 1] -> "0"        [0.5, 2] -> "1"        [10650, 11475] -> "11000"
//   [0.1, 0.1] -> "0.1"   [1E21, 1E21] -> "1E21"  [-2.5E-7, -2.5E-7] -> "-2.5E-7"
//   0x1.c3a30aa5122f7p+191 alone -> "5.5370520519533033E57": the shortest
//   decimal nearest to it, 5.537052051953303E57, reads as its neighbour
//   (rounded to 64 bits, then to 53).
std::string ShortestNumberText(double lo, double hi, char decimalSeparator);

extern template std::optional<SoftExtended> ParseNumberTextAs<SoftExtended>(std::string_view, char);
extern template std::optional<long double> ParseNumberTextAs<long double>(std::string_view, char);
extern template double ConvertNumberTextAs<SoftExtended>(std::string_view, char);
extern template double ConvertNumberTextAs<long double>(std::string_view, char);
extern template std::optional<NumberReading<SoftExtended>> ReadNumberTextAs<SoftExtended>(std::string_view, char);
extern template std::optional<NumberReading<long double>> ReadNumberTextAs<long double>(std::string_view, char);
extern template double ConvertNumberTextAs<SoftExtended>(std::string_view, char, ExactDecimal&);
extern template double ConvertNumberTextAs<long double>(std::string_view, char, ExactDecimal&);

}  // namespace solver
