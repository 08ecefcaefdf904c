// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// The few functions the solver needs on Extended, for either engine. The
// portable type brings its own overloads (solver/soft_extended.h).
#pragma once

#include <cmath>
#include <cstring>

#include "solver/engine.h"
#include "solver/solver.h"

namespace solver {
inline namespace POLYROOT_ENGINE {

inline long double Abs(long double x) { return std::fabs(x); }
inline bool IsInf(long double x) { return std::isinf(x); }
inline bool IsNaN(long double x) { return std::isnan(x); }
inline bool SignBit(long double x) { return std::signbit(x); }

// The hardware value with the same bits as x (x87 engine only).
inline Extended FromSoft(SoftExtended x) {
#if defined(POLYROOT_PORTABLE_EXTENDED) && POLYROOT_PORTABLE_EXTENDED
    return x;
#else
    long double v = 0;
    const std::uint64_t significand = x.Significand();
    const std::uint16_t signExponent = x.SignExponent();
    std::memcpy(&v, &significand, sizeof significand);
    std::memcpy(reinterpret_cast<unsigned char*>(&v) + sizeof significand, &signExponent, sizeof signExponent);
    return v;
#endif
}

}  // namespace POLYROOT_ENGINE
}  // namespace solver
