#include "solver/soft_extended.h"

#include <cstring>

namespace solver {

using namespace soft_extended_detail;

namespace {

// Quotient and remainder of (hi:lo) / d; needs hi < d so the quotient fits.
inline std::uint64_t Div128(std::uint64_t hi, std::uint64_t lo, std::uint64_t d, std::uint64_t& remainder) {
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

constexpr std::uint16_t SignOf(bool negative) { return negative ? kSignBit : 0; }

}  // namespace

SoftExtended::SoftExtended(double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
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
        *this = FromBits(static_cast<std::uint16_t>(SignOf(negative) | (exponent + 15360)),
                         kIntegerBit | (fraction << 11));
    }
}

SoftExtended::operator double() const {
    const bool negative = SignBit();
    const std::uint64_t sign = negative ? 0x8000000000000000u : 0;
    std::int32_t exponent = se_ & kExponentMask;
    std::uint64_t sig = sig_;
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

SoftExtended operator/(SoftExtended a, SoftExtended b) {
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
    if (!(sa & kIntegerBit)) {
        const int shift = Clz64(sa);
        sa <<= shift;
        ea = 1 - shift;
    }
    if (!(sb & kIntegerBit)) {
        const int shift = Clz64(sb);
        sb <<= shift;
        eb = 1 - shift;
    }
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

}  // namespace solver
