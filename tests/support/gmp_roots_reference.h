// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// A second, independent account of a polynomial's real roots, in GMP's
// integers and rationals (gmpxx): the square-free factors by Musser's
// repeated gcds (not the library's Yun recurrence), gcds and Sturm sequences
// by primitive remainder sequences with GMP's content gcds (not the library's
// subresultants), signs at rational points by integer Horner sums, and counts
// of distinct roots in an interval with open or closed ends. Coefficients and
// bounds are rationals (a double is the special case; a typed decimal is read
// into one here, by its own reading of the text). Used by the tests and the
// fuzz target to certify every root and every point of interest the library
// reports.
#pragma once

#include <gmpxx.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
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

// The coefficients times the least common multiple of their denominators: same roots.
inline Poly FromRationals(const std::array<mpq_class, 7>& a) {
    mpz_class scale = 1;
    for (const mpq_class& q : a) mpz_lcm(scale.get_mpz_t(), scale.get_mpz_t(), q.get_den_mpz_t());
    Poly p;
    for (const mpq_class& q : a) {
        mpz_class c;
        mpz_divexact(c.get_mpz_t(), scale.get_mpz_t(), q.get_den_mpz_t());
        p.push_back(c * q.get_num());
    }
    Trim(p);
    return p;
}

inline std::array<mpq_class, 7> Exact(const std::array<double, 7>& a) {
    std::array<mpq_class, 7> q;
    for (std::size_t i = 0; i < a.size(); ++i) q[i] = Exact(a[i]);
    return q;
}

inline mpz_class PowerOfTen(unsigned long k) {
    mpz_class t;
    mpz_ui_pow_ui(t.get_mpz_t(), 10, k);
    return t;
}

// (-1)^negative * digits * 10^power10 * 2^power2, digits a decimal integer ("" is zero).
inline mpq_class Rational(bool negative, const std::string& digits, long power10, long power2) {
    mpq_class q = 0;
    if (digits.find_first_not_of('0') == std::string::npos) return q;
    mpz_class n(digits, 10);
    if (negative) n = -n;
    q = n;
    const mpz_class ten = PowerOfTen(static_cast<unsigned long>(power10 < 0 ? -power10 : power10));
    if (power10 >= 0) q *= ten;
    if (power10 < 0) q /= ten;
    if (power2 >= 0) mpq_mul_2exp(q.get_mpq_t(), q.get_mpq_t(), static_cast<mp_bitcnt_t>(power2));
    if (power2 < 0) mpq_div_2exp(q.get_mpq_t(), q.get_mpq_t(), static_cast<mp_bitcnt_t>(-power2));
    return q;
}

// A number text as a box takes it: spaces, an optional sign, digits with an
// optional separator, an optional E or e with an optional signed power,
// spaces; at least one digit or the separator before the E. Read here digit by
// digit, not by the program's scan. nullopt for anything else and for powers
// beyond 10^9 in magnitude (the boxes refuse powers from about 500 on).
inline std::optional<mpq_class> RationalOfText(std::string_view text, char separator) {
    std::size_t i = 0, end = text.size();
    while (i < end && text[i] == ' ') ++i;
    while (end > i && text[end - 1] == ' ') --end;
    bool negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::string digits;
    long power = 0;
    bool mantissa = false, point = false;
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    for (; i < end && (isDigit(text[i]) || (text[i] == separator && !point)); ++i) {
        mantissa = true;
        if (text[i] == separator) {
            point = true;
        } else {
            digits += text[i];
            if (point) --power;
        }
    }
    if (!mantissa) return std::nullopt;
    if (i < end && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool negativePower = false;
        if (i < end && (text[i] == '+' || text[i] == '-')) negativePower = text[i++] == '-';
        long e = 0;
        for (; i < end && isDigit(text[i]); ++i) {
            if (e > 100'000'000) return std::nullopt;
            e = 10 * e + (text[i] - '0');
        }
        power += negativePower ? -e : e;
    }
    if (i != end) return std::nullopt;
    return Rational(negative, digits, power, 0);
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

// Doubles in the order of the rounding grid: -0 below +0, the infinities at the ends.
inline bool Before(double a, double b) { return a < b || (a == b && std::signbit(a) && !std::signbit(b)); }

inline bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Where the roots that round to the double x lie: between the midpoints to its
// neighbours, ends included when x is even (ties go to it); +0 from 0 up, -0
// below it; an infinity beyond DBL_MAX + 2^970 (the tie there goes to it, as
// if 2^1024 were its even place). Cut to [min, max], or (min, max) when open.
struct RoundingInterval {
    mpq_class lo, hi;
    bool loIn, hiIn;
};

inline RoundingInterval RoundingIntervalOf(double x, const mpq_class& min, const mpq_class& max, bool open = false) {
    // DBL_MAX + 2^970 = 2^1024 - 2^970.
    mpq_class top = 1, step = 1;
    mpq_mul_2exp(top.get_mpq_t(), top.get_mpq_t(), 1024);
    mpq_mul_2exp(step.get_mpq_t(), step.get_mpq_t(), 970);
    const mpq_class threshold = top - step;
    RoundingInterval r;
    if (std::isinf(x)) {
        r = x > 0 ? RoundingInterval{threshold, top, true, false} : RoundingInterval{-top, -threshold, false, true};
    } else if (x == 0) {
        mpq_class half = 1;  // 2^-1075
        mpq_div_2exp(half.get_mpq_t(), half.get_mpq_t(), 1075);
        r = std::signbit(x) ? RoundingInterval{-half, 0, true, false} : RoundingInterval{0, half, true, true};
    } else {
        const double below = std::nextafter(x, -INFINITY);
        const double above = std::nextafter(x, INFINITY);
        std::uint64_t bits;
        std::memcpy(&bits, &x, sizeof bits);
        const bool even = (bits & 1) == 0;
        r.lo = std::isfinite(below) ? mpq_class((Exact(below) + Exact(x)) / 2) : mpq_class(-threshold);
        r.hi = std::isfinite(above) ? mpq_class((Exact(above) + Exact(x)) / 2) : threshold;
        r.loIn = even;
        r.hiIn = even;
    }
    // A bound equal to an end keeps that end's rule: a bound at a midpoint
    // that rounds away from x is no root of x's.
    if (r.lo < min || (open && r.lo == min)) {
        r.lo = min;
        r.loIn = !open;
    }
    if (r.hi > max || (open && r.hi == max)) {
        r.hi = max;
        r.hiIn = !open;
    }
    return r;
}

inline bool IsEmpty(const RoundingInterval& r) { return r.lo > r.hi || (r.lo == r.hi && !(r.loIn && r.hiIn)); }

// What is wrong with `roots` as the answer for A0..A6 = a on [min, max]
// (empty when nothing is):
//  - its length is the Sturm count of the square-free part in [min, max], and
//    per multiplicity m the count of the factor f_m;
//  - the roots are in order, each the rounding of a number in [min, max];
//  - for each distinct entry (x, m), f_m has exactly as many roots in x's
//    rounding interval as the list has entries (x, m), and changes sign there
//    (or vanishes at an end that belongs to x) when that number is odd.
inline std::string Check(const std::array<mpq_class, 7>& a, const mpq_class& min, const mpq_class& max, bool everyX,
                         const std::vector<std::pair<double, int>>& roots) {
    const Poly p = FromRationals(a);
    if (min > max || p.empty()) {
        if (everyX != (p.empty() && min <= max)) return "everyX wrong";
        if (!roots.empty()) return "roots listed where there are none or every x is one";
        return "";
    }
    if (everyX) return "everyX for a nonzero polynomial";
    int distinct = 0;
    if (Degree(p) > 0) {
        const Poly radical = Quotient(p, Gcd(p, Derivative(p)));
        distinct = CountRoots(Sturm(radical), min, true, max, true);
    }
    if (static_cast<int>(roots.size()) != distinct) {
        return std::to_string(roots.size()) + " roots listed, the square-free part has " + std::to_string(distinct);
    }
    std::map<int, std::vector<Poly>> sturmOf;  // multiplicity -> Sturm sequence of f_m
    for (const Factor& f : SquareFree(p)) sturmOf[f.multiplicity] = Sturm(f.f);
    std::map<int, int> entriesOf;
    for (std::size_t i = 0; i < roots.size(); ++i) {
        const auto [x, m] = roots[i];
        if (i > 0 && Before(x, roots[i - 1].first)) return "roots out of order";
        if (IsEmpty(RoundingIntervalOf(x, min, max))) return "a root outside [min, max]";
        if (sturmOf.count(m) == 0) return "no factor of multiplicity " + std::to_string(m);
        ++entriesOf[m];
    }
    for (const auto& [m, s] : sturmOf) {
        if (entriesOf[m] != CountRoots(s, min, true, max, true)) {
            return "the count of multiplicity " + std::to_string(m) + " differs";
        }
    }
    for (std::size_t i = 0; i < roots.size(); ++i) {
        const auto [x, m] = roots[i];
        bool seen = false;
        int entries = 0;
        for (std::size_t j = 0; j < roots.size(); ++j) {
            const bool same = SameBits(roots[j].first, x) && roots[j].second == m;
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
        const int atLo = Sign(s[0], cell.lo), atHi = Sign(s[0], cell.hi);
        // (A root of the factor at an end that is not x's leaves that to the count.)
        if (entries % 2 == 1 && !(atLo == 0 && !cell.loIn) && !(atHi == 0 && !cell.hiIn)) {
            if (!(atLo * atHi < 0 || (atLo == 0 && cell.loIn) || (atHi == 0 && cell.hiIn))) {
                return which + "no sign change of its factor between the midpoints";
            }
        }
    }
    return "";
}

// The same for doubles, each the rational it is.
inline std::string Check(const std::array<double, 7>& a, double min, double max, bool everyX,
                         const std::vector<std::pair<double, int>>& roots) {
    return Check(Exact(a), Exact(min), Exact(max), everyX, roots);
}

enum class PointKind { kMaximum, kMinimum, kInflection };

// The product of the factors of odd multiplicity of p (nonzero): square-free,
// it changes sign exactly where p does.
inline Poly OddPart(const Poly& p) {
    Poly product{1};
    for (const Factor& f : SquareFree(p)) {
        if (f.multiplicity % 2 == 0) continue;
        Poly next(product.size() + f.f.size() - 1);
        for (std::size_t i = 0; i < product.size(); ++i) {
            for (std::size_t j = 0; j < f.f.size(); ++j) next[i + j] += product[i] * f.f[j];
        }
        product = std::move(next);
    }
    return product;
}

// The sign of p just right of x: that of its first derivative not zero at x (Taylor).
inline int SignRightOf(Poly p, const mpq_class& x) {
    while (!p.empty()) {
        const int s = Sign(p, x);
        if (s != 0) return s;
        p = Derivative(p);
    }
    return 0;
}

// What is wrong with `points` as the turns and bends of A0..A6 = a strictly
// inside (min, max) (empty when nothing is):
//  - the turns are the roots of p' of odd multiplicity, the bends those of
//    p'': per kind, as many listed as the Sturm count of the odd part in
//    (min, max), and for each distinct x as many as it has in x's rounding
//    interval cut to (min, max);
//  - in increasing x, a turn before a bend of the same double (a bend at
//    -0 after a turn at +0 taken as that too);
//  - the turns alternate, the first a maximum where p' > 0 just right of min;
//    and where x's rounding interval holds no other root of p', the sign of
//    p' at its ends says which.
inline std::string CheckPoints(const std::array<mpq_class, 7>& a, const mpq_class& min, const mpq_class& max,
                               const std::vector<std::pair<double, PointKind>>& points) {
    const Poly p = FromRationals(a);
    if (min >= max || Degree(p) < 2) return points.empty() ? "" : "points listed where there are none";
    const Poly first = Derivative(p), second = Derivative(first);
    const std::vector<Poly> turnSturm = Sturm(OddPart(first));
    const std::vector<Poly> bendSturm = second.empty() ? std::vector<Poly>{} : Sturm(OddPart(second));
    const std::vector<Poly> firstSturm = Sturm(Quotient(first, Gcd(first, Derivative(first))));
    const auto isTurn = [](PointKind k) { return k != PointKind::kInflection; };

    int turns = 0, bends = 0;
    bool maximumNext = SignRightOf(first, min) > 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const auto [x, kind] = points[i];
        if (i > 0) {
            const auto [before, kindBefore] = points[i - 1];
            // -0 and +0 may be one x to "turn first": a bend at -0 may follow a turn at +0.
            const bool turnFirst = isTurn(kindBefore) && !isTurn(kind) && x == before;
            if ((Before(x, before) && !turnFirst) || (SameBits(x, before) && !isTurn(kindBefore) && isTurn(kind))) {
                return "points out of order";
            }
        }
        if (isTurn(kind)) {
            ++turns;
            if ((kind == PointKind::kMaximum) != maximumNext) return "turn " + std::to_string(i) + ": not alternating";
            maximumNext = !maximumNext;
        } else {
            ++bends;
        }
    }
    if (turns != CountRoots(turnSturm, min, false, max, false)) return "the count of turns differs";
    if (bends != (bendSturm.empty() ? 0 : CountRoots(bendSturm, min, false, max, false))) {
        return "the count of bends differs";
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        const auto [x, kind] = points[i];
        bool seen = false;
        int entries = 0;
        for (std::size_t j = 0; j < points.size(); ++j) {
            const bool same = SameBits(points[j].first, x) && isTurn(points[j].second) == isTurn(kind);
            seen |= same && j < i;
            entries += same ? 1 : 0;
        }
        if (seen) continue;
        const std::string which = "point " + std::to_string(i) + ": ";
        const RoundingInterval cell = RoundingIntervalOf(x, min, max, true);
        if (IsEmpty(cell)) return which + "outside (min, max)";
        const std::vector<Poly>& s = isTurn(kind) ? turnSturm : bendSturm;
        if (CountRoots(s, cell.lo, cell.loIn, cell.hi, cell.hiIn) != entries) {
            return which + "the count between the midpoints differs";
        }
        if (isTurn(kind) && CountRoots(firstSturm, cell.lo, true, cell.hi, true) == 1) {
            // The one root of p' in the closed cell: p' has the sign of the
            // kind's right side at hi, or, with the root at hi, the other at lo.
            const int atHi = Sign(first, cell.hi);
            const bool minimum = atHi != 0 ? atHi > 0 : Sign(first, cell.lo) < 0;
            if (minimum != (kind == PointKind::kMinimum)) return which + "maximum and minimum swapped";
        }
    }
    return "";
}

}  // namespace exact_reference
