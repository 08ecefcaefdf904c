// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

#include "solver/search.h"

#include <cmath>

namespace solver {

std::uint32_t SampleSeed = 0;

double PointAt(double lo, double hi, double t) {
    if (t <= 0) return lo;
    if (t >= 1) return hi;
    return std::fmin(std::fmax(lo * (1 - t) + hi * t, lo), hi);
}

// Both engines, compiled once; the x87 one is used only where long double is
// the x87 format (solver.h).
template class BasicSolver<SoftExtended>;
template class BasicSolver<long double>;

}  // namespace solver
