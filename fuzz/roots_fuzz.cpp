// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// The exact real-roots library on any nine doubles: a NaN or an infinity
// throws std::invalid_argument and nothing else does; every request ends with
// its loops within their bounds; every reported root is certified by GMP's own
// square-free factor of its multiplicity (tests/support/gmp_roots_reference.h).
//
// Input: a mode byte, then the nine values A0 ... A6, min, max. Mode bit 0
// clear: eight raw bytes per value (any double, subnormals and huge ones
// included). Set: two bytes per value, a signed 8-bit significand times 2 to a
// signed exponent (byte / 4 in low modes, the whole byte range otherwise), so
// that small integer polynomials and their multiple roots are easy to reach.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "fuzz_checks.h"
#include "gmp_roots_reference.h"
#include "roots/real_roots.h"
#include "roots/real_roots_internal.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::uint8_t mode = data[0];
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
    const std::array<double, 7> a{v[0], v[1], v[2], v[3], v[4], v[5], v[6]};
    bool finite = true;
    for (double d : v) finite &= std::isfinite(d);

    roots::detail::Counters counters;
    roots::RealRoots result;
    try {
        result = roots::detail::FindRealRootsCounted(a, v[7], v[8], counters);
    } catch (const std::invalid_argument&) {
        FUZZ_CHECK(!finite);
        return 0;
    }
    FUZZ_CHECK(finite);
    FUZZ_CHECK(counters.yunPasses <= 6);
    FUZZ_CHECK(counters.longestSequence <= 7);
    FUZZ_CHECK(counters.indexHalvings <= roots::detail::kMaxIndexHalvings);
    FUZZ_CHECK(counters.cellDepth <= counters.cellDepthBound);

    int multiplicities = 0;
    std::vector<std::pair<double, int>> list;
    for (const roots::Root& r : result.roots) {
        FUZZ_CHECK(r.multiplicity >= 1 && r.multiplicity <= 6);
        multiplicities += r.multiplicity;
        list.emplace_back(r.x, r.multiplicity);
    }
    FUZZ_CHECK(multiplicities <= 6);
    const std::string problem = exact_reference::Check(a, v[7], v[8], result.everyX, list);
    if (!problem.empty()) std::fprintf(stderr, "%s\n", problem.c_str());
    FUZZ_CHECK(problem.empty());
    return 0;
}
