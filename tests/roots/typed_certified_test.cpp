// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// The exact roots of equations as a person types them: nine texts read by the
// boxes' own scan (solver::ReadNumberTextAs), each taken exactly where it is
// within the library's limits and as its double beyond them (as the web
// edition does), through FindRealRoots and FindPointsOfInterest, certified by
// the rational reference (tests/support/gmp_roots_reference.h), which reads
// every text on its own. Where the roots are known by construction they are
// also compared bit for bit with glibc's correctly rounded strtod of their
// decimal text. Products of factors are expanded here in GMP's rationals and
// written back as decimal texts.
#include <gmpxx.h>
#include <gtest/gtest.h>
#include <mpfr.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gmp_roots_reference.h"
#include "roots/real_roots.h"
#include "roots_requests.h"
#include "roots_test_support.h"
#include "solver/number_text.h"
#include "solver/solver.h"

namespace {

using exact_reference::PointKind;
using roots::PointOfInterest;
using roots::Root;
using Style = testing_support::TypedRequestGenerator::Style;

// The nine boxes as typed, A0 first.
struct TypedEquation {
    std::array<std::string, 7> a;
    std::string min, max;
    char separator = '.';
};

std::string Describe(const TypedEquation& e) {
    std::string s = "A0..A6 =";
    for (const std::string& t : e.a) s += " '" + t + "'";
    return s + " on ['" + e.min + "', '" + e.max + "'] (separator '" + e.separator + "')";
}

// What the library and the reference take: per text its exact decimal, or
// its double where the decimal is beyond the limits.
struct Taken {
    std::array<roots::ExactNumber, 9> exact;
    std::array<mpq_class, 9> q;
    unsigned rounded = 0;  // bit i: text i taken as its double
    std::array<roots::ExactNumber, 7> Coefficients() const {
        return {exact[0], exact[1], exact[2], exact[3], exact[4], exact[5], exact[6]};
    }
    std::array<mpq_class, 7> Rationals() const { return {q[0], q[1], q[2], q[3], q[4], q[5], q[6]}; }
};

Taken Take(const TypedEquation& e) {
    Taken t;
    for (std::size_t i = 0; i < 9; ++i) {
        const std::string& text = i < 7 ? e.a[i] : (i == 7 ? e.min : e.max);
        const auto reading = solver::ReadNumberTextAs<solver::Extended>(text, e.separator);
        const std::optional<mpq_class> independent = exact_reference::RationalOfText(text, e.separator);
        if (!reading || !independent) {
            ADD_FAILURE() << "'" << text << "' is no number";
            continue;
        }
        const solver::ExactDecimal& d = reading->exact;
        // The scan's exact decimal is the text's value.
        EXPECT_EQ(exact_reference::Rational(d.negative, d.digits, d.power, 0), *independent) << text;
        t.exact[i] = {d.negative, d.digits, d.power, 0};
        t.q[i] = *independent;
        if (!roots::WithinLimits(t.exact[i])) {
            const double v = solver::ToDouble(reading->value);
            t.exact[i] = roots::ExactNumber::Of(v);
            t.q[i] = exact_reference::Exact(v);
            t.rounded |= 1u << i;
        }
    }
    return t;
}

struct Outcome {
    roots::RealRoots found;
    std::vector<PointOfInterest> points;
    unsigned rounded = 0;
};

PointKind KindOf(PointOfInterest::Kind k) {
    switch (k) {
        case PointOfInterest::Kind::kMaximum:
            return PointKind::kMaximum;
        case PointOfInterest::Kind::kMinimum:
            return PointKind::kMinimum;
        case PointOfInterest::Kind::kInflection:
            break;
    }
    return PointKind::kInflection;
}

std::string Describe(const std::vector<PointOfInterest>& points) {
    const char* const names[] = {" max; ", " min; ", " inflection; "};
    std::string s;
    for (const PointOfInterest& p : points) {
        s += roots_test::Describe(p.x);
        s += names[static_cast<int>(KindOf(p.kind))];
    }
    return s;
}

// The roots and points of the typed equation, each certified by the reference.
Outcome Certify(const TypedEquation& e) {
    const Taken t = Take(e);
    Outcome o;
    o.rounded = t.rounded;
    o.found = roots::FindRealRoots(t.Coefficients(), t.exact[7], t.exact[8]);
    o.points = roots::FindPointsOfInterest(t.Coefficients(), t.exact[7], t.exact[8]);
    std::vector<std::pair<double, int>> list;
    for (const Root& r : o.found.roots) list.emplace_back(r.x, r.multiplicity);
    EXPECT_EQ(exact_reference::Check(t.Rationals(), t.q[7], t.q[8], o.found.everyX, list), "")
        << Describe(e) << "\n"
        << roots_test::Describe(o.found.roots);
    std::vector<std::pair<double, PointKind>> points;
    for (const PointOfInterest& p : o.points) points.emplace_back(p.x, KindOf(p.kind));
    EXPECT_EQ(exact_reference::CheckPoints(t.Rationals(), t.q[7], t.q[8], points), "") << Describe(e) << "\n"
                                                                                       << Describe(o.points);
    return o;
}

// The double nearest to a decimal text ('.' as separator), by glibc's
// correctly rounded strtod: an independent rounding of a known root.
double Nearest(const std::string& decimal) { return std::strtod(decimal.c_str(), nullptr); }

// A rational whose denominator divides a power of ten, as a decimal text.
std::string DecimalText(const mpq_class& q, Style style) {
    mpz_class den = q.get_den();
    const auto twos = static_cast<unsigned long>(mpz_scan1(den.get_mpz_t(), 0));
    mpz_fdiv_q_2exp(den.get_mpz_t(), den.get_mpz_t(), twos);
    mpz_class five = 5;
    const unsigned long fives = mpz_remove(den.get_mpz_t(), den.get_mpz_t(), five.get_mpz_t());
    if (den != 1) {
        ADD_FAILURE() << "not a decimal: " << q.get_str();
        return "0";
    }
    const unsigned long k = std::max(twos, fives);
    mpz_class n = q.get_num() * exact_reference::PowerOfTen(k) / q.get_den();
    long power = -static_cast<long>(k);
    if (n == 0) return "0";
    while (mpz_divisible_ui_p(n.get_mpz_t(), 10) != 0) {
        n /= 10;
        ++power;
    }
    const bool negative = n < 0;
    if (negative) n = -n;
    return testing_support::TypedRequestGenerator::Text(negative, n.get_str(), power, style);
}

mpq_class Q(const std::string& decimal) {
    const std::optional<mpq_class> q = exact_reference::RationalOfText(decimal, '.');
    if (!q) ADD_FAILURE() << "'" << decimal << "' is no decimal";
    return q.value_or(0);
}

// c[0] + c[1] x + ... over the rationals.
using QPoly = std::vector<mpq_class>;

QPoly Multiply(const QPoly& p, const QPoly& f) {
    QPoly out(p.size() + f.size() - 1, 0);
    for (std::size_t i = 0; i < p.size(); ++i) {
        for (std::size_t j = 0; j < f.size(); ++j) out[i + j] += p[i] * f[j];
    }
    return out;
}

// How the texts are written: one of three writings of the same numbers.
struct Writing {
    const char* name;
    Style style;
    char separator;
};
const Writing kWritings[] = {
    {"Plain", Style::kPlain, '.'},
    {"Exponent", Style::kScientific, '.'},
    {"Comma", Style::kPlain, ','},
};

TypedEquation Equation(const QPoly& p, const std::string& min, const std::string& max, const Writing& w) {
    TypedEquation e;
    e.separator = w.separator;
    for (std::size_t j = 0; j < e.a.size(); ++j) e.a[j] = DecimalText(j < p.size() ? p[j] : mpq_class(0), w.style);
    e.min = DecimalText(Q(min), w.style);
    e.max = DecimalText(Q(max), w.style);
    if (w.separator != '.') {
        for (std::string* s : {&e.a[0], &e.a[1], &e.a[2], &e.a[3], &e.a[4], &e.a[5], &e.a[6], &e.min, &e.max}) {
            std::replace(s->begin(), s->end(), '.', w.separator);
        }
    }
    return e;
}

std::string TestName(std::string s) {
    std::string out;
    for (char c : s) {
        if (c == '-') {
            out += "Minus";
        } else if (std::isalnum(static_cast<unsigned char>(c))) {
            out += c;
        } else {
            out += '_';
        }
    }
    return out;
}

// (x - a)^k, expanded: the one root a with multiplicity k; a minimum there
// for even k, an inflection for odd k >= 3 (p' = k (x - a)^(k-1)).
class PowerOfXMinusA : public ::testing::TestWithParam<std::tuple<const char*, int, Writing>> {};

TEST_P(PowerOfXMinusA, HasTheDecimalAsItsOnlyRoot) {
    const auto [a, k, writing] = GetParam();
    QPoly p{1};
    for (int i = 0; i < k; ++i) p = Multiply(p, {-Q(a), 1});
    const mpq_class centre = Q(a);
    const std::string min = DecimalText(centre - 3, Style::kPlain), max = DecimalText(centre + 2, Style::kPlain);
    const TypedEquation e = Equation(p, min, max, writing);
    SCOPED_TRACE(Describe(e));
    const Outcome o = Certify(e);
    EXPECT_EQ(o.rounded, 0u);
    EXPECT_SAME_ROOTS(o.found.roots, (std::vector<Root>{{Nearest(a), k}}));
    const PointOfInterest::Kind kind =
        k % 2 == 0 ? PointOfInterest::Kind::kMinimum : PointOfInterest::Kind::kInflection;
    ASSERT_EQ(o.points.size(), 1u) << Describe(o.points);
    EXPECT_EQ(roots_test::Bits(o.points[0].x), roots_test::Bits(Nearest(a)));
    EXPECT_EQ(o.points[0].kind, kind);
}

const char* const kDecimals[] = {"0.1", "-0.3", "1.7", "2.5", "-0.05", "0.12", "-1.25", "3.14"};

INSTANTIATE_TEST_SUITE_P(Table, PowerOfXMinusA,
                         ::testing::Combine(::testing::ValuesIn(kDecimals), ::testing::Range(2, 7),
                                            ::testing::ValuesIn(kWritings)),
                         [](const auto& row) {
                             return TestName(std::get<0>(row.param)) + "ToThe" +
                                    std::to_string(std::get<1>(row.param)) + std::get<2>(row.param).name;
                         });

// Products of decimal factors, expanded exactly; the rational roots known.
struct Factor {
    std::vector<std::string> c;  // c0, c1, ...
    int power;
};
struct ProductCase {
    const char* name;
    std::vector<Factor> factors;
    std::string min, max;
    std::vector<std::pair<std::string, int>> roots;  // decimal, multiplicity; empty: the reference alone
    std::size_t count;                               // distinct roots
};
[[maybe_unused]] void PrintTo(const ProductCase& c, std::ostream* os) { *os << c.name; }

const ProductCase kProducts[] = {
    {"TwoTripleRoots", {{{"-1.5", "1"}, 3}, {{"-2.1", "1"}, 3}}, "0", "3", {{"1.5", 3}, {"2.1", 3}}, 2},
    // x^2 - 0.49 shares 0.7 with (x - 0.7)^2.
    {"SharedRootAcrossFactors",
     {{{"-0.49", "0", "1"}, 1}, {{"-0.7", "1"}, 2}},
     "-1",
     "1",
     {{"-0.7", 1}, {"0.7", 3}},
     2},
    {"ScaledFactorHasTheSameRoot", {{{"-1", "2.5"}, 1}, {{"-0.4", "1"}, 1}}, "-1", "1", {{"0.4", 2}}, 1},
    {"NoRealQuadraticBeside", {{{"0.01", "0", "1"}, 2}, {{"2.25", "-3", "1"}, 1}}, "-10", "10", {{"1.5", 2}}, 1},
    {"SmallAndLargeRoots",
     {{{"-0.0003", "1"}, 2}, {{"4500", "1"}, 1}, {{"-0.125", "1"}, 3}},
     "-5000",
     "1",
     {{"-4500", 1}, {"0.0003", 2}, {"0.125", 3}},
     3},
    {"SixSimpleTenths",
     {{{"0.1", "1"}, 1},
      {{"-0.2", "1"}, 1},
      {{"0.3", "1"}, 1},
      {{"-0.4", "1"}, 1},
      {{"0.5", "1"}, 1},
      {{"-0.6", "1"}, 1}},
     "-1",
     "1",
     {{"-0.5", 1}, {"-0.3", 1}, {"-0.1", 1}, {"0.2", 1}, {"0.4", 1}, {"0.6", 1}},
     6},
    // Irrational roots: +-sqrt(2.5) and the double root 0.3, the reference alone.
    {"IrrationalBesideDouble", {{{"-2.5", "0", "1"}, 1}, {{"-0.3", "1"}, 2}}, "-2", "2", {}, 3},
    // (x - 1)^2 + 0.0001 has no real root, (x - 1)^2 - 0.0001 two.
    // (x - 1)^2 + 0.0001 has no real root, (x - 1)^2 - 0.0001 two.
    {"TwoCloseQuadratics",
     {{{"1.0001", "-2", "1"}, 1}, {{"0.9999", "-2", "1"}, 1}},
     "-3",
     "3",
     {{"0.99", 1}, {"1.01", 1}},
     2},
};

class TypedProducts : public ::testing::TestWithParam<std::tuple<ProductCase, Writing>> {};

TEST_P(TypedProducts, HaveTheirFactorsRoots) {
    const auto& [c, writing] = GetParam();
    QPoly p{1};
    for (const Factor& f : c.factors) {
        QPoly q;
        for (const std::string& t : f.c) q.push_back(Q(t));
        for (int i = 0; i < f.power; ++i) p = Multiply(p, q);
    }
    const TypedEquation e = Equation(p, c.min, c.max, writing);
    SCOPED_TRACE(Describe(e));
    const Outcome o = Certify(e);
    EXPECT_EQ(o.rounded, 0u);
    EXPECT_EQ(o.found.roots.size(), c.count) << roots_test::Describe(o.found.roots);
    if (c.roots.empty()) return;
    std::vector<Root> expected;
    for (const auto& [decimal, m] : c.roots) expected.push_back({Nearest(decimal), m});
    EXPECT_SAME_ROOTS(o.found.roots, expected);
}

INSTANTIATE_TEST_SUITE_P(Table, TypedProducts,
                         ::testing::Combine(::testing::ValuesIn(kProducts), ::testing::ValuesIn(kWritings)),
                         [](const auto& row) {
                             return std::string(std::get<0>(row.param).name) + std::get<1>(row.param).name;
                         });

// Bounds as typed: (x - 0.7)^2 (x + 1.3) and roots exactly at a bound or a
// decimal digit beyond it; 2^53 + 1, a midpoint between doubles, as a root and a bound.
struct BoundCase {
    const char* name;
    std::array<std::string, 7> a;
    std::string min, max;
    std::vector<Root> expected;
};
[[maybe_unused]] void PrintTo(const BoundCase& c, std::ostream* os) { *os << c.name; }

const BoundCase kBounds[] = {
    {"DoubleRootAtTheLowerBound", {"0.637", "-1.33", "-0.1", "1", "0", "0", "0"}, "0.7", "2", {{0.7, 2}}},
    {"BothRootsAtTheBounds", {"0.637", "-1.33", "-0.1", "1", "0", "0", "0"}, "-1.3", "0.7", {{-1.3, 1}, {0.7, 2}}},
    {"BoundsInExponentForm", {"0.637", "-1.33", "-0.1", "1", "0", "0", "0"}, "-13E-1", "7E-1", {{-1.3, 1}, {0.7, 2}}},
    {"LowerBoundJustAboveTheRoot", {"0.637", "-1.33", "-0.1", "1", "0", "0", "0"}, "0.70000000000000001", "2", {}},
    {"UpperBoundJustBelowTheRoot",
     {"0.637", "-1.33", "-0.1", "1", "0", "0", "0"},
     "-1.3",
     "0.69999999999999999",
     {{-1.3, 1}}},
    {"EmptyBetweenTheRootsDecimals", {"0.637", "-1.33", "-0.1", "1", "0", "0", "0"}, "-1.29999", "0.69999", {}},
    // 2^53 + 1 lies halfway between 2^53 and 2^53 + 2: the tie goes to the even 2^53.
    {"RootAtAMidpointBoundGoesToEven",
     {"-9007199254740993", "1", "0", "0", "0", "0", "0"},
     "9007199254740993",
     "1E17",
     {{9007199254740992.0, 1}}},
    {"RootJustAboveAMidpointBound",
     {"-9007199254740993.1", "1", "0", "0", "0", "0", "0"},
     "9007199254740993",
     "1E17",
     {{9007199254740994.0, 1}}},
    {"RootBelowAMidpointBoundIsOutside",
     {"-9007199254740992.9", "1", "0", "0", "0", "0", "0"},
     "9007199254740993",
     "1E17",
     {}},
    // Just below zero: -0 up to -2^-1075 (about -2.4703282292062327E-324), the smallest subnormal beyond it.
    {"TinyNegativeRootIsNegativeZero", {"1E-330", "1", "0", "0", "0", "0", "0"}, "-1", "1", {{-0.0, 1}}},
    {"TinyPositiveRootIsZero", {"-1E-330", "1", "0", "0", "0", "0", "0"}, "-1", "1", {{0.0, 1}}},
    {"NegativeRootBeyondTheTie",
     {"2.4703282292062328E-324", "1", "0", "0", "0", "0", "0"},
     "-1",
     "1",
     {{-0x1p-1074, 1}}},
};

class TypedBounds : public ::testing::TestWithParam<BoundCase> {};

TEST_P(TypedBounds, TakeTheRootsInsideThemExactly) {
    const BoundCase& c = GetParam();
    TypedEquation e;
    e.a = c.a;
    e.min = c.min;
    e.max = c.max;
    SCOPED_TRACE(Describe(e));
    const Outcome o = Certify(e);
    EXPECT_EQ(o.rounded, 0u);
    EXPECT_SAME_ROOTS(o.found.roots, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, TypedBounds, ::testing::ValuesIn(kBounds),
                         [](const ::testing::TestParamInfo<BoundCase>& row) { return row.param.name; });

// p = 10^340 x^3 + 1.5E10 x^2 - 6E-320 x (scaled by 10^340 to stay within
// the limits): roots about -3.3E-330, 0 and 1.8E-330; p' = 3 10^340 (x +
// 2E-330)(x - 1E-330), p'' = 6 10^340 (x + 5E-331). A maximum that rounds to
// -0, a minimum to +0 and an inflection to -0: all at "0". The roots' list
// puts -0 before +0; the points' list puts the turns first (-0 == +0 for it).
TEST(TypedPoints, AroundZeroKeepTheirSignedZeros) {
    TypedEquation e;
    e.a = {"0", "-6E-320", "1.5E10", "1E340", "0", "0", "0"};
    e.min = "-1";
    e.max = "1";
    const Outcome o = Certify(e);
    EXPECT_EQ(o.rounded, 0u);
    EXPECT_SAME_ROOTS(o.found.roots, (std::vector<Root>{{-0.0, 1}, {0.0, 1}, {0.0, 1}}));
    ASSERT_EQ(o.points.size(), 3u) << Describe(o.points);
    for (const PointOfInterest& p : o.points) {
        EXPECT_EQ(p.x, 0.0);
        EXPECT_EQ(std::signbit(p.x), p.kind != PointOfInterest::Kind::kMinimum) << Describe(o.points);
    }
}

// The limits' two sides. A number of kMaxDigits significant digits, or with
// its power of ten at -+kMaxPowerOfTen, is taken exactly; one more digit or
// one more power and WithinLimits refuses it, and the equation takes the
// double the box reads (as the web edition does) or has none.
class AtTheLimits : public ::testing::Test {
protected:
    static std::string Digits(const mpq_class& q) { return DecimalText(q, Style::kPlain); }
    static int SignificantDigits(const std::string& text) {
        std::string d;
        for (char c : text) {
            if (c >= '0' && c <= '9') d += c;
        }
        const std::size_t first = d.find_first_not_of('0'), last = d.find_last_not_of('0');
        return first == std::string::npos ? 0 : static_cast<int>(last - first + 1);
    }
    // a = b + 10^-m with a^2 of exactly `digits` significant digits: b = 4
    // gives 2m + 2 (16 + 8 10^-m + 10^-2m), b = 1 gives 2m + 1.
    static mpq_class RootWithSquareOf(int digits) {
        const int m = digits % 2 == 0 ? (digits - 2) / 2 : (digits - 1) / 2;
        mpq_class a(1, exact_reference::PowerOfTen(static_cast<unsigned long>(m)));
        a.canonicalize();
        return a + (digits % 2 == 0 ? 4 : 1);
    }
    static TypedEquation SquareOfXMinus(const mpq_class& a) {
        TypedEquation e;
        e.a = {Digits(a * a), Digits(-2 * a), "1", "0", "0", "0", "0"};
        e.min = "-10";
        e.max = "10";
        return e;
    }
};

TEST_F(AtTheLimits, HoldEveryTextOfTheMostDigitsInTheDoublesRange) {
    // Each double written with 17 and with kMaxDigits significant digits
    // (glibc's printf, exact): within the limits down to the smallest
    // subnormal, and read back as the same double.
    for (int digits : {17, roots::kMaxDigits}) {
        for (double d : {0x1p-1074, -0x1p-1074, 0x1.fffffffffffffp-1023, 0x1p-1022, 0.1, -DBL_MAX, DBL_MAX}) {
            char text[80];
            std::snprintf(text, sizeof text, "%.*E", digits - 1, -d);
            TypedEquation e;
            e.a = {text, "1", "0", "0", "0", "0", "0"};  // x - d
            e.min = "-1.7976931348623158E308";
            e.max = "1.7976931348623158E308";
            SCOPED_TRACE(Describe(e));
            const Outcome o = Certify(e);
            EXPECT_EQ(o.rounded, 0u);
            EXPECT_SAME_ROOTS(o.found.roots, (std::vector<Root>{{d, 1}}));
        }
    }
}

TEST_F(AtTheLimits, TheMostDigitsAreTakenExactlyAndOneMoreAsTheDouble) {
    const mpq_class atLimit = RootWithSquareOf(roots::kMaxDigits);
    const TypedEquation exact = SquareOfXMinus(atLimit);
    ASSERT_EQ(SignificantDigits(exact.a[0]), roots::kMaxDigits) << exact.a[0];
    const Outcome o = Certify(exact);
    EXPECT_EQ(o.rounded, 0u);
    EXPECT_SAME_ROOTS(o.found.roots, (std::vector<Root>{{Nearest(Digits(atLimit)), 2}}));

    // One digit more: A0 is its double, A1 still exact; the double root splits in two.
    const mpq_class beyond = RootWithSquareOf(roots::kMaxDigits + 1);
    const TypedEquation split = SquareOfXMinus(beyond);
    ASSERT_EQ(SignificantDigits(split.a[0]), roots::kMaxDigits + 1) << split.a[0];
    const Outcome r = Certify(split);
    EXPECT_EQ(r.rounded, 1u);  // A0 alone
    ASSERT_EQ(r.found.roots.size(), 2u) << roots_test::Describe(r.found.roots);
    EXPECT_EQ(r.found.roots[0].multiplicity, 1);
    EXPECT_EQ(r.found.roots[1].multiplicity, 1);
    EXPECT_LT(r.found.roots[0].x, Nearest(Digits(beyond)));
    EXPECT_GT(r.found.roots[1].x, Nearest(Digits(beyond)));
}

TEST_F(AtTheLimits, ABoundOfTheMostDigitsIsExactAndOneMoreIsItsDouble) {
    // x - 0.7 on [0.7 + 10^-(n-1), 1], the lower bound of n digits: with
    // n = kMaxDigits it excludes the root; with one more digit it is taken as
    // the double nearest 0.7, which is below 0.7 and lets the root in.
    TypedEquation e;
    e.a = {"-0.7", "1", "0", "0", "0", "0", "0"};
    e.max = "1";
    e.min = "0.7" + std::string(static_cast<std::size_t>(roots::kMaxDigits - 2), '0') + "1";
    ASSERT_EQ(SignificantDigits(e.min), roots::kMaxDigits);
    Outcome o = Certify(e);
    EXPECT_EQ(o.rounded, 0u);
    EXPECT_SAME_ROOTS(o.found.roots, std::vector<Root>{});
    e.min = "0.7" + std::string(static_cast<std::size_t>(roots::kMaxDigits - 1), '0') + "1";
    o = Certify(e);
    EXPECT_EQ(o.rounded, 1u << 7);
    EXPECT_SAME_ROOTS(o.found.roots, (std::vector<Root>{{0.7, 1}}));
}

// The double nearest to sqrt(10^-k): MPFR at 256 bits, rounded once to double.
double NearestRootOfPowerOfTen(long k) {
    mpfr_t v;
    mpfr_init2(v, 256);
    mpfr_set_str(v, ("1E-" + std::to_string(k)).c_str(), 10, MPFR_RNDN);
    mpfr_sqrt(v, v, MPFR_RNDN);
    const double x = mpfr_get_d(v, MPFR_RNDN);
    mpfr_clear(v);
    return x;
}

TEST_F(AtTheLimits, TheSmallestPowerOfTenIsExactAndOneLessIsZero) {
    // x^2 - 1E-P: roots +-sqrt(1E-P); 1E-(P+1) is beyond the limits and its double is 0: x^2.
    const std::string p = std::to_string(roots::kMaxPowerOfTen);
    TypedEquation e;
    e.a = {"-1E-" + p, "0", "1", "0", "0", "0", "0"};
    e.min = "-1";
    e.max = "1";
    Outcome o = Certify(e);
    EXPECT_EQ(o.rounded, 0u);
    const double root = NearestRootOfPowerOfTen(roots::kMaxPowerOfTen);
    EXPECT_SAME_ROOTS(o.found.roots, (std::vector<Root>{{-root, 1}, {root, 1}}));
    e.a[0] = "-1E-" + std::to_string(roots::kMaxPowerOfTen + 1);
    o = Certify(e);
    EXPECT_EQ(o.rounded, 1u);
    EXPECT_SAME_ROOTS(o.found.roots, (std::vector<Root>{{0.0, 2}}));
}

TEST_F(AtTheLimits, TheLargestPowerOfTenIsExactAndOneMoreHasNoDouble) {
    // 1E(P) x^2 - 1: roots +-sqrt(1E-P). 1E(P+1) is beyond the limits and beyond
    // the doubles: the box refuses it (as 求める does, with its overflow).
    TypedEquation e;
    e.a = {"-1", "0", "1E" + std::to_string(roots::kMaxPowerOfTen), "0", "0", "0", "0"};
    e.min = "-1";
    e.max = "1";
    const Outcome o = Certify(e);
    EXPECT_EQ(o.rounded, 0u);
    const double root = NearestRootOfPowerOfTen(roots::kMaxPowerOfTen);
    EXPECT_SAME_ROOTS(o.found.roots, (std::vector<Root>{{-root, 1}, {root, 1}}));
    const std::string beyond = "1E" + std::to_string(roots::kMaxPowerOfTen + 1);
    const auto reading = solver::ReadNumberTextAs<solver::Extended>(beyond, '.');
    ASSERT_TRUE(reading.has_value());
    EXPECT_FALSE(roots::WithinLimits({false, reading->exact.digits, reading->exact.power, 0}));
    EXPECT_THROW(solver::ToDouble(reading->value), solver::EOverflow);
}

// The reference itself: it must refuse wrong answers, not only pass right ones.
TEST(TheReference, RefusesWrongRootsAndPoints) {
    // (x - 0.7)^2 (x + 1.3) = x^3 - 0.1x^2 - 1.33x + 0.637 on [-2, 2]: -1.3
    // simple, 0.7 double; p' = (x - 0.7)(3x + 1.9): a maximum at -19/30, a
    // minimum at 0.7; p'' = 6x - 0.2: an inflection at 1/30.
    const std::array<mpq_class, 7> a{Q("0.637"), Q("-1.33"), Q("-0.1"), Q("1"), 0, 0, 0};
    const mpq_class lo = -2, hi = 2;
    using List = std::vector<std::pair<double, int>>;
    EXPECT_EQ(exact_reference::Check(a, lo, hi, false, List{{-1.3, 1}, {0.7, 2}}), "");
    const List wrongRoots[] = {
        {{0.7, 2}},                             // one missing
        {{-1.3, 1}, {0.7, 1}},                  // wrong multiplicity
        {{-1.3, 1}, {0.70000000000000007, 2}},  // one double off
        {{0.7, 2}, {-1.3, 1}},                  // out of order
        {{-1.3, 1}, {0.7, 2}, {0.7, 2}},        // one too many
        {{-1.3, 1}, {-0.0, 2}},                 // far off
    };
    for (const List& wrong : wrongRoots) {
        EXPECT_NE(exact_reference::Check(a, lo, hi, false, wrong), "") << wrong.size() << " " << wrong[0].first;
    }
    EXPECT_NE(exact_reference::Check(a, lo, hi, true, {}), "");

    // Their nearest doubles: one correctly rounded division each.
    const double maximum = -19.0 / 30.0, inflection = 1.0 / 30.0;
    using Points = std::vector<std::pair<double, PointKind>>;
    const Points right{
        {maximum, PointKind::kMaximum}, {inflection, PointKind::kInflection}, {0.7, PointKind::kMinimum}};
    EXPECT_EQ(exact_reference::CheckPoints(a, lo, hi, right), "");
    const Points wrongPoints[] = {
        {{maximum, PointKind::kMinimum}, {inflection, PointKind::kInflection}, {0.7, PointKind::kMaximum}},
        {{maximum, PointKind::kMaximum}, {0.7, PointKind::kMinimum}},
        {{maximum, PointKind::kMaximum},
         {std::nextafter(inflection, 1.0), PointKind::kInflection},
         {0.7, PointKind::kMinimum}},
        {{maximum, PointKind::kMaximum}, {0.7, PointKind::kMinimum}, {inflection, PointKind::kInflection}},
    };
    for (const Points& wrong : wrongPoints) EXPECT_NE(exact_reference::CheckPoints(a, lo, hi, wrong), "");
    // The minimum exactly at the upper bound is no point inside.
    EXPECT_NE(exact_reference::CheckPoints(a, lo, Q("0.7"), right), "");
}

// The generated typed requests of tests/support/roots_requests.h, half of them
// written with ',' as the separator.
TEST(TypedRequests, GeneratedAreCertified) {
    testing_support::TypedRequestGenerator generator(1, testing_support::TypedFamily::kGenerated,
                                                     {roots::kMaxDigits, static_cast<int>(roots::kMaxPowerOfTen)});
    for (int i = 0; i < 400 && !HasFailure(); ++i) {
        const testing_support::TypedRootsRequest r = generator.Next();
        TypedEquation e;
        e.a = r.a;
        e.min = r.min;
        e.max = r.max;
        if (i % 2 == 1) {
            e.separator = ',';
            for (std::string* s : {&e.a[0], &e.a[1], &e.a[2], &e.a[3], &e.a[4], &e.a[5], &e.a[6], &e.min, &e.max}) {
                std::replace(s->begin(), s->end(), '.', ',');
            }
        }
        const Outcome o = Certify(e);
        EXPECT_EQ(o.rounded, 0u) << Describe(e);
    }
}

TEST(TypedRequests, AtTheLimitsAreCertified) {
    testing_support::TypedRequestGenerator generator(1, testing_support::TypedFamily::kAtTheLimits,
                                                     {roots::kMaxDigits, static_cast<int>(roots::kMaxPowerOfTen)});
    for (int i = 0; i < 20 && !HasFailure(); ++i) {
        const testing_support::TypedRootsRequest r = generator.Next();
        TypedEquation e;
        e.a = r.a;
        e.min = r.min;
        e.max = r.max;
        Certify(e);
    }
}

}  // namespace
