// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT
// The search, written once over its number type T (see extended_traits.h):
// Horner's scheme and the bisection in T, every stored value rounded to
// double. The library instantiates it for the x87 unit's long double and for
// SoftExtended; solver/solver.h names the program's engine.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "solver/extended_traits.h"
#include "solver/number_text.h"
#include "solver/result_text.h"

namespace solver {

// At most this many pseudo-random points are tried when p has the same
// non-zero sign at both ends of the interval.
inline constexpr int kMaxSamples = 200;

// Every search ends within this many bisection steps. Each step that changes
// the bracket halves its width (up to half an ulp of the midpoint), and the
// search ends once the width is below the tolerance or the bracket stops
// changing: from the widest bracket, 2^1025, that is at most
// log2(2^1025 / 5E-6) = 1043 halvings, plus a few dozen where rounding to
// neighbouring doubles slows the halving.
inline constexpr int kMaxSteps = 1200;

// State of the program-wide pseudo-random sequence. 0 at start and never seeded
// from anything else, so a run's searches are reproducible from start.
extern std::uint32_t SampleSeed;

// SampleSeed <- SampleSeed * 134775813 + 1 (mod 2^32); returns SampleSeed / 2^32 in T.
// From SampleSeed 0: 0x1p-32, then about 0.0313799, 0.8610485, 0.2025810, ...
template <class T>
T NextSample() {
    SampleSeed = SampleSeed * 134775813u + 1u;  // unsigned: wraps mod 2^32
    // Both conversions and the division by a power of two are exact.
    return static_cast<T>(static_cast<double>(SampleSeed)) / static_cast<T>(4294967296.0);
}

// Outcome text when no root was found.
inline constexpr const char* kNotFoundText = "見つかりませんでした";
// Prefix of the outcome text when a root was found (full-width x and equals).
inline constexpr const char* kRootPrefix = "ｘ＝";

// The point at fraction t (0 <= t <= 1) of [lo, hi] (finite, lo <= hi), for
// a graph of p over it: lo (1 - t) + hi t rounded to double and kept within
// [lo, hi], exactly lo at t = 0 and hi at t = 1. Each product is at most its
// bound in magnitude, so only a sum of two of one sign can round past an end
// (or overflow), and it is kept inside.
double PointAt(double lo, double hi, double t);

// What the last FindRoot did; for tests and diagnostics.
struct SearchStats {
    int samples = 0;  // values drawn from SampleSeed's sequence
    int steps = 0;    // bisection steps
};

// What the last Solve that gave an outcome converted and found, for a caller
// that shows more of the answer than its text (the web edition's graph).
struct SolveRecord {
    double min = 0;
    double max = 0;
    std::optional<double> root;  // none when none was found (min > max included)
    // What the nine texts denote exactly, EditA0 ... EditA6, EditMin, EditMax:
    // the same scan's reading (number_text.h), where min and max are its doubles.
    std::array<ExactDecimal, 9> exact;
};

template <class T>
class BasicSolver {
public:
    // Coefficient set: A0 is the constant term, A6 the factor of x^6.
    double A0 = 0, A1 = 0, A2 = 0, A3 = 0, A4 = 0, A5 = 0, A6 = 0;

    // Horner's scheme from A6 down in T, rounded once to double.
    // Throws EOverflow when that rounding overflows (A6 = 1E300, x = 1E6).
    double PolyValue(double x) const;

    // The same value, but where the rounding overflows, the infinity of the
    // extended value's sign (a clipped value) instead of EOverflow. Never a
    // NaN for a finite x: nothing overflows the extended range before.
    double ClippedValue(double x) const;

    // p over [lo, hi] for a graph: x.size() = n >= 2 points from lo to hi,
    // x[i] = PointAt(lo, hi, i / (n - 1)), and y[i] = ClippedValue(x[i]).
    // Needs finite lo <= hi and y.size() == x.size().
    void Curve(double lo, double hi, std::span<double> x, std::span<double> y) const;

    // One root r with lo <= r <= hi, or nullopt when none was found. Needs lo <= hi.
    // Brackets a sign change (drawing up to 200 samples from NextSample when
    // p(lo) and p(hi) have the same non-zero sign), then bisects until the width
    // or |p(mid)| is below the tolerance, or the bracket can no longer shrink in
    // double precision; in that last case the final midpoint is returned.
    std::optional<double> FindRoot(double lo, double hi);

    // Texts in the order EditA0 ... EditA6, EditMin, EditMax; each is converted
    // and stored (coefficients into A0..A6) before the next is read, so an error
    // part way leaves the earlier coefficients set. Returns the outcome text:
    // "ｘ＝" + FormatRoot(root) or kNotFoundText; min > max gives kNotFoundText
    // without a search. Throws EConvertError or EOverflow.
    std::string Solve(const std::array<std::string, 9>& texts, char decimalSeparator);

    const SearchStats& LastSearch() const { return stats_; }
    // The last Solve that returned; one that threw leaves it as it was.
    const SolveRecord& LastSolve() const { return records_[last_]; }

private:
    SearchStats stats_;
    // The last record and a spare that the next request reads into in place.
    SolveRecord records_[2];
    int last_ = 0;
};

namespace search_detail {

// Equivalent to the sign of the product of a and b formed in extended
// precision, which can neither overflow nor underflow to zero for doubles.
inline bool SameSign(double a, double b) { return (a > 0 && b > 0) || (a < 0 && b < 0); }
inline bool OppositeSigns(double a, double b) { return (a > 0 && b < 0) || (a < 0 && b > 0); }

// Two steps of the bisection in double arithmetic, with the bits that the
// extended arithmetic gives (64-bit significand, wider exponent range); each
// returns false, and computes nothing, where that is not certain.
//
// (lo + hi) / 2 rounded to double. The extended sum is exact when lo and hi
// are normal and their exponents lie at most 10 apart (two 53-bit
// significands then span at most 64 bits) and the halving is exact, so the
// one rounding is the last; the double sum rounds once and its halving is
// exact while the sum stays normal and finite:
//   (1, 3) -> 2;  (1, 0x1p11) -> false (11 apart);  (0x1p1023, 0x1p1023) -> false (overflow)
inline bool MidpointInDoubles(double lo, double hi, double& mid) {
    std::uint64_t loBits;
    std::uint64_t hiBits;
    std::memcpy(&loBits, &lo, sizeof loBits);
    std::memcpy(&hiBits, &hi, sizeof hiBits);
    const int loExponent = static_cast<int>((loBits >> 52) & 0x7FF);
    const int hiExponent = static_cast<int>((hiBits >> 52) & 0x7FF);
    if (loExponent == 0 || loExponent == 0x7FF || hiExponent == 0 || hiExponent == 0x7FF) return false;
    if (loExponent - hiExponent > 10 || hiExponent - loExponent > 10) return false;
    const double sum = lo + hi;
    const double magnitude = std::fabs(sum);
    if (sum != 0 && !(magnitude >= 0x1p-1020 && magnitude <= std::numeric_limits<double>::max())) return false;
    mid = sum * 0.5;
    return true;
}

// Whether hi - lo lies below the tolerance. hi - lo is exact in double when
// both have the same sign and neither is more than twice the other (Sterbenz),
// and for a double d, d < tolerance exactly when d < kToleranceForDoubles:
//   (1, 1.5) -> below false;  (0x1p-20, 0x1.8p-20) -> below true;  (1, 3) -> false (not exact)
inline bool WidthBelowToleranceInDoubles(double lo, double hi, bool& below) {
    const bool sameSign = (lo > 0 && hi > 0) || (lo < 0 && hi < 0);
    const double a = std::fabs(lo);
    const double b = std::fabs(hi);
    if (!sameSign || !(a <= 2 * b && b <= 2 * a)) return false;
    below = hi - lo < kToleranceForDoubles;
    return true;
}

// Whether Horner's scheme in double arithmetic proves the extended scheme's
// sign, with its value rounded to double at least `floor` in magnitude
// (floor >= 2^-160). Then `value` gets the double scheme's result r, which
// agrees on both; otherwise false. c holds A0 ... A6, c[top] the highest
// non-zero one (or any higher).
//
// With s = sum of |c[k]| |x|^k, Horner's scheme of degree 6 lies within
// 12u / (1 - 12u) * s of p(x): below 2^-49.4 * s in doubles (u = 2^-53) and
// 2^-60.4 * s in the extended type (u = 2^-64), while nothing overflows (s
// at most 2^1000, r finite; the extended range is far wider). Underflow adds
// less than 2^-170: a product of doubles underflows only while |x| < 2^180,
// and what it loses grows by at most |x|^5 after. So where |r| > 2^-47 * s,
// the extended value lies within a fifth of |r| from r: the same sign, over
// 1.6 * floor when |r| >= 2 * floor, and far from overflowing a double.
// Next to a root it declines, and p(x) is computed in full:
//   the window's defaults at x = 10650 -> true, r = -1.89e20
//   the window's defaults at 0x1.4c128d0f60c42p+15, next to the root -> false
inline bool HornerDecidesInDoubles(const std::array<double, 7>& c, int top, double x, double floor, double& value) {
    double r = c[static_cast<std::size_t>(top)];
    double s = std::fabs(r);
    const double ax = std::fabs(x);
    for (int k = top - 1; k >= 0; --k) {
        const double ck = c[static_cast<std::size_t>(k)];
        r = r * x + ck;
        s = s * ax + std::fabs(ck);
    }
    const double m = std::fabs(r);
    // NaNs and infinities fail the comparisons.
    if (!(s <= 0x1p1000 && m < 0x1p1001 && m > s * 0x1p-47 && m >= 2 * floor)) return false;
    value = r;
    return true;
}

// r * x + a, rounded after the product and after the sum. A number type may
// offer a MultiplyAdd of its own with the same bits (found by argument-dependent lookup).
template <class T, class C>
T MultiplyAdd(T r, T x, C a) {
    return r * x + a;
}

template <class T>
struct Polynomial {
    using Traits = ExtendedTraits<T>;
    using Coefficient = typename Traits::Coefficient;

    explicit Polynomial(const BasicSolver<T>& s)
        : a{Coefficient(s.A0), Coefficient(s.A1), Coefficient(s.A2), Coefficient(s.A3),
            Coefficient(s.A4), Coefficient(s.A5), Coefficient(s.A6)},
          doubles{s.A0, s.A1, s.A2, s.A3, s.A4, s.A5, s.A6} {
        if constexpr (Traits::kShortHorner) {
            for (const double c : doubles) {
                if (!std::isfinite(c)) return;
            }
            int k = 6;
            while (k > 0 && a[k] == Coefficient(0.0)) --k;
            if (!(a[k] == Coefficient(0.0))) top = k;
        }
    }

    // Horner's scheme from A6 down, rounded once to double.
    double operator()(double x) const { return Evaluate<false>(x); }

    // The same, where the rounding overflows either EOverflow or (kClipped)
    // the infinity of the extended value's sign.
    template <bool kClipped>
    double Evaluate(double x) const {
        const T xe = static_cast<T>(x);
        if constexpr (Traits::kShortHorner) {
            // Below degree six the scheme may start at the highest non-zero
            // coefficient, with the same bits: while the running value is a
            // zero, times a finite x it stays a zero, and a zero plus a
            // non-zero coefficient is that coefficient exactly.
            if (top < 6 && std::isfinite(x)) {
                T r = a[top];
                for (int k = top - 1; k >= 0; --k) r = MultiplyAdd(r, xe, a[k]);
                return Rounded<kClipped>(r);
            }
            return WholeOutOfLine<kClipped>(xe);
        } else {
            return Whole<kClipped>(xe);
        }
    }

    template <bool kClipped>
    static double Rounded(T r) {
        if constexpr (kClipped) {
            return Traits::ToDouble(r);
        } else {
            return ToDouble(r);
        }
    }

    // Stand-ins for p(x) where the search needs no more than its sign
    // (SignOf) or its sign and whether, rounded to double, it lies below the
    // tolerance (SignAndSizeOf): where double arithmetic proves that much
    // (HornerDecidesInDoubles), a double that agrees; otherwise p(x).
    double SignOf(double x) const { return Decided(x, 0x1p-160); }
    double SignAndSizeOf(double x) const { return Decided(x, kToleranceForDoubles); }

    double Decided(double x, double floor) const {
        if constexpr (Traits::kDoubleShortcuts) {
            double value;
            if (HornerDecidesInDoubles(doubles, top, x, floor, value)) return value;
        }
        return (*this)(x);
    }

    // Where the operations are inlined code, the whole scheme's six steps
    // out of line leave the short loop its registers (measured: 5 to 10 %
    // less time per search with SoftExtended).
    template <bool kClipped>
    POLYROOT_SOFT_COLD double WholeOutOfLine(T xe) const {
        return Whole<kClipped>(xe);
    }

    // The whole scheme from A6.
    template <bool kClipped>
    double Whole(T xe) const {
        T r = xe * a[6];
        r += a[5];
        r = MultiplyAdd(r, xe, a[4]);
        r = MultiplyAdd(r, xe, a[3]);
        r = MultiplyAdd(r, xe, a[2]);
        r = MultiplyAdd(r, xe, a[1]);
        r = MultiplyAdd(r, xe, a[0]);
        return Rounded<kClipped>(r);
    }

    Coefficient a[7];
    std::array<double, 7> doubles;  // the same, for HornerDecidesInDoubles
    // The highest non-zero coefficient when all are finite and one is not
    // zero; otherwise 6, the whole scheme (short Horner types only).
    int top = 6;
};

}  // namespace search_detail

template <class T>
double BasicSolver<T>::PolyValue(double x) const {
    return search_detail::Polynomial<T>(*this)(x);
}

template <class T>
double BasicSolver<T>::ClippedValue(double x) const {
    return search_detail::Polynomial<T>(*this).template Evaluate<true>(x);
}

template <class T>
void BasicSolver<T>::Curve(double lo, double hi, std::span<double> x, std::span<double> y) const {
    const search_detail::Polynomial<T> p(*this);
    const double last = static_cast<double>(x.size() - 1);
    for (std::size_t i = 0; i < x.size(); ++i) {
        x[i] = PointAt(lo, hi, static_cast<double>(i) / last);
        y[i] = p.template Evaluate<true>(x[i]);
    }
}

template <class T>
std::optional<double> BasicSolver<T>::FindRoot(double lo, double hi) {
    using search_detail::MultiplyAdd;
    using search_detail::OppositeSigns;
    using search_detail::SameSign;
    const T tolerance = ExtendedTraits<T>::Tolerance();
    stats_ = {};
    const search_detail::Polynomial<T> p(*this);
    // p is a pure function of x, so p(lo) is kept instead of evaluated again.
    double pLo = p.SignOf(lo);
    const double pHi = p.SignOf(hi);

    if (SameSign(pLo, pHi)) {
        bool bracketed = false;
        const T width = static_cast<T>(hi) - static_cast<T>(lo);
        for (int k = 0; k < kMaxSamples && !bracketed; ++k) {
            const T u = NextSample<T>();
            ++stats_.samples;
            const double e = ToDouble(MultiplyAdd(u, width, static_cast<T>(lo)));  // lo + u * width
            if (OppositeSigns(pLo, p.SignOf(e))) {
                hi = e;
                bracketed = true;
            }
        }
        if (!bracketed) return std::nullopt;
    }

    // The step count lives in a register; stats_ gets it on every way out
    // (an EOverflow from p included).
    int steps = 0;
    struct StoreSteps {
        int& target;
        const int& steps;
        ~StoreSteps() { target = steps; }
    } store{stats_.steps, steps};
    for (;;) {
        ++steps;
        double mid;
        if (!(ExtendedTraits<T>::kDoubleShortcuts && search_detail::MidpointInDoubles(lo, hi, mid))) {
            mid = ToDouble((static_cast<T>(lo) + static_cast<T>(hi)) / static_cast<T>(2.0));
        }
        const double pMid = p.SignAndSizeOf(mid);
        // Every way out of a step returns mid, so the step may end as soon as
        // one stop condition holds. The bracket stays as it is exactly when mid
        // equals the end it replaces: neighbouring doubles further apart than
        // the tolerance, where mid rounds to an end; that step ends the search.
        if (SameSign(pMid, pLo)) {
            if (mid == lo) return mid;
            lo = mid;
            pLo = pMid;
        } else {
            if (mid == hi) return mid;
            hi = mid;
        }
        bool narrow;
        if (!(ExtendedTraits<T>::kDoubleShortcuts && search_detail::WidthBelowToleranceInDoubles(lo, hi, narrow))) {
            narrow = static_cast<T>(hi) - static_cast<T>(lo) < tolerance;
        }
        if (narrow) return mid;
        if (std::fabs(pMid) < kToleranceForDoubles) return mid;
    }
}

template <class T>
std::string BasicSolver<T>::Solve(const std::array<std::string, 9>& texts, char decimalSeparator) {
    double* const coefficients[] = {&A0, &A1, &A2, &A3, &A4, &A5, &A6};
    // Read into the spare record, which becomes the last one once the request has an outcome.
    SolveRecord& next = records_[1 - last_];
    std::array<ExactDecimal, 9>& exact = next.exact;
    for (std::size_t i = 0; i < 7; ++i) {
        *coefficients[i] = ConvertNumberTextAs<T>(texts[i], decimalSeparator, exact[i]);
    }
    const double min = ConvertNumberTextAs<T>(texts[7], decimalSeparator, exact[7]);
    const double max = ConvertNumberTextAs<T>(texts[8], decimalSeparator, exact[8]);

    const std::optional<double> root = min > max ? std::nullopt : FindRoot(min, max);
    next.min = min;
    next.max = max;
    next.root = root;
    last_ = 1 - last_;
    if (!root) return kNotFoundText;
    // One allocation: the prefix, at most 25 places, a sign and a separator.
    std::string text;
    text.reserve(40);
    text = kRootPrefix;
    AppendRoot(text, *root, decimalSeparator);
    return text;
}

// Compiled once in the library (solver.cpp).
extern template class BasicSolver<SoftExtended>;
extern template class BasicSolver<long double>;

}  // namespace solver
