// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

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

void AppendExponentForm(std::string& text, bool negative, const Digits18& d, char sep) {
    if (negative) text += '-';
    text += d.digits[0];
    const std::size_t lastNonZero = d.Digits().find_last_not_of('0');
    if (lastNonZero != std::string::npos && lastNonZero > 0) {
        text += sep;
        text.append(d.Digits().substr(1, lastNonZero));
    }
    text += 'E';
    text += std::to_string(d.exponent);
}

void AppendFixedForm(std::string& text, bool negative, const Digits18& d, char sep) {
    // Decimal places from 10^max(exponent, 0) down to 10^-(kDecimals + 1); the
    // last one is the first digit cut off. In a buffer on the stack: the solve
    // writes this text every time and allocates only the result.
    constexpr int kMaxPlaces = kSignificantDigits + kDecimals + 1;  // exponent < kSignificantDigits here
    char buffer[1 + kMaxPlaces];                                    // [0]: room for a carry out of the top place
    const int top = d.exponent > 0 ? d.exponent : 0;
    const int bottom = -(kDecimals + 1);
    int begin = 1;
    int end = begin;
    for (int power = top; power >= bottom; --power) {
        const int index = d.exponent - power;  // position within the 18 digits
        buffer[end++] = index >= 0 && index < kSignificantDigits ? d.digits[index] : '0';
    }
    const char firstCut = buffer[--end];
    if (firstCut >= '5') {
        int i = end;
        while (i > begin && buffer[i - 1] == '9') buffer[--i] = '0';
        if (i == begin) {
            buffer[--begin] = '1';
        } else {
            ++buffer[i - 1];
        }
    }

    const int integerEnd = end - kDecimals;
    int firstNonZero = begin;
    while (firstNonZero < end && buffer[firstNonZero] == '0') ++firstNonZero;
    const bool zero = firstNonZero == end;
    if (zero || firstNonZero >= integerEnd) firstNonZero = integerEnd - 1;  // keep one "0"

    if (negative && !zero) text += '-';
    text.append(buffer + firstNonZero, static_cast<std::size_t>(integerEnd - firstNonZero));
    text += sep;
    text.append(buffer + integerEnd, kDecimals);
}

}  // namespace

void AppendRoot(std::string& text, double root, char decimalSeparator) {
    const bool negative = std::signbit(root);
    const Digits18 d = RoundToSignificantDigits(std::fabs(root), kSignificantDigits);
    if (d.exponent >= kSignificantDigits) {
        AppendExponentForm(text, negative, d, decimalSeparator);
    } else {
        AppendFixedForm(text, negative, d, decimalSeparator);
    }
}

std::string FormatRoot(double root, char decimalSeparator) {
    std::string text;
    AppendRoot(text, root, decimalSeparator);
    return text;
}

}  // namespace solver
