#include <fpu_control.h>
#include <gtest/gtest.h>

#include "solver/fp_regime.h"
#include "solver/solver.h"
#include "test_support.h"

namespace {

using solver::Solver;
using testing_support::WithCoefficients;

// With the x87 unit left at double precision (as some run-times set it), the
// extended intermediates would be lost; the regime restores them.
TEST(FloatingPointRegime, RestoresTheSixtyFourBitSignificand) {
    fpu_control_t saved = 0;
    _FPU_GETCW(saved);
    const fpu_control_t doublePrecision = static_cast<fpu_control_t>((saved & ~_FPU_EXTENDED) | _FPU_DOUBLE);
    _FPU_SETCW(doublePrecision);
    EXPECT_FALSE(solver::FloatingPointRegimeIsSet());
    const Solver s = WithCoefficients({-1, 0, 1, 0, 0, 0, 0});
    EXPECT_SAME_BITS(s.PolyValue(1 + 0x1p-30), 0x1p-29);  // x*x rounded to 53 bits: the 2^-60 is gone

    solver::SetFloatingPointRegime();
    EXPECT_TRUE(solver::FloatingPointRegimeIsSet());
    EXPECT_SAME_BITS(s.PolyValue(1 + 0x1p-30), 0x1.00000002p-29);
    _FPU_SETCW(saved);
}

}  // namespace
