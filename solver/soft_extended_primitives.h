// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT
// The integer steps SoftExtended is built from, each written once: the format's
// constants, 64 x 64 -> 128-bit products, 128-by-64-bit quotients, a right
// shift that keeps what it drops as a sticky bit, normalisation, and the
// round-to-nearest-even increment. No floating point here.
//
// Branches stay where a fixed operand predicts them and the branch-free form
// would lengthen every step's chain (measured side by side with the x87 unit
// over the default request and varied ones): the product's one-place
// normalisation, the early return of a left normalisation when nothing
// cancelled, the sum's swap and carry. The rounding increment is branch-free
// (the carry of one addition) once a branch has skipped the exact case: varied
// operands round up at random.
#pragma once

#include <bit>
#include <cassert>
#include <cstdint>
#include <tuple>
#include <utility>

#if defined(__SIZEOF_INT128__)
#define POLYROOT_HAVE_INT128 1
#elif defined(_MSC_VER) && (defined(_M_X64) || defined(_M_ARM64))
#include <intrin.h>
#endif

// The fast paths are inlined into Horner's loop even where the compiler
// would not: a call costs more than the common case itself.
#if defined(__GNUC__) || defined(__clang__)
#define POLYROOT_SOFT_HOT __attribute__((always_inline)) inline
#else
#define POLYROOT_SOFT_HOT inline
#endif
// And the rare paths kept out of the hot ones' code.
#if defined(__GNUC__) || defined(__clang__)
#define POLYROOT_SOFT_COLD __attribute__((noinline))
#elif defined(_MSC_VER)
#define POLYROOT_SOFT_COLD __declspec(noinline)
#else
#define POLYROOT_SOFT_COLD
#endif

namespace solver::soft_extended_detail {

inline constexpr std::uint16_t kSignBit = 0x8000;
inline constexpr std::uint16_t kExponentMask = 0x7FFF;
inline constexpr std::uint16_t kMaxExponent = 0x7FFF;  // infinities and NaNs
inline constexpr int kBias = 16383;
inline constexpr std::uint64_t kIntegerBit = 0x8000000000000000u;
inline constexpr std::uint64_t kQuietBit = 0x4000000000000000u;
inline constexpr std::uint64_t kHalf = 0x8000000000000000u;

#if defined(POLYROOT_HAVE_INT128)
__extension__ typedef unsigned __int128 Uint128;  // __extension__: quiet under -Wpedantic
#endif

constexpr std::uint16_t SignOf(bool negative) { return negative ? kSignBit : 0; }

// Number of leading zero bits: Clz64(1) -> 63. x must not be 0.
constexpr int Clz64(std::uint64_t x) {
    assert(x != 0);
    return std::countl_zero(x);
}

// (hi:lo) = a * b, the full product: Mul64(2^63, 4) -> hi 2, lo 0.
// WebAssembly has a 64-bit multiply but no 128-bit one: there the compiler's
// 128-bit product is a call to a 128 x 128-bit library routine, and four
// 32 x 32-bit products inline are faster.
POLYROOT_SOFT_HOT void Mul64(std::uint64_t a, std::uint64_t b, std::uint64_t& hi, std::uint64_t& lo) {
#if defined(POLYROOT_HAVE_INT128) && !defined(__wasm__)
    const Uint128 p = static_cast<Uint128>(a) * b;
    hi = static_cast<std::uint64_t>(p >> 64);
    lo = static_cast<std::uint64_t>(p);
#elif defined(_MSC_VER) && defined(_M_X64)
    lo = _umul128(a, b, &hi);
#else
    const std::uint64_t aLo = a & 0xFFFFFFFFu, aHi = a >> 32;
    const std::uint64_t bLo = b & 0xFFFFFFFFu, bHi = b >> 32;
    const std::uint64_t ll = aLo * bLo, lh = aLo * bHi, hl = aHi * bLo, hh = aHi * bHi;
    const std::uint64_t mid = (ll >> 32) + (lh & 0xFFFFFFFFu) + (hl & 0xFFFFFFFFu);
    lo = (mid << 32) | (ll & 0xFFFFFFFFu);
    hi = hh + (lh >> 32) + (hl >> 32) + (mid >> 32);
#endif
}

// Quotient and remainder of (hi:lo) / d: Div128(1, 0, 2^63, r) -> 2, r 0.
// Needs hi < d, so that the quotient fits 64 bits.
inline std::uint64_t Div128(std::uint64_t hi, std::uint64_t lo, std::uint64_t d, std::uint64_t& remainder) {
    assert(hi < d);
#if (defined(__GNUC__) || defined(__clang__)) && defined(__x86_64__)
    // One divq; the compiler's 128-bit division would call a library routine.
    std::uint64_t q;
    std::uint64_t r;
    __asm__("divq %4" : "=a"(q), "=d"(r) : "a"(lo), "d"(hi), "rm"(d) : "cc");
    remainder = r;
    return q;
#elif defined(POLYROOT_HAVE_INT128)
    const Uint128 n = (static_cast<Uint128>(hi) << 64) | lo;
    const std::uint64_t q = static_cast<std::uint64_t>(n / d);
    remainder = static_cast<std::uint64_t>(n - static_cast<Uint128>(q) * d);
    return q;
#elif defined(_MSC_VER) && defined(_M_X64) && _MSC_VER >= 1920
    return _udiv128(hi, lo, d, &remainder);
#else
    // Restoring division, one quotient bit a step.
    std::uint64_t q = 0;
    for (int i = 0; i < 64; ++i) {
        const bool carry = (hi >> 63) != 0;
        hi = (hi << 1) | (lo >> 63);
        lo <<= 1;
        q <<= 1;
        if (carry || hi >= d) {
            hi -= d;
            q |= 1;
        }
    }
    remainder = hi;
    return q;
#endif
}

// Shifts (hi:lo) right by `count` places (any count >= 0); bits shifted out
// are ORed into bit 0 of lo, so that rounding still sees that something was
// dropped: (1:0) >> 1 -> (0:2^63); (1:1) >> 1 -> (0:2^63 | 1); (1:0) >> 200 -> (0:1).
constexpr void ShiftRightSticky(std::uint64_t& hi, std::uint64_t& lo, std::int32_t count) {
    assert(count >= 0);
    if (count == 0) return;
    if (count < 64) {
        const std::uint64_t sticky = (lo << (64 - count)) != 0 ? 1 : 0;
        lo = (hi << (64 - count)) | (lo >> count) | sticky;
        hi >>= count;
    } else if (count == 64) {
        lo = hi | (lo != 0 ? 1 : 0);
        hi = 0;
    } else if (count < 128) {
        const std::uint64_t sticky = ((hi << (128 - count)) | lo) != 0 ? 1 : 0;
        lo = (hi >> (count - 64)) | sticky;
        hi = 0;
    } else {
        lo = (hi | lo) != 0 ? 1 : 0;
        hi = 0;
    }
}

// Shifts a non-zero (hi:lo) left until bit 63 of hi is set, lowering the
// exponent by the same number of places (after a subtraction cancelled):
// (0:1), 100 -> (2^63:0), 100 - 127.
POLYROOT_SOFT_HOT void NormalizeLeft(std::uint64_t& hi, std::uint64_t& lo, std::int32_t& exponent) {
    assert((hi | lo) != 0);
    if (hi & kIntegerBit) return;  // the common case: nothing cancelled
    if (hi == 0) [[unlikely]] {
        hi = lo;
        lo = 0;
        exponent -= 64;
    }
    // shift < 64; `(lo >> 1) >> (63 - shift)` is lo >> (64 - shift) without
    // the undefined shift by 64 when shift is 0.
    const int shift = std::countl_zero(hi);
    hi = (hi << shift) | ((lo >> 1) >> (63 - shift));
    lo <<= shift;
    exponent -= shift;
}

// (hi:lo) = a product of two significands with their integer bits, in
// [2^126, 2^128): shifted one place left when below 2^127, lowering the exponent.
POLYROOT_SOFT_HOT void NormalizeProduct(std::uint64_t& hi, std::uint64_t& lo, std::int32_t& exponent) {
    if (hi & kIntegerBit) return;
    hi = (hi << 1) | (lo >> 63);
    lo <<= 1;
    --exponent;
}

// Gives a subnormal significand its integer bit and the exponent that keeps
// its value (the field 0 scales like 1): (1, 0) -> (2^63, -62). A normal
// significand is left as it is. Needs significand != 0.
constexpr void NormalizeSubnormal(std::uint64_t& significand, std::int32_t& exponent) {
    assert(significand != 0);
    if (significand & kIntegerBit) return;
    const int shift = std::countl_zero(significand);
    significand <<= shift;
    exponent = 1 - shift;
}

// Exchanges each pair (x, y) when `swap` holds:
// SwapIf(true, a, b) -> a and b exchanged; SwapIf(false, ...) changes nothing.
template <class... T>
POLYROOT_SOFT_HOT void SwapIf(bool swap, T&... pairs) {
    static_assert(sizeof...(T) % 2 == 0, "pairs");
    if (!swap) return;
    [&]<std::size_t... k>(std::index_sequence<k...>, auto&& refs) {
        (std::swap(std::get<2 * k>(refs), std::get<2 * k + 1>(refs)), ...);
    }
    (std::make_index_sequence<sizeof...(T) / 2>{}, std::tie(pairs...));
}

// 1 when a value whose kept bits end in `kept` and whose dropped bits are
// `rest` (the first dropped bit at the top) rounds up to nearest, ties to
// even; 0 otherwise: (2, 2^63) -> 0, (3, 2^63) -> 1, (2, 2^63 + 1) -> 1.
// That is the carry out of rest + (2^63 - 1) + (kept & 1).
constexpr std::uint64_t RoundUp(std::uint64_t kept, std::uint64_t rest) {
    const std::uint64_t bias = (kHalf - 1) + (kept & 1);
    return static_cast<std::uint64_t>(rest + bias < rest);
}

// Rounds the significand (hi:lo) to hi, nearest even; a carry out of hi
// (all ones rounding up) gives 2^63 and one more in the exponent.
POLYROOT_SOFT_HOT void RoundToHi(std::uint64_t& hi, std::uint64_t lo, std::int32_t& exponent) {
    if (lo == 0) return;  // exact
    hi += RoundUp(hi, lo);
    if (hi == 0) [[unlikely]] {  // hi had its top bit set
        hi = kIntegerBit;
        ++exponent;
    }
}

}  // namespace solver::soft_extended_detail
