#include "solver/result_text.h"

#include <cmath>
#include <string>

#include "solver/decimal_conversion.h"

namespace solver {
namespace {

constexpr int kSignificantDigits = 18;
constexpr int kDecimals = 5;

// The magnitude rounded to 18 significant digits (ties to even on the exact
// binary value): value = 0.d1d2...d18 * 10^(exponent + 1). From the double's
// exact binary value with integer arithmetic: the same digits on every C++
// library and whatever the rounding mode.
using Digits18 = RoundedDecimal;

std::string ExponentForm(bool negative, const Digits18& d, char sep) {
    std::string text = negative ? "-" : "";
    text += d.digits[0];
    const std::size_t lastNonZero = d.Digits().find_last_not_of('0');
    if (lastNonZero != std::string::npos && lastNonZero > 0) {
        text += sep;
        text.append(d.Digits().substr(1, lastNonZero));
    }
    text += 'E';
    text += std::to_string(d.exponent);
    return text;
}

std::string FixedForm(bool negative, const Digits18& d, char sep) {
    // Decimal places from 10^max(exponent, 0) down to 10^-(kDecimals + 1); the
    // last one is the first digit cut off.
    const int top = d.exponent > 0 ? d.exponent : 0;
    const int bottom = -(kDecimals + 1);
    std::string places;
    for (int power = top; power >= bottom; --power) {
        const int index = d.exponent - power;  // position within the 18 digits
        places += index >= 0 && index < kSignificantDigits ? d.digits[static_cast<std::size_t>(index)] : '0';
    }
    const char firstCut = places.back();
    places.pop_back();
    if (firstCut >= '5') {
        std::size_t i = places.size();
        while (i > 0 && places[i - 1] == '9') places[--i] = '0';
        if (i == 0) {
            places.insert(places.begin(), '1');
        } else {
            ++places[i - 1];
        }
    }

    const std::size_t integerLength = places.size() - kDecimals;
    std::size_t firstNonZero = places.find_first_not_of('0');
    const bool zero = firstNonZero == std::string::npos;
    if (zero || firstNonZero >= integerLength) firstNonZero = integerLength - 1;  // keep one "0"

    std::string text = negative && !zero ? "-" : "";
    text.append(places, firstNonZero, integerLength - firstNonZero);
    text += sep;
    text.append(places, integerLength, kDecimals);
    return text;
}

}  // namespace

std::string FormatRoot(double root, char decimalSeparator) {
    const bool negative = std::signbit(root);
    const Digits18 d = RoundToSignificantDigits(std::fabs(root), kSignificantDigits);
    return d.exponent >= kSignificantDigits ? ExponentForm(negative, d, decimalSeparator)
                                            : FixedForm(negative, d, decimalSeparator);
}

}  // namespace solver
