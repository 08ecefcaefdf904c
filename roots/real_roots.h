// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// Every real root of a polynomial of degree at most six inside [min, max],
// computed exactly.
//
// The coefficients and bounds are exact numbers: decimals as typed (0.49 is
// 49/100, not the double nearest to it) or doubles. Every one of them is
// N * 2^a * 5^b, so the polynomial is, up to such a factor, one with integer
// coefficients. Everything from there on is integer arithmetic: the
// multiplicities come from a square-free decomposition, each distinct root is
// isolated by exact sign counts, and its interval is narrowed until both ends
// round to the same double. No floating-point value stands between the input
// and the answer.
//
//   typed 1, -1.4, 0.49 on [0, 1]        -> {0.7, multiplicity 2}
//   typed 1, -0.3, 0.03, -0.001           -> {0.1, multiplicity 3}        ((x - 0.1)^3)
//   the doubles of 1, -0.3, 0.03, -0.001  -> {0.1000002750859293, 1}     (other roots)
//   x^2 - 2 on [-2, 2]                    -> {-1.4142135623730951, 1}, {1.4142135623730951, 1}
//   x - 0.7 on [0.7, 1], 0.7 typed        -> {0.7, 1}                     (a root at a bound is inside)
//   x^2 + 1 on [-5, 5]                    -> none
//   any polynomial on [1, 0]              -> none                         (min > max)
//   the zero polynomial on [0, 1]         -> every x
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace roots {

// An exact number: (-1)^negative * digits * 10^power10 * 2^power2, `digits`
// a decimal integer in ASCII ("" or zeros for zero). A typed decimal is its
// significant digits and power of ten; a double m * 2^e is m and e.
//   "-1.8875E20" as typed -> {true, "18875", 16, 0}
//   the double 0.1        -> {false, "3602879701896397", 0, -55}   (Of(0.1))
struct ExactNumber {
    bool negative = false;
    std::string digits;
    std::int64_t power10 = 0;
    std::int64_t power2 = 0;

    // Exactly d; std::invalid_argument for a NaN or an infinity.
    static ExactNumber Of(double d);
};

// How large an exact number the library takes: at most kMaxDigits digits
// (leading zeros aside), |power10| <= kMaxPowerOfTen, power2 within a
// double's, -1074 ... 1023, and a bound below 2^1024 in magnitude. Every
// double is within them, and so is every text of up to kMaxDigits digits
// whose value lies in the doubles' range (from 4.9E-324 up: power10 >=
// -323 - kMaxDigits). Chosen from the benchmark (docs/performance.md): the
// slowest request found at these limits takes a sixth of the 50 ms goal
// natively (8 ms), and of those the web edition can be given (every text
// with a double) under 15 ms in WebAssembly, 3.6 times native at these
// sizes: room for a loaded machine and worse requests than those measured.
// Each power of ten lengthens the integers and costs more, more digits cost
// little. A caller takes a number beyond them as the double it rounds to.
inline constexpr int kMaxDigits = 40;
inline constexpr std::int64_t kMaxPowerOfTen = 323 + kMaxDigits;
bool WithinLimits(const ExactNumber& n);

// -1, 0 or 1 as a < b, a = b or a > b, exactly; both within the limits above
// (std::invalid_argument otherwise).
//   Compare(0.70000000000000001 typed, 0.7 typed) -> 1, though both round to one double
int Compare(const ExactNumber& a, const ExactNumber& b);

struct Root {
    // The double nearest to the root, ties to even: -0 for a root in
    // [-2^-1075, 0), an infinity for one beyond the largest double's rounding
    // range (possible only with a bound beyond the largest double).
    double x;
    int multiplicity;  // 1 ... 6
};

struct RealRoots {
    // The zero polynomial on a non-empty interval: every x is a root, `roots` is empty.
    bool everyX = false;
    // The distinct roots r with min <= r <= max in increasing order. Two distinct
    // roots in the same rounding cell give two entries with the same x.
    std::vector<Root> roots;
};

// coefficients: A0 ... A6 (A0 the constant term). Every number must be within
// the limits above (digits that are not ASCII digits, or a number beyond them,
// throw std::invalid_argument, checked before anything else, min > max
// included). Every request ends: each loop inside has a stated bound
// (roots/real_roots_internal.h).
RealRoots FindRealRoots(const std::array<ExactNumber, 7>& coefficients, const ExactNumber& min, const ExactNumber& max);

// The same for doubles, each taken as the exact number it is; a NaN or an
// infinity throws std::invalid_argument.
RealRoots FindRealRoots(const std::array<double, 7>& coefficients, double min, double max);

// Where p turns or bends inside the interval: every root of p' where p'
// changes sign (a local maximum or minimum of p) and every root of p'' where
// p'' changes sign (an inflection), with min < x < max: a point exactly at an
// end is the interval's end, not a turn inside it.
//   x^2 - 2x on [-5, 5]      -> {1, minimum}
//   x^3 on [-1, 1]           -> {0, inflection}          (p' = 3x^2 keeps its sign: no extremum)
//   x^4 on [-1, 1]           -> {0, minimum}              (p'' = 12x^2 keeps its sign: no inflection)
//   x^2 - 2x on [1, 5]       -> none                      (the minimum is the end 1)
struct PointOfInterest {
    enum class Kind { kMaximum, kMinimum, kInflection };
    double x;  // the double nearest to it, as a root's
    Kind kind;
};

// In increasing x; where a turn and an inflection round to one double, the
// turn first. None for degree 0 or 1, the zero polynomial, or min >= max.
// The same limits and errors as FindRealRoots.
std::vector<PointOfInterest> FindPointsOfInterest(const std::array<ExactNumber, 7>& coefficients,
                                                  const ExactNumber& min, const ExactNumber& max);

}  // namespace roots
