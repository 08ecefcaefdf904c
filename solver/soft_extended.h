// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// The x87 extended format done in software: 64-bit significand with an
// explicit integer bit, 15-bit exponent (bias 16383), round to nearest with
// ties to even, gradual underflow, every exception masked. Results are
// bit-identical to the x87 unit with precision control set to 64 bits, so the
// solver answers the same on processors that have no such unit.
//
// The hot operations (+ - * and comparisons) are inline: Horner's scheme is
// almost nothing else.
#pragma once

#include <cassert>
#include <cstdint>
#include <cstring>

#include "solver/soft_extended_primitives.h"

namespace solver {

class SoftExtended {
public:
    constexpr SoftExtended() = default;  // +0

    // Exact conversions (every double and every 64-bit integer fits).
    SoftExtended(double v);  // NOLINT(google-explicit-constructor): as long double converts
    SoftExtended(int v) : SoftExtended(static_cast<long long>(v)) {}
    SoftExtended(long v) : SoftExtended(static_cast<long long>(v)) {}
    SoftExtended(long long v) {
        *this = FromMagnitude(v < 0, v < 0 ? 0u - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v));
    }
    SoftExtended(unsigned v) : SoftExtended(static_cast<unsigned long long>(v)) {}
    SoftExtended(unsigned long v) : SoftExtended(static_cast<unsigned long long>(v)) {}
    SoftExtended(unsigned long long v) { *this = FromMagnitude(false, static_cast<std::uint64_t>(v)); }

    // x87 register layout: bit 15 of signExponent is the sign, bits 0..14 the
    // biased exponent; the significand carries the integer bit (bit 63).
    static constexpr SoftExtended FromBits(std::uint16_t signExponent, std::uint64_t significand) {
        SoftExtended x;
        x.se_ = signExponent;
        x.sig_ = significand;
        return x;
    }
    constexpr std::uint16_t SignExponent() const { return se_; }
    constexpr std::uint64_t Significand() const { return sig_; }

    constexpr bool SignBit() const { return (se_ & soft_extended_detail::kSignBit) != 0; }
    constexpr bool IsNaN() const {
        return (se_ & soft_extended_detail::kExponentMask) == soft_extended_detail::kMaxExponent && (sig_ << 1) != 0;
    }
    constexpr bool IsInf() const {
        return (se_ & soft_extended_detail::kExponentMask) == soft_extended_detail::kMaxExponent && (sig_ << 1) == 0;
    }
    constexpr bool IsZero() const { return (se_ & soft_extended_detail::kExponentMask) == 0 && sig_ == 0; }

    // The x87 default NaN ("real indefinite"), the result of invalid operations.
    static constexpr SoftExtended DefaultNaN() { return FromBits(0xFFFF, 0xC000000000000000u); }
    static constexpr SoftExtended Infinity(bool negative) {
        return FromBits(static_cast<std::uint16_t>(negative ? 0xFFFF : 0x7FFF), soft_extended_detail::kIntegerBit);
    }

    // Round to nearest, ties to even; overflow gives an infinity, values below
    // the double range become subnormal or zero.
    explicit POLYROOT_SOFT_HOT operator double() const;

    friend POLYROOT_SOFT_HOT SoftExtended operator+(SoftExtended a, SoftExtended b) {
        return AddMagnitudes(a, b, b.SignBit());
    }
    friend POLYROOT_SOFT_HOT SoftExtended operator-(SoftExtended a, SoftExtended b) {
        return AddMagnitudes(a, b, !b.SignBit());
    }
    friend SoftExtended operator*(SoftExtended a, SoftExtended b);
    friend SoftExtended operator/(SoftExtended a, SoftExtended b);
    // r * x + a with the product rounded before the sum, as the two operators
    // give it, bit for bit; Horner's step, with the product kept in registers.
    friend SoftExtended MultiplyAdd(SoftExtended r, SoftExtended x, SoftExtended a);
    friend constexpr SoftExtended operator-(SoftExtended a) {
        return FromBits(static_cast<std::uint16_t>(a.se_ ^ soft_extended_detail::kSignBit), a.sig_);
    }
    friend constexpr SoftExtended operator+(SoftExtended a) { return a; }

    // Inline too: a call would take the left operand's address and keep it,
    // Horner's running value, in memory.
    POLYROOT_SOFT_HOT SoftExtended& operator+=(SoftExtended b) { return *this = *this + b; }
    POLYROOT_SOFT_HOT SoftExtended& operator-=(SoftExtended b) { return *this = *this - b; }
    POLYROOT_SOFT_HOT SoftExtended& operator*=(SoftExtended b) { return *this = *this * b; }
    SoftExtended& operator/=(SoftExtended b) { return *this = *this / b; }

    // IEEE comparisons: a NaN is unordered with everything, -0 == +0.
    friend bool operator==(SoftExtended a, SoftExtended b) {
        if (a.IsNaN() || b.IsNaN()) return false;
        if (a.IsZero() && b.IsZero()) return true;
        return a.se_ == b.se_ && a.sig_ == b.sig_;
    }
    friend bool operator!=(SoftExtended a, SoftExtended b) { return !(a == b); }
    friend bool operator<(SoftExtended a, SoftExtended b) {
        if (a.IsNaN() || b.IsNaN()) return false;
        return LessOrdered(a, b);
    }
    friend bool operator>(SoftExtended a, SoftExtended b) { return b < a; }
    friend bool operator<=(SoftExtended a, SoftExtended b) {
        if (a.IsNaN() || b.IsNaN()) return false;
        return !LessOrdered(b, a);
    }
    friend bool operator>=(SoftExtended a, SoftExtended b) { return b <= a; }

    // Rounds a value given as sign, biased exponent and a 128-bit significand
    // (hi:lo, value = (hi:lo) * 2^(exponent - 16383 - 127), hi's top bit set)
    // to the format. Exponents at or below 0 give subnormals or zero, exponents
    // past the range an infinity. Public for the decimal conversion.
    static SoftExtended RoundPack(bool negative, std::int32_t exponent, std::uint64_t hi, std::uint64_t lo);

private:
    // The out-of-line paths take their operands and give their result as
    // scalars (the significand returned, sign and exponent through `se`).
    // Where a class is passed and returned through memory (32-bit
    // WebAssembly), one call on a rare path would otherwise keep the inline
    // callers' values in memory, every value of Horner's scheme among them.
    static std::uint64_t AddGeneralOutOfLine(std::uint16_t aSe, std::uint64_t aSig, std::uint16_t bSe,
                                             std::uint64_t bSig, bool bNegative, std::uint16_t& se);
    static std::uint64_t MultiplyGeneralOutOfLine(std::uint16_t aSe, std::uint64_t aSig, std::uint16_t bSe,
                                                  std::uint64_t bSig, std::uint16_t& se);
    static std::uint64_t DivideOutOfLine(std::uint16_t aSe, std::uint64_t aSig, std::uint16_t bSe, std::uint64_t bSig,
                                         std::uint16_t& se);
    static std::uint64_t RoundPackOutOfLine(bool negative, std::int32_t exponent, std::uint64_t hi, std::uint64_t lo,
                                            std::uint16_t& se);
    static double ToDoubleGeneral(std::uint16_t se, std::uint64_t sig);
    // RoundPack through RoundPackOutOfLine, for the inline paths.
    static POLYROOT_SOFT_HOT SoftExtended RoundPackRare(bool negative, std::int32_t exponent, std::uint64_t hi,
                                                        std::uint64_t lo) {
        std::uint16_t se;
        const std::uint64_t sig = RoundPackOutOfLine(negative, exponent, hi, lo, se);
        return FromBits(se, sig);
    }

    // RoundPack for exponent >= 1 (no underflow possible): the hot path.
    static SoftExtended RoundPackNormal(bool negative, std::int32_t exponent, std::uint64_t hi, std::uint64_t lo);
    // Exponent field in 1..0x7FFE with the integer bit set: a normal number.
    constexpr bool IsNormal() const {
        return static_cast<std::uint16_t>((se_ & soft_extended_detail::kExponentMask) - 1) <
                   soft_extended_detail::kMaxExponent - 1 &&
               (sig_ & soft_extended_detail::kIntegerBit) != 0;
    }
    static SoftExtended Divide(SoftExtended a, SoftExtended b);
    // The cases the inline fast paths leave: subnormals, infinities, NaNs and
    // (for the sum) operands more than 63 places apart. Zeros never reach them.
    static SoftExtended AddGeneral(SoftExtended a, SoftExtended b, bool bNegative);
    static SoftExtended MultiplyGeneral(SoftExtended a, SoftExtended b);

    static SoftExtended FromMagnitude(bool negative, std::uint64_t magnitude) {
        if (magnitude == 0) return FromBits(soft_extended_detail::SignOf(negative), 0);
        const int shift = soft_extended_detail::Clz64(magnitude);
        return FromBits(static_cast<std::uint16_t>(soft_extended_detail::SignOf(negative) |
                                                   (soft_extended_detail::kBias + 63 - shift)),
                        magnitude << shift);
    }

    // Both operands ordered (no NaN).
    static bool LessOrdered(SoftExtended a, SoftExtended b) {
        if (a.IsZero() && b.IsZero()) return false;
        const bool aNeg = a.SignBit();
        const bool bNeg = b.SignBit();
        if (aNeg != bNeg) return aNeg;
        const bool magnitudeLess = MagnitudeLess(a, b);
        const bool magnitudeGreater = MagnitudeLess(b, a);
        return aNeg ? magnitudeGreater : magnitudeLess;
    }
    // Valid encodings order like (exponent field, significand).
    static bool MagnitudeLess(SoftExtended a, SoftExtended b) {
        const std::uint16_t ea = a.se_ & soft_extended_detail::kExponentMask;
        const std::uint16_t eb = b.se_ & soft_extended_detail::kExponentMask;
        return ea < eb || (ea == eb && a.sig_ < b.sig_);
    }

    static SoftExtended PropagateNaN(SoftExtended a, SoftExtended b);
    static SoftExtended AddSpecial(SoftExtended a, SoftExtended b, bool bNegative);
    // a + (b's magnitude with sign bNegative).
    static SoftExtended AddMagnitudes(SoftExtended a, SoftExtended b, bool bNegative);
    // The sum of two normal numbers given by their parts (biased exponent,
    // significand with its integer bit) into `sum`; false, and `sum` left
    // alone, when they lie more than 63 places apart.
    static bool AddNormal(bool aNegative, std::int32_t ea, std::uint64_t sa, bool bNegative, std::int32_t eb,
                          std::uint64_t sb, SoftExtended& sum);
    // The significand sa (exponent field `exponent`, |a| >= |b|) plus or minus
    // b's, aligned to it as (bHi:bLo) with a sticky bit, rounded; exponent >= 1.
    static SoftExtended AddAligned(bool negative, std::int32_t exponent, std::uint64_t sa, std::uint64_t bHi,
                                   std::uint64_t bLo, bool sameSign);

    std::uint64_t sig_ = 0;
    std::uint16_t se_ = 0;
};

inline SoftExtended SoftExtended::RoundPackNormal(bool negative, std::int32_t exponent, std::uint64_t hi,
                                                  std::uint64_t lo) {
    using namespace soft_extended_detail;
    RoundToHi(hi, lo, exponent);
    if (exponent >= kMaxExponent) return Infinity(negative);
    return FromBits(static_cast<std::uint16_t>(SignOf(negative) | exponent), hi);
}

inline SoftExtended SoftExtended::RoundPack(bool negative, std::int32_t exponent, std::uint64_t hi, std::uint64_t lo) {
    using namespace soft_extended_detail;
    assert((hi & kIntegerBit) != 0);
    if (exponent >= 1) return RoundPackNormal(negative, exponent, hi, lo);
    // Gradual underflow: denormalise to the smallest exponent, then round once.
    // No carry out of hi is possible; a subnormal that rounds up to the
    // smallest normal gets its integer bit, and with it the exponent field 1.
    ShiftRightSticky(hi, lo, 1 - exponent);
    hi += RoundUp(hi, lo);
    return FromBits(static_cast<std::uint16_t>(SignOf(negative) | (hi >> 63)), hi);
}

POLYROOT_SOFT_HOT SoftExtended SoftExtended::AddAligned(bool negative, std::int32_t exponent, std::uint64_t sa,
                                                        std::uint64_t bHi, std::uint64_t bLo, bool sameSign) {
    using namespace soft_extended_detail;
    std::uint64_t hi;
    std::uint64_t lo;
    if (sameSign) {
        hi = sa + bHi;
        lo = bLo;
        if (hi < sa) {  // carry out: shift right one place, keeping the sticky bit
            lo = (lo >> 1) | (hi << 63) | (lo & 1);
            hi = (hi >> 1) | kIntegerBit;
            ++exponent;
        }
        // Two normal operands leave the integer bit set; subnormals may not.
        if (hi & kIntegerBit) [[likely]]
            return RoundPackNormal(negative, exponent, hi, lo);
    } else {
        lo = 0 - bLo;
        hi = sa - bHi - (bLo != 0 ? 1 : 0);
        if ((hi | lo) == 0) return SoftExtended{};  // exact cancellation gives +0
    }
    NormalizeLeft(hi, lo, exponent);
    if (exponent >= 1) [[likely]]
        return RoundPackNormal(negative, exponent, hi, lo);
    return RoundPackRare(negative, exponent, hi, lo);
}

POLYROOT_SOFT_HOT bool SoftExtended::AddNormal(bool aNegative, std::int32_t ea, std::uint64_t sa, bool bNegative,
                                               std::int32_t eb, std::uint64_t sb, SoftExtended& sum) {
    using namespace soft_extended_detail;
    // No underflow on the same-sign path, one normalising shift otherwise.
    SwapIf((ea < eb) | ((ea == eb) & (sa < sb)), ea, eb, sa, sb, aNegative, bNegative);
    const std::int32_t d = ea - eb;
    if (d >= 64) [[unlikely]]
        return false;
    const std::uint64_t bHi = sb >> d;
    const std::uint64_t bLo = (sb << 1) << (63 - d);  // two shifts: d == 0 drops everything
    sum = AddAligned(aNegative, ea, sa, bHi, bLo, aNegative == bNegative);
    return true;
}

POLYROOT_SOFT_HOT SoftExtended SoftExtended::AddMagnitudes(SoftExtended a, SoftExtended b, bool bNegative) {
    using namespace soft_extended_detail;
    const std::int32_t ea = a.se_ & kExponentMask;
    const std::int32_t eb = b.se_ & kExponentMask;
    if (a.IsNormal() && b.IsNormal()) {
        SoftExtended sum;
        if (AddNormal(a.SignBit(), ea, a.sig_, bNegative, eb, b.sig_, sum)) [[likely]]
            return sum;
        // Far apart: the general path below.
    }
    if (ea != kMaxExponent && eb != kMaxExponent) {
        // Zeros, as in Horner's scheme over unused high coefficients.
        if (b.sig_ == 0) {
            if (a.sig_ != 0) return a;
            return FromBits(SignOf(a.SignBit() && bNegative), 0);
        }
        if (a.sig_ == 0) return FromBits(static_cast<std::uint16_t>(SignOf(bNegative) | eb), b.sig_);
    }
    std::uint16_t se;
    const std::uint64_t sig = AddGeneralOutOfLine(a.se_, a.sig_, b.se_, b.sig_, bNegative, se);
    return FromBits(se, sig);
}

POLYROOT_SOFT_HOT SoftExtended operator*(SoftExtended a, SoftExtended b) {
    using namespace soft_extended_detail;
    if (!a.IsNormal() || !b.IsNormal()) {
        // A finite operand times zero (Horner's scheme over unused high
        // coefficients) is a signed zero; the rest is rare.
        if ((a.sig_ == 0 || b.sig_ == 0) && (a.se_ & kExponentMask) != kMaxExponent &&
            (b.se_ & kExponentMask) != kMaxExponent) {
            return SoftExtended::FromBits(SignOf(a.SignBit() != b.SignBit()), 0);
        }
        std::uint16_t se;
        const std::uint64_t sig = SoftExtended::MultiplyGeneralOutOfLine(a.se_, a.sig_, b.se_, b.sig_, se);
        return SoftExtended::FromBits(se, sig);
    }
    std::uint64_t hi;
    std::uint64_t lo;
    Mul64(a.sig_, b.sig_, hi, lo);
    std::int32_t exponent = (a.se_ & kExponentMask) + (b.se_ & kExponentMask) - kBias + 1;
    NormalizeProduct(hi, lo, exponent);
    const bool negative = a.SignBit() != b.SignBit();
    if (exponent >= 1) [[likely]]
        return SoftExtended::RoundPackNormal(negative, exponent, hi, lo);
    return SoftExtended::RoundPackRare(negative, exponent, hi, lo);
}

POLYROOT_SOFT_HOT SoftExtended MultiplyAdd(SoftExtended r, SoftExtended x, SoftExtended a) {
    using namespace soft_extended_detail;
    if (!r.IsNormal() || !x.IsNormal()) return r * x + a;
    std::uint64_t hi;
    std::uint64_t lo;
    Mul64(r.sig_, x.sig_, hi, lo);
    std::int32_t exponent = (r.se_ & kExponentMask) + (x.se_ & kExponentMask) - kBias + 1;
    NormalizeProduct(hi, lo, exponent);
    if (exponent < 1) [[unlikely]]
        return r * x + a;
    RoundToHi(hi, lo, exponent);
    if (exponent >= kMaxExponent) [[unlikely]]
        return r * x + a;
    const bool negative = r.SignBit() != x.SignBit();
    if (a.IsNormal()) {
        SoftExtended sum;
        if (SoftExtended::AddNormal(negative, exponent, hi, a.SignBit(), a.se_ & kExponentMask, a.sig_, sum)) [[likely]]
            return sum;
    }
    // A zero coefficient, or one far from the product: the sum on its own.
    return SoftExtended::FromBits(static_cast<std::uint16_t>(SignOf(negative) | exponent), hi) + a;
}

inline SoftExtended::SoftExtended(double v) {
    using namespace soft_extended_detail;
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);  // not std::bit_cast: older C++ libraries lack it
    const bool negative = (bits >> 63) != 0;
    const std::uint32_t exponent = static_cast<std::uint32_t>(bits >> 52) & 0x7FF;
    const std::uint64_t fraction = bits & 0x000FFFFFFFFFFFFFu;
    if (exponent == 0x7FF) {
        if (fraction == 0) {
            *this = Infinity(negative);
        } else {
            // Loading a signalling NaN quietens it; the payload moves up.
            *this = FromBits(static_cast<std::uint16_t>(SignOf(negative) | kMaxExponent),
                             kIntegerBit | kQuietBit | (fraction << 11));
        }
    } else if (exponent == 0) {
        if (fraction == 0) {
            *this = FromBits(SignOf(negative), 0);
        } else {
            // Subnormal double: a normal number in the wider exponent range.
            const int shift = Clz64(fraction);
            *this = FromBits(static_cast<std::uint16_t>(SignOf(negative) | (15372 - shift)), fraction << shift);
        }
    } else {
        *this =
            FromBits(static_cast<std::uint16_t>(SignOf(negative) | (exponent + 15360)), kIntegerBit | (fraction << 11));
    }
}

POLYROOT_SOFT_HOT SoftExtended::operator double() const {
    using namespace soft_extended_detail;
    const std::int32_t normalExponent = (se_ & kExponentMask) - kBias + 1023;
    if (normalExponent >= 1 && normalExponent <= 0x7FE && (sig_ & kIntegerBit)) {
        // A normal double: drop 11 bits, round to nearest even. The integer bit
        // is added into the exponent field, so a carry out of the significand
        // steps the exponent and 0x7FE steps to the infinity.
        const std::uint64_t sign = static_cast<std::uint64_t>(se_ & kSignBit) << 48;
        std::uint64_t kept = sig_ >> 11;
        kept += RoundUp(kept, sig_ << 53);
        const std::uint64_t bits = sign | ((static_cast<std::uint64_t>(normalExponent - 1) << 52) + kept);
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }
    return ToDoubleGeneral(se_, sig_);
}

inline SoftExtended operator/(SoftExtended a, SoftExtended b) {
    using namespace soft_extended_detail;
    if (b.sig_ == kIntegerBit && a.IsNormal() && b.IsNormal()) {
        // A normal power of two (the midpoint's /2, the sample's / 2^32): exact
        // unless it underflows.
        const std::int32_t exponent = (a.se_ & kExponentMask) - (b.se_ & kExponentMask) + kBias;
        if (exponent >= 1) {
            return SoftExtended::RoundPackNormal(a.SignBit() != b.SignBit(), exponent, a.sig_, 0);
        }
    }
    std::uint16_t se;
    const std::uint64_t sig = SoftExtended::DivideOutOfLine(a.se_, a.sig_, b.se_, b.sig_, se);
    return SoftExtended::FromBits(se, sig);
}

inline SoftExtended Abs(SoftExtended x) {
    return SoftExtended::FromBits(static_cast<std::uint16_t>(x.SignExponent() & soft_extended_detail::kExponentMask),
                                  x.Significand());
}
inline bool IsNaN(SoftExtended x) { return x.IsNaN(); }
inline bool IsInf(SoftExtended x) { return x.IsInf(); }
inline bool SignBit(SoftExtended x) { return x.SignBit(); }

}  // namespace solver
