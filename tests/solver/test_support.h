// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// Shared by the solver tests: bit-exact comparison of floating-point values
// (printing hex-float and decimal on a mismatch), names for table rows and the
// window's default contents.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>

#include "solver/soft_extended.h"
#include "solver/solver.h"
#include "window_defaults.h"

namespace testing_support {

inline constexpr bool kLongDoubleIsX87 = std::numeric_limits<long double>::digits == 64;

// The x87 bits of a long double on x86; elsewhere the value rounded to a 64-bit
// significand (only exact values are expected there).
inline solver::SoftExtended ToSoft(long double v) {
    if constexpr (kLongDoubleIsX87) {
        std::uint64_t significand = 0;
        std::uint16_t signExponent = 0;
        std::memcpy(&significand, &v, sizeof significand);
        std::memcpy(&signExponent, reinterpret_cast<const unsigned char*>(&v) + sizeof significand,
                    sizeof signExponent);
        return solver::SoftExtended::FromBits(signExponent, significand);
    } else {
        if (std::isnan(v)) return solver::SoftExtended::DefaultNaN();
        if (std::isinf(v)) return solver::SoftExtended::Infinity(std::signbit(v));
        if (v == 0) return solver::SoftExtended(std::signbit(v) ? -0.0 : 0.0);
        int e = 0;
        const long double m = std::frexp(std::fabs(v), &e);  // [0.5, 1)
        const long double scaled = std::ldexp(m, 64);
        const long double top = std::floor(scaled);
        const long double rest = scaled - top;  // exact
        const long double next = std::ldexp(rest, 64);
        const auto hi = static_cast<std::uint64_t>(top);
        const auto lo = static_cast<std::uint64_t>(std::floor(next)) | (next != std::floor(next) ? 1u : 0u);
        return solver::SoftExtended::RoundPack(std::signbit(v), e + 16382, hi, lo);
    }
}

// The exact value of x as a long double (x86: same bits; a wider long double
// holds every extended value).
inline long double ToLongDouble(solver::SoftExtended x) {
    if constexpr (kLongDoubleIsX87) {
        long double v = 0;
        const std::uint64_t significand = x.Significand();
        const std::uint16_t signExponent = x.SignExponent();
        std::memcpy(&v, &significand, sizeof significand);
        std::memcpy(reinterpret_cast<unsigned char*>(&v) + sizeof significand, &signExponent, sizeof signExponent);
        return v;
    } else {
        const int biased = x.SignExponent() & 0x7FFF;
        long double m = static_cast<long double>(x.Significand());
        if (biased == 0x7FFF) {
            m = x.IsNaN() ? std::numeric_limits<long double>::quiet_NaN()
                          : std::numeric_limits<long double>::infinity();
        } else {
            m = std::ldexp(m, (biased == 0 ? 1 : biased) - 16383 - 63);
        }
        return x.SignBit() ? -m : m;
    }
}

// "0xa.7c5ac471b478423p-21 (se 3fed sig a7c5ac471b478423, 5.00000000000000000004e-06)"
inline std::string Describe(solver::SoftExtended v) {
    char buf[160];
    const int biased = v.SignExponent() & 0x7FFF;
    std::snprintf(buf, sizeof buf, "%s0x%llx.%015llxp%+d (se %04x sig %016llx, %.21Lg)", v.SignBit() ? "-" : "",
                  static_cast<unsigned long long>(v.Significand() >> 60),
                  static_cast<unsigned long long>(v.Significand() & 0x0FFFFFFFFFFFFFFFu),
                  (biased == 0 ? 1 : biased) - 16383 - 3, static_cast<unsigned>(v.SignExponent()),
                  static_cast<unsigned long long>(v.Significand()), ToLongDouble(v));
    return buf;
}

inline bool SameSoftBits(solver::SoftExtended a, solver::SoftExtended b) {
    return a.SignExponent() == b.SignExponent() && a.Significand() == b.Significand();
}

inline std::string Describe(long double v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%La (%.21Lg)", v, v);
    return buf;
}

inline ::testing::AssertionResult SameBits(const char* actualExpr, const char* expectedExpr, double actual,
                                           double expected) {
    if (std::memcmp(&actual, &expected, sizeof actual) == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actualExpr << " is " << Describe(actual) << "\n"
                                         << expectedExpr << " is " << Describe(expected);
}

inline ::testing::AssertionResult SameBits(const char* actualExpr, const char* expectedExpr, long double actual,
                                           long double expected) {
    // Compare values (the 80-bit format has padding bytes); both signs of zero differ.
    if (actual == expected && std::signbit(actual) == std::signbit(expected)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actualExpr << " is " << Describe(actual) << "\n"
                                         << expectedExpr << " is " << Describe(expected);
}

inline ::testing::AssertionResult SameBits(const char* actualExpr, const char* expectedExpr,
                                           solver::SoftExtended actual, solver::SoftExtended expected) {
    if (SameSoftBits(actual, expected)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actualExpr << " is " << Describe(actual) << "\n"
                                         << expectedExpr << " is " << Describe(expected);
}

inline ::testing::AssertionResult SameBits(const char* actualExpr, const char* expectedExpr,
                                           solver::SoftExtended actual, long double expected) {
    return SameBits(actualExpr, expectedExpr, actual, ToSoft(expected));
}

// A solver holding the coefficients A0 ... A6.
inline solver::Solver WithCoefficients(const std::array<double, 7>& a) {
    solver::Solver s;
    s.A0 = a[0], s.A1 = a[1], s.A2 = a[2], s.A3 = a[3], s.A4 = a[4], s.A5 = a[5], s.A6 = a[6];
    return s;
}

// A table of cases each run as the first search after start.
template <class Row>
class FromStart : public ::testing::TestWithParam<Row> {
protected:
    void SetUp() override { solver::SampleSeed = 0; }
};

// Names a parameterised test after its row's `name` field.
struct RowName {
    template <class Row>
    std::string operator()(const ::testing::TestParamInfo<Row>& row) const {
        return row.param.name;
    }
};

}  // namespace testing_support

// Prints a table row by its name (not as raw bytes) in test lists and failures.
#define PRINT_ROW_BY_NAME(Row) \
    [[maybe_unused]] void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

namespace solver {
// gtest prints SoftExtended values in failures this way.
inline void PrintTo(SoftExtended v, std::ostream* os) { *os << testing_support::Describe(v); }
}  // namespace solver

#define EXPECT_SAME_BITS(actual, expected) EXPECT_PRED_FORMAT2(::testing_support::SameBits, actual, expected)
