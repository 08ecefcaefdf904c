// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// Operands for differential tests of the extended format, drawn the way
// Berkeley TestFloat draws them rather than uniformly: significands with long
// runs of ones and zeros or only a few bits set, exponents at and next to
// every boundary, and pairs built so that results overflow, underflow, come
// out denormal, are exact ties or add operands whose exponents lie far apart.
// Fixed seeds: a failure is reproduced by the same count and seed.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <iterator>
#include <utility>

#include "extended_bits.h"

namespace diff {

__extension__ typedef unsigned __int128 Uint128;

// splitmix64: tiny, fast and with no state worth a dependency.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }
    // Uniform in [0, n) for n > 0 (the bias is negligible for test draws).
    std::uint64_t Below(std::uint64_t n) { return Next() % n; }
    int Between(int lo, int hi) { return lo + static_cast<int>(Below(static_cast<std::uint64_t>(hi - lo + 1))); }
    bool OneIn(std::uint64_t n) { return Below(n) == 0; }

private:
    std::uint64_t state_;
};

enum class Op { kAdd, kSub, kMul, kDiv };

class OperandGenerator {
public:
    explicit OperandGenerator(std::uint64_t seed) : rng_(seed) {}

    Rng& rng() { return rng_; }

    // 64 bits with structure: runs, sparse bits, boundary patterns or random.
    std::uint64_t Pattern() {
        switch (rng_.Below(8)) {
            case 0:
            case 1:
                return rng_.Next();
            case 2: {  // one run of ones in zeros
                const int lo = rng_.Between(0, 63), len = rng_.Between(1, 64 - lo);
                return RunMask(lo, len);
            }
            case 3: {  // one run of zeros in ones
                const int lo = rng_.Between(0, 63), len = rng_.Between(1, 64 - lo);
                return ~RunMask(lo, len);
            }
            case 4: {  // alternating runs of random length
                std::uint64_t v = 0;
                bool ones = rng_.OneIn(2);
                for (int pos = 0; pos < 64;) {
                    const int len = std::min(64 - pos, rng_.Between(1, 24));
                    if (ones) v |= RunMask(pos, len);
                    ones = !ones;
                    pos += len;
                }
                return v;
            }
            case 5: {  // a few bits
                std::uint64_t v = 0;
                for (int k = rng_.Between(1, 3); k > 0; --k) v |= std::uint64_t{1} << rng_.Below(64);
                return v;
            }
            case 6: {  // random with a run forced at the low (rounding) end
                const std::uint64_t v = rng_.Next();
                const int len = rng_.Between(1, 40);
                return rng_.OneIn(2) ? v | RunMask(0, len) : v & ~RunMask(0, len);
            }
            default: {
                static constexpr std::uint64_t kEdges[] = {0,
                                                           1,
                                                           2,
                                                           3,
                                                           0x7FFFFFFFFFFFFFFFu,
                                                           0x8000000000000000u,
                                                           0x8000000000000001u,
                                                           0xFFFFFFFFFFFFFFFFu,
                                                           0xFFFFFFFFFFFFFFFEu,
                                                           0xC000000000000000u,
                                                           0x4000000000000000u,
                                                           0x8000000000000400u,
                                                           0x80000000000003FFu,
                                                           0x8000000000000800u,
                                                           0xFFFFFFFFFFFFF800u,
                                                           0xAAAAAAAAAAAAAAAAu,
                                                           0x5555555555555555u};
                return kEdges[rng_.Below(std::size(kEdges))];
            }
        }
    }

    // A biased exponent field: the boundaries of the format and of the double
    // range and their neighbours most of the time, uniform otherwise.
    int Exponent() {
        static constexpr int kEdges[] = {0,
                                         1,
                                         2,
                                         3,
                                         62,
                                         63,
                                         64,
                                         65,
                                         66,  // denormals and the smallest normals
                                         kBias - 65,
                                         kBias - 64,
                                         kBias - 63,
                                         kBias - 1,
                                         kBias,
                                         kBias + 1,  // around 1
                                         kBias + 62,
                                         kBias + 63,
                                         kBias + 64,  // integers of 64 bits
                                         kBias - 1076,
                                         kBias - 1075,
                                         kBias - 1074,
                                         kBias - 1073,
                                         kBias - 1023,
                                         kBias - 1022,
                                         kBias - 1021,
                                         kBias + 1022,
                                         kBias + 1023,
                                         kBias + 1024,  // the double range
                                         0x7FFC,
                                         0x7FFD,
                                         0x7FFE};  // near overflow
        if (rng_.OneIn(3)) return rng_.Between(1, 0x7FFE);
        return kEdges[rng_.Below(std::size(kEdges))];
    }

    // A valid encoding with the given exponent field (the integer bit follows
    // the field; 0x7FFF gives an infinity or a NaN).
    Bits WithExponent(int field, bool negative, std::uint64_t significand) {
        const auto sign = static_cast<std::uint16_t>(negative ? 0x8000 : 0);
        field = std::clamp(field, 0, 0x7FFF);
        if (field == 0) return {sign, significand & ~kIntegerBit};
        if (field == kMaxExponent) return {static_cast<std::uint16_t>(sign | kMaxExponent), kIntegerBit | significand};
        return {static_cast<std::uint16_t>(sign | field), kIntegerBit | significand};
    }

    Bits Special() {
        const bool negative = rng_.OneIn(2);
        const auto sign = static_cast<std::uint16_t>(negative ? 0x8000 : 0);
        switch (rng_.Below(5)) {
            case 0:
                return {sign, 0};  // zero
            case 1:
                return {static_cast<std::uint16_t>(sign | kMaxExponent), kIntegerBit};  // infinity
            case 2:
                return {static_cast<std::uint16_t>(sign | kMaxExponent),
                        kIntegerBit | kQuietBit | (Pattern() >> 2)};  // quiet NaN
            case 3: {                                                 // signalling NaN
                std::uint64_t payload = Pattern() >> 2;
                if (payload == 0) payload = 1;
                return {static_cast<std::uint16_t>(sign | kMaxExponent), kIntegerBit | payload};
            }
            default:
                return kRealIndefinite;
        }
    }

    Bits Operand() {
        if (rng_.OneIn(24)) return Special();
        return WithExponent(Exponent(), rng_.OneIn(2), Pattern());
    }

    std::pair<Bits, Bits> Pair(Op op) {
        const std::uint64_t kind = rng_.Below(8);
        if (kind < 2) return {Operand(), Operand()};
        if (kind == 7 && rng_.OneIn(2)) {
            // Zeros, infinities and NaNs against each other and against numbers.
            const Bits s = Special();
            const Bits t = rng_.OneIn(2) ? Special() : Operand();
            return rng_.OneIn(2) ? std::pair{s, t} : std::pair{t, s};
        }
        switch (op) {
            case Op::kAdd:
                return AddPair(kind, false);
            case Op::kSub:
                return AddPair(kind, true);
            case Op::kMul:
                return MulPair(kind);
            case Op::kDiv:
                return DivPair(kind);
        }
        return {Operand(), Operand()};
    }

    // Integers for the conversions: structured 64-bit patterns.
    std::uint64_t Integer() { return rng_.OneIn(4) ? Pattern() >> rng_.Below(64) : Pattern(); }

    // Doubles of every kind: denormals, boundaries, infinities and NaNs.
    double Double() {
        static constexpr int kEdges[] = {0, 1, 2, 52, 53, 54, 1022, 1023, 1024, 2045, 2046, 2047};
        const int field = rng_.OneIn(2) ? kEdges[rng_.Below(std::size(kEdges))] : rng_.Between(0, 2047);
        std::uint64_t mantissa = Pattern() & 0xFFFFFFFFFFFFFu;
        if (field == 2047 && rng_.OneIn(2)) mantissa = 0;  // as many infinities as NaNs
        const std::uint64_t sign = rng_.OneIn(2) ? std::uint64_t{1} << 63 : 0;
        return DoubleFromBits(sign | std::uint64_t{static_cast<unsigned>(field)} << 52 | mantissa);
    }

    // Extended values for the rounding to double: exponents around the double
    // range's ends, and low bits that make ties and near-ties at bit 11.
    Bits ForDouble() {
        if (rng_.OneIn(20)) return Special();
        int field;
        if (rng_.OneIn(4)) {
            field = Exponent();
        } else {
            static constexpr int kAround[] = {-1077, -1076, -1075, -1074, -1073, -1060, -1040, -1023, -1022,
                                              -1021, -1,    0,     1,     1022,  1023,  1024,  1025};
            field = kBias + kAround[rng_.Below(std::size(kAround))];
        }
        std::uint64_t m = Pattern();
        switch (rng_.Below(4)) {
            case 0:
                m = (m & ~std::uint64_t{0x7FF}) | 0x400;
                break;  // tie at double precision
            case 1:
                m = (m & ~std::uint64_t{0x7FF}) | (rng_.OneIn(2) ? 0x3FF : 0x401);
                break;
            default:
                break;
        }
        return WithExponent(field, rng_.OneIn(2), m);
    }

private:
    static std::uint64_t RunMask(int lo, int len) {
        const std::uint64_t ones = len >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << len) - 1;
        return ones << lo;
    }

    int NearbyDelta() { return rng_.Between(-3, 3); }

    std::pair<Bits, Bits> AddPair(std::uint64_t kind, bool subtract) {
        const Bits a = WithExponent(Exponent(), rng_.OneIn(2), Pattern());
        const int ea = ExponentField(a);
        if (kind == 2) {
            // An exact tie: b is half a unit in the last place of a (or a
            // quarter, or less with a sticky bit), rounding decided by evenness.
            const int shift = rng_.Between(64, 66);
            std::uint64_t mb = shift == 64 ? 0 : (rng_.OneIn(2) ? 0 : Pattern() >> 1);
            return {a, WithExponent(ea - shift, rng_.OneIn(2), mb)};
        }
        if (kind == 3) {
            // Near cancellation: b is -a (a for a subtraction) with its low bits changed.
            const std::uint64_t mb = a.significand ^ (Pattern() >> rng_.Between(1, 63));
            return {a, WithExponent(ea, SignOf(a) == subtract, mb)};
        }
        static constexpr int kDeltas[] = {0, 1, 2, 3, 62, 63, 64, 65, 66, 67, 127, 128, 200, 16000};
        int delta = kDeltas[rng_.Below(std::size(kDeltas))] + (rng_.OneIn(4) ? NearbyDelta() : 0);
        if (rng_.OneIn(2)) delta = -delta;
        const Bits b = WithExponent(ea + delta, rng_.OneIn(2), Pattern());
        return rng_.OneIn(2) ? std::pair{a, b} : std::pair{b, a};
    }

    // Exponent field the product (or quotient) is aimed at: the overflow
    // threshold, the smallest normals, the denormal range and below it.
    int TargetExponent() {
        static constexpr int kTargets[] = {0x7FFE, 0x7FFF, 0x7FFD, 1, 0, -1, -30, -62, -63, -64, -65, kBias};
        return kTargets[rng_.Below(std::size(kTargets))] + NearbyDelta();
    }

    std::pair<Bits, Bits> MulPair(std::uint64_t kind) {
        if (kind == 2 || kind == 3) {
            // An exact tie: two odd factors of m and n bits whose product has
            // 65 significant bits, so its last bit is exactly half an ulp.
            for (;;) {
                const int m = rng_.Between(1, 64);
                const int n = rng_.Between(std::max(1, 65 - m), std::min(64, 66 - m));
                const std::uint64_t x = OddWithBits(m), y = OddWithBits(n);
                const Uint128 p = static_cast<Uint128>(x) * y;
                if (128 - CountLeadingZeros128(p) != 65) continue;
                const int ex = rng_.OneIn(3) ? TargetExponent() / 2 + rng_.Between(-2, 2) : Exponent();
                const int target = kind == 3 ? TargetExponent() : rng_.Between(kBias - 40, kBias + 40);
                const Bits a = WithExponent(ex, rng_.OneIn(2), x << (64 - m));
                return {a, WithExponent(target + kBias - ex, rng_.OneIn(2), y << (64 - n))};
            }
        }
        const int ea = kind == 4 ? rng_.Between(1, 0x7FFE) : Exponent();
        const Bits a = WithExponent(ea, rng_.OneIn(2), Pattern());
        const Bits b = WithExponent(TargetExponent() + kBias - ea, rng_.OneIn(2), Pattern());
        return rng_.OneIn(2) ? std::pair{a, b} : std::pair{b, a};
    }

    std::pair<Bits, Bits> DivPair(std::uint64_t kind) {
        if (kind == 2) {
            // Exact quotients: a = q * b with short q and b.
            const int m = rng_.Between(1, 32), n = rng_.Between(1, 64 - m);
            const std::uint64_t q = OddWithBits(m), y = OddWithBits(n);
            const std::uint64_t x = q * y;
            const int bits = 64 - std::countl_zero(x);
            const int ey = Exponent();
            const Bits b = WithExponent(ey, rng_.OneIn(2), y << (64 - n));
            return {WithExponent(ey + TargetOr(kBias), rng_.OneIn(2), x << (64 - bits)), b};
        }
        const int ea = kind == 3 ? rng_.Between(1, 0x7FFE) : Exponent();
        const Bits a = WithExponent(ea, rng_.OneIn(2), Pattern());
        // Divisors near 1 with low bits set give quotients whose rounding bits
        // are all ones or all zeros.
        const std::uint64_t mb = kind == 4 ? kIntegerBit | (Pattern() >> rng_.Between(30, 63)) : Pattern();
        return {a, WithExponent(ea - TargetExponent() + kBias, rng_.OneIn(2), mb)};
    }

    int TargetOr(int fallback) { return rng_.OneIn(2) ? TargetExponent() - kBias : fallback - kBias; }

    std::uint64_t OddWithBits(int bits) {
        if (bits == 1) return 1;
        const std::uint64_t top = std::uint64_t{1} << (bits - 1);
        return top | (Pattern() & (top - 1)) | 1;
    }

    static int CountLeadingZeros128(Uint128 v) {
        const auto hi = static_cast<std::uint64_t>(v >> 64);
        return hi != 0 ? std::countl_zero(hi) : 64 + std::countl_zero(static_cast<std::uint64_t>(v));
    }

    Rng rng_;
};

}  // namespace diff
