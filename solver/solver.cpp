// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

#include "solver/search.h"

namespace solver {

std::uint32_t SampleSeed = 0;

// Both engines, compiled once; the x87 one is used only where long double is
// the x87 format (solver.h).
template class BasicSolver<SoftExtended>;
template class BasicSolver<long double>;

}  // namespace solver
