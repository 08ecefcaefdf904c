// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// Polynomials over the integers and the exact steps the root finder takes on
// them: pseudo-remainders, exact quotients, Sturm sequences, gcds, the
// square-free decomposition and the sign at a dyadic point. Degrees are at most
// six; coefficients are Boost.Multiprecision integers of any size.
#pragma once

#include <array>
#include <boost/multiprecision/cpp_int.hpp>
#include <cstdint>
#include <vector>

namespace roots::detail {

using Integer = boost::multiprecision::number<boost::multiprecision::cpp_int_backend<512>>;

// c[0] + c[1] x + ... + c[n] x^n with c[n] != 0; the zero polynomial is empty.
using Polynomial = std::vector<Integer>;

// num * 2^exp, num odd or zero.
struct Dyadic {
    Integer num;
    std::int64_t exp = 0;
};

// num / den with den > 0, not necessarily in lowest terms.
struct Rational {
    Integer num;
    Integer den = 1;
};

inline int Degree(const Polynomial& p) { return static_cast<int>(p.size()) - 1; }

// Drops zero leading coefficients.
void Trim(Polynomial& p);

Polynomial Derivative(const Polynomial& p);

// |lc(b)|^(deg a - deg b + 1) * a mod b: the remainder of a positive multiple of a,
// so that its signs are those of the true remainder. deg a >= deg b >= 0.
Polynomial PseudoRemainder(Polynomial a, const Polynomial& b);

// a / b for integers where b divides a: exact division from the lowest limb
// up (Jebelean), several times faster than a general division; throws
// std::logic_error where b does not divide a.
Integer ExactQuotient(const Integer& a, const Integer& b);

// a / b where b divides a with an integer quotient; throws std::logic_error otherwise.
Polynomial ExactQuotient(Polynomial a, const Polynomial& b);

// a / c for an integer c dividing every coefficient; throws std::logic_error otherwise.
Polynomial ExactQuotient(Polynomial a, const Integer& c);

// p divided by the gcd of its coefficients, leading coefficient positive.
Polynomial PrimitivePart(Polynomial p);

// a, b and positive multiples of the negated remainders: for b = a' this is a
// Sturm sequence of a. The subresultant recurrence keeps the coefficients
// small without any gcd; only the magnitudes of its factors are used, so that
// no negative factor flips a sign. deg a >= deg b; b may be zero.
std::vector<Polynomial> RemainderSequence(const Polynomial& a, const Polynomial& b);

// The gcd, primitive with a positive leading coefficient (1 when coprime).
Polynomial Gcd(Polynomial a, Polynomial b);

struct SquareFreeFactor {
    Polynomial f;  // square-free, degree >= 1
    int multiplicity;
    // f's Sturm sequence where the decomposition computed it on the way (p
    // square-free: the gcd of p and p' is the end of that very sequence); else empty.
    std::vector<Polynomial> sturm;
};

// Yun's algorithm over Z[x] for deg p >= 1: p = c * product of f_i^i, the f_i
// pairwise coprime (primitive, except p itself when it is square-free).
// `steps` (if given) receives the number of passes of its loop.
std::vector<SquareFreeFactor> SquareFreeDecomposition(const Polynomial& p, int* steps = nullptr);

// The product of two polynomials.
Polynomial Multiply(const Polynomial& a, const Polynomial& b);

// -1, 0 or 1: the sign of p(x), exactly.
int SignAt(const Polynomial& p, const Dyadic& x);
int SignAt(const Polynomial& p, const Rational& x);

// p scaled by a power of two and rounded to doubles, for a sign that double
// arithmetic proves: c_j is within 2^-52.9 |C_j| + 2^-1074 of C_j = p_j
// 2^-scale (the largest about 1), and c_j + low_j within 2^-104 |C_j| + 2^-1073.
struct DoubleImage {
    std::array<double, 7> c{};
    std::array<double, 7> low{};
    int degree = -1;
};
DoubleImage ImageOf(const Polynomial& p);

// The sign of p(x) for a finite double x, exactly: from Horner's scheme on the
// image where its error bound proves it (almost everywhere), else from a
// compensated scheme of about twice the precision where that one's bound does
// (nearer a root), else from the integers (a root's neighbourhood of a few
// 2^-90 |x|). `image` is ImageOf(p).
int SignAt(const Polynomial& p, const DoubleImage& image, double x);

// The sign of p beyond every root: of its leading coefficient (0 for the zero polynomial).
inline int SignAtInfinity(const Polynomial& p) { return p.empty() ? 0 : p.back().sign(); }

// Number of bits of |v| (0 for 0).
std::int64_t BitLength(const Integer& v);

}  // namespace roots::detail
