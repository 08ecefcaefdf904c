#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The polyroot developers
# SPDX-License-Identifier: MIT

# Prints the KnownResult rows of soft_extended_test.cpp: each operation done on
# exact rationals (Python fractions), then rounded to the x87 extended format
# (64-bit significand, ties to even, gradual underflow, overflow to infinity).
from fractions import Fraction as F
def val(se, sig):
    e = se & 0x7FFF; s = -1 if se & 0x8000 else 1
    return s * F(sig) * F(2) ** ((e if e else 1) - 16383 - 63)
def rne(q):  # Fraction >= 0 -> nearest int, ties to even
    n = q.numerator // q.denominator; r = q - n
    if r > F(1, 2) or (r == F(1, 2) and n % 2): n += 1
    return n
def ext(x, neg_zero=False):
    sign = 0x8000 if x < 0 or (x == 0 and neg_zero) else 0
    x = abs(x)
    if x == 0: return (sign, 0)
    e = x.numerator.bit_length() - x.denominator.bit_length()
    if F(2) ** e > x: e -= 1
    if F(2) ** (e + 1) <= x: e += 1
    b = e + 16383
    if b < 1:
        n = rne(x / F(2) ** (1 - 16383 - 63))
        return (sign | (1 if n >> 63 else 0), n)
    n = rne(x / F(2) ** (e - 63))
    if n == 2 ** 64: n = 2 ** 63; b += 1
    if b >= 0x7FFF: return (sign | 0x7FFF, 2 ** 63)
    return (sign | b, n)
import sys
cases = [
 ("OneThird", "/", (0x3FFF, 1<<63), (0x4000, 0xC000000000000000)),
 ("TenThirds", "/", (0x4002, 0xA000000000000000), (0x4000, 0xC000000000000000)),
 ("AdditionTieStaysEven", "+", (0x3FFF, 1<<63), (0x3FFF-64, 1<<63)),
 ("AdditionTieGoesUpToEven", "+", (0x3FFF, (1<<63)|1), (0x3FFF-64, 1<<63)),
 ("SubtractionTieGoesToEven", "-", (0x3FFF, 1<<63), (0x3FFF-65, 1<<63)),
 ("SubtractionJustBelowATie", "-", (0x3FFF, 1<<63), (0x3FFF-65, (1<<63)|1)),
 ("SubtractionFarApart", "-", (0x3FFF, 1<<63), (0x3FFF-200, 1<<63)),
 ("ProductHalfTheSmallestSubnormal", "*", (0x0001, 1<<63), (0x3FFF-64, 1<<63)),
 ("ProductThreeHalvesOfTheSmallestSubnormal", "*", (0x0000, 3), (0x3FFE, 1<<63)),
 ("ProductRoundsUpIntoTheSmallestNormal", "*", (0x0000, 0x7FFFFFFFFFFFFFFF), (0x3FFF, (1<<63)|1)),
 ("ProductOverflows", "*", (0x7FFE, 1<<63), (0x4000, 1<<63)),
 ("SumRoundsUpToOverflow", "+", (0x7FFE, 0xFFFFFFFFFFFFFFFF), (0x7FFE-64, 1<<63)),
 ("QuotientIntoSubnormals", "/", (0x0001, 0xC000000000000001), (0x4005, 0xE000000000000000)),
 ("QuotientOfSubnormals", "/", (0x0000, 0x0000000000000007), (0x0000, 0x0000000000000003)),
]
for name, op, a, b in cases:
    x, y = val(*a), val(*b)
    r = {"+": x + y, "-": x - y, "*": x * y, "/": x / y}[op]
    se, sig = ext(r)
    print('    {"%s", \'%s\', {0x%04X, 0x%016X}, {0x%04X, 0x%016X}, {0x%04X, 0x%016X}},' % (name, op, a[0], a[1], b[0], b[1], se, sig))
