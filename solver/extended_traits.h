// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT
// What the search needs to know of a number type beyond + - * / and the
// comparisons, one specialisation of ExtendedTraits<T> per type:
//   Coefficient   the type A0 ... A6 are kept in while a search runs
//   kShortHorner  whether Horner's scheme may start at the highest non-zero
//                 coefficient (every operation skipped must cost something)
//   Tolerance()   the widths' and |p(mid)|'s bound, the extended value nearest 5E-6
//   ToDouble(v)   v rounded to the nearest double (an infinity where it overflows)
//   FromSoft(x)   the value of a SoftExtended in T (the decimal conversion's result)
//   kDoubleShortcuts  whether the search may take its midpoint, its width
//                 test and the signs of p in double arithmetic where that
//                 gives what T would (search.h): worth it where T's
//                 operations cost far more than a double's
// Here for the x87 unit's long double and for SoftExtended; the benchmarks
// add their own types.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "solver/soft_extended.h"

namespace solver {

// Whether long double is the x87 unit's extended format, the only place where
// the hardware engine gives the software engine's bits.
inline constexpr bool kLongDoubleIsX87 =
#if defined(__x86_64__) || defined(__i386__) || defined(_M_IX86) || defined(_M_X64)
    std::numeric_limits<long double>::digits == 64;
#else
    false;
#endif

// The extended value nearest to 5E-6, as the x87 register holds it:
// 0xA7C5AC471B478423 * 2^(0x3FED - 16383 - 63), a little above 5E-6.
inline constexpr std::uint16_t kToleranceSignExponent = 0x3FED;
inline constexpr std::uint64_t kToleranceSignificand = 0xA7C5AC471B478423u;
inline constexpr int kTolerancePowerOfTwo = kToleranceSignExponent - 16383 - 63;  // -81
// The smallest double not below it: for a double d, d < tolerance exactly
// when d < kToleranceForDoubles, a comparison of doubles.
inline constexpr double kToleranceForDoubles = 0x1.4f8b588e368f1p-18;

template <class T>
struct ExtendedTraits;

template <>
struct ExtendedTraits<long double> {
    // The x87 unit takes a double operand straight from memory; an 80-bit one
    // needs a load of its own. Both are exact, so the results are the same.
    using Coefficient = double;
    // In hardware a skipped operation saves nothing worth a branch.
    static constexpr bool kShortHorner = false;
    static constexpr bool kDoubleShortcuts = false;
    static constexpr long double Tolerance() {
        return static_cast<long double>(kToleranceSignificand) * 0x1p-81L;  // exact
    }
    static double ToDouble(long double v) { return static_cast<double>(v); }
    static long double FromSoft(SoftExtended x) {
        if constexpr (kLongDoubleIsX87) {
            long double v = 0;
            const std::uint64_t significand = x.Significand();
            const std::uint16_t signExponent = x.SignExponent();
            std::memcpy(&v, &significand, sizeof significand);
            std::memcpy(reinterpret_cast<unsigned char*>(&v) + sizeof significand, &signExponent, sizeof signExponent);
            return v;
        } else {
            // A wider long double holds every extended value exactly.
            if (x.IsNaN()) return std::numeric_limits<long double>::quiet_NaN();
            const int biased = x.SignExponent() & 0x7FFF;
            const long double m = biased == 0x7FFF ? std::numeric_limits<long double>::infinity()
                                                   : std::ldexp(static_cast<long double>(x.Significand()),
                                                                (biased == 0 ? 1 : biased) - 16383 - 63);
            return x.SignBit() ? -m : m;
        }
    }
};
static_assert(kTolerancePowerOfTwo == -81);
static_assert(!kLongDoubleIsX87 || ExtendedTraits<long double>::Tolerance() == 5e-6L);
static_assert(!kLongDoubleIsX87 || (kToleranceForDoubles >= ExtendedTraits<long double>::Tolerance() &&
                                    0x1.4f8b588e368f0p-18 < ExtendedTraits<long double>::Tolerance()));

template <>
struct ExtendedTraits<SoftExtended> {
    // Converting a double at every use would cost more than keeping the value.
    using Coefficient = SoftExtended;
    static constexpr bool kShortHorner = true;
    static constexpr bool kDoubleShortcuts = true;
    static constexpr SoftExtended Tolerance() {
        return SoftExtended::FromBits(kToleranceSignExponent, kToleranceSignificand);
    }
    static double ToDouble(SoftExtended v) { return static_cast<double>(v); }
    static SoftExtended FromSoft(SoftExtended x) { return x; }
};

}  // namespace solver
