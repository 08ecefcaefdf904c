// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// The extended format as raw bits, and the glue that lets one test body run
// over the x87 unit's long double, our portable type and the MPFR reference.
#pragma once

#include <cfloat>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "solver/soft_extended.h"

namespace diff {

// x87 register layout: sign in bit 15 of signExponent, biased exponent (bias
// 16383) in bits 0..14, explicit integer bit in bit 63 of the significand.
struct Bits {
    std::uint16_t signExponent = 0;
    std::uint64_t significand = 0;
    friend bool operator==(const Bits&, const Bits&) = default;
};

constexpr int kBias = 16383;
constexpr std::uint16_t kMaxExponent = 0x7FFF;  // infinities and NaNs
constexpr std::uint64_t kIntegerBit = 0x8000000000000000u;
constexpr std::uint64_t kQuietBit = 0x4000000000000000u;
// What the x87 unit gives for an invalid operation with the exception masked.
constexpr Bits kRealIndefinite{0xFFFF, 0xC000000000000000u};

inline int ExponentField(Bits b) { return b.signExponent & 0x7FFF; }
inline bool SignOf(Bits b) { return (b.signExponent & 0x8000) != 0; }
inline bool IsNaN(Bits b) { return ExponentField(b) == kMaxExponent && (b.significand << 1) != 0; }
inline bool IsInf(Bits b) { return ExponentField(b) == kMaxExponent && (b.significand << 1) == 0; }
inline bool IsZero(Bits b) { return ExponentField(b) == 0 && b.significand == 0; }

inline std::string Hex(Bits b) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04x:%016llx", b.signExponent, static_cast<unsigned long long>(b.significand));
    return buf;
}

inline std::string Hex(double d) {
    std::uint64_t u = 0;
    std::memcpy(&u, &d, sizeof u);
    char buf[96];
    std::snprintf(buf, sizeof buf, "%016llx (%a, %.17g)", static_cast<unsigned long long>(u), d, d);
    return buf;
}

inline std::uint64_t DoubleBits(double d) {
    std::uint64_t u = 0;
    std::memcpy(&u, &d, sizeof u);
    return u;
}

inline double DoubleFromBits(std::uint64_t u) {
    double d = 0;
    std::memcpy(&d, &u, sizeof d);
    return d;
}

// True where long double is the x87 format, so that the hardware can serve as
// a reference.
constexpr bool kHaveX87 = LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384;

// Load and store between Bits and a candidate type.
template <class T>
struct Codec;

template <>
struct Codec<long double> {
    static long double Load(Bits b) {
        static_assert(sizeof(long double) >= 10);
        unsigned char bytes[sizeof(long double)] = {};
        std::memcpy(bytes, &b.significand, 8);
        std::memcpy(bytes + 8, &b.signExponent, 2);
        long double v;
        std::memcpy(&v, bytes, sizeof v);
        return v;
    }
    static Bits Store(long double v) {
        unsigned char bytes[sizeof(long double)];
        std::memcpy(bytes, &v, sizeof v);
        Bits b;
        std::memcpy(&b.significand, bytes, 8);
        std::memcpy(&b.signExponent, bytes + 8, 2);
        return b;
    }
};

template <>
struct Codec<solver::SoftExtended> {
    static solver::SoftExtended Load(Bits b) { return solver::SoftExtended::FromBits(b.signExponent, b.significand); }
    static Bits Store(solver::SoftExtended v) { return {v.SignExponent(), v.Significand()}; }
};

}  // namespace diff
