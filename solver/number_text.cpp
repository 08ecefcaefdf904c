// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

#include "solver/number_text.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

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
    std::int64_t digitCount = 0;   // significant digits: no leading or trailing zeros
    std::uint64_t integer = 0;     // their value, when there are at most 19 of them
    std::string_view significant;  // from the first to the last of them as typed, the separator maybe between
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
    bool mantissaSeen = false;
    std::size_t firstAt = 0, lastEnd = 0;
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
            if (d.digitCount == 0) firstAt = i;
            lastEnd = i + 1;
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
    if (d.digitCount != 0) d.significant = s.substr(firstAt, lastEnd - firstAt);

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

// The significant digits into `digits`: the separator, if it stands between them, left out.
void WriteDigits(const DecimalNumber& d, std::string& digits) {
    const std::string_view s = d.significant;
    std::size_t at = 0;
    while (at < s.size() && IsDigit(s[at])) ++at;
    digits.assign(s.data(), at);
    if (at < s.size()) digits.append(s.data() + at + 1, s.size() - at - 1);
}

// The exact decimal of a scanned text, written in place (a string keeps its room).
void WriteExact(const DecimalNumber& d, ExactDecimal& exact) {
    exact.negative = d.negative;
    WriteDigits(d, exact.digits);
    exact.power = d.digitCount == 0 ? 0 : d.power;
}

// The decimal digits of n (std::to_string would bring printf into the web engine).
std::string DigitsOf(std::uint64_t n) {
    char buffer[20];
    char* first = buffer + sizeof buffer;
    do {
        *--first = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0);
    return std::string(first, buffer + sizeof buffer);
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
        std::string digits;
        WriteDigits(d, digits);
        magnitude = ExtendedTraits<T>::FromSoft(DecimalToExtended(false, digits, d.power));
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

template <class T>
std::optional<NumberReading<T>> ReadNumberTextAs(std::string_view text, char decimalSeparator) {
    const std::optional<DecimalNumber> d = Scan(text, decimalSeparator);
    if (!d) return std::nullopt;
    NumberReading<T> reading{ValueOf<T>(*d), {}};
    if (IsInfinite(reading.value)) return std::nullopt;
    WriteExact(*d, reading.exact);
    return reading;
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

template <class T>
double ConvertNumberTextAs(std::string_view text, char decimalSeparator, ExactDecimal& exact) {
    const std::optional<DecimalNumber> d = Scan(text, decimalSeparator);
    const T value = d ? ValueOf<T>(*d) : T{};
    if (!d || IsInfinite(value)) throw EConvertError(ConvertErrorMessage(text));
    const double stored = ToDouble(value);
    WriteExact(*d, exact);
    return stored;
}

namespace {

// m * 10^power (m > 0) in the form ShortestNumberText writes.
std::string NumberText(bool negative, std::uint64_t m, int power, char separator) {
    while (m % 10 == 0) {
        m /= 10;
        ++power;
    }
    const std::string digits = DigitsOf(m);
    const int count = static_cast<int>(digits.size());
    const int first = power + count - 1;  // the power of ten of the first digit
    std::string text = negative ? "-" : "";
    if (first < -6 || first >= 21) {
        text += digits[0];
        if (count > 1) {
            text += separator;
            text.append(digits, 1);
        }
        text += 'E';
        if (first < 0) text += '-';
        text += DigitsOf(static_cast<std::uint64_t>(first < 0 ? -first : first));
    } else if (first < 0) {
        text += '0';
        text += separator;
        text.append(static_cast<std::size_t>(-first - 1), '0');
        text += digits;
    } else if (first + 1 >= count) {
        text += digits;
        text.append(static_cast<std::size_t>(first + 1 - count), '0');
    } else {
        text.append(digits, 0, static_cast<std::size_t>(first + 1));
        text += separator;
        text.append(digits, static_cast<std::size_t>(first + 1));
    }
    return text;
}

}  // namespace

std::string ShortestNumberText(double lo, double hi, char decimalSeparator) {
    if (lo <= 0 && hi >= 0) return "0";
    const bool negative = hi < 0;
    const double a = negative ? -hi : lo;
    const double b = negative ? -lo : hi;
    const double middle = a + (b - a) / 2;
    for (int count = 1; count <= RoundedDecimal::kMaxDigits; ++count) {
        const RoundedDecimal r = RoundToSignificantDigits(middle, count);
        std::uint64_t m = 0;
        for (const char c : r.Digits()) m = m * 10 + static_cast<std::uint64_t>(c - '0');
        const int power = r.exponent - (count - 1);
        // The middle rounded, else the nearer of its neighbours: the decimals
        // that read into [a, b] reach half a double's spacing beyond it, unevenly
        // at a power of two.
        std::string best;
        double bestDistance = 0;
        for (const std::uint64_t candidate : {m, m - 1, m + 1}) {
            if (candidate == 0) continue;
            std::string text = NumberText(negative, candidate, power, decimalSeparator);
            const std::optional<SoftExtended> value = ParseNumberTextAs<SoftExtended>(text, decimalSeparator);
            if (!value) continue;
            const double v = std::fabs(static_cast<double>(*value));
            if (!(v >= a && v <= b)) continue;
            if (candidate == m) return text;
            if (best.empty() || std::fabs(v - middle) < bestDistance) {
                best = std::move(text);
                bestDistance = std::fabs(v - middle);
            }
        }
        if (!best.empty()) return best;
    }
    // Not reached: 17 digits of a double read as that double.
    const RoundedDecimal r = RoundToSignificantDigits(a, RoundedDecimal::kMaxDigits);
    std::uint64_t m = 0;
    for (const char c : r.Digits()) m = m * 10 + static_cast<std::uint64_t>(c - '0');
    return NumberText(negative, m, r.exponent - (RoundedDecimal::kMaxDigits - 1), decimalSeparator);
}

template std::optional<SoftExtended> ParseNumberTextAs<SoftExtended>(std::string_view, char);
template std::optional<long double> ParseNumberTextAs<long double>(std::string_view, char);
template double ConvertNumberTextAs<SoftExtended>(std::string_view, char);
template double ConvertNumberTextAs<long double>(std::string_view, char);
template std::optional<NumberReading<SoftExtended>> ReadNumberTextAs<SoftExtended>(std::string_view, char);
template std::optional<NumberReading<long double>> ReadNumberTextAs<long double>(std::string_view, char);
template double ConvertNumberTextAs<SoftExtended>(std::string_view, char, ExactDecimal&);
template double ConvertNumberTextAs<long double>(std::string_view, char, ExactDecimal&);

}  // namespace solver
