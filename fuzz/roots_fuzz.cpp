// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// The exact real-roots library on any nine numbers, doubles or typed texts:
// every request ends with its loops within their bounds; every reported root
// and every point where p turns or bends is certified by GMP's reference
// (tests/support/gmp_roots_reference.h), on the exact rationals the library
// was given; for doubles a NaN or an infinity throws std::invalid_argument
// and nothing else does.
//
// Input: a mode byte, then the nine values A0 ... A6, min, max.
//  - Mode bit 2 set: nine texts separated by '\n' (bytes after the ninth
//    ignored), read as the boxes read them (solver::ReadNumberTextAs) with '.'
//    as the separator, or ',' with bit 3. A text that is no number, or whose
//    double overflows where the library's limits do not take it exactly, ends
//    the input as the page would (no equation). Each is taken exactly within
//    the limits, else as its double, as the web edition does; its rational is
//    read again by the reference, on its own, and must be the scan's decimal.
//  - Bit 2 clear, bit 0 clear: eight raw bytes per value (any double,
//    subnormals and huge ones included). Bit 0 set: two bytes per value, a
//    signed 8-bit significand times 2 to a signed exponent (byte / 4 in low
//    modes, the whole byte range otherwise), so that small integer
//    polynomials and their multiple roots are easy to reach.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz_checks.h"
#include "gmp_roots_reference.h"
#include "roots/real_roots.h"
#include "roots/real_roots_internal.h"
#include "solver/number_text.h"
#include "solver/solver.h"

namespace {

// The reference's integers grow with the spread of the inputs' powers; past
// this many bits in a coefficient it costs more than the library by far and
// the fuzzer's rate drops, so only the loops' bounds are checked there.
constexpr std::size_t kReferenceBits = 4000;

struct Request {
    std::array<roots::ExactNumber, 9> exact;
    std::array<mpq_class, 9> q;
};

// The nine texts; false where the page would have no equation.
bool ReadTexts(const std::uint8_t* data, std::size_t size, char separator, Request& r) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    for (std::size_t i = 0; i < 9; ++i) {
        const std::size_t end = rest.find('\n');
        if (end == std::string_view::npos && i < 8) return false;
        const std::string_view text = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);

        const auto reading = solver::ReadNumberTextAs<solver::Extended>(text, separator);
        if (!reading) return false;
        // The scan's exact decimal is the text's value (read after the scan,
        // which refuses powers of ten that would take the reference long).
        const std::optional<mpq_class> independent = exact_reference::RationalOfText(text, separator);
        FUZZ_CHECK(independent.has_value());
        const solver::ExactDecimal& d = reading->exact;
        FUZZ_CHECK(exact_reference::Rational(d.negative, d.digits, d.power, 0) == *independent);

        r.exact[i] = {d.negative, d.digits, d.power, 0};
        r.q[i] = *independent;
        if (!roots::WithinLimits(r.exact[i])) {
            double v;
            try {
                v = solver::ToDouble(reading->value);
            } catch (const solver::EOverflow&) {
                return false;
            }
            r.exact[i] = roots::ExactNumber::Of(v);
            r.q[i] = exact_reference::Exact(v);
        }
    }
    return true;
}

void CheckBounds(const roots::detail::Counters& c) {
    FUZZ_CHECK(c.yunPasses <= 6);
    FUZZ_CHECK(c.longestSequence <= 7);
    FUZZ_CHECK(c.indexHalvings <= roots::detail::kMaxIndexHalvings);
    FUZZ_CHECK(c.cellDepth <= c.cellDepthBound);
}

exact_reference::PointKind KindOf(roots::PointOfInterest::Kind k) {
    switch (k) {
        case roots::PointOfInterest::Kind::kMaximum:
            return exact_reference::PointKind::kMaximum;
        case roots::PointOfInterest::Kind::kMinimum:
            return exact_reference::PointKind::kMinimum;
        case roots::PointOfInterest::Kind::kInflection:
            break;
    }
    return exact_reference::PointKind::kInflection;
}

void Report(const std::string& problem) {
    if (!problem.empty()) std::fprintf(stderr, "%s\n", problem.c_str());
    FUZZ_CHECK(problem.empty());
}

// Roots and points of an accepted request, checked.
void Certify(const Request& r) {
    const std::array<roots::ExactNumber, 7> a{r.exact[0], r.exact[1], r.exact[2], r.exact[3],
                                              r.exact[4], r.exact[5], r.exact[6]};
    // A bound from 2^1024 on (a typed one, within the limits) is refused, and only that.
    mpq_class top = 1;
    mpq_mul_2exp(top.get_mpq_t(), top.get_mpq_t(), 1024);
    if (abs(r.q[7]) >= top || abs(r.q[8]) >= top) {
        int refused = 0;
        roots::detail::Counters unused;
        try {
            roots::detail::FindRealRootsCounted(a, r.exact[7], r.exact[8], unused);
        } catch (const std::invalid_argument&) {
            ++refused;
        }
        try {
            roots::detail::FindPointsOfInterestCounted(a, r.exact[7], r.exact[8], unused);
        } catch (const std::invalid_argument&) {
            ++refused;
        }
        FUZZ_CHECK(refused == 2);
        return;
    }
    roots::detail::Counters counters;
    const roots::RealRoots result = roots::detail::FindRealRootsCounted(a, r.exact[7], r.exact[8], counters);
    CheckBounds(counters);
    roots::detail::Counters pointCounters;
    const std::vector<roots::PointOfInterest> points =
        roots::detail::FindPointsOfInterestCounted(a, r.exact[7], r.exact[8], pointCounters);
    CheckBounds(pointCounters);

    int multiplicities = 0;
    std::vector<std::pair<double, int>> list;
    for (const roots::Root& root : result.roots) {
        FUZZ_CHECK(root.multiplicity >= 1 && root.multiplicity <= 6);
        multiplicities += root.multiplicity;
        list.emplace_back(root.x, root.multiplicity);
    }
    FUZZ_CHECK(multiplicities <= 6);
    FUZZ_CHECK(points.size() <= 9);  // p' has at most 5 roots, p'' 4
    const std::array<mpq_class, 7> q{r.q[0], r.q[1], r.q[2], r.q[3], r.q[4], r.q[5], r.q[6]};
    for (const mpz_class& c : exact_reference::FromRationals(q)) {
        if (mpz_sizeinbase(c.get_mpz_t(), 2) > kReferenceBits) return;
    }
    Report(exact_reference::Check(q, r.q[7], r.q[8], result.everyX, list));
    std::vector<std::pair<double, exact_reference::PointKind>> kinds;
    for (const roots::PointOfInterest& p : points) kinds.emplace_back(p.x, KindOf(p.kind));
    Report(exact_reference::CheckPoints(q, r.q[7], r.q[8], kinds));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::uint8_t mode = data[0];
    Request request;
    if ((mode & 4) != 0) {
        if (!ReadTexts(data + 1, size - 1, (mode & 8) != 0 ? ',' : '.', request)) return 0;
        Certify(request);
        return 0;
    }
    const std::size_t width = (mode & 1) != 0 ? 2 : 8;
    if (size < 1 + 9 * width) return 0;
    std::array<double, 9> v{};
    for (std::size_t i = 0; i < 9; ++i) {
        const std::uint8_t* p = data + 1 + i * width;
        if (width == 8) {
            std::memcpy(&v[i], p, sizeof(double));
        } else {
            const int significand = static_cast<std::int8_t>(p[0]);
            const int exponent = static_cast<std::int8_t>(p[1]);
            v[i] = std::ldexp(static_cast<double>(significand), (mode & 2) != 0 ? exponent * 9 : exponent / 4);
        }
    }
    bool finite = true;
    for (double d : v) finite &= std::isfinite(d);
    if (!finite) {
        bool refused = false;
        try {
            roots::FindRealRoots({v[0], v[1], v[2], v[3], v[4], v[5], v[6]}, v[7], v[8]);
        } catch (const std::invalid_argument&) {
            refused = true;
        }
        FUZZ_CHECK(refused);
        return 0;
    }
    for (std::size_t i = 0; i < 9; ++i) {
        request.exact[i] = roots::ExactNumber::Of(v[i]);
        request.q[i] = exact_reference::Exact(v[i]);
    }
    Certify(request);
    return 0;
}
