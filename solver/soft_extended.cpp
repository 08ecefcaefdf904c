// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

#include "solver/soft_extended.h"

namespace solver {

using namespace soft_extended_detail;

// The x87 rules: a signalling NaN is quietened; of two NaNs a quiet one beats a
// signalling one, otherwise the larger significand wins (the positive one on a tie).
SoftExtended SoftExtended::PropagateNaN(SoftExtended a, SoftExtended b) {
    const auto quiet = [](SoftExtended x) { return FromBits(x.se_, x.sig_ | kQuietBit); };
    if (!a.IsNaN()) return quiet(b);
    if (!b.IsNaN()) return quiet(a);
    const bool aSignalling = !(a.sig_ & kQuietBit);
    const bool bSignalling = !(b.sig_ & kQuietBit);
    if (aSignalling != bSignalling) return aSignalling ? b : a;
    if (a.sig_ != b.sig_) return quiet(a.sig_ > b.sig_ ? a : b);
    return quiet(a.se_ <= b.se_ ? a : b);
}

// One operand is an infinity or a NaN.
SoftExtended SoftExtended::AddSpecial(SoftExtended a, SoftExtended b, bool bNegative) {
    if (a.IsNaN() || b.IsNaN()) return PropagateNaN(a, b);
    if (a.IsInf()) {
        if (b.IsInf() && a.SignBit() != bNegative) return DefaultNaN();
        return a;
    }
    return Infinity(bNegative);
}

SoftExtended SoftExtended::AddGeneral(SoftExtended a, SoftExtended b, bool bNegative) {
    std::int32_t ea = a.se_ & kExponentMask;
    std::int32_t eb = b.se_ & kExponentMask;
    if (ea == kMaxExponent || eb == kMaxExponent) return AddSpecial(a, b, bNegative);
    // Subnormals: exponent field 0 scales like 1.
    ea += ea == 0 ? 1 : 0;
    eb += eb == 0 ? 1 : 0;
    bool aNegative = a.SignBit();
    std::uint64_t sa = a.sig_;
    std::uint64_t sb = b.sig_;
    SwapIf((ea < eb) | ((ea == eb) & (sa < sb)), ea, eb, sa, sb, aNegative, bNegative);
    // |a| >= |b|. Align b to a in 128 bits; bits shifted out past the low word
    // are kept as a sticky bit, well below the rounding position.
    std::uint64_t bHi = sb;
    std::uint64_t bLo = 0;
    ShiftRightSticky(bHi, bLo, ea - eb);
    return AddAligned(aNegative, ea, sa, bHi, bLo, aNegative == bNegative);
}

SoftExtended SoftExtended::MultiplyGeneral(SoftExtended a, SoftExtended b) {
    const bool negative = a.SignBit() != b.SignBit();
    std::int32_t ea = a.se_ & kExponentMask;
    std::int32_t eb = b.se_ & kExponentMask;
    std::uint64_t sa = a.sig_;
    std::uint64_t sb = b.sig_;
    if (ea == kMaxExponent || eb == kMaxExponent) {
        if (a.IsNaN() || b.IsNaN()) return PropagateNaN(a, b);
        if (sa == 0 || sb == 0) return DefaultNaN();  // infinity times zero
        return Infinity(negative);
    }
    NormalizeSubnormal(sa, ea);
    NormalizeSubnormal(sb, eb);
    std::uint64_t hi;
    std::uint64_t lo;
    Mul64(sa, sb, hi, lo);
    std::int32_t exponent = ea + eb - kBias + 1;
    NormalizeProduct(hi, lo, exponent);
    return RoundPack(negative, exponent, hi, lo);
}

SoftExtended SoftExtended::Divide(SoftExtended a, SoftExtended b) {
    const bool negative = a.SignBit() != b.SignBit();
    std::int32_t ea = a.se_ & kExponentMask;
    std::int32_t eb = b.se_ & kExponentMask;
    std::uint64_t sa = a.sig_;
    std::uint64_t sb = b.sig_;
    if (ea == kMaxExponent || eb == kMaxExponent) {
        if (a.IsNaN() || b.IsNaN()) return PropagateNaN(a, b);
        if (ea == kMaxExponent) {
            if (eb == kMaxExponent) return DefaultNaN();  // infinity / infinity
            return Infinity(negative);
        }
        return FromBits(SignOf(negative), 0);
    }
    if (sb == 0) {
        if (sa == 0) return DefaultNaN();  // 0 / 0
        return Infinity(negative);         // division by zero, masked
    }
    if (sa == 0) return FromBits(SignOf(negative), 0);
    NormalizeSubnormal(sa, ea);
    NormalizeSubnormal(sb, eb);
    std::int32_t exponent = ea - eb + kBias;
    if (sb == kIntegerBit) {
        // A power of two (the midpoint's /2, the sample's / 2^32): exact.
        return RoundPack(negative, exponent, sa, 0);
    }
    // Quotient in [1, 2) when sa >= sb: divide sa * 2^63; in (1/2, 1)
    // otherwise: divide sa * 2^64.
    std::uint64_t hi = sa;
    std::uint64_t lo = 0;
    if (sa >= sb) {
        hi = sa >> 1;
        lo = sa << 63;
    } else {
        --exponent;
    }
    std::uint64_t r;
    const std::uint64_t q = Div128(hi, lo, sb, r);
    // The remainder says where the exact quotient lies between q and q + 1:
    // encode that as the first dropped bit and a sticky bit.
    std::uint64_t rest = 0;
    if (r != 0) {
        const std::uint64_t other = sb - r;
        rest = r < other ? 1 : r == other ? kHalf : kHalf | 1;
    }
    return RoundPack(negative, exponent, q, rest);
}

double SoftExtended::ToDoubleGeneral(std::uint16_t se, std::uint64_t sig) {
    const std::uint64_t sign = static_cast<std::uint64_t>(se & kSignBit) << 48;
    std::int32_t exponent = se & kExponentMask;
    std::uint64_t bits;
    if (exponent == kMaxExponent) {
        if ((sig << 1) == 0) {
            bits = sign | 0x7FF0000000000000u;
        } else {
            // The payload's top bits, quiet.
            bits = sign | 0x7FF8000000000000u | ((sig >> 11) & 0x000FFFFFFFFFFFFFu);
        }
    } else if (sig == 0) {
        bits = sign;
    } else {
        NormalizeSubnormal(sig, exponent);
        std::int32_t e = exponent - kBias + 1023;
        // Places to drop: 11 for a normal double, more for a subnormal one.
        const std::int32_t drop = e >= 1 ? 11 : 11 + (1 - e);
        if (e < 1) e = 0;
        std::uint64_t kept = sig;
        std::uint64_t rest = 0;
        ShiftRightSticky(kept, rest, drop);
        kept += RoundUp(kept, rest);
        if (e == 0) {
            // Subnormal; a carry into bit 52 is the smallest normal, as encoded.
            bits = sign | kept;
        } else {
            if (kept >> 53) {
                kept >>= 1;
                ++e;
            }
            if (e >= 0x7FF) {
                bits = sign | 0x7FF0000000000000u;
            } else {
                bits = sign | (static_cast<std::uint64_t>(e) << 52) | (kept & 0x000FFFFFFFFFFFFFu);
            }
        }
    }
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

std::uint64_t SoftExtended::AddGeneralOutOfLine(std::uint16_t aSe, std::uint64_t aSig, std::uint16_t bSe,
                                                std::uint64_t bSig, bool bNegative, std::uint16_t& se) {
    const SoftExtended r = AddGeneral(FromBits(aSe, aSig), FromBits(bSe, bSig), bNegative);
    se = r.se_;
    return r.sig_;
}

std::uint64_t SoftExtended::MultiplyGeneralOutOfLine(std::uint16_t aSe, std::uint64_t aSig, std::uint16_t bSe,
                                                     std::uint64_t bSig, std::uint16_t& se) {
    const SoftExtended r = MultiplyGeneral(FromBits(aSe, aSig), FromBits(bSe, bSig));
    se = r.se_;
    return r.sig_;
}

std::uint64_t SoftExtended::DivideOutOfLine(std::uint16_t aSe, std::uint64_t aSig, std::uint16_t bSe,
                                            std::uint64_t bSig, std::uint16_t& se) {
    const SoftExtended r = Divide(FromBits(aSe, aSig), FromBits(bSe, bSig));
    se = r.se_;
    return r.sig_;
}

std::uint64_t SoftExtended::RoundPackOutOfLine(bool negative, std::int32_t exponent, std::uint64_t hi, std::uint64_t lo,
                                               std::uint16_t& se) {
    const SoftExtended r = RoundPack(negative, exponent, hi, lo);
    se = r.se_;
    return r.sig_;
}

}  // namespace solver
