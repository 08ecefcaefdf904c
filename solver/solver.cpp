// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

#include "solver/solver.h"

#include <cmath>

#include "solver/extended_math.h"
#include "solver/number_text.h"
#include "solver/result_text.h"

namespace solver {
inline namespace POLYROOT_ENGINE {

std::uint32_t SampleSeed = 0;

Extended SampleSource::next() {
    SampleSeed = SampleSeed * 134775813u + 1u;  // unsigned: wraps mod 2^32
    return static_cast<Extended>(SampleSeed) / static_cast<Extended>(4294967296.0);
}

namespace {

// Equivalent to the sign of the product of a and b formed in extended
// precision, which can neither overflow nor underflow to zero for doubles.
bool SameSign(double a, double b) { return (a > 0 && b > 0) || (a < 0 && b < 0); }
bool OppositeSigns(double a, double b) { return (a > 0 && b < 0) || (a < 0 && b > 0); }

// The smallest double not below kTolerance: for a double d, d < kTolerance
// exactly when d < kToleranceForDoubles, a comparison of doubles.
constexpr double kToleranceForDoubles = 0x1.4f8b588e368f1p-18;  // the double nearest 5E-6, above it
#if !(defined(POLYROOT_PORTABLE_EXTENDED) && POLYROOT_PORTABLE_EXTENDED)
static_assert(kToleranceForDoubles >= kTolerance && 0x1.4f8b588e368f0p-18 < kTolerance);
#endif

// The coefficients A0 ... A6, kept as the engine adds them fastest: the x87
// unit takes a double operand straight from memory (an 80-bit one needs a
// separate load), the portable type would convert a double at every use.
// Both are exact, so the results are the same.
#if defined(POLYROOT_PORTABLE_EXTENDED) && POLYROOT_PORTABLE_EXTENDED
using Coefficient = Extended;
#else
using Coefficient = double;
#endif

struct Polynomial {
    explicit Polynomial(const Solver& s) : a{s.A0, s.A1, s.A2, s.A3, s.A4, s.A5, s.A6} {
#if defined(POLYROOT_PORTABLE_EXTENDED) && POLYROOT_PORTABLE_EXTENDED
        for (const Coefficient& c : a) {
            if (c.IsNaN() || c.IsInf()) return;
        }
        int k = 6;
        while (k > 0 && a[k].IsZero()) --k;
        if (!a[k].IsZero()) top = k;
#endif
    }

    // Horner's scheme from A6 down, rounded once to double.
    double operator()(double x) const {
        const Extended xe = x;
#if defined(POLYROOT_PORTABLE_EXTENDED) && POLYROOT_PORTABLE_EXTENDED
        // Below degree six the scheme may start at the highest non-zero
        // coefficient, with the same bits: while the running value is a zero,
        // times a finite x it stays a zero, and a zero plus a non-zero
        // coefficient is that coefficient exactly. In software every skipped
        // operation costs; the x87 engine keeps the whole scheme.
        if (top < 6 && std::isfinite(x)) {
            Extended r = a[top];
            for (int k = top - 1; k >= 0; --k) r = r * xe + a[k];
            return ToDouble(r);
        }
#endif
        Extended r = xe * a[6];
        r += a[5];
        r = r * xe + a[4];
        r = r * xe + a[3];
        r = r * xe + a[2];
        r = r * xe + a[1];
        r = r * xe + a[0];
        return ToDouble(r);
    }

    Coefficient a[7];
    // The highest non-zero coefficient when all are finite and one is not
    // zero; otherwise 6, the whole scheme (portable engine only).
    int top = 6;
};

}  // namespace

double Solver::PolyValue(double x) const { return Polynomial(*this)(x); }

std::optional<double> Solver::FindRoot(double lo, double hi) {
    stats_ = {};
    const Polynomial p(*this);
    // p is a pure function of x, so p(lo) is kept instead of evaluated again.
    double pLo = p(lo);
    const double pHi = p(hi);

    if (SameSign(pLo, pHi)) {
        bool bracketed = false;
        const Extended width = static_cast<Extended>(hi) - lo;
        for (int k = 0; k < kMaxSamples && !bracketed; ++k) {
            const Extended u = SampleSource::next();
            ++stats_.samples;
            const double e = ToDouble(lo + u * width);
            if (OppositeSigns(pLo, p(e))) {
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
        const double mid = ToDouble((static_cast<Extended>(lo) + hi) / 2);
        const double pMid = p(mid);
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
        if (static_cast<Extended>(hi) - lo < kTolerance) return mid;
        if (std::fabs(pMid) < kToleranceForDoubles) return mid;
    }
}

std::string Solver::Solve(const std::array<std::string, 9>& texts, char decimalSeparator) {
    double* const coefficients[] = {&A0, &A1, &A2, &A3, &A4, &A5, &A6};
    for (std::size_t i = 0; i < 7; ++i) *coefficients[i] = ConvertNumberText(texts[i], decimalSeparator);
    const double min = ConvertNumberText(texts[7], decimalSeparator);
    const double max = ConvertNumberText(texts[8], decimalSeparator);

    if (min > max) return kNotFoundText;
    const std::optional<double> root = FindRoot(min, max);
    if (!root) return kNotFoundText;
    // One allocation: the prefix, at most 25 places, a sign and a separator.
    std::string text;
    text.reserve(40);
    text = kRootPrefix;
    AppendRoot(text, *root, decimalSeparator);
    return text;
}

}  // namespace POLYROOT_ENGINE
}  // namespace solver
