// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// The floating-point regime the solver's results depend on: extended
// arithmetic with a 64-bit significand, rounding to nearest with ties to even.
#pragma once

#include <type_traits>

namespace solver {

// Sets the regime for the calling thread: the x87 control word where the
// processor has that unit, the doubles' rounding everywhere. Called once at
// program start; also safe to call again (a library that changed the control
// word is overruled).
void SetFloatingPointRegime();

// True when the x87 control word is as SetFloatingPointRegime leaves it
// (64-bit significand, nearest, exceptions masked); true where there is no such unit.
bool X87ControlWordIsSet();
// True when doubles round to nearest.
bool DoublesRoundToNearest();

// True when the calling thread runs under the regime the engine over T needs:
// the hardware engine (long double) the control word and the doubles'
// rounding; the portable one rounds on its own and needs only the latter.
// solver.h's FloatingPointRegimeIsSet() is this for the program's engine.
template <class T>
bool FloatingPointRegimeIsSetFor() {
    if constexpr (std::is_same_v<T, long double>) {
        if (!X87ControlWordIsSet()) return false;
    }
    return DoublesRoundToNearest();
}

}  // namespace solver
