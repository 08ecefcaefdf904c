// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

#include "solver/big_integer.h"

#include <cassert>

namespace solver {

// Does exact integer arithmetic on base 2^32 limbs, each pass carrying what overflows one limb
// into the next. Zero is the empty vector, and a non-empty one ends in a non-zero limb; IsZero,
// BitLength and Compare rely on that, so every operation that can clear the top limb ends in Trim.
// Decimal text goes in and out in base 10^9 chunks, through MultiplySmall and DivideSmall.
BigInteger::BigInteger(std::uint64_t v) {
    while (v != 0) {
        limbs_.push_back(static_cast<std::uint32_t>(v));
        v >>= 32;
    }
}

BigInteger BigInteger::FromDecimal(std::string_view digits) {
    for ([[maybe_unused]] const char c : digits) assert(c >= '0' && c <= '9');
    BigInteger r;
    // A limb holds more than nine digits' worth, so this room suffices.
    r.limbs_.reserve(digits.size() / 9 + 1);
    std::size_t i = 0;
    // Nine digits at a time: 10^9 < 2^32.
    const std::size_t head = digits.size() % 9;
    std::uint32_t chunk = 0;
    for (; i < head; ++i) chunk = chunk * 10 + static_cast<std::uint32_t>(digits[i] - '0');
    // On the empty number the loop in MultiplySmall does nothing and the chunk is pushed as the
    // carry; a zero chunk leaves it empty. For 11 digits "12345678901" the head is 12, then 12 *
    // 10^9 + 345678901.
    r.MultiplySmall(1, chunk);
    while (i < digits.size()) {
        chunk = 0;
        for (std::size_t end = i + 9; i < end; ++i) chunk = chunk * 10 + static_cast<std::uint32_t>(digits[i] - '0');
        r.MultiplySmall(1000000000u, chunk);
    }
    return r;
}

std::string BigInteger::ToDecimal() const {
    if (IsZero()) return "0";
    BigInteger v = *this;
    std::vector<std::uint32_t> chunks;  // nine digits each, least significant first
    while (!v.IsZero()) chunks.push_back(v.DivideSmall(1000000000u));
    std::string text = std::to_string(chunks.back());
    for (std::size_t k = chunks.size() - 1; k-- > 0;) {
        const std::string part = std::to_string(chunks[k]);
        // Inner chunks need their leading zeros back: 1000000005 splits into 5 and 1, written "1"
        // then "000000005".
        text.append(9 - part.size(), '0');
        text += part;
    }
    return text;
}

std::int64_t BigInteger::BitLength() const {
    if (IsZero()) return 0;
    std::uint32_t top = limbs_.back();
    std::int64_t bits = static_cast<std::int64_t>(limbs_.size() - 1) * 32;
    while (top != 0) {
        ++bits;
        top >>= 1;
    }
    return bits;
}

void BigInteger::MultiplySmall(std::uint32_t factor, std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (std::uint32_t& limb : limbs_) {
        // Cannot overflow: (2^32 - 1)^2 + (2^32 - 1) < 2^64, so the carry again fits 32 bits.
        const std::uint64_t v = static_cast<std::uint64_t>(limb) * factor + carry;
        limb = static_cast<std::uint32_t>(v);
        carry = v >> 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
    Trim();
}

void BigInteger::MultiplyByPowerOfTen(std::int64_t n) {
    for (; n >= 9; n -= 9) MultiplySmall(1000000000u);
    static constexpr std::uint32_t kSmall[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
    // Here n is at most 8; zero or a negative n leaves the value unchanged.
    if (n > 0) MultiplySmall(kSmall[n]);
}

void BigInteger::MultiplyByPowerOfFive(std::int64_t n) {
    for (; n >= 13; n -= 13) MultiplySmall(1220703125u);  // 5^13 < 2^32
    std::uint32_t f = 1;
    for (; n > 0; --n) f *= 5;
    MultiplySmall(f);
}

void BigInteger::ShiftLeft(std::int64_t bits) {
    if (IsZero() || bits <= 0) return;
    const auto words = static_cast<std::size_t>(bits / 32);
    const auto rest = static_cast<unsigned>(bits % 32);
    // A whole-word shift skips this, since shifting a 32-bit limb right by 32 - 0 is undefined.
    if (rest != 0) {
        std::uint32_t carry = 0;
        for (std::uint32_t& limb : limbs_) {
            const std::uint32_t next = limb >> (32 - rest);
            limb = (limb << rest) | carry;
            carry = next;
        }
        if (carry != 0) limbs_.push_back(carry);
    }
    limbs_.insert(limbs_.begin(), words, 0u);
}

// Halves rounding down: the lowest bit is dropped.
void BigInteger::ShiftRightOne() {
    std::uint32_t carry = 0;
    for (std::size_t k = limbs_.size(); k-- > 0;) {
        const std::uint32_t next = limbs_[k] & 1u;
        limbs_[k] = (limbs_[k] >> 1) | (carry << 31);
        carry = next;
    }
    Trim();
}

std::uint32_t BigInteger::DivideSmall(std::uint32_t divisor) {
    std::uint64_t remainder = 0;
    for (std::size_t k = limbs_.size(); k-- > 0;) {
        // The remainder stays below the divisor, so the quotient fits one limb. The divisor must
        // not be zero.
        const std::uint64_t v = (remainder << 32) | limbs_[k];
        limbs_[k] = static_cast<std::uint32_t>(v / divisor);
        remainder = v % divisor;
    }
    Trim();
    return static_cast<std::uint32_t>(remainder);
}

void BigInteger::Subtract(const BigInteger& other) {
    assert(Compare(*this, other) >= 0);
    std::int64_t borrow = 0;
    for (std::size_t k = 0; k < limbs_.size(); ++k) {
        std::int64_t v = static_cast<std::int64_t>(limbs_[k]) - borrow -
                         (k < other.limbs_.size() ? static_cast<std::int64_t>(other.limbs_[k]) : 0);
        borrow = v < 0 ? 1 : 0;
        // One 2^32 is enough: the lowest case, 0 - 1 - (2^32 - 1), becomes 0 with a borrow of 1.
        if (v < 0) v += std::int64_t{1} << 32;
        limbs_[k] = static_cast<std::uint32_t>(v);
    }
    Trim();
}

int Compare(const BigInteger& a, const BigInteger& b) {
    // More limbs means larger only because neither number has leading zero limbs.
    if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    for (std::size_t k = a.limbs_.size(); k-- > 0;) {
        if (a.limbs_[k] != b.limbs_[k]) return a.limbs_[k] < b.limbs_[k] ? -1 : 1;
    }
    return 0;
}

void BigInteger::Trim() {
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
}

}  // namespace solver
