// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// The floating-point regime the solver's results depend on: extended
// arithmetic with a 64-bit significand, rounding to nearest with ties to even.
#pragma once

#include "solver/engine.h"

namespace solver {
inline namespace POLYROOT_ENGINE {

// Sets the regime for the calling thread. Called once at program start; also
// safe to call again (a library that changed the control word is overruled).
void SetFloatingPointRegime();

// True when the calling thread runs under that regime.
bool FloatingPointRegimeIsSet();

}  // namespace POLYROOT_ENGINE
}  // namespace solver
