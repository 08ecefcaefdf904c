// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

#include "solver/decimal_conversion.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "solver/big_integer.h"

namespace solver {
namespace {

// Decimal powers past which a text is certainly out of the extended range:
// 10^4933 exceeds the largest finite value (about 1.19E4932), and 10^-4951 is
// below half the smallest subnormal (2^-16445, about 3.65E-4951).
constexpr std::int64_t kOverflowDecimalPower = 4933;
constexpr std::int64_t kUnderflowDecimalPower = -4951;

}  // namespace

SoftExtended DecimalToExtended(bool negative, std::string_view digits, std::int64_t power) {
    const SoftExtended zero = SoftExtended::FromBits(negative ? 0x8000 : 0, 0);
    std::size_t first = 0;
    while (first < digits.size() && digits[first] == '0') ++first;
    digits.remove_prefix(first);
    if (digits.empty()) return zero;
    // The value lies in [10^(magnitude - 1), 10^magnitude).
    const std::int64_t magnitude = static_cast<std::int64_t>(digits.size()) + power;
    if (magnitude > kOverflowDecimalPower) return SoftExtended::Infinity(negative);
    if (magnitude < kUnderflowDecimalPower) return zero;

    // value = x / y exactly, both integers.
    BigInteger x = BigInteger::FromDecimal(digits);
    BigInteger y(1);
    if (power > 0) x.MultiplyByPowerOfTen(power);
    if (power < 0) y.MultiplyByPowerOfTen(-power);

    // Scale by 2^k so that the quotient q = floor(x * 2^k / y) lies in
    // [2^65, 2^67): 64 significand bits, a rounding bit and more; what is left
    // of the division decides the sticky bit.
    const std::int64_t k = y.BitLength() - x.BitLength() + 66;
    if (k > 0) x.ShiftLeft(k);
    if (k < 0) y.ShiftLeft(-k);
    y.ShiftLeft(66);
    std::uint64_t qHi = 0;
    std::uint64_t qLo = 0;
    for (int bit = 66; bit >= 0; --bit) {
        if (Compare(x, y) >= 0) {
            x.Subtract(y);
            if (bit >= 64) {
                qHi |= std::uint64_t{1} << (bit - 64);
            } else {
                qLo |= std::uint64_t{1} << bit;
            }
        }
        y.ShiftRightOne();
    }
    const bool sticky = !x.IsZero();

    // Left-justify the 66 or 67 quotient bits in 128: value = (hi:lo) * 2^(length - 128 - k).
    const int length = qHi >> 2 ? 67 : 66;
    const int shift = 128 - length;  // 61 or 62
    const std::uint64_t hi = (qHi << shift) | (qLo >> (64 - shift));
    const std::uint64_t lo = (qLo << shift) | (sticky ? 1 : 0);
    // About log2(value) + 16383: the decimal bounds above keep it within -70 .. 32800.
    const std::int64_t exponent = length - k + 16382;
    return SoftExtended::RoundPack(negative, static_cast<std::int32_t>(exponent), hi, lo);
}

namespace {

#if defined(POLYROOT_HAVE_INT128)
using soft_extended_detail::Uint128;

// The common case without a big integer: magnitude * 10^s for 0 <= s <= 27
// is m * 5^s * 2^(s + e2), and m * 5^s < 2^53 * 2^63 fits in 128 bits, so
// the scaled value's integer part and the exact remainder come from one
// shift. Returns false when the magnitude is outside that range.
bool RoundInScaledInteger(std::uint64_t m, int e2, int count, RoundedDecimal& r) {
    std::uint64_t low = 1;  // 10^(count - 1)
    for (int i = 1; i < count; ++i) low *= 10;
    const std::uint64_t high = low * 10;
    // First guess of s from the binary exponent: log10(2) ~ 0.30103.
    const int bits = 64 - std::countl_zero(m);
    int s = count - 1 - static_cast<int>(std::floor((e2 + bits - 1) * 0.30102999566398120));
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (s < 0 || s > 27) return false;
        std::uint64_t five = 1;
        for (int i = 0; i < s; ++i) five *= 5;
        const Uint128 n = static_cast<Uint128>(m) * five;
        const int k = s + e2;
        Uint128 q;
        Uint128 rest = 0;
        Uint128 half = 0;
        if (k >= 0) {
            if (k > 60) return false;  // n < 2^116: the product would not fit
            q = n << k;
        } else {
            const int shift = -k;
            if (shift >= 127) return false;
            q = n >> shift;
            rest = n & ((static_cast<Uint128>(1) << shift) - 1);
            half = static_cast<Uint128>(1) << (shift - 1);
        }
        if (q >= high) {
            --s;
            continue;
        }
        if (q < low) {
            ++s;
            continue;
        }
        auto digits = static_cast<std::uint64_t>(q);
        r.exponent = count - 1 - s;
        if (rest > half || (rest == half && half != 0 && (digits & 1))) {
            ++digits;
            if (digits == high) {
                digits = low;
                ++r.exponent;
            }
        }
        r.count = count;
        for (int i = count; i-- > 0; digits /= 10) r.digits[i] = static_cast<char>('0' + digits % 10);
        return true;
    }
    return false;
}
#endif

}  // namespace

RoundedDecimal RoundToSignificantDigits(double magnitude, int count) {
    if (count < 1) count = 1;
    if (count > RoundedDecimal::kMaxDigits) count = RoundedDecimal::kMaxDigits;
    RoundedDecimal r;
    r.count = count;
    std::uint64_t bits;
    std::memcpy(&bits, &magnitude, sizeof bits);
    const auto biased = static_cast<int>((bits >> 52) & 0x7FF);
    std::uint64_t m = bits & 0x000FFFFFFFFFFFFFu;
    if (biased != 0) m |= std::uint64_t{1} << 52;
    if (m == 0) {
        for (int i = 0; i < count; ++i) r.digits[i] = '0';
        return r;
    }
    int e2 = (biased == 0 ? 1 : biased) - 1075;  // magnitude = m * 2^e2
    while (e2 < 0 && (m & 1) == 0) {             // fewer powers of five to multiply
        m >>= 1;
        ++e2;
    }
#if defined(POLYROOT_HAVE_INT128)
    if (RoundInScaledInteger(m, e2, count, r)) return r;
#endif
    // magnitude = n * 10^-fractionDigits exactly.
    BigInteger n(m);
    int fractionDigits = 0;
    if (e2 >= 0) {
        n.ShiftLeft(e2);
    } else {
        n.MultiplyByPowerOfFive(-e2);  // m * 2^e2 = m * 5^-e2 / 10^-e2
        fractionDigits = -e2;
    }
    std::string exact = n.ToDecimal();
    r.exponent = static_cast<int>(exact.size()) - 1 - fractionDigits;

    const auto wanted = static_cast<std::size_t>(count);
    if (exact.size() <= wanted) exact.append(wanted - exact.size(), '0');
    if (exact.size() == wanted) {
        exact.copy(r.digits, wanted);
        return r;
    }
    const char next = exact[wanted];
    const bool restNonZero = exact.find_first_not_of('0', wanted + 1) != std::string::npos;
    exact.resize(wanted);
    const bool up = next > '5' || (next == '5' && (restNonZero || (exact.back() - '0') % 2 == 1));
    if (up) {
        std::size_t i = wanted;
        while (i > 0 && exact[i - 1] == '9') exact[--i] = '0';
        if (i == 0) {  // 99...9 became 100...0
            exact.insert(exact.begin(), '1');
            exact.pop_back();
            ++r.exponent;
        } else {
            ++exact[i - 1];
        }
    }
    exact.copy(r.digits, wanted);
    return r;
}

}  // namespace solver
