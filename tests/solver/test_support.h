// Shared by the solver tests: bit-exact comparison of floating-point values
// (printing hex-float and decimal on a mismatch), names for table rows and the
// window's default contents.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>

#include "solver/solver.h"
#include "window_defaults.h"

namespace testing_support {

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

#define EXPECT_SAME_BITS(actual, expected) EXPECT_PRED_FORMAT2(::testing_support::SameBits, actual, expected)
