// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

#include "roots/integer_polynomial.h"

#include <stdexcept>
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
        Integer r;
        divide_qr(a[top], b.back(), q[k], r);
        if (r != 0) throw std::logic_error("ExactQuotient: not divisible");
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
    for (Integer& v : a) {
        Integer q, r;
        divide_qr(v, c, q, r);
        if (r != 0) throw std::logic_error("ExactQuotient: not divisible");
        v = std::move(q);
    }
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
                psi = Power(lead, dPrev) / Power(psi, dPrev - 1);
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

std::int64_t BitLength(const Integer& v) {
    if (v == 0) return 0;
    const Integer magnitude = v < 0 ? Integer(-v) : v;
    return static_cast<std::int64_t>(msb(magnitude)) + 1;
}

}  // namespace roots::detail
