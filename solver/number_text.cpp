// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

#include "solver/number_text.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <type_traits>

#include "solver/decimal_conversion.h"

namespace solver {
namespace {

constexpr int kMaxExactDigits = 19;  // any 19-digit integer fits a 64-bit significand
constexpr int kMaxExactPower = 27;   // 10^27 = 2^27 * 5^27 and 5^27 < 2^64

template <class T>
const std::array<T, kMaxExactPower + 1> kExactPowersOfTen = [] {
    std::array<T, kMaxExactPower + 1> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
    return p;
}();

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The syntax read into a sign, the significant digits and a power of ten, so
// that the value is (-1)^negative * digits * 10^power.
struct DecimalNumber {
    bool negative = false;
    std::int64_t digitCount = 0;  // significant digits: no leading or trailing zeros
    std::uint64_t integer = 0;    // their value, when there are at most 19 of them
    std::string_view mantissa;    // the digits and the separator as typed, for longer ones
    std::int64_t power = 0;
};

std::optional<DecimalNumber> Scan(std::string_view s, char sep) {
    std::size_t i = 0;
    const std::size_t n = s.size();
    while (i < n && s[i] == ' ') ++i;

    DecimalNumber d;
    if (i < n && (s[i] == '+' || s[i] == '-')) {
        d.negative = s[i] == '-';
        ++i;
    }

    // Zeros after the last non-zero digit are only counted: they join the
    // integer when a further non-zero digit follows, the power otherwise.
    const std::size_t mantissaStart = i;
    bool mantissaSeen = false;
    std::int64_t fractionDigits = 0;
    std::int64_t pendingZeros = 0;
    auto takeDigits = [&](bool fraction) {
        for (; i < n && IsDigit(s[i]); ++i) {
            mantissaSeen = true;
            if (fraction) ++fractionDigits;
            if (s[i] == '0') {
                if (d.digitCount != 0) ++pendingZeros;  // leading zeros do not count at all
                continue;
            }
            d.digitCount += pendingZeros + 1;
            if (d.digitCount <= kMaxExactDigits) {
                for (; pendingZeros > 0; --pendingZeros) d.integer *= 10;
                d.integer = d.integer * 10 + static_cast<std::uint64_t>(s[i] - '0');
            }
            pendingZeros = 0;
        }
    };
    takeDigits(false);
    if (i < n && s[i] == sep) {
        mantissaSeen = true;
        ++i;
        takeDigits(true);
    }
    if (!mantissaSeen) return std::nullopt;
    d.mantissa = s.substr(mantissaStart, i - mantissaStart);

    std::int64_t exponent = 0;
    if (i < n && (s[i] == 'E' || s[i] == 'e')) {
        ++i;
        bool exponentNegative = false;
        if (i < n && (s[i] == '+' || s[i] == '-')) {
            exponentNegative = s[i] == '-';
            ++i;
        }
        // Digits are read while the exponent is below 500; one more digit past
        // that makes the text no number ("1E5000").
        for (; i < n && IsDigit(s[i]); ++i) {
            if (exponent >= 500) return std::nullopt;
            exponent = exponent * 10 + (s[i] - '0');
        }
        if (exponentNegative) exponent = -exponent;
    }

    while (i < n && s[i] == ' ') ++i;
    if (i != n) return std::nullopt;

    d.power = exponent - fractionDigits + pendingZeros;
    return d;
}

// The significant digits of a long mantissa, separator and outer zeros left out.
std::string SignificantDigits(std::string_view mantissa) {
    std::string digits;
    digits.reserve(mantissa.size());
    for (const char c : mantissa) {
        if (IsDigit(c) && (c != '0' || !digits.empty())) digits.push_back(c);
    }
    digits.resize(digits.find_last_not_of('0') + 1);
    return digits;
}

template <class T>
bool IsInfinite(T v) {
    if constexpr (std::is_same_v<T, SoftExtended>) {
        return v.IsInf();
    } else {
        return std::isinf(v);
    }
}

template <class T>
T ValueOf(const DecimalNumber& d) {
    if (d.digitCount == 0) return static_cast<T>(d.negative ? -0.0 : 0.0);

    T magnitude;
    if (d.digitCount <= kMaxExactDigits && d.power >= -kMaxExactPower && d.power <= kMaxExactPower) {
        // Both operands are exact, so the one multiplication or division is
        // the only rounding.
        magnitude = static_cast<T>(d.integer);
        if (d.power > 0) {
            magnitude *= kExactPowersOfTen<T>[static_cast<std::size_t>(d.power)];
        } else if (d.power < 0) {
            magnitude /= kExactPowersOfTen<T>[static_cast<std::size_t>(-d.power)];
        }
    } else {
        // Long texts and large powers: exactly rounded with a big integer.
        magnitude = ExtendedTraits<T>::FromSoft(DecimalToExtended(false, SignificantDigits(d.mantissa), d.power));
    }
    return d.negative ? -magnitude : magnitude;
}

}  // namespace

template <class T>
std::optional<T> ParseNumberTextAs(std::string_view text, char decimalSeparator) {
    const std::optional<DecimalNumber> d = Scan(text, decimalSeparator);
    if (!d) return std::nullopt;
    const T value = ValueOf<T>(*d);
    if (IsInfinite(value)) return std::nullopt;  // beyond the extended range
    return value;
}

void ThrowOverflow() { throw EOverflow(kOverflowMessage); }

std::string ConvertErrorMessage(std::string_view text) {
    std::string message = "'";
    message += text;
    message += "' は浮動小数点数ではありません";
    return message;
}

template <class T>
double ConvertNumberTextAs(std::string_view text, char decimalSeparator) {
    const std::optional<T> value = ParseNumberTextAs<T>(text, decimalSeparator);
    if (!value) throw EConvertError(ConvertErrorMessage(text));
    return ToDouble(*value);
}

template std::optional<SoftExtended> ParseNumberTextAs<SoftExtended>(std::string_view, char);
template std::optional<long double> ParseNumberTextAs<long double>(std::string_view, char);
template double ConvertNumberTextAs<SoftExtended>(std::string_view, char);
template double ConvertNumberTextAs<long double>(std::string_view, char);

}  // namespace solver
