// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// The window's default contents, for the tests and benchmarks that start from
// them. The window test checks the form description against these texts.
#pragma once

#include <array>
#include <string>

namespace testing_support {

// Texts in the order Solve reads them: EditA0 ... EditA6, EditMin, EditMax.
inline const std::array<std::string, 9> kDefaultTexts = {"-1.8875E20", "-2.9263E14", "-1.1342E8", "2.58E6", "1",
                                                         "0",          "0",          "10650",     "1000000"};

// The same values as numbers: the coefficients A0 ... A6 and the bounds.
inline constexpr std::array<double, 7> kDefaultCoefficients = {-1.8875E20, -2.9263E14, -1.1342E8, 2.58E6, 1, 0, 0};
inline constexpr double kDefaultMin = 10650;
inline constexpr double kDefaultMax = 1000000;

}  // namespace testing_support
