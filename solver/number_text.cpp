#include "solver/number_text.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "solver/decimal_conversion.h"
#include "solver/extended_math.h"

namespace solver {
inline namespace POLYROOT_ENGINE {
namespace {

constexpr int kMaxExactDigits = 19;  // any 19-digit integer fits a 64-bit significand
constexpr int kMaxExactPower = 27;   // 10^27 = 2^27 * 5^27 and 5^27 < 2^64

const std::array<Extended, kMaxExactPower + 1> kExactPowersOfTen = [] {
    std::array<Extended, kMaxExactPower + 1> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
    return p;
}();

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The syntax read into a sign, the significant digits and a power of ten, so
// that the value is (-1)^negative * digits * 10^power.
struct DecimalNumber {
    bool negative = false;
    std::string digits;  // no leading or trailing zeros; empty for zero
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

    bool mantissaSeen = false;
    std::int64_t fractionDigits = 0;
    auto takeDigits = [&](bool fraction) {
        for (; i < n && IsDigit(s[i]); ++i) {
            mantissaSeen = true;
            if (fraction) ++fractionDigits;
            if (d.digits.empty() && s[i] == '0') {
                continue;  // leading zero: does not change the integer
            }
            d.digits.push_back(s[i]);
        }
    };
    takeDigits(false);
    if (i < n && s[i] == sep) {
        mantissaSeen = true;
        ++i;
        takeDigits(true);
    }
    if (!mantissaSeen) return std::nullopt;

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

    // Only significant digits count: the leading zeros were never taken, and
    // trailing zeros move into the power.
    std::size_t significant = d.digits.find_last_not_of('0');
    std::int64_t trailingZeros = 0;
    if (significant == std::string::npos) {
        d.digits.clear();
    } else {
        trailingZeros = static_cast<std::int64_t>(d.digits.size() - significant - 1);
        d.digits.resize(significant + 1);
    }
    d.power = exponent - fractionDigits + trailingZeros;
    return d;
}

Extended ValueOf(const DecimalNumber& d) {
    if (d.digits.empty()) return static_cast<Extended>(d.negative ? -0.0 : 0.0);

    Extended magnitude;
    if (d.digits.size() <= kMaxExactDigits && d.power >= -kMaxExactPower && d.power <= kMaxExactPower) {
        // Both operands are exact, so the one multiplication or division is
        // the only rounding.
        std::uint64_t integer = 0;
        for (char c : d.digits) integer = integer * 10 + static_cast<std::uint64_t>(c - '0');
        magnitude = static_cast<Extended>(integer);
        if (d.power > 0) {
            magnitude *= kExactPowersOfTen[static_cast<std::size_t>(d.power)];
        } else if (d.power < 0) {
            magnitude /= kExactPowersOfTen[static_cast<std::size_t>(-d.power)];
        }
    } else {
        // Long texts and large powers: exactly rounded with a big integer.
        magnitude = FromSoft(DecimalToExtended(false, d.digits, d.power));
    }
    return d.negative ? -magnitude : magnitude;
}

}  // namespace

std::optional<Extended> ParseNumberText(std::string_view text, char decimalSeparator) {
    const std::optional<DecimalNumber> d = Scan(text, decimalSeparator);
    if (!d) return std::nullopt;
    const Extended value = ValueOf(*d);
    if (IsInf(value)) return std::nullopt;  // beyond the extended range
    return value;
}

void ThrowOverflow() { throw EOverflow(kOverflowMessage); }

std::string ConvertErrorMessage(std::string_view text) {
    std::string message = "'";
    message += text;
    message += "' は浮動小数点数ではありません";
    return message;
}

double ConvertNumberText(std::string_view text, char decimalSeparator) {
    const std::optional<Extended> value = ParseNumberText(text, decimalSeparator);
    if (!value) throw EConvertError(ConvertErrorMessage(text));
    return ToDouble(*value);
}

}  // inline namespace POLYROOT_ENGINE
}  // namespace solver
