// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// A second, independent account of a polynomial's real roots, in GMP's
// rationals (gmpxx): the square-free factors by Musser's repeated gcds over Q
// (monic Euclid, not the library's subresultants over Z or Yun's recurrence),
// Sturm sequences by exact rational remainders, and counts of distinct roots
// in an interval with open or closed ends. Used by the tests and the fuzz
// target to certify every root the library reports.
#pragma once

#include <gmpxx.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace exact_reference {

// c[0] + c[1] x + ...; no zero leading coefficient; the zero polynomial is empty.
using Poly = std::vector<mpq_class>;

inline mpq_class Exact(double d) { return mpq_class(d); }  // mpq_set_d is exact

inline void Trim(Poly& p) {
    while (!p.empty() && p.back() == 0) p.pop_back();
}

inline int Degree(const Poly& p) { return static_cast<int>(p.size()) - 1; }

inline Poly FromDoubles(const std::array<double, 7>& a) {
    Poly p;
    for (double d : a) p.push_back(Exact(d));
    Trim(p);
    return p;
}

inline Poly Derivative(const Poly& p) {
    Poly d;
    for (std::size_t j = 1; j < p.size(); ++j) d.push_back(p[j] * static_cast<unsigned long>(j));
    Trim(d);
    return d;
}

// a = q b + r, deg r < deg b; b nonzero.
inline void DivMod(Poly a, const Poly& b, Poly& q, Poly& r) {
    q.assign(a.size() >= b.size() ? a.size() - b.size() + 1 : 0, 0);
    while (Degree(a) >= Degree(b)) {
        const std::size_t shift = a.size() - b.size();
        const mpq_class t = a.back() / b.back();
        q[shift] = t;
        for (std::size_t j = 0; j < b.size(); ++j) a[j + shift] -= t * b[j];
        a.pop_back();  // exactly zero now
        Trim(a);
    }
    r = a;
}

inline Poly Quotient(const Poly& a, const Poly& b) {
    Poly q, r;
    DivMod(a, b, q, r);
    return q;
}

inline Poly Monic(Poly p) {
    if (p.empty()) return p;
    const mpq_class lead = p.back();
    for (mpq_class& c : p) c /= lead;
    return p;
}

inline Poly Gcd(Poly a, Poly b) {
    while (!b.empty()) {
        Poly q, r;
        DivMod(a, b, q, r);
        a = std::move(b);
        b = std::move(r);
    }
    return Monic(a);
}

struct Factor {
    Poly f;  // monic, square-free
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
        if (Degree(z) > 0) out.push_back({Monic(z), i});
        w = y;
        c = Quotient(c, y);
    }
    return out;
}

inline mpq_class Eval(const Poly& p, const mpq_class& x) {
    mpq_class v = 0;
    for (std::size_t j = p.size(); j-- > 0;) v = v * x + p[j];
    return v;
}

inline int Sign(const Poly& p, const mpq_class& x) { return sgn(Eval(p, x)); }

// f, f', -rem, ... for a square-free f.
inline std::vector<Poly> Sturm(const Poly& f) {
    std::vector<Poly> s{f};
    Poly d = Derivative(f);
    while (!d.empty()) {
        s.push_back(d);
        Poly q, r;
        DivMod(s[s.size() - 2], s.back(), q, r);
        for (mpq_class& c : r) c = -c;
        d = r;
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
