// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

#include "solver/soft_extended.h"

namespace solver {

using namespace soft_extended_detail;

namespace {

// Gives a subnormal operand's significand its integer bit, lowering the
// exponent to match, so products and quotients see a normal operand.
void NormalizeSubnormal(std::uint64_t& significand, std::int32_t& exponent) {
    if (significand & kIntegerBit) return;
    const int shift = Clz64(significand);
    significand <<= shift;
    exponent = 1 - shift;
}

}  // namespace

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

SoftExtended SoftExtended::AddSpecial(SoftExtended a, SoftExtended b, bool bNegative) {
    if (a.IsNaN() || b.IsNaN()) return PropagateNaN(a, b);
    const bool aNegative = a.SignBit();
    if (a.IsInf()) {
        if (b.IsInf() && aNegative != bNegative) return DefaultNaN();
        return a;
    }
    if (b.IsInf()) return Infinity(bNegative);
    // At least one is zero.
    if (a.sig_ == 0 && b.sig_ == 0) return FromBits(SignOf(aNegative && bNegative), 0);
    if (a.sig_ == 0) return FromBits(static_cast<std::uint16_t>(SignOf(bNegative) | (b.se_ & kExponentMask)), b.sig_);
    return a;
}

SoftExtended SoftExtended::AddGeneral(SoftExtended a, SoftExtended b, bool bNegative) {
    std::int32_t ea = a.se_ & kExponentMask;
    std::int32_t eb = b.se_ & kExponentMask;
    if (ea == kMaxExponent || eb == kMaxExponent) return AddSpecial(a, b, bNegative);
    if (b.sig_ == 0) {
        // x + 0 is x; two zeros give -0 only when both are negative.
        if (a.sig_ != 0) return a;
        return FromBits(SignOf(a.SignBit() && bNegative), 0);
    }
    if (a.sig_ == 0) return FromBits(static_cast<std::uint16_t>(SignOf(bNegative) | eb), b.sig_);
    // Subnormals: exponent field 0 scales like 1.
    if (ea == 0) ea = 1;
    if (eb == 0) eb = 1;
    bool aNegative = a.SignBit();
    std::uint64_t sa = a.sig_;
    std::uint64_t sb = b.sig_;
    if (ea < eb || (ea == eb && sa < sb)) {
        const std::int32_t te = ea;
        ea = eb;
        eb = te;
        const std::uint64_t ts = sa;
        sa = sb;
        sb = ts;
        const bool tn = aNegative;
        aNegative = bNegative;
        bNegative = tn;
    }
    // |a| >= |b|. Align b to a in 128 bits; bits shifted out past the low word
    // are kept as a sticky bit, well below the rounding position.
    const std::int32_t d = ea - eb;
    std::uint64_t bHi;
    std::uint64_t bLo;
    if (d == 0) {
        bHi = sb;
        bLo = 0;
    } else if (d < 64) {
        bHi = sb >> d;
        bLo = sb << (64 - d);
    } else if (d == 64) {
        bHi = 0;
        bLo = sb;
    } else if (d < 128) {
        bHi = 0;
        bLo = (sb >> (d - 64)) | ((sb << (128 - d)) != 0 ? 1 : 0);
    } else {
        bHi = 0;
        bLo = 1;
    }

    std::uint64_t hi;
    std::uint64_t lo;
    std::int32_t exponent = ea;
    if (aNegative == bNegative) {
        lo = 0 + bLo;
        hi = sa + bHi;
        if (hi < sa) {  // carry out: shift right one place, keeping the sticky bit
            lo = (lo >> 1) | (hi << 63) | (lo & 1);
            hi = (hi >> 1) | kIntegerBit;
            ++exponent;
        }
    } else {
        lo = 0 - bLo;
        hi = sa - bHi - (bLo != 0 ? 1 : 0);
        if ((hi | lo) == 0) return SoftExtended{};  // exact cancellation gives +0
    }
    NormalizeLeft(hi, lo, exponent);
    return RoundPack(aNegative, exponent, hi, lo);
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
    if (sa == 0 || sb == 0) return FromBits(negative ? kSignBit : 0, 0);
    NormalizeSubnormal(sa, ea);
    NormalizeSubnormal(sb, eb);
    std::uint64_t hi;
    std::uint64_t lo;
    Mul64(sa, sb, hi, lo);
    std::int32_t exponent = ea + eb - kBias + 1;
    if (!(hi & kIntegerBit)) {  // product below 2^127: one place left
        hi = (hi << 1) | (lo >> 63);
        lo <<= 1;
        --exponent;
    }
    if (exponent >= 1) return RoundPackNormal(negative, exponent, hi, lo);
    return RoundPack(negative, exponent, hi, lo);
}

SoftExtended SoftExtended::Divide(SoftExtended a, SoftExtended b) {
    const bool negative = a.SignBit() != b.SignBit();
    std::int32_t ea = a.se_ & kExponentMask;
    std::int32_t eb = b.se_ & kExponentMask;
    std::uint64_t sa = a.sig_;
    std::uint64_t sb = b.sig_;
    if (ea == kMaxExponent || eb == kMaxExponent) {
        if (a.IsNaN() || b.IsNaN()) return SoftExtended::PropagateNaN(a, b);
        if (ea == kMaxExponent) {
            if (eb == kMaxExponent) return SoftExtended::DefaultNaN();  // infinity / infinity
            return SoftExtended::Infinity(negative);
        }
        return SoftExtended::FromBits(SignOf(negative), 0);
    }
    if (sb == 0) {
        if (sa == 0) return SoftExtended::DefaultNaN();  // 0 / 0
        return SoftExtended::Infinity(negative);         // division by zero, masked
    }
    if (sa == 0) return SoftExtended::FromBits(SignOf(negative), 0);
    NormalizeSubnormal(sa, ea);
    NormalizeSubnormal(sb, eb);
    if (sb == kIntegerBit) {
        // A power of two (the midpoint's /2, the sample's / 2^32): exact.
        return SoftExtended::RoundPack(negative, ea - eb + kBias, sa, 0);
    }
    std::uint64_t hi;
    std::uint64_t lo;
    std::int32_t exponent = ea - eb + kBias;
    if (sa >= sb) {  // quotient in [1, 2): divide sa * 2^63
        hi = sa >> 1;
        lo = sa << 63;
    } else {  // quotient in (1/2, 1): divide sa * 2^64
        hi = sa;
        lo = 0;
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
    return SoftExtended::RoundPack(negative, exponent, q, rest);
}

double SoftExtended::ToDoubleGeneral(std::uint16_t se, std::uint64_t sig) {
    const bool negative = (se & kSignBit) != 0;
    const std::uint64_t sign = negative ? 0x8000000000000000u : 0;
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
        if (!(sig & kIntegerBit)) {
            const int shift = Clz64(sig);
            sig <<= shift;
            exponent = 1 - shift;
        }
        std::int32_t e = exponent - kBias + 1023;
        // Places to drop: 11 for a normal double, more for a subnormal one.
        const std::int32_t drop = e >= 1 ? 11 : 11 + (1 - e);
        if (e < 1) e = 0;
        std::uint64_t kept;
        bool up;
        if (drop < 64) {
            kept = sig >> drop;
            const std::uint64_t rest = sig << (64 - drop);
            up = rest > kHalf || (rest == kHalf && (kept & 1));
        } else if (drop == 64) {
            kept = 0;
            up = sig > kHalf;  // an exact half rounds to the even 0
        } else {
            kept = 0;
            up = false;
        }
        if (up) ++kept;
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
