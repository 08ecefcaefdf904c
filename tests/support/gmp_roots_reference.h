// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// A second, independent account of a polynomial's real roots, in GMP's
// integers and rationals (gmpxx): the square-free factors by Musser's
// repeated gcds (not the library's Yun recurrence), gcds and Sturm sequences
// by primitive remainder sequences with GMP's content gcds (not the library's
// subresultants), signs at rational points by integer Horner sums, and counts
// of distinct roots in an interval with open or closed ends. Used by the tests
// and the fuzz target to certify every root the library reports.
#pragma once

#include <gmpxx.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace exact_reference {

// c[0] + c[1] x + ... over the integers; no zero leading coefficient; the zero polynomial is empty.
using Poly = std::vector<mpz_class>;

inline mpq_class Exact(double d) { return mpq_class(d); }  // mpq_set_d is exact

inline void Trim(Poly& p) {
    while (!p.empty() && p.back() == 0) p.pop_back();
}

inline int Degree(const Poly& p) { return static_cast<int>(p.size()) - 1; }

// The coefficients times the largest of their denominators (a power of two): same roots.
inline Poly FromDoubles(const std::array<double, 7>& a) {
    mpz_class scale = 1;
    for (double d : a) {
        const mpq_class q = Exact(d);
        if (q.get_den() > scale) scale = q.get_den();
    }
    Poly p;
    for (double d : a) {
        const mpq_class q = Exact(d) * scale;
        p.push_back(q.get_num());  // an integer: every denominator divides scale
    }
    Trim(p);
    return p;
}

inline Poly Derivative(const Poly& p) {
    Poly d;
    for (std::size_t j = 1; j < p.size(); ++j) d.push_back(p[j] * static_cast<unsigned long>(j));
    Trim(d);
    return d;
}

// p divided by the gcd of its coefficients (a positive number).
inline Poly PositivePrimitive(Poly p) {
    mpz_class content = 0;
    for (const mpz_class& c : p) mpz_gcd(content.get_mpz_t(), content.get_mpz_t(), c.get_mpz_t());
    if (content > 1) {
        for (mpz_class& c : p) mpz_divexact(c.get_mpz_t(), c.get_mpz_t(), content.get_mpz_t());
    }
    return p;
}

// The remainder of |lc(b)|^(deg a - deg b + 1) a by b (a positive multiple of
// a, so the signs are the true remainder's).
inline Poly PseudoRemainder(Poly a, const Poly& b) {
    const mpz_class lead = abs(b.back());
    const int leadSign = sgn(b.back());
    const int steps = Degree(a) - Degree(b) + 1;
    for (int k = steps - 1; k >= 0; --k) {
        const std::size_t top = b.size() - 1 + static_cast<std::size_t>(k);
        const mpz_class t = leadSign > 0 ? mpz_class(a[top]) : mpz_class(-a[top]);
        for (std::size_t j = 0; j < top; ++j) a[j] *= lead;
        for (std::size_t j = 0; j + 1 < b.size(); ++j) a[j + static_cast<std::size_t>(k)] -= t * b[j];
        a.pop_back();
    }
    Trim(a);
    return a;
}

// a / b, b dividing a over the rationals and b primitive: an integer quotient (Gauss).
inline Poly Quotient(Poly a, const Poly& b) {
    if (Degree(a) < Degree(b)) return {};
    Poly q(a.size() - b.size() + 1);
    for (std::size_t k = q.size(); k-- > 0;) {
        mpz_divexact(q[k].get_mpz_t(), a[k + b.size() - 1].get_mpz_t(), b.back().get_mpz_t());
        for (std::size_t j = 0; j < b.size(); ++j) a[j + k] -= q[k] * b[j];
    }
    for (const mpz_class& c : a) {
        if (c != 0) throw std::logic_error("exact_reference::Quotient: not divisible");
    }
    return q;
}

// Primitive, with a positive leading coefficient.
inline Poly Gcd(Poly a, Poly b) {
    if (Degree(a) < Degree(b)) std::swap(a, b);
    a = PositivePrimitive(std::move(a));
    while (!b.empty()) {
        b = PositivePrimitive(std::move(b));
        Poly r = PseudoRemainder(a, b);
        a = std::move(b);
        b = std::move(r);
    }
    if (!a.empty() && a.back() < 0) {
        for (mpz_class& c : a) c = -c;
    }
    return a;
}

struct Factor {
    Poly f;  // primitive, square-free
    int multiplicity;
};

// Musser: c = gcd(p, p'), w = p / c; then the part of w not in c has
// multiplicity i, and both shrink by it.
inline std::vector<Factor> SquareFree(const Poly& p) {
    std::vector<Factor> out;
    Poly c = Gcd(p, Derivative(p));
    Poly w = Quotient(p, c);
    for (int i = 1; Degree(w) > 0; ++i) {
        const Poly y = Gcd(w, c);
        const Poly z = Quotient(w, y);
        if (Degree(z) > 0) out.push_back({PositivePrimitive(z), i});
        w = y;
        c = Quotient(c, y);
    }
    return out;
}

// The sign of p(n / d): of sum p_j n^j d^(deg - j), d > 0.
inline int Sign(const Poly& p, const mpq_class& x) {
    if (p.empty()) return 0;
    mpz_class acc = p.back();
    mpz_class power = 1;
    for (std::size_t j = p.size() - 1; j-- > 0;) {
        power *= x.get_den();
        acc *= x.get_num();
        acc += p[j] * power;
    }
    return sgn(acc);
}

// f, f', then each negated remainder divided by its positive content, for a square-free f.
inline std::vector<Poly> Sturm(const Poly& f) {
    std::vector<Poly> s{f};
    Poly d = Derivative(f);
    while (!d.empty()) {
        s.push_back(d);
        if (Degree(d) == 0) break;
        Poly r = PseudoRemainder(s[s.size() - 2], s.back());
        for (mpz_class& c : r) c = -c;
        d = PositivePrimitive(std::move(r));
    }
    return s;
}

inline int Variations(const std::vector<Poly>& s, const mpq_class& x) {
    int v = 0, last = 0;
    for (const Poly& p : s) {
        const int sg = Sign(p, x);
        if (sg == 0) continue;
        if (last != 0 && sg != last) ++v;
        last = sg;
    }
    return v;
}

// Distinct roots of the square-free f (Sturm sequence s) between lo and hi, each end in or out.
inline int CountRoots(const std::vector<Poly>& s, const mpq_class& lo, bool loIn, const mpq_class& hi, bool hiIn) {
    if (lo > hi) return 0;
    if (lo == hi) return loIn && hiIn && Sign(s[0], lo) == 0 ? 1 : 0;
    int n = Variations(s, lo) - Variations(s, hi);  // (lo, hi]
    if (loIn && Sign(s[0], lo) == 0) ++n;
    if (!hiIn && Sign(s[0], hi) == 0) --n;
    return n;
}

// Where the roots that round to the double x lie: between the midpoints to its
// neighbours, ends included when x is even (ties go to it), cut to [min, max].
struct RoundingInterval {
    mpq_class lo, hi;
    bool loIn, hiIn;
};

inline RoundingInterval RoundingIntervalOf(double x, double min, double max) {
    const double below = std::nextafter(x, -INFINITY);
    const double above = std::nextafter(x, INFINITY);
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    const bool even = (bits & 1) == 0;
    RoundingInterval r;
    r.lo = std::isfinite(below) ? (Exact(below) + Exact(x)) / 2 : Exact(x);
    r.hi = std::isfinite(above) ? (Exact(above) + Exact(x)) / 2 : Exact(x);
    r.loIn = even || !std::isfinite(below);
    r.hiIn = even || !std::isfinite(above);
    if (r.lo <= Exact(min)) {
        r.lo = Exact(min);
        r.loIn = true;
    }
    if (r.hi >= Exact(max)) {
        r.hi = Exact(max);
        r.hiIn = true;
    }
    return r;
}

// What is wrong with `roots` as the answer for A0..A6 = a on [min, max]
// (empty when nothing is):
//  - its length is the Sturm count of the square-free part in [min, max], and
//    per multiplicity m the count of the factor f_m;
//  - the roots are in order, inside [min, max];
//  - for each distinct entry (x, m), f_m has exactly as many roots in x's
//    rounding interval as the list has entries (x, m), and changes sign there
//    (or vanishes at an end that belongs to x) when that number is odd.
inline std::string Check(const std::array<double, 7>& a, double min, double max, bool everyX,
                         const std::vector<std::pair<double, int>>& roots) {
    const Poly p = FromDoubles(a);
    if (min > max || p.empty()) {
        if (everyX != (p.empty() && min <= max)) return "everyX wrong";
        if (!roots.empty()) return "roots listed where there are none or every x is one";
        return "";
    }
    if (everyX) return "everyX for a nonzero polynomial";
    const mpq_class lo = Exact(min), hi = Exact(max);
    int distinct = 0;
    if (Degree(p) > 0) {
        const Poly radical = Quotient(p, Gcd(p, Derivative(p)));
        distinct = CountRoots(Sturm(radical), lo, true, hi, true);
    }
    if (static_cast<int>(roots.size()) != distinct) {
        return std::to_string(roots.size()) + " roots listed, the square-free part has " + std::to_string(distinct);
    }
    std::map<int, std::vector<Poly>> sturmOf;  // multiplicity -> Sturm sequence of f_m
    for (const Factor& f : SquareFree(p)) sturmOf[f.multiplicity] = Sturm(f.f);
    std::map<int, int> entriesOf;
    for (std::size_t i = 0; i < roots.size(); ++i) {
        const auto [x, m] = roots[i];
        if (i > 0 && roots[i - 1].first > x) return "roots out of order";
        if (!(min <= x && x <= max)) return "a root outside [min, max]";
        if (sturmOf.count(m) == 0) return "no factor of multiplicity " + std::to_string(m);
        ++entriesOf[m];
    }
    for (const auto& [m, s] : sturmOf) {
        if (entriesOf[m] != CountRoots(s, lo, true, hi, true)) {
            return "the count of multiplicity " + std::to_string(m) + " differs";
        }
    }
    for (std::size_t i = 0; i < roots.size(); ++i) {
        const auto [x, m] = roots[i];
        bool seen = false;
        int entries = 0;
        for (std::size_t j = 0; j < roots.size(); ++j) {
            const bool same = roots[j].first == x && roots[j].second == m;
            seen |= same && j < i;
            entries += same ? 1 : 0;
        }
        if (seen) continue;
        const std::vector<Poly>& s = sturmOf[m];
        const RoundingInterval cell = RoundingIntervalOf(x, min, max);
        const std::string which = "root " + std::to_string(i) + " (multiplicity " + std::to_string(m) + "): ";
        if (CountRoots(s, cell.lo, cell.loIn, cell.hi, cell.hiIn) != entries) {
            return which + "its factor's count between the midpoints differs";
        }
        if (entries % 2 == 1) {
            const int atLo = Sign(s[0], cell.lo), atHi = Sign(s[0], cell.hi);
            if (!(atLo * atHi < 0 || (atLo == 0 && cell.loIn) || (atHi == 0 && cell.hiIn))) {
                return which + "no sign change of its factor between the midpoints";
            }
        }
    }
    return "";
}

}  // namespace exact_reference
