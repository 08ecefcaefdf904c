// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// Run-time services that event handlers rely on: where their errors go, and
// the decimal separator of the user's regional settings.
#pragma once

#include <exception>
#include <functional>

namespace formkit {

// Receives every error that escapes an event handler bound by a Form. The
// application installs one; without it the error is dropped after a warning.
using ErrorSink = std::function<void(std::exception_ptr)>;
void SetErrorSink(ErrorSink sink);
void ReportHandlerError(std::exception_ptr error);

// The decimal separator: the system locale's decimal point by the shared rule
// (form::DecimalSeparatorFrom: one printable ASCII character, else '.'). Read by ReadRegionalSettings(), at start and
// whenever the settings change.
char DecimalSeparator();
void ReadRegionalSettings();
// For tests and for platforms that announce a separator of their own.
void SetDecimalSeparator(char separator);

}  // namespace formkit
