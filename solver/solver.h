// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// Finds one real root of a polynomial of degree at most six inside [min, max].
//
// All intermediate arithmetic is done in the x87 extended format (64-bit
// significand, round to nearest even); values are rounded to double only where
// they are stored or returned, and such a rounding that overflows throws
// EOverflow instead of producing an infinity.
//
// The search is one template over its number type (solver/search.h); this
// header names the program's engine, the one the build chose.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "solver/extended_traits.h"
#include "solver/fp_regime.h"
#include "solver/number_text.h"
#include "solver/search.h"
#include "solver/soft_extended.h"

namespace solver {

// The build chooses the engine (CMake option POLYROOT_PORTABLE_EXTENDED, a
// public compile definition of the solver target, 0 or 1): the x87 unit's long
// double, or the same format in software where long double is something else.
inline constexpr bool kPortableEngine = POLYROOT_PORTABLE_EXTENDED;
using Extended = std::conditional_t<kPortableEngine, SoftExtended, long double>;
static_assert(kPortableEngine || kLongDoubleIsX87,
              "long double is not the x87 format on this processor: configure with POLYROOT_PORTABLE_EXTENDED=ON");
static_assert(std::numeric_limits<double>::is_iec559 && std::numeric_limits<double>::digits == 53,
              "the solver needs IEEE 754 binary64 doubles");

using Solver = BasicSolver<Extended>;

// Both widths of the bisection and |p(mid)| are compared with this constant,
// the extended value nearest to 5E-6.
inline constexpr Extended kTolerance = ExtendedTraits<Extended>::Tolerance();

struct SampleSource {
    // SampleSeed <- SampleSeed * 134775813 + 1 (mod 2^32); returns SampleSeed / 2^32.
    // From SampleSeed 0: 0x1p-32, then about 0.0313799, 0.8610485, 0.2025810, ...
    static Extended next() { return NextSample<Extended>(); }
};

// number_text.h and fp_regime.h for the program's engine.
inline std::optional<Extended> ParseNumberText(std::string_view text, char decimalSeparator) {
    return ParseNumberTextAs<Extended>(text, decimalSeparator);
}
inline double ConvertNumberText(std::string_view text, char decimalSeparator) {
    return ConvertNumberTextAs<Extended>(text, decimalSeparator);
}
inline bool FloatingPointRegimeIsSet() { return FloatingPointRegimeIsSetFor<Extended>(); }

}  // namespace solver
