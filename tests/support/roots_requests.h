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

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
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

// The next n requests of a generator, in order.
template <class Generator>
auto TakeFrom(Generator& generator, std::size_t n) {
    std::vector<decltype(generator.Next())> v;
    v.reserve(n);
    for (std::size_t i = 0; i < n; ++i) v.push_back(generator.Next());
    return v;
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

    std::vector<RootsRequest> Take(std::size_t n) { return TakeFrom(*this, n); }

    // sign, exponent field (0 ... 2046) and fraction (< 2^52) to a finite double.
    static double Double(bool negative, std::uint64_t field, std::uint64_t fraction) {
        const std::uint64_t bits = (negative ? std::uint64_t{1} << 63 : 0) | (field << 52) | fraction;
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }

private:
    // Each draw in a statement of its own: the order in which a call's
    // arguments are evaluated differs between compilers (g++ and em++).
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

// ---------------------------------------------------------------------------
// Uniform degree-6 requests, for the benchmark beside floating-point and
// certified peers (bench/roots_peers.cpp): every coefficient uniform in
// [-10, 10], the interval [-20, 20]. Each coefficient is k * 10 * 2^-53 with k
// a 54-bit integer from [-2^53, 2^53): k and 10 * 2^-53 are exact doubles, so
// the one correctly rounded product is the same on every machine.
namespace testing_support {

inline std::vector<RootsRequest> UniformDegree6Requests(std::uint64_t seed, std::size_t count) {
    XorShift64Star random(seed);
    const auto draw = [&random] {
        const auto k = static_cast<std::int64_t>(random() >> 10) - (std::int64_t{1} << 53);
        return static_cast<double>(k) * 0x1.4p-50;  // 10 * 2^-53
    };
    std::vector<RootsRequest> requests(count);
    for (RootsRequest& r : requests) {
        for (double& a : r.a) a = draw();
        while (r.a[6] == 0) r.a[6] = draw();  // degree 6 exactly
        r.min = -20;
        r.max = 20;
    }
    return requests;
}

}  // namespace testing_support

// ---------------------------------------------------------------------------
// Typed equations: the nine texts a person types ('.' as the separator), for
// the exact roots of the decimals they denote. Each text is taken exactly
// where it is within the library's size limits, else as the double it reads
// as (what the web edition does). Made from integers and digit strings only,
// so every target draws the same texts.
namespace testing_support {

struct TypedRootsRequest {
    std::array<std::string, 7> a;  // A0 ... A6 as typed
    std::string min, max;
};

enum class TypedFamily {
    // Degree 1 to 6: decimals of up to 6 significant digits, or products of
    // linear and quadratic factors with two-decimal roots, expanded exactly
    // (multiple and shared roots); decimal bounds, some exactly at a root.
    kGenerated,
    // The largest exact numbers: coefficients of `digits` digits with powers
    // of ten at +-powerOfTen, beside texts of more digits that are taken as
    // subnormal or huge doubles; bounds of `digits` digits.
    kAtTheLimits,
};

inline const char* TypedFamilyName(TypedFamily f) {
    return f == TypedFamily::kGenerated ? "typed_generated" : "typed_at_the_limits";
}

// The size of the largest numbers taken exactly: the library's kMaxDigits and
// kMaxPowerOfTen, or others to measure what a limit costs.
struct TypedSizes {
    int digits;
    int powerOfTen;
};

class TypedRequestGenerator {
public:
    TypedRequestGenerator(std::uint64_t seed, TypedFamily family, TypedSizes sizes)
        : random_(seed), family_(family), sizes_(sizes) {}

    TypedRootsRequest Next() {
        TypedRootsRequest r;
        if (family_ == TypedFamily::kAtTheLimits) {
            if (OneIn(2)) {
                Spread(r);
            } else {
                for (std::string& a : r.a) a = Mixed();
            }
            WideBounds(r);
            return r;
        }
        std::vector<std::int64_t> rootsTimes100;
        if (OneIn(4)) {
            RandomDecimals(r);
        } else {
            rootsTimes100 = Product(r);
        }
        Bounds(r, rootsTimes100);
        return r;
    }

    std::vector<TypedRootsRequest> Take(std::size_t n) { return TakeFrom(*this, n); }

    enum class Style {
        kPlain,       // "-0.0125", "1200"
        kInteger,     // "-125E-4"
        kScientific,  // "-1.25E-2"
    };

    // (-1)^negative * digits * 10^power as a box takes it; digits without
    // leading zeros ("0" for zero).
    static std::string Text(bool negative, const std::string& digits, long power, Style style) {
        // Built by appending: mingw-w64's g++ 12 at -O3 warns (-Wrestrict) on operator+ of temporaries.
        std::string s = negative && digits != "0" ? "-" : "";
        const long length = static_cast<long>(digits.size());
        if (style == Style::kPlain) {
            if (power >= 0) {
                s += digits;
                s.append(static_cast<std::size_t>(power), '0');
            } else if (-power >= length) {
                s += "0.";
                s.append(static_cast<std::size_t>(-power - length), '0');
                s += digits;
            } else {
                const auto point = static_cast<std::size_t>(length + power);
                s.append(digits, 0, point);
                s += '.';
                s.append(digits, point);
            }
            return s;
        }
        if (style == Style::kInteger) {
            s += digits;
            if (power != 0) {
                s += 'E';
                s += std::to_string(power);
            }
            return s;
        }
        s += digits[0];
        if (length > 1) {
            s += '.';
            s.append(digits, 1);
        }
        s += 'E';
        s += std::to_string(power + length - 1);
        return s;
    }

private:
    // Each draw in a statement of its own: the order in which a call's
    // arguments are evaluated differs between compilers (g++ and em++).
    std::uint64_t Below(std::uint64_t n) { return random_() % n; }
    bool OneIn(std::uint64_t n) { return Below(n) == 0; }
    bool Bit() { return (random_() >> 40) & 1; }
    std::int64_t Signed(std::int64_t n) {
        return static_cast<std::int64_t>(Below(static_cast<std::uint64_t>(2 * n + 1))) - n;
    }

    Style AnyStyle() {
        const std::uint64_t k = Below(6);
        return k == 0 ? Style::kInteger : (k == 1 ? Style::kScientific : Style::kPlain);
    }

    static std::string Digits(std::int64_t n) { return std::to_string(n < 0 ? -n : n); }

    // n digits, the first and the last not zero.
    std::string RandomDigits(int n) {
        std::string d;
        for (int i = 0; i < n; ++i) {
            const bool end = i == 0 || i == n - 1;
            d += static_cast<char>('0' + (end ? 1 + Below(9) : Below(10)));
        }
        return d;
    }

    // Degree 1 to 6 (6 half the time), 1 to 6 significant digits each, from
    // about 1E-4 to 1E4; some lower coefficients zero.
    void RandomDecimals(TypedRootsRequest& r) {
        const std::size_t degree = OneIn(2) ? 6 : 1 + static_cast<std::size_t>(Below(6));
        for (std::size_t j = 0; j < r.a.size(); ++j) {
            if (j > degree || (j < degree && OneIn(6))) {
                r.a[j].assign(1, '0');  // not = "0": mingw-w64 g++ 12 warns (-Wrestrict) on it, wrongly
                continue;
            }
            const int digits = 1 + static_cast<int>(Below(6));
            const bool negative = Bit();
            const long power = static_cast<long>(Below(9)) - 4 - (digits - 1);
            const std::string drawn = RandomDigits(digits);  // drawn before the style, on every compiler
            r.a[j] = Text(negative, drawn, power, AnyStyle());
        }
    }

    // A product of factors in y = 100 x, monic with integer coefficients: y - n
    // (the root n / 100, |n| < 1000, from a pool of three, so roots repeat),
    // (y - n)(y - m) or y^2 + b y + c with 1 + |b| + |c| <= 10^6. Each factor's
    // coefficients sum to at most 10^3 in magnitude per degree, so every
    // product coefficient stays below 10^18 (an int64). As a polynomial in x,
    // times 10^s: coefficient j is Y_j 10^(2j - 2d + s). The rational roots.
    std::vector<std::int64_t> Product(TypedRootsRequest& r) {
        std::array<std::int64_t, 3> pool{};
        for (std::int64_t& n : pool) n = Signed(999);
        const int degree = 2 + static_cast<int>(Below(5));
        std::array<std::int64_t, 7> y{1};
        int d = 0;
        std::vector<std::int64_t> roots;
        const auto multiplyByLinear = [&y, &d](std::int64_t root) {  // y - root
            for (int j = d + 1; j >= 0; --j) {
                const auto u = static_cast<std::size_t>(j);
                y[u] = (j > 0 ? y[u - 1] : 0) - (j <= d ? root * y[u] : 0);
            }
            ++d;
        };
        while (d < degree) {
            const bool quadratic = degree - d >= 2 && OneIn(3);
            if (!quadratic || OneIn(2)) {
                const std::int64_t n = pool[static_cast<std::size_t>(Below(3))];
                multiplyByLinear(n);
                roots.push_back(n);
                if (quadratic) {
                    const std::int64_t m = pool[static_cast<std::size_t>(Below(3))];
                    multiplyByLinear(m);
                    roots.push_back(m);
                }
                continue;
            }
            // y^2 + b y + c, by its coefficients: c y^0, b y^1, y^2.
            const std::int64_t b = Signed(1999), c = Signed(997000);
            std::array<std::int64_t, 7> next{};
            for (int j = 0; j <= d; ++j) {
                const auto u = static_cast<std::size_t>(j);
                next[u] += c * y[u];
                next[u + 1] += b * y[u];
                next[u + 2] += y[u];
            }
            y = next;
            d += 2;
        }
        const long scale = static_cast<long>(Below(5)) - 2;
        const bool negative = OneIn(4);
        for (std::size_t j = 0; j < r.a.size(); ++j) {
            const std::int64_t c = j <= static_cast<std::size_t>(d) ? y[j] : 0;
            if (c == 0) {
                r.a[j].assign(1, '0');  // not = "0": mingw-w64 g++ 12 warns (-Wrestrict) on it, wrongly
                continue;
            }
            const long power = 2 * static_cast<long>(j) - 2 * d + scale;
            r.a[j] = Text((c < 0) != negative, Digits(c), power, AnyStyle());
        }
        return roots;
    }

    // A decimal of up to 6 digits from 1E-3 to 1E3, as (value * 1000).
    std::int64_t SmallDecimalTimes1000() {
        std::int64_t v = static_cast<std::int64_t>(Below(1'000'000));
        for (std::uint64_t k = Below(4); k > 0; --k) v /= 10;
        return Bit() ? -v : v;
    }

    void Bounds(TypedRootsRequest& r, const std::vector<std::int64_t>& rootsTimes100) {
        const std::uint64_t kind = Below(rootsTimes100.empty() ? 3 : 5);
        if (kind == 0) {
            const std::int64_t widths[] = {1, 2, 5, 10, 20, 100, 1'000'000};
            const std::int64_t w = widths[Below(7)];
            r.min = Text(true, Digits(w), 0, Style::kPlain);
            r.max = Text(false, Digits(w), 0, Style::kPlain);
        } else if (kind <= 2) {
            std::int64_t lo = SmallDecimalTimes1000(), hi = SmallDecimalTimes1000();
            if (lo > hi) std::swap(lo, hi);
            r.min = Text(lo < 0, Digits(lo), -3, Style::kPlain);
            r.max = Text(hi < 0, Digits(hi), -3, Style::kPlain);
        } else {
            // One bound exactly at a root, the other 1 to 10 beyond it.
            const std::int64_t root = rootsTimes100[static_cast<std::size_t>(Below(rootsTimes100.size()))];
            const std::int64_t reach = 100 * (1 + static_cast<std::int64_t>(Below(10)));
            const std::int64_t other = kind == 3 ? root + reach : root - reach;
            const std::int64_t lo = kind == 3 ? root : other, hi = kind == 3 ? other : root;
            r.min = Text(lo < 0, Digits(lo), -2, Style::kPlain);
            r.max = Text(hi < 0, Digits(hi), -2, Style::kPlain);
        }
    }

    // A number of the largest exact size: `digits` digits, the power of ten
    // at +-powerOfTen.
    std::string ExactAtTheLimit(bool high) {
        const long power = high ? sizes_.powerOfTen : -sizes_.powerOfTen;
        const bool negative = Bit();
        const std::string digits = RandomDigits(sizes_.digits);
        return Text(negative, digits, power, OneIn(2) ? Style::kInteger : Style::kScientific);
    }

    // Beyond the limits by five more digits, taken as a subnormal double
    // (1E-323 to 1E-309) or a huge one (1E290 to 1E307).
    std::string RoundedAway(bool huge) {
        const int digits = sizes_.digits + 5;
        const long exponent = huge ? 290 + static_cast<long>(Below(18)) : -323 + static_cast<long>(Below(15));
        const bool negative = Bit();
        return Text(negative, RandomDigits(digits), exponent - (digits - 1), Style::kScientific);
    }

    std::string Mixed() {
        const std::uint64_t k = Below(4);
        return k < 2 ? ExactAtTheLimit(k == 0) : RoundedAway(k == 2);
    }

    // Six real roots of magnitudes 10^e far apart (|e| <= 0.3 powerOfTen):
    // coefficient j about 10^E_j, E_j the sum of the 6 - j largest roots'
    // exponents (the Newton polygon), shifted so that the largest is the
    // largest exact number or the smallest at the subnormals. Each is exact
    // where it can be (`digits` digits), else, or at times, a longer text
    // taken as its double; random signs.
    void Spread(TypedRootsRequest& r) {
        const int n = sizes_.digits;
        const long p = sizes_.powerOfTen;
        const std::int64_t reach = p * 3 / 10;
        std::array<std::int64_t, 6> e{};
        for (std::int64_t& x : e) x = Signed(reach);
        for (std::size_t i = 1; i < e.size(); ++i) {  // descending
            for (std::size_t j = i; j > 0 && e[j] > e[j - 1]; --j) std::swap(e[j], e[j - 1]);
        }
        std::array<std::int64_t, 7> power{};
        for (std::size_t j = 6; j-- > 0;) power[j] = power[j + 1] + e[5 - j];
        std::int64_t highest = power[0], lowest = power[0];
        for (std::int64_t x : power) {
            highest = std::max(highest, x);
            lowest = std::min(lowest, x);
        }
        const std::int64_t shift = Bit() ? p + n - 1 - highest : -318 - lowest;
        for (std::size_t j = 0; j < r.a.size(); ++j) {
            const long exponent = static_cast<long>(power[j] + shift);  // of the leading digit
            const long exactPower = exponent - (n - 1);
            const bool exact = exactPower >= -p && exactPower <= p;
            const bool aDouble = exponent >= -323 && exponent <= 307;
            if (aDouble && (exponent < -307 || !exact || OneIn(4))) {
                const bool negative = Bit();
                r.a[j] = Text(negative, RandomDigits(n + 5), exponent - (n + 4), Style::kScientific);
            } else {
                const bool negative = Bit();
                r.a[j] = Text(negative, RandomDigits(n), std::max(-p, std::min(p, exactPower)), Style::kInteger);
            }
        }
    }

    // Bounds of `digits` digits: just inside +-2^1024 (1.7976931348623157...E308),
    // or anywhere from 1E(digits - 1 - powerOfTen) to 1E307.
    void WideBounds(TypedRootsRequest& r) {
        const int n = sizes_.digits;
        for (int side = 0; side < 2; ++side) {
            std::string digits, text;
            long exponent = 308;
            if (OneIn(2)) {
                const std::string largest = "17976931348623157";
                digits = largest.substr(0, static_cast<std::size_t>(std::min(n, 17)));
                if (n > 17) digits += RandomDigits(n - 17);
            } else {
                digits = RandomDigits(n);
                const long lowest = n - 1 - sizes_.powerOfTen;
                exponent = lowest + static_cast<long>(Below(static_cast<std::uint64_t>(307 - lowest + 1)));
            }
            text = Text(side == 0, digits, exponent - (n - 1), Style::kScientific);
            (side == 0 ? r.min : r.max) = text;
        }
    }

    XorShift64Star random_;
    TypedFamily family_;
    TypedSizes sizes_;
};

}  // namespace testing_support
