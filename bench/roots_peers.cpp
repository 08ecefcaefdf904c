// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// The exact real-roots library beside FLINT/Arb's certified complex roots, on
// the same 1,000 uniform degree-6 requests (tests/support/roots_requests.h,
// UniformDegree6Requests, seed kSeed); bench/roots_peers.py runs this with
// numpy.roots in rounds and prints the table.
//
//   roots_peers requests        the requests, one a line: A0 ... A6 min max as
//                               hex floats (exact; Python's float.fromhex reads them)
//   roots_peers time ours N     per request its fastest time in ns over N passes
//   roots_peers time arb N      (a pass times every request once, in order)
//   roots_peers check           whether both count the same real roots in [min, max]
//   roots_peers count           per request our number of distinct real roots in [min, max]
//   roots_peers version         FLINT's and Arb's versions
//
// What each side is timed doing, and what is fair:
//  - ours: roots::FindRealRoots(a, -20, 20) from the doubles, everything
//    included: the scaling to integers, the square-free decomposition, the
//    isolation and the rounding of each root to its nearest double, with proof.
//  - arb: arb_fmpz_poly_complex_roots(roots, p, 0, 53), every complex root
//    certified to 53 bits, on p, the doubles scaled exactly to integers. That
//    scaling, and the check that p is square-free (Arb requires it; we do not),
//    are made before the clock starts: Arb is timed on its own work only, which
//    favours it. The output vector is allocated once and reused.
//  - numpy (in roots_peers.py): numpy.roots(p) on a float64 array made before
//    the clock starts, with the per-call Python overhead inside numpy.roots
//    counted: a numpy user pays it. It gives every complex root in floating
//    point, unproven; picking the real ones in [min, max] is not timed.
// Each request's fastest time over the passes keeps out most preemption by
// other processes; the medians and 90th percentiles are taken over those.
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "roots/real_roots.h"
#include "roots_requests.h"

// Debian 13's FLINT 3 carries Arb under flint/; Debian 12 packages Arb apart.
#if POLYROOT_ARB_IN_FLINT
#include <flint/acb.h>
#include <flint/arb_fmpz_poly.h>
#include <flint/fmpz.h>
#include <flint/fmpz_poly.h>
#else
#include <acb.h>
#include <arb_fmpz_poly.h>
#include <flint/fmpz.h>
#include <flint/fmpz_poly.h>
#endif

namespace {

using testing_support::RootsRequest;

constexpr std::uint64_t kSeed = 0x5eed0010;
constexpr std::size_t kCount = 1000;
constexpr slong kArbBits = 53;

std::vector<RootsRequest> Requests() { return testing_support::UniformDegree6Requests(kSeed, kCount); }

// The doubles A0 ... A6 as one integer polynomial with the same roots: each
// m * 2^e (m an integer below 2^53) times 2^-(least e).
class IntegerPolynomial {
public:
    explicit IntegerPolynomial(const std::array<double, 7>& a) {
        fmpz_poly_init(poly_);
        std::array<std::int64_t, 7> m{};
        std::array<int, 7> e{};
        int least = std::numeric_limits<int>::max();
        for (std::size_t k = 0; k < a.size(); ++k) {
            if (a[k] == 0) continue;
            int exponent = 0;
            const double fraction = std::frexp(a[k], &exponent);  // exact
            m[k] = static_cast<std::int64_t>(std::ldexp(fraction, 53));
            e[k] = exponent - 53;
            least = std::min(least, e[k]);
        }
        fmpz_t c;
        fmpz_init(c);
        for (std::size_t k = 0; k < a.size(); ++k) {
            if (m[k] == 0) continue;
            fmpz_set_si(c, static_cast<slong>(m[k]));
            fmpz_mul_2exp(c, c, static_cast<ulong>(e[k] - least));
            fmpz_poly_set_coeff_fmpz(poly_, static_cast<slong>(k), c);
        }
        fmpz_clear(c);
    }
    ~IntegerPolynomial() { fmpz_poly_clear(poly_); }
    IntegerPolynomial(const IntegerPolynomial&) = delete;
    IntegerPolynomial& operator=(const IntegerPolynomial&) = delete;

    const fmpz_poly_struct* get() const { return poly_; }
    slong Degree() const { return fmpz_poly_degree(poly_); }

private:
    fmpz_poly_t poly_;
};

class RootVector {
public:
    explicit RootVector(slong n) : n_(n), roots_(_acb_vec_init(n)) {}
    ~RootVector() { _acb_vec_clear(roots_, n_); }
    RootVector(const RootVector&) = delete;
    RootVector& operator=(const RootVector&) = delete;
    acb_ptr get() const { return roots_; }

private:
    slong n_;
    acb_ptr roots_;
};

using Clock = std::chrono::steady_clock;

std::int64_t Nanoseconds(Clock::duration d) { return std::chrono::duration_cast<std::chrono::nanoseconds>(d).count(); }

void PrintFastest(const std::vector<std::int64_t>& fastest) {
    for (std::int64_t t : fastest) std::printf("%lld\n", static_cast<long long>(t));
}

int TimeOurs(const std::vector<RootsRequest>& requests, int passes) {
    std::vector<std::int64_t> fastest(requests.size(), std::numeric_limits<std::int64_t>::max());
    std::size_t found = 0;  // used, so that no call can be dropped
    for (int pass = 0; pass < passes; ++pass) {
        for (std::size_t i = 0; i < requests.size(); ++i) {
            const RootsRequest& r = requests[i];
            const auto start = Clock::now();
            const roots::RealRoots result = roots::FindRealRoots(r.a, r.min, r.max);
            const auto stop = Clock::now();
            fastest[i] = std::min(fastest[i], Nanoseconds(stop - start));
            found += result.roots.size();
        }
    }
    std::fprintf(stderr, "ours: %zu roots over %d passes\n", found, passes);
    PrintFastest(fastest);
    return 0;
}

// Every request as Arb takes it, made and checked before any timing.
std::vector<std::unique_ptr<IntegerPolynomial>> ArbInputs(const std::vector<RootsRequest>& requests) {
    std::vector<std::unique_ptr<IntegerPolynomial>> polys;
    for (std::size_t i = 0; i < requests.size(); ++i) {
        polys.push_back(std::make_unique<IntegerPolynomial>(requests[i].a));
        if (polys.back()->Degree() != 6 || !fmpz_poly_is_squarefree(polys.back()->get())) {
            std::fprintf(stderr, "request %zu is not a square-free sextic, which Arb requires\n", i);
            std::exit(1);
        }
    }
    return polys;
}

int TimeArb(const std::vector<RootsRequest>& requests, int passes) {
    const auto polys = ArbInputs(requests);
    const RootVector roots(6);
    std::vector<std::int64_t> fastest(requests.size(), std::numeric_limits<std::int64_t>::max());
    std::size_t real = 0;
    for (int pass = 0; pass < passes; ++pass) {
        for (std::size_t i = 0; i < polys.size(); ++i) {
            const auto start = Clock::now();
            arb_fmpz_poly_complex_roots(roots.get(), polys[i]->get(), 0, kArbBits);
            const auto stop = Clock::now();
            fastest[i] = std::min(fastest[i], Nanoseconds(stop - start));
            real += acb_is_real(roots.get()) ? 1u : 0u;
        }
    }
    std::fprintf(stderr, "arb: %zu first roots real over %d passes\n", real, passes);
    PrintFastest(fastest);
    return 0;
}

// Arb's real roots come first, their imaginary parts exactly zero, in
// increasing order. One whose enclosure straddles a bound cannot be counted:
// the request is reported as undecided instead.
int Check(const std::vector<RootsRequest>& requests) {
    const auto polys = ArbInputs(requests);
    const RootVector roots(6);
    arb_t bound;
    arb_init(bound);
    int differ = 0, undecided = 0, total = 0;
    for (std::size_t i = 0; i < requests.size(); ++i) {
        const RootsRequest& r = requests[i];
        const roots::RealRoots ours = roots::FindRealRoots(r.a, r.min, r.max);
        arb_fmpz_poly_complex_roots(roots.get(), polys[i]->get(), 0, kArbBits);
        int inside = 0;
        bool decided = true;
        for (slong k = 0; k < 6 && acb_is_real(roots.get() + k); ++k) {
            const arb_struct* x = acb_realref(roots.get() + k);
            arb_set_d(bound, r.min);
            const bool above_min = arb_gt(x, bound) != 0, below_min = arb_lt(x, bound) != 0;
            arb_set_d(bound, r.max);
            const bool below_max = arb_lt(x, bound) != 0, above_max = arb_gt(x, bound) != 0;
            if (above_min && below_max) {
                ++inside;
            } else if (!below_min && !above_max) {
                decided = false;
            }
        }
        const int distinct = static_cast<int>(ours.roots.size());
        total += distinct;
        if (!decided) {
            ++undecided;
        } else if (inside != distinct || ours.everyX) {
            ++differ;
            std::printf("request %zu: ours %d real roots in [min, max], Arb %d\n", i, distinct, inside);
        }
    }
    arb_clear(bound);
    std::printf("%zu requests, %d real roots in [min, max]; %d differ, %d undecided by Arb's enclosures\n",
                requests.size(), total, differ, undecided);
    return differ == 0 ? 0 : 1;
}

int PrintCounts(const std::vector<RootsRequest>& requests) {
    for (const RootsRequest& r : requests) std::printf("%zu\n", roots::FindRealRoots(r.a, r.min, r.max).roots.size());
    return 0;
}

int PrintRequests(const std::vector<RootsRequest>& requests) {
    for (const RootsRequest& r : requests) {
        for (double a : r.a) std::printf("%a ", a);
        std::printf("%a %a\n", r.min, r.max);
    }
    return 0;
}

int Usage() {
    std::fprintf(stderr, "usage: roots_peers requests | time ours|arb PASSES | check | count | version\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string command = argv[1];
    if (command == "version") {
#ifdef ARB_VERSION
        std::printf("FLINT %s, Arb %s\n", FLINT_VERSION, ARB_VERSION);
#else
        std::printf("FLINT %s (Arb within)\n", FLINT_VERSION);
#endif
        return 0;
    }
    const std::vector<RootsRequest> requests = Requests();
    int result = 0;
    if (command == "requests" && argc == 2) {
        result = PrintRequests(requests);
    } else if (command == "count" && argc == 2) {
        result = PrintCounts(requests);
    } else if (command == "check" && argc == 2) {
        result = Check(requests);
    } else if (command == "time" && argc == 4) {
        const std::string who = argv[2];
        const int passes = std::atoi(argv[3]);
        if (passes < 1) return Usage();
        if (who == "ours") {
            result = TimeOurs(requests, passes);
        } else if (who == "arb") {
            result = TimeArb(requests, passes);
        } else {
            return Usage();
        }
    } else {
        return Usage();
    }
    flint_cleanup();
    return result;
}
