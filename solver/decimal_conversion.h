// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// Exact conversions between decimal digits and binary floating point, done
// with a big integer so that no engine depends on the C library's long double.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "solver/soft_extended.h"

namespace solver {

// (-1)^negative * digits * 10^power rounded once to the extended format, ties
// to even: subnormal or zero below the range, infinity beyond it. `digits` are
// ASCII decimal digits, any number of them (none means zero).
SoftExtended DecimalToExtended(bool negative, std::string_view digits, std::int64_t power);

// A finite non-negative double rounded to `count` (1 to 19) significant
// decimal digits, ties to even on its exact binary value:
// value ~ 0.d1d2... * 10^(exponent + 1), i.e. `exponent` is the power of ten
// of the first digit. Zero gives all '0' and exponent 0.
struct RoundedDecimal {
    static constexpr int kMaxDigits = 19;
    char digits[kMaxDigits] = {};  // the first `count` are '0'..'9'; no heap, it is on the solve's path
    int count = 0;
    int exponent = 0;
    std::string_view Digits() const { return {digits, static_cast<std::size_t>(count)}; }
};
RoundedDecimal RoundToSignificantDigits(double magnitude, int count);

}  // namespace solver
