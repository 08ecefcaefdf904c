#include "solver/solver.h"

#include <cmath>

#include "solver/extended_math.h"
#include "solver/number_text.h"
#include "solver/result_text.h"

namespace solver {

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

}  // namespace

double Solver::PolyValue(double x) const {
    const Extended xe = x;
    Extended r = xe * A6;
    r += A5;
    r = r * xe + A4;
    r = r * xe + A3;
    r = r * xe + A2;
    r = r * xe + A1;
    r = r * xe + A0;
    return ToDouble(r);
}

std::optional<double> Solver::FindRoot(double lo, double hi) {
    stats_ = {};
    // p is a pure function of x, so p(lo) is kept instead of evaluated again.
    double pLo = PolyValue(lo);
    const double pHi = PolyValue(hi);

    if (SameSign(pLo, pHi)) {
        bool bracketed = false;
        const Extended width = static_cast<Extended>(hi) - lo;
        for (int k = 0; k < kMaxSamples && !bracketed; ++k) {
            const Extended u = SampleSource::next();
            ++stats_.samples;
            const double e = ToDouble(lo + u * width);
            if (OppositeSigns(pLo, PolyValue(e))) {
                hi = e;
                bracketed = true;
            }
        }
        if (!bracketed) return std::nullopt;
    }

    for (;;) {
        ++stats_.steps;
        const double mid = ToDouble((static_cast<Extended>(lo) + hi) / 2);
        const double pMid = PolyValue(mid);
        const double oldLo = lo;
        const double oldHi = hi;
        if (SameSign(pMid, pLo)) {
            lo = mid;
            pLo = pMid;
        } else {
            hi = mid;
        }
        if (static_cast<Extended>(hi) - lo < kTolerance) return mid;
        if (std::fabs(pMid) < kTolerance) return mid;
        // Neighbouring doubles further apart than the tolerance: the midpoint
        // rounds to an end and the bracket would stay as it is for ever.
        if (lo == oldLo && hi == oldHi) return mid;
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
    return std::string(kRootPrefix) + FormatRoot(*root, decimalSeparator);
}

}  // namespace solver
