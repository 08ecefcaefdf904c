// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

#include "roots/integer_polynomial.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace roots::detail {

void Trim(Polynomial& p) {
    while (!p.empty() && p.back() == 0) p.pop_back();
}

Polynomial Derivative(const Polynomial& p) {
    Polynomial d;
    for (std::size_t j = 1; j < p.size(); ++j) d.push_back(p[j] * static_cast<unsigned>(j));
    Trim(d);
    return d;
}

Polynomial PseudoRemainder(Polynomial a, const Polynomial& b) {
    const int db = Degree(b);
    const int delta = Degree(a) - db;
    if (db < 0 || delta < 0) throw std::logic_error("PseudoRemainder: degrees out of order");
    const Integer lead = abs(b.back());
    const int leadSign = b.back().sign();
    // Exactly delta + 1 steps, each multiplying by |lc(b)|, even where the
    // coefficient to cancel is already zero: the subresultant divisors count on it.
    for (int k = delta; k >= 0; --k) {
        const std::size_t top = static_cast<std::size_t>(db + k);
        const Integer t = leadSign > 0 ? Integer(a[top]) : Integer(-a[top]);
        for (std::size_t j = 0; j < top; ++j) a[j] *= lead;
        if (t != 0) {
            for (std::size_t j = 0; j < static_cast<std::size_t>(db); ++j)
                a[j + static_cast<std::size_t>(k)] -= t * b[j];
        }
        a.pop_back();  // lead * a[top] - t * lc(b) = 0
    }
    Trim(a);
    return a;
}

Integer ExactQuotient(const Integer& a, const Integer& b) {
    using Limb = boost::multiprecision::limb_type;
    using Wide = boost::multiprecision::double_limb_type;
    constexpr int kBits = std::numeric_limits<Limb>::digits;
    static_assert(std::numeric_limits<Wide>::digits == 2 * kBits, "a double limb holds a product of two limbs");
    if (b == 0) throw std::logic_error("ExactQuotient: division by zero");
    if (a == 0) return 0;
    // Odd divisor: the common power of two goes first.
    Integer r = a < 0 ? Integer(-a) : a;
    Integer d = b < 0 ? Integer(-b) : b;
    const std::size_t zeros = lsb(d);
    if (lsb(r) < zeros) throw std::logic_error("ExactQuotient: not divisible");
    r >>= static_cast<unsigned>(zeros);
    d >>= static_cast<unsigned>(zeros);
    const std::size_t n = r.backend().size();
    const std::size_t m = d.backend().size();
    if (n < m) throw std::logic_error("ExactQuotient: not divisible");
    const Limb* dl = d.backend().limbs();
    Limb* rl = r.backend().limbs();
    // 1 / d mod 2^kBits by Newton's iteration: an odd d is its own inverse
    // mod 8, and each step doubles the correct bits (3, 6, ..., 96).
    Limb inverse = dl[0];
    for (int i = 0; i < 5; ++i) inverse *= 2 - dl[0] * inverse;
    // Each quotient limb clears the lowest limb left of r; n - m + 1 of them.
    const std::size_t k = n - m + 1;
    Integer q;
    q.backend().resize(static_cast<unsigned>(k), static_cast<unsigned>(k));
    if (q.backend().size() != k) throw std::logic_error("ExactQuotient: no room for the quotient");
    Limb* ql = q.backend().limbs();
    for (std::size_t i = 0; i < k; ++i) {
        const Limb qi = rl[i] * inverse;
        ql[i] = qi;
        Limb carry = 0, borrow = 0;
        for (std::size_t j = 0; j < m; ++j) {
            const Wide product = static_cast<Wide>(qi) * dl[j] + carry;
            carry = static_cast<Limb>(product >> kBits);
            const Wide difference = static_cast<Wide>(rl[i + j]) - static_cast<Limb>(product) - borrow;
            rl[i + j] = static_cast<Limb>(difference);
            borrow = (difference >> kBits) != 0 ? 1 : 0;
        }
        for (std::size_t j = i + m; j < n && (carry != 0 || borrow != 0); ++j) {
            const Wide difference = static_cast<Wide>(rl[j]) - carry - borrow;
            rl[j] = static_cast<Limb>(difference);
            borrow = (difference >> kBits) != 0 ? 1 : 0;
            carry = 0;
        }
        if (carry != 0 || borrow != 0) throw std::logic_error("ExactQuotient: not divisible");
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (rl[i] != 0) throw std::logic_error("ExactQuotient: not divisible");
    }
    q.backend().normalize();
    if ((a < 0) != (b < 0)) q = -q;
    return q;
}

Polynomial ExactQuotient(Polynomial a, const Polynomial& b) {
    const int db = Degree(b);
    if (db < 0) throw std::logic_error("ExactQuotient: division by zero");
    if (Degree(a) < db) {
        if (!a.empty()) throw std::logic_error("ExactQuotient: not divisible");
        return {};
    }
    const std::size_t n = static_cast<std::size_t>(Degree(a) - db);
    Polynomial q(n + 1);
    // One coefficient of the quotient per step, from the top: n + 1 steps.
    for (std::size_t k = n + 1; k-- > 0;) {
        const std::size_t top = k + static_cast<std::size_t>(db);
        q[k] = ExactQuotient(a[top], b.back());
        if (q[k] != 0) {
            for (std::size_t j = 0; j <= static_cast<std::size_t>(db); ++j) a[j + k] -= q[k] * b[j];
        }
    }
    for (const Integer& c : a) {
        if (c != 0) throw std::logic_error("ExactQuotient: not divisible");
    }
    return q;
}

Polynomial ExactQuotient(Polynomial a, const Integer& c) {
    for (Integer& v : a) v = ExactQuotient(v, c);
    return a;
}

Polynomial PrimitivePart(Polynomial p) {
    if (p.empty()) return p;
    Integer content = 0;
    for (const Integer& c : p) {
        content = gcd(content, c);
        if (content == 1) break;
    }
    if (p.back() < 0) content = -content;
    if (content != 1) p = ExactQuotient(std::move(p), content);
    return p;
}

namespace {

Integer Power(const Integer& base, int exponent) {
    Integer r = 1;
    for (int i = 0; i < exponent; ++i) r *= base;
    return r;
}

}  // namespace

std::vector<Polynomial> RemainderSequence(const Polynomial& a, const Polynomial& b) {
    std::vector<Polynomial> s{a};
    if (b.empty()) return s;
    if (Degree(a) < Degree(b)) throw std::logic_error("RemainderSequence: degrees out of order");
    s.push_back(b);
    // Subresultant PRS (Brown-Collins) in magnitudes: |psi_1| = |beta_1| = 1,
    // |psi_i| = |lc(s_{i-1})|^d_{i-2} / |psi_{i-1}|^(d_{i-2} - 1),
    // |beta_i| = |lc(s_{i-1})| * |psi_i|^d_{i-1}, with d_j = deg s_j - deg s_{j+1};
    // s_{i+1} = -PseudoRemainder(s_{i-1}, s_i) / |beta_i|. Each s_i is the
    // subresultant PRS member up to sign, so the divisions are exact.
    // Bound: the degree falls by at least one per pass, so at most deg b passes.
    Integer psi = 1;
    for (std::size_t i = 1; Degree(s[i]) > 0; ++i) {
        Integer beta = 1;
        if (i >= 2) {
            const Integer lead = abs(s[i - 1].back());
            const int dPrev = Degree(s[i - 2]) - Degree(s[i - 1]);
            if (dPrev == 0) {
                // psi_i = lead^0 / psi^-1 = psi
            } else {
                psi = ExactQuotient(Power(lead, dPrev), Power(psi, dPrev - 1));
            }
            beta = lead * Power(psi, Degree(s[i - 1]) - Degree(s[i]));
        }
        Polynomial r = PseudoRemainder(s[i - 1], s[i]);
        if (r.empty()) break;
        for (Integer& c : r) c = -c;
        if (beta != 1) r = ExactQuotient(std::move(r), beta);
        s.push_back(std::move(r));
    }
    return s;
}

Polynomial Gcd(Polynomial a, Polynomial b) {
    if (Degree(a) < Degree(b)) std::swap(a, b);
    if (a.empty()) return {};
    if (b.empty()) return PrimitivePart(std::move(a));
    const std::vector<Polynomial> s = RemainderSequence(a, b);
    return PrimitivePart(s.back());
}

std::vector<SquareFreeFactor> SquareFreeDecomposition(const Polynomial& p, int* steps) {
    std::vector<SquareFreeFactor> factors;
    const Polynomial dp = Derivative(p);
    std::vector<Polynomial> sequence = RemainderSequence(p, dp);
    if (Degree(sequence.back()) == 0) {
        // Square-free: p is its only factor, and the sequence is its Sturm sequence.
        if (steps) *steps = 1;
        factors.push_back({p, 1, std::move(sequence)});
        return factors;
    }
    const Polynomial a0 = PrimitivePart(sequence.back());
    Polynomial b = ExactQuotient(p, a0);
    Polynomial c = ExactQuotient(dp, a0);
    // b_i: the product of the factors of multiplicity >= i; d_i = c_i - b_i'.
    Polynomial d = c;
    {
        const Polynomial db = Derivative(b);
        d.resize(std::max(d.size(), db.size()));
        for (std::size_t j = 0; j < db.size(); ++j) d[j] -= db[j];
        Trim(d);
    }
    // Bound: pass i takes out the factor of multiplicity i, and no multiplicity
    // exceeds deg p, so b is constant after at most deg p <= 6 passes.
    int i = 1;
    for (; Degree(b) > 0; ++i) {
        if (i > Degree(p)) throw std::logic_error("SquareFreeDecomposition: no progress");
        const Polynomial a = Gcd(b, d);
        b = ExactQuotient(std::move(b), a);
        c = ExactQuotient(std::move(d), a);
        const Polynomial db = Derivative(b);
        d = std::move(c);
        d.resize(std::max(d.size(), db.size()));
        for (std::size_t j = 0; j < db.size(); ++j) d[j] -= db[j];
        Trim(d);
        if (Degree(a) > 0) factors.push_back({a, i, {}});
    }
    if (steps) *steps = i - 1;
    return factors;
}

Polynomial Multiply(const Polynomial& a, const Polynomial& b) {
    if (a.empty() || b.empty()) return {};
    Polynomial r(a.size() + b.size() - 1);
    for (std::size_t i = 0; i < a.size(); ++i) {
        for (std::size_t j = 0; j < b.size(); ++j) r[i + j] += a[i] * b[j];
    }
    return r;
}

int SignAt(const Polynomial& p, const Dyadic& x) {
    if (p.empty()) return 0;
    if (x.num == 0) return p.front().sign();
    const int n = Degree(p);
    Integer acc = p.back();
    if (x.exp >= 0) {
        const Integer value = x.num << static_cast<unsigned>(x.exp);
        for (int j = n - 1; j >= 0; --j) {
            acc *= value;
            acc += p[static_cast<std::size_t>(j)];
        }
        return acc.sign();
    }
    // p(X / 2^t) * 2^(t n) = sum c_j X^j 2^(t (n - j)), by Horner's scheme.
    const std::uint64_t t = static_cast<std::uint64_t>(-x.exp);
    for (int j = n - 1; j >= 0; --j) {
        acc *= x.num;
        const std::size_t jj = static_cast<std::size_t>(j);
        if (p[jj] != 0) acc += p[jj] << static_cast<unsigned>(t * static_cast<std::uint64_t>(n - j));
    }
    return acc.sign();
}

int SignAt(const Polynomial& p, const Rational& x) {
    if (p.empty()) return 0;
    // p(n / d) * d^deg = sum c_j n^j d^(deg - j), by Horner's scheme; d > 0.
    Integer acc = p.back();
    Integer power = 1;
    for (std::size_t j = p.size() - 1; j-- > 0;) {
        power *= x.den;
        acc *= x.num;
        if (p[j] != 0) acc += p[j] * power;
    }
    return acc.sign();
}

namespace {

// The 64 bits of |v| from bit `from` up (bits below bit 0 read as zeros), whatever the limbs' width.
std::uint64_t BitsFrom(const Integer& v, std::int64_t from) {
    using Limb = boost::multiprecision::limb_type;
    constexpr int kWidth = std::numeric_limits<Limb>::digits;
    static_assert(kWidth == 32 || kWidth == 64, "limbs of 32 or 64 bits");
    const Limb* limbs = v.backend().limbs();
    const auto size = static_cast<std::int64_t>(v.backend().size());
    std::uint64_t bits = 0;
    for (int got = from < 0 ? static_cast<int>(std::min<std::int64_t>(-from, 64)) : 0; got < 64;) {
        const std::int64_t at = from + got;
        if (at / kWidth >= size) break;
        const int offset = static_cast<int>(at % kWidth);
        const int take = std::min(kWidth - offset, 64 - got);
        std::uint64_t chunk = std::uint64_t{limbs[at / kWidth]} >> offset;
        if (take < 64) chunk &= (std::uint64_t{1} << take) - 1;
        bits |= chunk << got;
        got += take;
    }
    return bits;
}

}  // namespace

DoubleImage ImageOf(const Polynomial& p) {
    DoubleImage image;
    image.degree = Degree(p);
    std::int64_t scale = 0;
    for (const Integer& c : p) scale = std::max(scale, BitLength(c));
    for (std::size_t j = 0; j < p.size(); ++j) {
        if (p[j] == 0) continue;
        // The top 128 bits T = t1 2^64 + t0 of the magnitude (cut: relative
        // error below 2^-127); c = t1 rounded to double (2^-53 of T), low =
        // T - c 2^64 rounded (that rest is below 2^75 against T >= 2^127:
        // 2^-105 of T); both then scaled by a power of two, exactly but below
        // the normal range (2^-1075 each).
        const std::int64_t length = BitLength(p[j]);
        const std::uint64_t t1 = BitsFrom(p[j], length - 64);
        const std::uint64_t t0 = BitsFrom(p[j], length - 128);
        const double high = static_cast<double>(t1);
        // t1 - high, within 2^11 of zero; high may be 2^64 itself.
        const std::int64_t below = high == 0x1p64 ? -static_cast<std::int64_t>(~t1) - 1
                                                  : static_cast<std::int64_t>(t1 - static_cast<std::uint64_t>(high));
        const double low = static_cast<double>(below) * 0x1p64 + static_cast<double>(t0);
        const int e = static_cast<int>(std::max<std::int64_t>(length - 64 - scale, -1200));
        image.c[j] = std::ldexp(p[j] < 0 ? -high : high, e);
        image.low[j] = std::ldexp(p[j] < 0 ? -low : low, e - 64);
    }
    return image;
}

namespace {

// a + b = sum + error exactly (Knuth), in round to nearest.
void TwoSum(double a, double b, double& sum, double& error) {
    sum = a + b;
    const double bb = sum - a;
    error = (a - (sum - bb)) + (b - bb);
}

// a b = product + error exactly (Dekker, Veltkamp's split; no fused
// multiply-add: the build says -ffp-contract=off), where no part overflows
// and |a b| >= 2^-969, so that the error is a double too.
void TwoProduct(double a, double b, double& product, double& error) {
    constexpr double kSplitter = 134217729.0;  // 2^27 + 1
    const auto split = [](double v, double& high, double& low) {
        const double t = kSplitter * v;
        high = t - (t - v);
        low = v - high;
    };
    product = a * b;
    double ah, al, bh, bl;
    split(a, ah, al);
    split(b, bh, bl);
    error = al * bl - (((product - ah * bh) - al * bh) - ah * bl);
}

// The sign of the image's polynomial at x by the compensated Horner scheme
// (Graillat, Langlois, Louvet), or 0 where it cannot tell. Against sum C_j x^j
// it errs by at most u |p(x)| + gamma_12^2 s (2^-98.8 s) for the scheme on c,
// gamma_12 2^-52 s for the plain scheme on low, 2^-104 s for the coefficients
// and 2^-1066 max(1, |x|)^n below the normal range: where |value| exceeds
// 2^-93 s + 2^-1060 max(1, |x|)^n, its sign is p's. The scheme's products are
// exact only above the subnormals: |x| within 2^-64 ... 2^64 and every partial
// value from 2^-600 on (or zero) keep them there.
int CompensatedSign(const DoubleImage& image, double x) {
    const double ax = std::fabs(x);
    if (!(ax >= 0x1p-64 && ax <= 0x1p64)) return 0;
    const auto n = static_cast<std::size_t>(image.degree);
    double value = image.c[n], compensation = 0, low = image.low[n];
    double s = std::fabs(image.c[n]), reach = 1;
    const double m = std::max(1.0, ax);
    for (std::size_t j = n; j-- > 0;) {
        if (value != 0 && std::fabs(value) < 0x1p-600) return 0;
        double product, productError, sumError;
        TwoProduct(value, x, product, productError);
        TwoSum(product, image.c[j], value, sumError);
        compensation = compensation * x + (productError + sumError);
        low = low * x + image.low[j];
        s = s * ax + std::fabs(image.c[j]);
        reach *= m;
    }
    const double result = value + (compensation + low);
    const double bound = s * 0x1p-93 + reach * 0x1p-1060;
    if (!std::isfinite(result) || !std::isfinite(bound) || !(std::fabs(result) > bound)) return 0;
    return result > 0 ? 1 : -1;
}

}  // namespace

int SignAt(const Polynomial& p, const DoubleImage& image, double x) {
    if (image.degree >= 1 && x != 0) {
        // Horner's scheme in doubles beside s = sum |c_j| |x|^j. Against p(x)
        // 2^-scale it errs by at most gamma_12 s (the scheme, 2^-49.4 s) plus
        // the coefficients' 2^-52.9 s, plus below the normal range 13 2^-1074
        // max(1, |x|)^6 (the coefficients' and products' absolute errors,
        // carried up by x); s itself is within 2^-49 of its computed value. So
        // 2^-47 s + 2^-1069 max(1, |x|)^n bounds the error with room to spare.
        const double ax = std::fabs(x);
        const auto n = static_cast<std::size_t>(image.degree);
        double r = image.c[n];
        double s = std::fabs(image.c[n]);
        double reach = 1;
        const double m = std::max(1.0, ax);
        for (std::size_t j = n; j-- > 0;) {
            r = r * x + image.c[j];
            s = s * ax + std::fabs(image.c[j]);
            reach *= m;
        }
        // Products by powers of two: exact but where they fall below the normal range, by far less than the room.
        const double bound = s * 0x1p-47 + reach * 0x1p-1069;
        if (std::isfinite(r) && std::isfinite(bound) && std::fabs(r) > bound) return r > 0 ? 1 : -1;
        if (const int sign = CompensatedSign(image, x); sign != 0) return sign;
    }
    Dyadic d;
    int e = 0;
    const double f = std::frexp(x, &e);
    // f 2^53 is an integer for every double x.
    d.num = static_cast<std::int64_t>(std::ldexp(f, 53));
    d.exp = e - 53;
    return SignAt(p, d);
}

std::int64_t BitLength(const Integer& v) {
    if (v == 0) return 0;
    const Integer magnitude = v < 0 ? Integer(-v) : v;
    return static_cast<std::int64_t>(msb(magnitude)) + 1;
}

}  // namespace roots::detail
