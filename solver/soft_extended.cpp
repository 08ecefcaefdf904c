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
    if (!(sa & kIntegerBit)) {  // subnormal: normalise
        const int shift = Clz64(sa);
        sa <<= shift;
        ea = 1 - shift;
    }
    if (!(sb & kIntegerBit)) {
        const int shift = Clz64(sb);
        sb <<= shift;
        eb = 1 - shift;
    }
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

}  // namespace solver
