// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// The rounding grid: every finite double and the midpoint between each pair of
// neighbours. A double's ordered index k counts doubles from zero (negative
// below it; -0 and +0 are both 0), so neighbours differ by one; the index
// after the largest double stands for 2^1024, the infinity's place. Where a
// root lies relative to that grid decides its nearest double: exactly at
// double k, in the open half cell below or above the midpoint of k and k + 1,
// or exactly at that midpoint (a tie, resolved to the even one).
//
// The bounds are exact numbers, on the grid or between its points. Each
// square-free factor's roots are located on the grid between the doubles at
// or beyond the bounds by bisecting their index range with Sturm counts, then
// a lone root by the sign of its factor alone; Sturm counts at the bounds
// themselves then say how many of a factor's first and last roots lie outside.
// Roots of different factors in one half cell are put in order by the sign of
// each other factor's Sturm sequence at each root (Tarski queries), without
// halving the cell.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "roots/integer_polynomial.h"
#include "roots/real_roots.h"
#include "roots/real_roots_internal.h"

namespace roots {
namespace detail {
namespace {

std::uint64_t BitsOf(double d) {
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    return bits;
}

double FromBits(std::uint64_t bits) {
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

constexpr std::uint64_t kMagnitudeMask = 0x7FFF'FFFF'FFFF'FFFFu;

std::int64_t OrderedIndex(double d) {
    const std::uint64_t bits = BitsOf(d);
    const auto magnitude = static_cast<std::int64_t>(bits & kMagnitudeMask);
    return (bits >> 63) != 0 ? -magnitude : magnitude;
}

double FromOrderedIndex(std::int64_t k) {
    if (k >= 0) return FromBits(static_cast<std::uint64_t>(k));
    return -FromBits(static_cast<std::uint64_t>(-k));
}

// The index halfway between a and b (a < b), rounded down; a - b may exceed
// the int64 range, never the uint64 one.
std::int64_t MiddleIndex(std::int64_t a, std::int64_t b) {
    const std::uint64_t width = static_cast<std::uint64_t>(b) - static_cast<std::uint64_t>(a);
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + width / 2);
}

void Normalize(Dyadic& x) {
    if (x.num == 0) {
        x.exp = 0;
        return;
    }
    // lsb() gives unsigned in Boost 1.74 and std::size_t in 1.83: both widen.
    const std::uint64_t zeros = lsb(x.num < 0 ? Integer(-x.num) : x.num);
    if (zeros != 0) {
        x.num >>= zeros;
        x.exp += static_cast<std::int64_t>(zeros);
    }
}

Dyadic ToDyadic(double d) {
    const std::uint64_t bits = BitsOf(d);
    const std::uint64_t field = (bits >> 52) & 0x7FF;
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    Dyadic x;
    if (field == 0) {
        x.num = fraction;  // subnormal or zero: unit 2^-1074
        x.exp = -1074;
    } else {
        x.num = fraction | (std::uint64_t{1} << 52);
        x.exp = static_cast<std::int64_t>(field) - 1075;
    }
    if ((bits >> 63) != 0) x.num = -x.num;
    Normalize(x);
    return x;
}

Dyadic Midpoint(const Dyadic& a, const Dyadic& b) {
    if (a.num == 0) return Dyadic{b.num, b.exp - 1};
    if (b.num == 0) return Dyadic{a.num, a.exp - 1};
    const std::int64_t e = std::min(a.exp, b.exp);
    Dyadic m;
    m.num = (a.num << static_cast<unsigned>(a.exp - e)) + (b.num << static_cast<unsigned>(b.exp - e));
    m.exp = e - 1;
    Normalize(m);
    return m;
}

// ceil(log2(b - a)) or more, for a < b.
std::int64_t WidthExponent(const Dyadic& a, const Dyadic& b) {
    Dyadic width{-a.num, a.exp};
    if (b.num != 0) {
        if (width.num == 0) {
            width = b;
        } else {
            const std::int64_t e = std::min(width.exp, b.exp);
            width.num =
                (width.num << static_cast<unsigned>(width.exp - e)) + (b.num << static_cast<unsigned>(b.exp - e));
            width.exp = e;
        }
    }
    return BitLength(width.num) + width.exp;
}

enum class Part { kAtDouble = 0, kBelowMid = 1, kAtMid = 2, kAboveMid = 3 };

// A root's place on the grid: relative to double k and the midpoint above it.
struct Located {
    std::int64_t k;
    Part part;
    int factor;
};

struct SturmCount {
    int variations = 0;
    int sign = 0;  // of the first member, the factor itself
};

// Sign variations of a sequence of signs, zeros dropped.
class Variations {
public:
    void Add(int s) {
        if (s == 0) return;
        if (last_ != 0 && s != last_) ++count_;
        last_ = s;
    }
    int Count() const { return count_; }

private:
    int count_ = 0;
    int last_ = 0;
};

// Sign variations of a Sturm sequence at x (a Dyadic or a Rational), zeros
// dropped, so that for a square-free factor V(a) - V(b) is its number of
// roots in (a, b].
template <class Point>
SturmCount CountAt(const std::vector<Polynomial>& sequence, const Point& x, Counters& counters) {
    ++counters.sturmEvaluations;
    SturmCount c;
    Variations v;
    for (std::size_t i = 0; i < sequence.size(); ++i) {
        const int s = SignAt(sequence[i], x);
        if (i == 0) c.sign = s;
        v.Add(s);
    }
    c.variations = v.Count();
    return c;
}

struct Factor {
    Polynomial f;
    int multiplicity;
    std::vector<Polynomial> sturm;    // f first
    std::vector<DoubleImage> images;  // of each member, for signs at doubles
};

// The count at the grid point k: a double, or 2^1024 (the infinities' index), whose signs only the integers give.
SturmCount CountAtGrid(const Factor& factor, std::int64_t k, Counters& counters) {
    const double x = FromOrderedIndex(k);
    if (std::isinf(x)) return CountAt(factor.sturm, ToDyadic(x), counters);
    ++counters.sturmEvaluations;
    SturmCount c;
    Variations v;
    for (std::size_t i = 0; i < factor.sturm.size(); ++i) {
        const int s = SignAt(factor.sturm[i], factor.images[i], x);
        if (i == 0) c.sign = s;
        v.Add(s);
    }
    c.variations = v.Count();
    return c;
}

int SignAtGrid(const Factor& factor, std::int64_t k) {
    const double x = FromOrderedIndex(k);
    if (std::isinf(x)) return SignAt(factor.f, ToDyadic(x));
    return SignAt(factor.f, factor.images[0], x);
}

int VariationsAtInfinity(const std::vector<Polynomial>& sequence) {
    Variations v;
    for (const Polynomial& s : sequence) v.Add(SignAtInfinity(s));
    return v.Count();
}

// The lone root of a factor in (d_ka, d_kb], f(d_kb) of sign sb != 0: the
// factor has sign -sb left of the root and sb right of it.
void NarrowLoneRoot(const Factor& factor, int index, std::int64_t ka, std::int64_t kb, int sb, int depth,
                    Counters& counters, std::vector<Located>& out) {
    // Bound: the range halves each pass and starts below 2^64 wide (kMaxIndexHalvings).
    while (static_cast<std::uint64_t>(kb) - static_cast<std::uint64_t>(ka) > 1) {
        const std::int64_t mid = MiddleIndex(ka, kb);
        ++counters.signEvaluations;
        const int s = SignAtGrid(factor, mid);
        counters.indexHalvings = std::max(counters.indexHalvings, ++depth);
        if (s == 0) {
            out.push_back({mid, Part::kAtDouble, index});
            return;
        }
        (s == sb ? kb : ka) = mid;
    }
    ++counters.signEvaluations;
    const int s = SignAt(factor.f, Midpoint(ToDyadic(FromOrderedIndex(ka)), ToDyadic(FromOrderedIndex(kb))));
    const Part part = s == 0 ? Part::kAtMid : (s == sb ? Part::kBelowMid : Part::kAboveMid);
    out.push_back({ka, part, index});
}

// Every root of one square-free factor in [d_kMin, d_kMax], located on the grid.
void LocateRoots(const Factor& factor, int index, std::int64_t kMin, std::int64_t kMax, Counters& counters,
                 std::vector<Located>& out) {
    const SturmCount atMin = CountAtGrid(factor, kMin, counters);
    if (atMin.sign == 0) out.push_back({kMin, Part::kAtDouble, index});
    if (kMin == kMax) return;
    const SturmCount atMax = CountAtGrid(factor, kMax, counters);

    // (d_ka, d_kb] holding va - vb roots of the factor.
    struct Range {
        std::int64_t ka, kb;
        SturmCount a, b;
        int depth;
    };
    std::vector<Range> pending{{kMin, kMax, atMin, atMax, 0}};
    // Bound: a range with roots is split only while more than one root is in it
    // and it is wider than one cell; each split halves it, so no range is
    // deeper than kMaxIndexHalvings, and at most deg f ranges hold roots at
    // any depth.
    while (!pending.empty()) {
        const Range r = pending.back();
        pending.pop_back();
        const int count = r.a.variations - r.b.variations;
        if (count <= 0) continue;
        const bool neighbours = static_cast<std::uint64_t>(r.kb) - static_cast<std::uint64_t>(r.ka) == 1;
        if (count == 1 && !neighbours) {
            if (r.b.sign == 0) {
                out.push_back({r.kb, Part::kAtDouble, index});
            } else {
                NarrowLoneRoot(factor, index, r.ka, r.kb, r.b.sign, r.depth, counters, out);
            }
            continue;
        }
        if (neighbours) {
            // Several roots between two neighbouring doubles (or one beside a
            // root at d_kb): the midpoint's count divides them into half cells.
            const Dyadic m = Midpoint(ToDyadic(FromOrderedIndex(r.ka)), ToDyadic(FromOrderedIndex(r.kb)));
            const SturmCount atMid = CountAt(factor.sturm, m, counters);
            const int zeroAtMid = atMid.sign == 0 ? 1 : 0;
            const int zeroAtB = r.b.sign == 0 ? 1 : 0;
            const int below = r.a.variations - atMid.variations - zeroAtMid;
            const int above = atMid.variations - r.b.variations - zeroAtB;
            for (int i = 0; i < below; ++i) out.push_back({r.ka, Part::kBelowMid, index});
            if (zeroAtMid != 0) out.push_back({r.ka, Part::kAtMid, index});
            for (int i = 0; i < above; ++i) out.push_back({r.ka, Part::kAboveMid, index});
            if (zeroAtB != 0) out.push_back({r.kb, Part::kAtDouble, index});
            continue;
        }
        const std::int64_t mid = MiddleIndex(r.ka, r.kb);
        const SturmCount atMid = CountAtGrid(factor, mid, counters);
        const int depth = r.depth + 1;
        counters.indexHalvings = std::max(counters.indexHalvings, depth);
        pending.push_back({mid, r.kb, atMid, r.b, depth});
        pending.push_back({r.ka, mid, r.a, atMid, depth});
    }
}

// Bits b such that any two distinct roots of the square-free g are more than
// 2^-b apart. Mignotte: sep(g) > sqrt(3 |disc g|) n^(-(n+2)/2) ||g||_2^(1-n),
// with |disc g| >= 1 for an integer g, ||g||_2 <= sqrt(n + 1) max|g_j| < 2^(bits + 2)
// and n^((n+2)/2) <= 6^4 < 2^11 for n <= 6.
std::int64_t SeparationBits(const Polynomial& g) {
    std::int64_t bits = 0;
    for (const Integer& c : g) bits = std::max(bits, BitLength(c));
    return static_cast<std::int64_t>(Degree(g) - 1) * (bits + 2) + 11;
}

// One root of a factor, told apart from the factor's other roots: exactly the
// dyadic point u, or the only root of the factor in the open interval (u, v),
// whose ends are no roots of it.
struct Isolated {
    Dyadic u, v;
    bool point = false;
};

// The factor's roots inside the open half cell (lo, hi), isolated, in
// increasing order. No halving where the cell holds one root of the factor and
// neither end is a root of it, the usual case.
std::vector<Isolated> IsolateInCell(const Factor& factor, const Dyadic& lo, const Dyadic& hi, Counters& counters) {
    struct Piece {
        Dyadic a, b;
        SturmCount atA, atB;
        int depth = 0;
        bool point = false;  // not a piece: a root at a split point, a
    };
    // Bound: a piece is split only while it holds two roots of the factor
    // (two inside, or one inside and one at an end), so it is wider than the
    // factor's root separation; a piece of depth d is narrower than 2^(w - d).
    const std::int64_t depthBound = WidthExponent(lo, hi) + SeparationBits(factor.f);
    std::vector<Isolated> out;
    std::vector<Piece> stack;
    stack.push_back({lo, hi, CountAt(factor.sturm, lo, counters), CountAt(factor.sturm, hi, counters)});
    while (!stack.empty()) {
        Piece p = std::move(stack.back());
        stack.pop_back();
        if (p.point) {
            out.push_back({p.a, p.a, true});
            continue;
        }
        const int inside = p.atA.variations - p.atB.variations - (p.atB.sign == 0 ? 1 : 0);
        if (inside <= 0) continue;
        if (inside == 1 && p.atA.sign != 0 && p.atB.sign != 0) {
            out.push_back({std::move(p.a), std::move(p.b), false});
            continue;
        }
        counters.cellDepthBound = std::max(counters.cellDepthBound, depthBound);
        if (p.depth >= depthBound) throw std::logic_error("IsolateInCell: roots closer than their separation bound");
        Dyadic m = Midpoint(p.a, p.b);
        const SturmCount atM = CountAt(factor.sturm, m, counters);
        counters.cellDepth = std::max(counters.cellDepth, p.depth + 1);
        stack.push_back({m, std::move(p.b), atM, p.atB, p.depth + 1});
        if (atM.sign == 0) stack.push_back({m, {}, {}, {}, 0, true});
        stack.push_back({std::move(p.a), std::move(m), p.atA, atM, p.depth + 1});
    }
    return out;
}

// The sign of h at an isolated root of the factor f. At a point, directly;
// inside (u, v), by the Tarski query: the Sturm sequence of f and f' h, as the
// remainder sequence of f and a positive multiple of f' h mod f, counts the
// roots of f in (u, v) where h > 0 minus those where h < 0 (its Cauchy index).
int SignAtRoot(const Polynomial& h, const Factor& f, const Isolated& root, Counters& counters) {
    if (root.point) return SignAt(h, root.u);
    if (Degree(h) <= 0) return SignAtInfinity(h);
    ++counters.signQueries;
    Polynomial q = Multiply(Derivative(f.f), h);
    if (Degree(q) >= Degree(f.f)) q = PseudoRemainder(std::move(q), f.f);
    const std::vector<Polynomial> sequence = RemainderSequence(f.f, q);
    return CountAt(sequence, root.u, counters).variations - CountAt(sequence, root.v, counters).variations;
}

// The order of the roots of several factors inside the open half cell (lo, hi):
// the factors' indices, one per root, left to right. Each root's place is the
// number of roots of the other factors before it, from their Sturm counts at
// lo and at the root itself, plus its rank among its own factor's roots.
std::vector<int> OrderInCell(const std::vector<Factor>& factors, const std::vector<int>& involved, const Dyadic& lo,
                             const Dyadic& hi, Counters& counters) {
    ++counters.sharedCells;
    const std::size_t n = involved.size();
    std::vector<int> atLo(n);
    std::vector<std::vector<Isolated>> isolated(n);
    std::size_t total = 0;
    for (std::size_t j = 0; j < n; ++j) {
        const Factor& f = factors[static_cast<std::size_t>(involved[j])];
        atLo[j] = CountAt(f.sturm, lo, counters).variations;
        isolated[j] = IsolateInCell(f, lo, hi, counters);
        total += isolated[j].size();
    }
    std::vector<int> order(total, -1);
    for (std::size_t j = 0; j < n; ++j) {
        const Factor& f = factors[static_cast<std::size_t>(involved[j])];
        for (std::size_t i = 0; i < isolated[j].size(); ++i) {
            std::size_t place = i;
            for (std::size_t g = 0; g < n; ++g) {
                if (g == j) continue;
                // V_g at the root, where g itself is not zero (the factors are coprime).
                Variations atRoot;
                for (const Polynomial& h : factors[static_cast<std::size_t>(involved[g])].sturm) {
                    atRoot.Add(SignAtRoot(h, f, isolated[j][i], counters));
                }
                place += static_cast<std::size_t>(atLo[g] - atRoot.Count());
            }
            if (place >= total || order[place] != -1) throw std::logic_error("OrderInCell: places disagree");
            order[place] = involved[j];
        }
    }
    return order;
}

double Rounded(std::int64_t k, Part part) {
    std::int64_t index = k;
    switch (part) {
        case Part::kAtDouble:
        case Part::kBelowMid:
            break;
        case Part::kAboveMid:
            index = k + 1;
            break;
        case Part::kAtMid:
            // A tie: the neighbour with the even significand, whose ordered index is even.
            index = (k & 1) == 0 ? k : k + 1;
            break;
    }
    // Rounded up to zero from below: the root is negative, its double -0.
    if (index == 0 && k < 0) return -0.0;
    return FromOrderedIndex(index);
}

// Where an exact number lies on the grid: the index k of the largest double
// at or below it (-infinity's, the place -2^1024, below -DBL_MAX) and its part of
// the cell above. |q| < 2^1024.
struct GridPlace {
    std::int64_t k;
    Part part;
};

GridPlace PlaceOf(const Rational& q) {
    if (q.num == 0) return {0, Part::kAtDouble};
    const Integer magnitude = q.num < 0 ? Integer(-q.num) : q.num;
    // e = floor(log2 |q|): 2^e <= |q| < 2^(e + 1).
    std::int64_t e = BitLength(magnitude) - BitLength(q.den);
    const auto atLeastPowerOfTwo = [&](std::int64_t p) {
        return p >= 0 ? magnitude >= (q.den << static_cast<unsigned>(p))
                      : (magnitude << static_cast<unsigned>(-p)) >= q.den;
    };
    if (!atLeastPowerOfTwo(e)) --e;
    if (e >= 1024) throw std::logic_error("PlaceOf: beyond 2^1024");
    // The spacing of the doubles there is 2^unit; |q| = m 2^unit + rest.
    const std::int64_t unit = std::max<std::int64_t>(e, -1022) - 52;
    Integer numerator = magnitude, denominator = q.den;
    if (unit >= 0) {
        denominator <<= static_cast<unsigned>(unit);
    } else {
        numerator <<= static_cast<unsigned>(-unit);
    }
    Integer m, rest;
    divide_qr(numerator, denominator, m, rest);
    // m < 2^53; m 2^unit is a double, or 2^1024 (the infinity's place) at the top.
    const double below = std::ldexp(static_cast<double>(m.convert_to<std::uint64_t>()), static_cast<int>(unit));
    std::int64_t k = OrderedIndex(below);
    Part part = Part::kAtDouble;
    if (rest != 0) {
        const int c = Integer(rest << 1).compare(denominator);
        part = c < 0 ? Part::kBelowMid : (c == 0 ? Part::kAtMid : Part::kAboveMid);
    }
    if (q.num > 0) return {k, part};
    // -|q|: mirrored, so the cell is the one below -d_k and its halves swap.
    if (part == Part::kAtDouble) return {-k, part};
    const Part mirrored = part == Part::kBelowMid ? Part::kAboveMid : part == Part::kAboveMid ? Part::kBelowMid : part;
    return {-k - 1, mirrored};
}

// An exact number as n * 2^e2 * 5^e5.
struct Scaled {
    Integer n;
    std::int64_t e2 = 0;
    std::int64_t e5 = 0;
};

Scaled ScaledOf(const ExactNumber& x) {
    Scaled s;
    // In chunks of up to 18 digits, each fitting a uint64.
    std::size_t i = 0;
    while (i < x.digits.size()) {
        std::uint64_t chunk = 0, scale = 1;
        for (int d = 0; d < 18 && i < x.digits.size(); ++d, ++i) {
            chunk = chunk * 10 + static_cast<std::uint64_t>(x.digits[i] - '0');
            scale *= 10;
        }
        s.n *= scale;
        s.n += chunk;
    }
    if (x.negative) s.n = -s.n;
    s.e2 = x.power10 + x.power2;
    s.e5 = x.power10;
    return s;
}

Integer PowerOfFive(std::int64_t k) { return boost::multiprecision::pow(Integer(5), static_cast<unsigned>(k)); }

Rational RationalOf(const Scaled& s) {
    Rational r{s.n, 1};
    if (s.e5 >= 0) {
        r.num *= PowerOfFive(s.e5);
    } else {
        r.den *= PowerOfFive(-s.e5);
    }
    if (s.e2 >= 0) {
        r.num <<= static_cast<unsigned>(s.e2);
    } else {
        r.den <<= static_cast<unsigned>(-s.e2);
    }
    return r;
}

int Compare(const Rational& a, const Rational& b) { return Integer(a.num * b.den).compare(Integer(b.num * a.den)); }

bool IsDigits(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A bound: its exact value and where it lies on the grid.
struct Bound {
    Rational q;
    GridPlace place;
};

// The polynomial of the coefficients times a positive 2^-E2 5^-E5 that makes
// every coefficient an integer (empty for the zero polynomial), and the bounds.
struct Request {
    Polynomial p;
    Bound min, max;
    bool empty = false;  // min > max
};

Request MakeRequest(const std::array<ExactNumber, 7>& coefficients, const ExactNumber& min, const ExactNumber& max) {
    for (const ExactNumber* x : {&coefficients[0], &coefficients[1], &coefficients[2], &coefficients[3],
                                 &coefficients[4], &coefficients[5], &coefficients[6], &min, &max}) {
        if (!IsDigits(x->digits)) throw std::invalid_argument("FindRealRoots: digits that are not ASCII digits");
    }
    Request r;
    r.min.q = RationalOf(ScaledOf(min));
    r.max.q = RationalOf(ScaledOf(max));
    const Rational limit{Integer(1) << 1024, 1};
    for (const Rational* b : {&r.min.q, &r.max.q}) {
        const Rational magnitude{b->num < 0 ? Integer(-b->num) : b->num, b->den};
        if (Compare(magnitude, limit) >= 0) throw std::invalid_argument("FindRealRoots: a bound beyond 2^1024");
    }
    if (Compare(r.min.q, r.max.q) > 0) {
        r.empty = true;
        return r;
    }
    r.min.place = PlaceOf(r.min.q);
    r.max.place = PlaceOf(r.max.q);

    std::array<Scaled, 7> scaled;
    std::int64_t lowest2 = 0, lowest5 = 0;
    bool any = false;
    for (std::size_t i = 0; i < coefficients.size(); ++i) {
        scaled[i] = ScaledOf(coefficients[i]);
        if (scaled[i].n == 0) continue;
        lowest2 = any ? std::min(lowest2, scaled[i].e2) : scaled[i].e2;
        lowest5 = any ? std::min(lowest5, scaled[i].e5) : scaled[i].e5;
        any = true;
    }
    r.p.resize(coefficients.size());
    for (std::size_t i = 0; any && i < coefficients.size(); ++i) {
        if (scaled[i].n == 0) continue;
        r.p[i] = (scaled[i].n * PowerOfFive(scaled[i].e5 - lowest5)) << static_cast<unsigned>(scaled[i].e2 - lowest2);
    }
    Trim(r.p);
    return r;
}

// One listed root: its double and the square-free factor it is a root of.
struct Listed {
    double x;
    int factor;
};

struct Listing {
    std::vector<Factor> factors;
    std::vector<Listed> roots;  // increasing
};

// The distinct roots of p (degree >= 1) in [min, max], or in (min, max) when
// `open`, in increasing order.
Listing ListRoots(const Polynomial& p, const Bound& min, const Bound& max, bool open, Counters& counters) {
    Listing listing;
    std::vector<Factor>& factors = listing.factors;
    for (SquareFreeFactor& s : SquareFreeDecomposition(p, &counters.yunPasses)) {
        Factor f{std::move(s.f), s.multiplicity, std::move(s.sturm), {}};
        if (f.sturm.empty()) f.sturm = RemainderSequence(f.f, Derivative(f.f));
        for (const Polynomial& member : f.sturm) f.images.push_back(ImageOf(member));
        counters.longestSequence = std::max(counters.longestSequence, static_cast<int>(f.sturm.size()));
        factors.push_back(std::move(f));
    }
    // The doubles at or beyond the bounds.
    const std::int64_t kMin = min.place.k;
    const std::int64_t kMax = max.place.part == Part::kAtDouble ? max.place.k : max.place.k + 1;
    std::vector<Located> located;
    for (std::size_t i = 0; i < factors.size(); ++i) {
        LocateRoots(factors[i], static_cast<int>(i), kMin, kMax, counters, located);
    }
    std::sort(located.begin(), located.end(), [](const Located& a, const Located& b) {
        if (a.k != b.k) return a.k < b.k;
        if (a.part != b.part) return a.part < b.part;
        return a.factor < b.factor;
    });

    std::vector<Listed> all;
    for (std::size_t i = 0; i < located.size();) {
        std::size_t end = i + 1;
        bool mixed = false;
        while (end < located.size() && located[end].k == located[i].k && located[end].part == located[i].part) {
            mixed |= located[end].factor != located[i].factor;
            ++end;
        }
        const double x = Rounded(located[i].k, located[i].part);
        if (!mixed) {
            for (std::size_t j = i; j < end; ++j) all.push_back({x, located[j].factor});
        } else {
            // Only open half cells can be shared: a grid point is a root of one factor at most.
            const Dyadic kDouble = ToDyadic(FromOrderedIndex(located[i].k));
            const Dyadic nextDouble = ToDyadic(FromOrderedIndex(located[i].k + 1));
            const Dyadic mid = Midpoint(kDouble, nextDouble);
            const bool below = located[i].part == Part::kBelowMid;
            std::vector<int> involved;
            for (std::size_t j = i; j < end; ++j) {
                if (involved.empty() || involved.back() != located[j].factor) involved.push_back(located[j].factor);
            }
            const std::vector<int> order =
                OrderInCell(factors, involved, below ? kDouble : mid, below ? mid : nextDouble, counters);
            if (order.size() != end - i) throw std::logic_error("OrderInCell: counts disagree");
            for (int f : order) all.push_back({x, f});
        }
        i = end;
    }

    // Each factor's first and last roots that lie beyond a bound between grid
    // points (or at a bound, when open): Sturm counts at the doubles and at the bound.
    std::vector<int> skipBelow(factors.size(), 0), skipAbove(factors.size(), 0), total(factors.size(), 0);
    for (std::size_t i = 0; i < factors.size(); ++i) {
        const std::vector<Polynomial>& s = factors[i].sturm;
        if (min.place.part != Part::kAtDouble) {
            // Roots in [d_kMin, min): at d_kMin, in (d_kMin, min], less one at min.
            const SturmCount atDouble = CountAtGrid(factors[i], kMin, counters);
            const SturmCount atBound = CountAt(s, min.q, counters);
            skipBelow[i] = (atDouble.sign == 0 ? 1 : 0) + atDouble.variations - atBound.variations -
                           (atBound.sign == 0 && !open ? 1 : 0);
        } else if (open && SignAt(factors[i].f, min.q) == 0) {
            skipBelow[i] = 1;
        }
        if (max.place.part != Part::kAtDouble) {
            // Roots in (max, d_kMax], and one at max.
            const SturmCount atBound = CountAt(s, max.q, counters);
            const SturmCount atDouble = CountAtGrid(factors[i], kMax, counters);
            skipAbove[i] = atBound.variations - atDouble.variations + (atBound.sign == 0 && open ? 1 : 0);
        } else if (open && SignAt(factors[i].f, max.q) == 0) {
            skipAbove[i] = 1;
        }
    }
    for (const Listed& r : all) ++total[static_cast<std::size_t>(r.factor)];
    std::vector<int> seen(factors.size(), 0);
    for (const Listed& r : all) {
        const std::size_t f = static_cast<std::size_t>(r.factor);
        const int rank = seen[f]++;
        if (rank >= skipBelow[f] && rank < total[f] - skipAbove[f]) listing.roots.push_back(r);
    }
    return listing;
}

}  // namespace

RealRoots FindRealRootsCounted(const std::array<ExactNumber, 7>& coefficients, const ExactNumber& min,
                               const ExactNumber& max, Counters& counters) {
    const Request request = MakeRequest(coefficients, min, max);
    RealRoots result;
    if (request.empty) return result;
    if (request.p.empty()) {
        result.everyX = true;
        return result;
    }
    if (Degree(request.p) < 1) return result;
    const Listing listing = ListRoots(request.p, request.min, request.max, false, counters);
    for (const Listed& r : listing.roots) {
        result.roots.push_back({r.x, listing.factors[static_cast<std::size_t>(r.factor)].multiplicity});
    }
    return result;
}

RealRoots FindRealRootsCounted(const std::array<double, 7>& coefficients, double min, double max, Counters& counters) {
    std::array<ExactNumber, 7> exact;
    for (std::size_t i = 0; i < exact.size(); ++i) exact[i] = ExactNumber::Of(coefficients[i]);
    return FindRealRootsCounted(exact, ExactNumber::Of(min), ExactNumber::Of(max), counters);
}

std::vector<PointOfInterest> FindPointsOfInterestCounted(const std::array<ExactNumber, 7>& coefficients,
                                                         const ExactNumber& min, const ExactNumber& max,
                                                         Counters& counters) {
    const Request request = MakeRequest(coefficients, min, max);
    std::vector<PointOfInterest> points;
    if (request.empty || Compare(request.min.q, request.max.q) == 0 || Degree(request.p) < 2) return points;
    const Polynomial first = Derivative(request.p);
    const Polynomial second = Derivative(first);

    // Turns: roots of p' of odd multiplicity. p' right of such a root has the
    // sign it has beyond every root, times -1 for each root (with its
    // multiplicity) above this one: those listed after it and those at or above max.
    std::vector<PointOfInterest> turns;
    {
        const Listing listing = ListRoots(first, request.min, request.max, true, counters);
        int aboveMax = 0;
        for (const Factor& f : listing.factors) {
            const SturmCount atMax = CountAt(f.sturm, request.max.q, counters);
            const int count = atMax.variations - VariationsAtInfinity(f.sturm) + (atMax.sign == 0 ? 1 : 0);
            aboveMax += count * f.multiplicity;
        }
        int above = aboveMax;
        for (std::size_t i = listing.roots.size(); i-- > 0;) {
            const int multiplicity = listing.factors[static_cast<std::size_t>(listing.roots[i].factor)].multiplicity;
            if (multiplicity % 2 == 1) {
                const int rightSign = above % 2 == 0 ? SignAtInfinity(first) : -SignAtInfinity(first);
                turns.push_back({listing.roots[i].x,
                                 rightSign > 0 ? PointOfInterest::Kind::kMinimum : PointOfInterest::Kind::kMaximum});
            }
            above += multiplicity;
        }
        std::reverse(turns.begin(), turns.end());
    }
    std::vector<PointOfInterest> bends;
    if (Degree(second) >= 1) {
        const Listing listing = ListRoots(second, request.min, request.max, true, counters);
        for (const Listed& r : listing.roots) {
            if (listing.factors[static_cast<std::size_t>(r.factor)].multiplicity % 2 == 1) {
                bends.push_back({r.x, PointOfInterest::Kind::kInflection});
            }
        }
    }
    // By x, -0 (a point below zero) before +0; the turns first among equals (a stable merge).
    std::merge(turns.begin(), turns.end(), bends.begin(), bends.end(), std::back_inserter(points),
               [](const PointOfInterest& a, const PointOfInterest& b) {
                   return a.x < b.x || (a.x == b.x && std::signbit(a.x) && !std::signbit(b.x));
               });
    return points;
}

}  // namespace detail

ExactNumber ExactNumber::Of(double d) {
    if (!std::isfinite(d)) throw std::invalid_argument("ExactNumber::Of: not finite");
    // d = m 2^e with m < 2^53 odd, or zero.
    int e = 0;
    const double f = std::frexp(std::fabs(d), &e);
    auto m = static_cast<std::uint64_t>(std::ldexp(f, 53));
    e -= 53;
    while (m != 0 && (m & 1) == 0) {
        m >>= 1;
        ++e;
    }
    ExactNumber n;
    n.negative = std::signbit(d);
    char buffer[20];
    char* first = buffer + sizeof buffer;
    do {
        *--first = static_cast<char>('0' + m % 10);
        m /= 10;
    } while (m != 0);
    n.digits.assign(first, buffer + sizeof buffer);
    n.power2 = n.digits == "0" ? 0 : e;
    return n;
}

int Compare(const ExactNumber& a, const ExactNumber& b) {
    if (!WithinLimits(a) || !WithinLimits(b)) throw std::invalid_argument("Compare: a number beyond the limits");
    const int c = detail::Compare(detail::RationalOf(detail::ScaledOf(a)), detail::RationalOf(detail::ScaledOf(b)));
    return (c > 0) - (c < 0);
}

bool WithinLimits(const ExactNumber& n) {
    if (!detail::IsDigits(n.digits)) return false;
    const std::size_t first = n.digits.find_first_not_of('0');
    const std::size_t significant = first == std::string::npos ? 0 : n.digits.size() - first;
    return significant <= static_cast<std::size_t>(kMaxDigits) && n.power10 >= -kMaxPowerOfTen &&
           n.power10 <= kMaxPowerOfTen && n.power2 >= -1074 && n.power2 <= 1023;
}

namespace {

void CheckLimits(const std::array<ExactNumber, 7>& coefficients, const ExactNumber& min, const ExactNumber& max) {
    bool within = WithinLimits(min) && WithinLimits(max);
    for (const ExactNumber& a : coefficients) within = within && WithinLimits(a);
    if (!within) throw std::invalid_argument("FindRealRoots: a number beyond the limits");
}

}  // namespace

RealRoots FindRealRoots(const std::array<ExactNumber, 7>& coefficients, const ExactNumber& min,
                        const ExactNumber& max) {
    CheckLimits(coefficients, min, max);
    detail::Counters counters;
    return detail::FindRealRootsCounted(coefficients, min, max, counters);
}

RealRoots FindRealRoots(const std::array<double, 7>& coefficients, double min, double max) {
    detail::Counters counters;
    return detail::FindRealRootsCounted(coefficients, min, max, counters);
}

std::vector<PointOfInterest> FindPointsOfInterest(const std::array<ExactNumber, 7>& coefficients,
                                                  const ExactNumber& min, const ExactNumber& max) {
    CheckLimits(coefficients, min, max);
    detail::Counters counters;
    return detail::FindPointsOfInterestCounted(coefficients, min, max, counters);
}

}  // namespace roots
