// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// The exact library against an independent calculation in GMP and MPFR:
//  - every reported root x of multiplicity m is certified by the reference's
//    own square-free factor f_m (Musser's gcds over Q): f_m has exactly as
//    many roots between x's neighbouring midpoints (ends by ties to even, cut
//    to [min, max]) as the list has entries (x, m), and changes sign there
//    (or vanishes at an end that belongs to x) when that number is odd;
//  - the number of entries is the Sturm count of the square-free part in
//    [min, max], and per multiplicity that of f_m;
//  - products of factors with known roots (doubles, rationals b/a, square
//    roots) give the exact list: each root rounded by MPFR and corrected by
//    exact comparisons with the midpoints, ordered by exact comparisons.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "gmp_roots_reference.h"
#include "roots/real_roots.h"
#include "roots_requests.h"
#include "roots_test_support.h"
#include "xorshift.h"

namespace {

using exact_reference::Exact;
using exact_reference::Poly;
using testing_support::RootsFamily;
using testing_support::RootsRequest;

std::string DescribeRequest(const RootsRequest& r) {
    std::string s = "A0..A6 =";
    for (double a : r.a) s += " " + roots_test::Describe(a);
    return s + ", [" + roots_test::Describe(r.min) + ", " + roots_test::Describe(r.max) + "]";
}

void Certify(const RootsRequest& r) {
    const roots::RealRoots result = roots::FindRealRoots(r.a, r.min, r.max);
    std::vector<std::pair<double, int>> list;
    for (const roots::Root& root : result.roots) list.emplace_back(root.x, root.multiplicity);
    EXPECT_EQ(exact_reference::Check(r.a, r.min, r.max, result.everyX, list), "") << DescribeRequest(r) << "\n"
                                                                                  << roots_test::Describe(result.roots);
}

struct FamilyRun {
    RootsFamily family;
    std::size_t count;
};
[[maybe_unused]] void PrintTo(const FamilyRun& f, std::ostream* os) { *os << RootsFamilyName(f.family); }

class CertifiedBySturmCounts : public ::testing::TestWithParam<FamilyRun> {};

TEST_P(CertifiedBySturmCounts, EveryReportedRoot) {
    testing_support::RootsRequestGenerator generator(1, GetParam().family);
    for (std::size_t i = 0; i < GetParam().count; ++i) {
        Certify(generator.Next());
        if (HasFailure()) break;  // one request's report is enough
    }
}

// The requests of roots_table (seed 1, 400 of each family), whose digest every target must reproduce.
const FamilyRun kFamilies[] = {
    {RootsFamily::kGenerated, 400},     {RootsFamily::kClustered, 400}, {RootsFamily::kApart2ToMinus26, 400},
    {RootsFamily::kWideExponents, 400}, {RootsFamily::kSubnormal, 400},
};
INSTANTIATE_TEST_SUITE_P(Families, CertifiedBySturmCounts, ::testing::ValuesIn(kFamilies),
                         [](const ::testing::TestParamInfo<FamilyRun>& row) {
                             std::string n = RootsFamilyName(row.param.family);
                             std::replace_if(
                                 n.begin(), n.end(), [](char c) { return !std::isalnum(c); }, '_');
                             return n;
                         });

// A real root known by construction: q, +sqrt(q) or -sqrt(q).
struct KnownRoot {
    mpq_class q;
    int kind;  // 0: q; 1: +sqrt(q); -1: -sqrt(q)
    int multiplicity;
};

// Sign of (root - v), exactly.
int CompareWith(const KnownRoot& r, const mpq_class& v) {
    if (r.kind == 0) return cmp(r.q, v);
    if (r.kind > 0) return v < 0 ? 1 : cmp(r.q, v * v);
    return v > 0 ? -1 : cmp(v * v, r.q);
}

bool Less(const KnownRoot& a, const KnownRoot& b) {
    // Between the two kinds through a rational in between would be circular;
    // squares decide for same-signed values.
    if (a.kind == 0) return CompareWith(b, a.q) > 0;
    if (b.kind == 0) return CompareWith(a, b.q) < 0;
    if (a.kind != b.kind) return a.kind < b.kind;
    return a.kind > 0 ? a.q < b.q : a.q > b.q;
}

double Nearest(const KnownRoot& r) {
    // MPFR's 200-bit approximation rounded to a double, then corrected by the
    // exact position of the root relative to the neighbouring midpoints.
    mpfr_t v;
    mpfr_init2(v, 200);
    mpfr_set_q(v, r.q.get_mpq_t(), MPFR_RNDN);
    if (r.kind != 0) mpfr_sqrt(v, v, MPFR_RNDN);
    if (r.kind < 0) mpfr_neg(v, v, MPFR_RNDN);
    double x = mpfr_get_d(v, MPFR_RNDN);
    mpfr_clear(v);
    for (int pass = 0; pass < 4; ++pass) {
        const exact_reference::RoundingInterval cell = exact_reference::RoundingIntervalOf(x, -DBL_MAX, DBL_MAX);
        const int lo = CompareWith(r, cell.lo), hi = CompareWith(r, cell.hi);
        if (lo < 0 || (lo == 0 && !cell.loIn)) {
            x = std::nextafter(x, -INFINITY);
        } else if (hi > 0 || (hi == 0 && !cell.hiIn)) {
            x = std::nextafter(x, INFINITY);
        } else {
            return x;
        }
    }
    ADD_FAILURE() << "no nearest double";
    return x;
}

// A double from an mpq_class if it is one exactly.
bool AsDouble(const mpq_class& v, double& d) {
    d = v.get_d();
    return std::isfinite(d) && Exact(d) == v;
}

class KnownFactors : public ::testing::Test {
protected:
    testing_support::XorShift64Star random_{0x5eed0002};
    std::uint64_t Below(std::uint64_t n) { return random_() % n; }
    mpq_class PowerOfTwo(long e) {
        mpq_class v = 1;
        if (e >= 0) mpz_mul_2exp(v.get_num_mpz_t(), v.get_num_mpz_t(), static_cast<mp_bitcnt_t>(e));
        if (e < 0) mpz_mul_2exp(v.get_den_mpz_t(), v.get_den_mpz_t(), static_cast<mp_bitcnt_t>(-e));
        v.canonicalize();
        return v;
    }
    long SmallSigned(long n) { return static_cast<long>(Below(static_cast<std::uint64_t>(2 * n + 1))) - n; }
};

TEST_F(KnownFactors, ProductsGiveTheirRootsExactlyInOrder) {
    const long kNonSquares[] = {2, 3, 5, 6, 7, 10, 11, 13, 15, 17, 19, 21};
    int built = 0;
    for (int attempt = 0; attempt < 20000 && built < 300; ++attempt) {
        // Factors with small terms, so that their product is often exact in doubles.
        Poly p{1};
        std::vector<KnownRoot> known;
        int degree = 0;
        const long scale = Below(3) == 0 ? SmallSigned(1000) : SmallSigned(8);  // x -> x / 2^scale
        while (degree < 6) {
            const int kind = static_cast<int>(Below(4));
            Poly f;
            std::vector<KnownRoot> rootsOfF;
            if (kind == 0) {  // x - r, r a dyadic double
                const mpq_class r = mpq_class(SmallSigned(40)) * PowerOfTwo(SmallSigned(6));
                f = {-r, 1};
                rootsOfF.push_back({r, 0, 0});
            } else if (kind == 1) {  // a x - b, a odd: b / a not dyadic
                const long a = 2 * static_cast<long>(Below(10)) + 3, b = SmallSigned(30) * 2 + 1;
                f = {mpq_class(-b), mpq_class(a)};
                rootsOfF.push_back({mpq_class(b, a), 0, 0});
                rootsOfF.back().q.canonicalize();
            } else if (kind == 2 && degree <= 4) {  // x^2 - c, sqrt(c) irrational
                const mpq_class c = kNonSquares[Below(12)] * PowerOfTwo(SmallSigned(3) * 2 + (Below(2) ? 1 : 0) - 1);
                mpz_class root;
                f = {-c, 0, 1};
                rootsOfF.push_back({c, 1, 0});
                rootsOfF.push_back({c, -1, 0});
            } else if (degree <= 4) {  // x^2 + c: no real root
                f = {mpq_class(1 + static_cast<long>(Below(9))), 0, 1};
            } else {
                continue;
            }
            const int room = (6 - degree) / exact_reference::Degree(f);
            const int multiplicity = 1 + static_cast<int>(Below(static_cast<std::uint64_t>(room)));
            bool repeated = false;
            for (const KnownRoot& nr : rootsOfF) {
                for (const KnownRoot& k : known) repeated |= k.kind == nr.kind && k.q == nr.q;
            }
            if (repeated) continue;  // a repeated root would merge multiplicities
            for (int i = 0; i < multiplicity; ++i) {
                Poly prod(p.size() + f.size() - 1, 0);
                for (std::size_t u = 0; u < p.size(); ++u) {
                    for (std::size_t w = 0; w < f.size(); ++w) prod[u + w] += p[u] * f[w];
                }
                p = prod;
            }
            for (KnownRoot k : rootsOfF) {
                k.multiplicity = multiplicity;
                known.push_back(k);
            }
            degree += multiplicity * exact_reference::Degree(f);
        }
        // x -> x / 2^scale: coefficient j times 2^(scale (deg - j)); roots times 2^scale.
        std::array<double, 7> a{};
        bool exact = true;
        for (std::size_t j = 0; j < p.size(); ++j) {
            const mpq_class c = p[j] * PowerOfTwo(scale * static_cast<long>(p.size() - 1 - j));
            exact &= AsDouble(c, a[j]);
        }
        if (!exact) continue;
        for (KnownRoot& k : known) k.q *= PowerOfTwo(k.kind == 0 ? scale : 2 * scale);
        ++built;

        std::sort(known.begin(), known.end(), Less);
        std::vector<roots::Root> expected;
        double min = -DBL_MAX, max = DBL_MAX;
        if (Below(2) == 0 && !known.empty()) {
            // An interval that ends exactly at (or in the rounding cell of) a known root.
            min = Nearest(known[Below(known.size())]);
            max = Nearest(known[Below(known.size())]);
            if (min > max) std::swap(min, max);
        }
        for (const KnownRoot& k : known) {
            if (CompareWith(k, Exact(min)) >= 0 && CompareWith(k, Exact(max)) <= 0) {
                expected.push_back({Nearest(k), k.multiplicity});
            }
        }
        std::string text = "A0..A6 =";
        for (double c : a) text += " " + roots_test::Describe(c);
        SCOPED_TRACE(text + " on [" + roots_test::Describe(min) + ", " + roots_test::Describe(max) + "]");
        EXPECT_SAME_ROOTS(roots::FindRealRoots(a, min, max).roots, expected);
        if (HasFailure()) break;
    }
    EXPECT_EQ(built, 300) << "too few exact products";
}

}  // namespace
