// The x87 extended format done in software: 64-bit significand with an
// explicit integer bit, 15-bit exponent (bias 16383), round to nearest with
// ties to even, gradual underflow, every exception masked. Results are
// bit-identical to the x87 unit with precision control set to 64 bits, so the
// solver answers the same on processors that have no such unit.
//
// The hot operations (+ - * and comparisons) are inline: Horner's scheme is
// almost nothing else.
#pragma once

#include <cstdint>

#if defined(__SIZEOF_INT128__)
#define POLYROOT_HAVE_INT128 1
#elif defined(_MSC_VER) && (defined(_M_X64) || defined(_M_ARM64))
#include <intrin.h>
#endif

namespace solver {

class SoftExtended;

namespace soft_extended_detail {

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

// Number of leading zero bits; x must not be 0.
inline int Clz64(std::uint64_t x) {
#if defined(__GNUC__) || defined(__clang__)
    return __builtin_clzll(x);
#elif defined(_MSC_VER) && (defined(_M_X64) || defined(_M_ARM64))
    unsigned long index = 0;
    _BitScanReverse64(&index, x);
    return 63 - static_cast<int>(index);
#else
    int n = 0;
    while (!(x & kIntegerBit)) {
        x <<= 1;
        ++n;
    }
    return n;
#endif
}

// Full 128-bit product of two 64-bit values.
inline void Mul64(std::uint64_t a, std::uint64_t b, std::uint64_t& hi, std::uint64_t& lo) {
#if defined(POLYROOT_HAVE_INT128)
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

}  // namespace soft_extended_detail

class SoftExtended {
public:
    constexpr SoftExtended() = default;  // +0

    // Exact conversions (every double and every 64-bit integer fits).
    SoftExtended(double v);  // NOLINT(google-explicit-constructor): as long double converts
    SoftExtended(int v) : SoftExtended(static_cast<long long>(v)) {}
    SoftExtended(long v) : SoftExtended(static_cast<long long>(v)) {}
    SoftExtended(long long v) { *this = FromMagnitude(v < 0, v < 0 ? 0u - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v)); }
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
        return (se_ & soft_extended_detail::kExponentMask) == soft_extended_detail::kMaxExponent &&
               (sig_ << 1) != 0;
    }
    constexpr bool IsInf() const {
        return (se_ & soft_extended_detail::kExponentMask) == soft_extended_detail::kMaxExponent &&
               (sig_ << 1) == 0;
    }
    constexpr bool IsZero() const { return (se_ & soft_extended_detail::kExponentMask) == 0 && sig_ == 0; }

    // The x87 default NaN ("real indefinite"), the result of invalid operations.
    static constexpr SoftExtended DefaultNaN() { return FromBits(0xFFFF, 0xC000000000000000u); }
    static constexpr SoftExtended Infinity(bool negative) {
        return FromBits(static_cast<std::uint16_t>(negative ? 0xFFFF : 0x7FFF), soft_extended_detail::kIntegerBit);
    }

    // Round to nearest, ties to even; overflow gives an infinity, values below
    // the double range become subnormal or zero.
    explicit operator double() const;

    friend SoftExtended operator+(SoftExtended a, SoftExtended b) { return AddMagnitudes(a, b, b.SignBit()); }
    friend SoftExtended operator-(SoftExtended a, SoftExtended b) { return AddMagnitudes(a, b, !b.SignBit()); }
    friend SoftExtended operator*(SoftExtended a, SoftExtended b);
    friend SoftExtended operator/(SoftExtended a, SoftExtended b);
    friend constexpr SoftExtended operator-(SoftExtended a) {
        return FromBits(static_cast<std::uint16_t>(a.se_ ^ soft_extended_detail::kSignBit), a.sig_);
    }
    friend constexpr SoftExtended operator+(SoftExtended a) { return a; }

    SoftExtended& operator+=(SoftExtended b) { return *this = *this + b; }
    SoftExtended& operator-=(SoftExtended b) { return *this = *this - b; }
    SoftExtended& operator*=(SoftExtended b) { return *this = *this * b; }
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
    static SoftExtended FromMagnitude(bool negative, std::uint64_t magnitude) {
        if (magnitude == 0) return FromBits(negative ? soft_extended_detail::kSignBit : 0, 0);
        const int shift = soft_extended_detail::Clz64(magnitude);
        return FromBits(static_cast<std::uint16_t>((negative ? soft_extended_detail::kSignBit : 0) |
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

    std::uint64_t sig_ = 0;
    std::uint16_t se_ = 0;
};

inline SoftExtended SoftExtended::RoundPack(bool negative, std::int32_t exponent, std::uint64_t hi, std::uint64_t lo) {
    using namespace soft_extended_detail;
    const bool tiny = exponent <= 0;
    if (tiny) {
        // Gradual underflow: denormalise to the smallest exponent, then round once.
        const std::int32_t shift = 1 - exponent;
        if (shift < 64) {
            const std::uint64_t sticky = (lo << (64 - shift)) != 0 ? 1 : 0;
            lo = (hi << (64 - shift)) | (lo >> shift) | sticky;
            hi >>= shift;
        } else if (shift == 64) {
            lo = hi | (lo != 0 ? 1 : 0);
            hi = 0;
        } else if (shift < 128) {
            const std::uint64_t sticky = ((hi << (128 - shift)) | lo) != 0 ? 1 : 0;
            lo = (hi >> (shift - 64)) | sticky;
            hi = 0;
        } else {
            lo = 1;  // hi is not zero: far below half the smallest subnormal
            hi = 0;
        }
        exponent = 1;
    }
    if (lo > kHalf || (lo == kHalf && (hi & 1))) {
        ++hi;
        if (hi == 0) {  // carried out of the significand
            hi = kIntegerBit;
            ++exponent;
        }
    }
    const std::uint16_t sign = negative ? kSignBit : 0;
    if (tiny) {
        // A subnormal that rounded up to the smallest normal keeps exponent 1.
        return FromBits(static_cast<std::uint16_t>(sign | ((hi & kIntegerBit) ? 1 : 0)), hi);
    }
    if (exponent >= kMaxExponent) return Infinity(negative);
    return FromBits(static_cast<std::uint16_t>(sign | exponent), hi);
}

inline SoftExtended SoftExtended::AddMagnitudes(SoftExtended a, SoftExtended b, bool bNegative) {
    using namespace soft_extended_detail;
    std::int32_t ea = a.se_ & kExponentMask;
    std::int32_t eb = b.se_ & kExponentMask;
    if (ea == kMaxExponent || eb == kMaxExponent || a.sig_ == 0 || b.sig_ == 0) {
        return AddSpecial(a, b, bNegative);
    }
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
    if (!(hi & kIntegerBit)) {
        if (hi != 0) {
            const int shift = Clz64(hi);
            hi = (hi << shift) | (lo >> (64 - shift));
            lo <<= shift;
            exponent -= shift;
        } else {
            const int shift = Clz64(lo);
            hi = lo << shift;
            lo = 0;
            exponent -= 64 + shift;
        }
    }
    return RoundPack(aNegative, exponent, hi, lo);
}

inline SoftExtended operator*(SoftExtended a, SoftExtended b) {
    using namespace soft_extended_detail;
    const bool negative = a.SignBit() != b.SignBit();
    std::int32_t ea = a.se_ & kExponentMask;
    std::int32_t eb = b.se_ & kExponentMask;
    std::uint64_t sa = a.sig_;
    std::uint64_t sb = b.sig_;
    if (ea == kMaxExponent || eb == kMaxExponent) {
        if (a.IsNaN() || b.IsNaN()) return SoftExtended::PropagateNaN(a, b);
        if (sa == 0 || sb == 0) return SoftExtended::DefaultNaN();  // infinity times zero
        return SoftExtended::Infinity(negative);
    }
    if (sa == 0 || sb == 0) return SoftExtended::FromBits(negative ? kSignBit : 0, 0);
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
    return SoftExtended::RoundPack(negative, exponent, hi, lo);
}

inline SoftExtended Abs(SoftExtended x) {
    return SoftExtended::FromBits(static_cast<std::uint16_t>(x.SignExponent() & soft_extended_detail::kExponentMask),
                                  x.Significand());
}
inline bool IsNaN(SoftExtended x) { return x.IsNaN(); }
inline bool IsInf(SoftExtended x) { return x.IsInf(); }
inline bool SignBit(SoftExtended x) { return x.SignBit(); }

}  // namespace solver
