// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// Reproducible requests for the exact real-roots library: the generated
// degree-6 requests whose median time the benchmark reports, and the stress
// families (clustered roots, roots 2^-26 apart, coefficients from 2^-1074 to
// 2^1023, subnormal coefficients). The tests, the benchmark, the table that
// every target must reproduce and a WebAssembly driver all draw the very same
// requests from here.
//
// Header-only and free of the library's types. Doubles are made from their
// bits or by + - * / on doubles, never by a C library function, so every
// processor and C library draws the same requests; a program that includes
// this is compiled with -ffp-contract=off, so that no multiply-add is fused.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "xorshift.h"

namespace testing_support {

struct RootsRequest {
    std::array<double, 7> a{};  // A0 ... A6
    double min = 0;
    double max = 0;
};

enum class RootsFamily {
    kGenerated,        // degree 6: random coefficients, products of small rational roots, rounded powers
    kClustered,        // (x - r)^k products with r a decimal, expanded in doubles: roots in tight clusters
    kApart2ToMinus26,  // prod (x - (c + j 2^-26)), expanded in doubles
    kWideExponents,    // coefficients with exponents anywhere from -1074 to 1023
    kSubnormal,        // every coefficient subnormal
};

inline constexpr std::array<RootsFamily, 4> kStressFamilies{RootsFamily::kClustered, RootsFamily::kApart2ToMinus26,
                                                            RootsFamily::kWideExponents, RootsFamily::kSubnormal};

inline const char* RootsFamilyName(RootsFamily f) {
    switch (f) {
        case RootsFamily::kGenerated:
            return "generated";
        case RootsFamily::kClustered:
            return "clustered";
        case RootsFamily::kApart2ToMinus26:
            return "apart_2^-26";
        case RootsFamily::kWideExponents:
            return "wide_exponents";
        case RootsFamily::kSubnormal:
            return "subnormal";
    }
    return "?";
}

class RootsRequestGenerator {
public:
    RootsRequestGenerator(std::uint64_t seed, RootsFamily family) : random_(seed), family_(family) {}

    RootsRequest Next() {
        RootsRequest r;
        switch (family_) {
            case RootsFamily::kGenerated:
                switch (Below(5)) {
                    case 0:
                        RandomCoefficients(r, 20);
                        break;
                    case 4:
                        Tie(r);
                        break;
                    case 1:
                        SmallRationalRoots(r);
                        break;
                    case 2:
                        Clustered(r, true);
                        break;
                    default:
                        RandomCoefficients(r, 3);
                        break;
                }
                Interval(r, false);
                break;
            case RootsFamily::kClustered:
                Clustered(r, false);
                Interval(r, false);
                break;
            case RootsFamily::kApart2ToMinus26:
                Apart(r);
                Interval(r, false);
                break;
            case RootsFamily::kWideExponents:
                for (double& a : r.a) a = AnyExponent();
                if (OneIn(4)) {
                    const auto i = static_cast<std::size_t>(Below(6));
                    r.a[i] = Subnormal();
                }
                Interval(r, true);
                break;
            case RootsFamily::kSubnormal:
                for (double& a : r.a) a = Subnormal();
                Interval(r, true);
                break;
        }
        return r;
    }

    std::vector<RootsRequest> Take(std::size_t n) {
        std::vector<RootsRequest> v;
        v.reserve(n);
        for (std::size_t i = 0; i < n; ++i) v.push_back(Next());
        return v;
    }

    // sign, exponent field (0 ... 2046) and fraction (< 2^52) to a finite double.
    static double Double(bool negative, std::uint64_t field, std::uint64_t fraction) {
        const std::uint64_t bits = (negative ? std::uint64_t{1} << 63 : 0) | (field << 52) | fraction;
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }

private:
    std::uint64_t Below(std::uint64_t n) { return random_() % n; }
    bool OneIn(std::uint64_t n) { return Below(n) == 0; }
    bool Bit() { return (random_() >> 40) & 1; }

    // Each draw in a statement of its own: the order in which a call's
    // arguments are evaluated differs between compilers.
    double AnyExponent() {
        const bool negative = Bit();
        const std::uint64_t field = 1 + Below(2046);
        return Double(negative, field, Below(std::uint64_t{1} << 52));
    }
    double Subnormal() {  // nonzero
        const bool negative = Bit();
        return Double(negative, 0, 1 + Below((std::uint64_t{1} << 52) - 1));
    }

    // A nonzero double with a `bits`-bit significand and exponent in [-spread, spread].
    double Random(int bits, int spread) {
        const std::uint64_t significand = (std::uint64_t{1} << (bits - 1)) | Below(std::uint64_t{1} << (bits - 1));
        const std::uint64_t field =
            static_cast<std::uint64_t>(1023 - spread) + Below(static_cast<std::uint64_t>(2 * spread + 1));
        const bool negative = Bit();
        return Double(negative, field, (significand << (53 - bits)) & ((std::uint64_t{1} << 52) - 1));
    }

    void RandomCoefficients(RootsRequest& r, int spread) {
        for (double& a : r.a) a = OneIn(6) ? 0.0 : Random(1 + static_cast<int>(Below(53)), spread);
        if (r.a[6] == 0) r.a[6] = Random(53, spread);
    }

    // prod (8x - n_i), |n_i| <= 64: integer coefficients below 2^37, exact in int64 and double.
    void SmallRationalRoots(RootsRequest& r) {
        std::array<std::int64_t, 7> c{1};
        for (std::size_t i = 0; i < 6; ++i) {
            const std::int64_t n = static_cast<std::int64_t>(Below(129)) - 64;
            for (std::size_t j = i + 2; j-- > 0;) c[j] = 8 * (j > 0 ? c[j - 1] : 0) - n * c[j];
        }
        for (std::size_t j = 0; j < 7; ++j) r.a[j] = static_cast<double>(c[j]);
    }

    // x^k (2x - m 2^-1074), m odd: a root halfway between two subnormals (or
    // below the smallest normal), rounded to the even one, and k roots at zero.
    void Tie(RootsRequest& r) {
        const auto k = static_cast<std::size_t>(Below(6));
        r.a[k + 1] = Double(false, 1024, 0);  // 2
        const std::uint64_t m = (Below(std::uint64_t{1} << (1 + Below(53))) | 1) & ((std::uint64_t{1} << 53) - 1);
        r.a[k] =
            m < (std::uint64_t{1} << 52) ? Double(true, 0, m) : Double(true, 1, m & ((std::uint64_t{1} << 52) - 1));
    }

    // Products of (x - r)^k, r a decimal as the text "0.1" becomes, expanded in
    // double arithmetic (rounded at each step, as a user would type the
    // expanded coefficients): the multiple roots split into clusters.
    void Clustered(RootsRequest& r, bool shallow) {
        std::array<double, 7> c{1};
        int degree = 0;
        while (degree < 6) {
            const int k = 1 + static_cast<int>(Below(static_cast<std::uint64_t>(shallow ? 2 : 6 - degree)));
            const double root = Decimal();
            for (int t = 0; t < k && degree < 6; ++t) MultiplyByLinear(c, degree++, root);
        }
        r.a = c;
    }

    void Apart(RootsRequest& r) {
        std::array<double, 7> c{1};
        const double centre = Decimal();
        const double step = Double(false, 1023 - 26, 0);  // 2^-26
        double root = centre;
        for (int degree = 0; degree < 6; ++degree) {
            MultiplyByLinear(c, degree, root);
            root = root + step;
        }
        r.a = c;
    }

    // c (degree d) times (x - root), in doubles.
    static void MultiplyByLinear(std::array<double, 7>& c, int d, double root) {
        for (int j = d + 1; j >= 0; --j) {
            const std::size_t u = static_cast<std::size_t>(j);
            c[u] = (j > 0 ? c[u - 1] : 0.0) - root * (j <= d ? c[u] : 0.0);
        }
    }

    // A short decimal such as 0.1, -2.5 or 1.75 as a double: n / 10^k with the
    // division correctly rounded by the hardware.
    double Decimal() {
        const double n = static_cast<double>(static_cast<std::int64_t>(Below(4001)) - 2000);
        const double scale = OneIn(2) ? 10.0 : (OneIn(2) ? 100.0 : 1000.0);
        return n / scale;
    }

    void Interval(RootsRequest& r, bool wide) {
        const std::uint64_t kind = Below(wide ? 2 : 5);
        if (kind == 0) {
            r.min = -Double(false, 2046, (std::uint64_t{1} << 52) - 1);  // -DBL_MAX
            r.max = Double(false, 2046, (std::uint64_t{1} << 52) - 1);
        } else if (kind == 1) {
            r.min = -Random(53, 1000);
            r.min = r.min < 0 ? r.min : -r.min;
            r.max = Random(53, 1000);
            r.max = r.max > 0 ? r.max : -r.max;
        } else {
            r.min = -Double(false, 1023 + Below(6), 0);  // -1 ... -32
            r.max = Double(false, 1023 + Below(6), 0);
        }
    }

    XorShift64Star random_;
    RootsFamily family_;
};

}  // namespace testing_support
