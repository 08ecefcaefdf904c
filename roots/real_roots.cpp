// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// The rounding grid: every finite double and the midpoint between each pair of
// neighbours. A double's ordered index k counts doubles from zero (negative
// below it; -0 and +0 are both 0), so neighbours differ by one. Where a root
// lies relative to that grid decides its nearest double: exactly at double k,
// in the open half cell below or above the midpoint of k and k + 1, or exactly
// at that midpoint (a tie, resolved to the even one).
//
// Each square-free factor's roots are located on the grid by bisecting the
// index range of [min, max] with Sturm counts, then a lone root by the sign of
// its factor alone. Roots of different factors in one half cell are put in
// order by halving the cell at dyadic points with each factor's count.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>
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
    int sign = 0;  // of the factor itself
};

// Sign variations of a Sturm sequence at x, zeros dropped (so that for a
// square-free factor V(a) - V(b) is its number of roots in (a, b]).
SturmCount CountAt(const std::vector<Polynomial>& sequence, const Dyadic& x, Counters& counters) {
    ++counters.sturmEvaluations;
    SturmCount c;
    int last = 0;
    for (std::size_t i = 0; i < sequence.size(); ++i) {
        const int s = SignAt(sequence[i], x);
        if (i == 0) c.sign = s;
        if (s == 0) continue;
        if (last != 0 && s != last) ++c.variations;
        last = s;
    }
    return c;
}

struct Factor {
    Polynomial f;
    int multiplicity;
    std::vector<Polynomial> sturm;
};

// The lone root of a factor in (d_ka, d_kb], f(d_kb) of sign sb != 0: the
// factor has sign -sb left of the root and sb right of it.
void NarrowLoneRoot(const Factor& factor, int index, std::int64_t ka, std::int64_t kb, int sb, int depth,
                    Counters& counters, std::vector<Located>& out) {
    // Bound: the range halves each pass and starts below 2^64 wide (kMaxIndexHalvings).
    while (static_cast<std::uint64_t>(kb) - static_cast<std::uint64_t>(ka) > 1) {
        const std::int64_t mid = MiddleIndex(ka, kb);
        ++counters.signEvaluations;
        const int s = SignAt(factor.f, ToDyadic(FromOrderedIndex(mid)));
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

// Every root of one square-free factor in [min, max], located on the grid.
void LocateRoots(const Factor& factor, int index, double min, double max, Counters& counters,
                 std::vector<Located>& out) {
    const std::int64_t kMin = OrderedIndex(min);
    const std::int64_t kMax = OrderedIndex(max);
    const SturmCount atMin = CountAt(factor.sturm, ToDyadic(min), counters);
    if (atMin.sign == 0) out.push_back({kMin, Part::kAtDouble, index});
    if (kMin == kMax) return;
    const SturmCount atMax = CountAt(factor.sturm, ToDyadic(max), counters);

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
        const SturmCount atMid = CountAt(factor.sturm, ToDyadic(FromOrderedIndex(mid)), counters);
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

// The order of the roots of several factors inside the open half cell (lo, hi):
// the factors' indices, one per root, left to right.
std::vector<int> OrderInCell(const std::vector<Factor>& factors, const std::vector<int>& involved, const Dyadic& lo,
                             const Dyadic& hi, std::int64_t separationBits, Counters& counters) {
    struct Piece {
        Dyadic lo, hi;
        std::vector<SturmCount> atLo, atHi;  // per involved factor
        int depth = 0;
        int emit = -1;  // >= 0: not a piece but a root of this factor at a split point
    };
    const std::size_t n = involved.size();
    Piece whole{lo, hi, {}, {}, 0, -1};
    for (int f : involved) {
        whole.atLo.push_back(CountAt(factors[static_cast<std::size_t>(f)].sturm, lo, counters));
        whole.atHi.push_back(CountAt(factors[static_cast<std::size_t>(f)].sturm, hi, counters));
    }
    // Bound: a piece of depth d is narrower than 2^(w - d); from depth
    // w + separationBits on it is narrower than the separation of the radical,
    // holds at most one root, and is never split.
    const std::int64_t depthBound = WidthExponent(lo, hi) + separationBits;
    counters.cellDepthBound = std::max(counters.cellDepthBound, depthBound);

    std::vector<int> order;
    std::vector<Piece> stack;
    stack.push_back(std::move(whole));
    while (!stack.empty()) {
        Piece p = std::move(stack.back());
        stack.pop_back();
        if (p.emit >= 0) {
            order.push_back(p.emit);
            continue;
        }
        std::vector<int> counts(n);
        int withRoots = 0;
        for (std::size_t j = 0; j < n; ++j) {
            counts[j] = p.atLo[j].variations - p.atHi[j].variations - (p.atHi[j].sign == 0 ? 1 : 0);
            if (counts[j] > 0) ++withRoots;
        }
        if (withRoots <= 1) {
            for (std::size_t j = 0; j < n; ++j) {
                for (int i = 0; i < counts[j]; ++i) order.push_back(involved[j]);
            }
            continue;
        }
        if (p.depth >= depthBound) throw std::logic_error("OrderInCell: roots closer than their separation bound");
        const Dyadic m = Midpoint(p.lo, p.hi);
        Piece left{p.lo, m, p.atLo, {}, p.depth + 1, -1};
        Piece right{m, p.hi, {}, p.atHi, p.depth + 1, -1};
        int zeroAt = -1;
        for (std::size_t j = 0; j < n; ++j) {
            const SturmCount c = CountAt(factors[static_cast<std::size_t>(involved[j])].sturm, m, counters);
            if (c.sign == 0) zeroAt = involved[j];
            left.atHi.push_back(c);
            right.atLo.push_back(c);
        }
        counters.cellDepth = std::max(counters.cellDepth, p.depth + 1);
        stack.push_back(std::move(right));
        if (zeroAt >= 0) stack.push_back(Piece{{}, {}, {}, {}, 0, zeroAt});
        stack.push_back(std::move(left));
    }
    return order;
}

double Rounded(std::int64_t k, Part part) {
    switch (part) {
        case Part::kAtDouble:
        case Part::kBelowMid:
            return FromOrderedIndex(k);  // 0 is +0
        case Part::kAboveMid:
            return FromOrderedIndex(k + 1);
        case Part::kAtMid:
            break;
    }
    // A tie: the neighbour with the even significand, whose ordered index is even.
    return FromOrderedIndex((k & 1) == 0 ? k : k + 1);
}

}  // namespace

RealRoots FindRealRootsCounted(const std::array<double, 7>& coefficients, double min, double max, Counters& counters) {
    for (double a : coefficients) {
        if (!std::isfinite(a)) throw std::invalid_argument("FindRealRoots: a coefficient is not finite");
    }
    if (!std::isfinite(min) || !std::isfinite(max)) throw std::invalid_argument("FindRealRoots: a bound is not finite");
    RealRoots result;
    if (min > max) return result;

    // p * 2^-E with integer coefficients, E the smallest exponent of a nonzero coefficient.
    std::array<Dyadic, 7> dyadic;
    std::int64_t lowest = 0;
    bool any = false;
    for (std::size_t i = 0; i < coefficients.size(); ++i) {
        dyadic[i] = ToDyadic(coefficients[i]);
        if (dyadic[i].num == 0) continue;
        lowest = any ? std::min(lowest, dyadic[i].exp) : dyadic[i].exp;
        any = true;
    }
    if (!any) {
        result.everyX = true;
        return result;
    }
    Polynomial p(coefficients.size());
    for (std::size_t i = 0; i < coefficients.size(); ++i) {
        if (dyadic[i].num != 0) p[i] = dyadic[i].num << static_cast<unsigned>(dyadic[i].exp - lowest);
    }
    Trim(p);
    if (Degree(p) < 1) return result;

    std::vector<Factor> factors;
    for (SquareFreeFactor& s : SquareFreeDecomposition(p, &counters.yunPasses)) {
        Factor f{std::move(s.f), s.multiplicity, std::move(s.sturm)};
        if (f.sturm.empty()) f.sturm = RemainderSequence(f.f, Derivative(f.f));
        counters.longestSequence = std::max(counters.longestSequence, static_cast<int>(f.sturm.size()));
        factors.push_back(std::move(f));
    }
    std::vector<Located> located;
    for (std::size_t i = 0; i < factors.size(); ++i) {
        LocateRoots(factors[i], static_cast<int>(i), min, max, counters, located);
    }
    std::sort(located.begin(), located.end(), [](const Located& a, const Located& b) {
        if (a.k != b.k) return a.k < b.k;
        if (a.part != b.part) return a.part < b.part;
        return a.factor < b.factor;
    });

    std::int64_t separationBits = -1;  // of the radical, once a cell needs it
    for (std::size_t i = 0; i < located.size();) {
        std::size_t end = i + 1;
        bool mixed = false;
        while (end < located.size() && located[end].k == located[i].k && located[end].part == located[i].part) {
            mixed |= located[end].factor != located[i].factor;
            ++end;
        }
        const double x = Rounded(located[i].k, located[i].part);
        if (!mixed) {
            for (std::size_t j = i; j < end; ++j) {
                result.roots.push_back({x, factors[static_cast<std::size_t>(located[j].factor)].multiplicity});
            }
        } else {
            // Only open half cells can be shared: a grid point is a root of one factor at most.
            if (separationBits < 0) {
                Polynomial radical{1};
                for (const Factor& f : factors) radical = Multiply(radical, f.f);
                separationBits = SeparationBits(radical);
            }
            const Dyadic kDouble = ToDyadic(FromOrderedIndex(located[i].k));
            const Dyadic nextDouble = ToDyadic(FromOrderedIndex(located[i].k + 1));
            const Dyadic mid = Midpoint(kDouble, nextDouble);
            const bool below = located[i].part == Part::kBelowMid;
            std::vector<int> involved;
            for (std::size_t j = i; j < end; ++j) {
                if (involved.empty() || involved.back() != located[j].factor) involved.push_back(located[j].factor);
            }
            const std::vector<int> order = OrderInCell(factors, involved, below ? kDouble : mid,
                                                       below ? mid : nextDouble, separationBits, counters);
            if (order.size() != end - i) throw std::logic_error("OrderInCell: counts disagree");
            for (int f : order) result.roots.push_back({x, factors[static_cast<std::size_t>(f)].multiplicity});
        }
        i = end;
    }
    return result;
}

}  // namespace detail

RealRoots FindRealRoots(const std::array<double, 7>& coefficients, double min, double max) {
    detail::Counters counters;
    return detail::FindRealRootsCounted(coefficients, min, max, counters);
}

}  // namespace roots
