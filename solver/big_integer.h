// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// A small exact unsigned big integer: just what the decimal conversions need
// (number texts to extended, doubles to their exact decimal digits).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace solver {

class BigInteger {
public:
    BigInteger() = default;
    explicit BigInteger(std::uint64_t v);

    // ASCII digits '0'..'9' only (asserted): "007" -> 7.
    static BigInteger FromDecimal(std::string_view digits);
    std::string ToDecimal() const;  // "0" for zero

    bool IsZero() const { return limbs_.empty(); }
    std::int64_t BitLength() const;

    void MultiplySmall(std::uint32_t factor, std::uint32_t addend = 0);
    void MultiplyByPowerOfTen(std::int64_t n);
    void MultiplyByPowerOfFive(std::int64_t n);
    void ShiftLeft(std::int64_t bits);
    void ShiftRightOne();
    // Divides in place; returns the remainder.
    std::uint32_t DivideSmall(std::uint32_t divisor);
    // *this -= other; needs *this >= other (asserted).
    void Subtract(const BigInteger& other);

    friend int Compare(const BigInteger& a, const BigInteger& b);

private:
    void Trim();

    std::vector<std::uint32_t> limbs_;  // least significant first, no leading zero limbs
};

}  // namespace solver
