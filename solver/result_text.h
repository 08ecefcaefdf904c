// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// The text a found root is shown as.
//
// The magnitude is first rounded to 18 significant decimal digits, ties to even.
// From 1E18 on the exponent form is used: the first digit, the separator and
// the further digits without trailing zeros (if any are non-zero), "E" and the
// decimal power. Below it the fixed form: the 18-digit string is cut after the
// fifth decimal and rounded half away from zero on the first digit cut off;
// places beyond the 18 digits are "0"; a result that is zero has no sign.
//
//   42505.27550599527         -> "42505.27551"
//   0.015625                  -> "0.01563"
//   0.5                       -> "0.50000"
//   -0.000001                 -> "0.00000"
//   -7.62939453125E-6         -> "-0.00001"
//   12345678901234.123046875  -> "12345678901234.12300"
//   999999999999999872        -> "999999999999999872.00000"
//   1E18 / 1.5E20 / -1.5E20   -> "1E18" / "1.5E20" / "-1.5E20"
#pragma once

#include <string>

namespace solver {

std::string FormatRoot(double root, char decimalSeparator);
// The same text appended to `text` (the outcome text after its prefix).
void AppendRoot(std::string& text, double root, char decimalSeparator);

}  // namespace solver
