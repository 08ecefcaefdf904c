// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// Finds one real root of a polynomial of degree at most six inside [min, max].
//
// All intermediate arithmetic is done in the x87 extended format (64-bit
// significand, round to nearest even); values are rounded to double only where
// they are stored or returned, and such a rounding that overflows throws
// EOverflow instead of producing an infinity.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

#include "solver/engine.h"
#include "solver/soft_extended.h"

namespace solver {
inline namespace POLYROOT_ENGINE {

// The build chooses the engine (CMake option POLYROOT_PORTABLE_EXTENDED, a
// public compile definition of the solver target): the x87 unit's long double,
// or the same format in software where long double is something else.
#if defined(POLYROOT_PORTABLE_EXTENDED) && POLYROOT_PORTABLE_EXTENDED
using Extended = SoftExtended;
#else
#if !(defined(__x86_64__) || defined(__i386__) || defined(_M_IX86) || defined(_M_X64))
#error "long double is not the x87 format on this processor: configure with POLYROOT_PORTABLE_EXTENDED=ON"
#endif
using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64,
              "long double is not the 80-bit extended format here: configure with POLYROOT_PORTABLE_EXTENDED=ON");
#endif
static_assert(std::numeric_limits<double>::is_iec559 && std::numeric_limits<double>::digits == 53,
              "the solver needs IEEE 754 binary64 doubles");

// Both widths of the bisection and |p(mid)| are compared with this constant,
// the extended value nearest to 5E-6.
#if defined(POLYROOT_PORTABLE_EXTENDED) && POLYROOT_PORTABLE_EXTENDED
inline constexpr Extended kTolerance = SoftExtended::FromBits(0x3FED, 0xA7C5AC471B478423u);  // 5e-6L
#else
inline constexpr Extended kTolerance = 5e-6L;
#endif

// At most this many pseudo-random points are tried when p has the same
// non-zero sign at both ends of the interval.
inline constexpr int kMaxSamples = 200;

// Every search ends within this many bisection steps. Each step that changes
// the bracket halves its width (up to half an ulp of the midpoint), and the
// search ends once the width is below kTolerance or the bracket stops
// changing: from the widest bracket, 2^1025, that is at most
// log2(2^1025 / 5E-6) = 1043 halvings, plus a few dozen where rounding to
// neighbouring doubles slows the halving.
inline constexpr int kMaxSteps = 1200;

// State of the program-wide pseudo-random sequence. 0 at start and never seeded
// from anything else, so a run's searches are reproducible from start.
extern std::uint32_t SampleSeed;

struct SampleSource {
    // SampleSeed <- SampleSeed * 134775813 + 1 (mod 2^32); returns SampleSeed / 2^32.
    // From SampleSeed 0: 0x1p-32, then about 0.0313799, 0.8610485, 0.2025810, ...
    static Extended next();
};

// what(): "'<text as typed>' は浮動小数点数ではありません"
struct EConvertError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// what(): "浮動小数点数のオーバーフロー"
struct EOverflow : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Outcome text when no root was found.
inline constexpr const char* kNotFoundText = "見つかりませんでした";
// Prefix of the outcome text when a root was found (full-width x and equals).
inline constexpr const char* kRootPrefix = "ｘ＝";

// What the last FindRoot did; for tests and diagnostics.
struct SearchStats {
    int samples = 0;  // values drawn from SampleSource
    int steps = 0;    // bisection steps
};

class Solver {
public:
    // Coefficient set: A0 is the constant term, A6 the factor of x^6.
    double A0 = 0, A1 = 0, A2 = 0, A3 = 0, A4 = 0, A5 = 0, A6 = 0;

    // Horner's scheme from A6 down in extended precision, rounded once to double.
    // Throws EOverflow when that rounding overflows (A6 = 1E300, x = 1E6).
    double PolyValue(double x) const;

    // One root r with lo <= r <= hi, or nullopt when none was found. Needs lo <= hi.
    // Brackets a sign change (drawing up to 200 samples from SampleSource when
    // p(lo) and p(hi) have the same non-zero sign), then bisects until the width
    // or |p(mid)| is below kTolerance, or the bracket can no longer shrink in
    // double precision; in that last case the final midpoint is returned.
    std::optional<double> FindRoot(double lo, double hi);

    // Texts in the order EditA0 ... EditA6, EditMin, EditMax; each is converted
    // and stored (coefficients into A0..A6) before the next is read, so an error
    // part way leaves the earlier coefficients set. Returns the outcome text:
    // "ｘ＝" + FormatRoot(root) or kNotFoundText; min > max gives kNotFoundText
    // without a search. Throws EConvertError or EOverflow.
    std::string Solve(const std::array<std::string, 9>& texts, char decimalSeparator);

    const SearchStats& LastSearch() const { return stats_; }

private:
    SearchStats stats_;
};

}  // namespace POLYROOT_ENGINE
}  // namespace solver
