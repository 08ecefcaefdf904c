// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// Which engine the solver is built with. Everything whose meaning depends on
// it lives in an inline namespace named after it, so that one program can link
// both libraries (solver and solver_portable) and run them side by side, while
// users keep writing solver::Solver.
#pragma once

#if defined(POLYROOT_PORTABLE_EXTENDED) && POLYROOT_PORTABLE_EXTENDED
#define POLYROOT_ENGINE portable_engine
#else
#define POLYROOT_ENGINE x87_engine
#endif
