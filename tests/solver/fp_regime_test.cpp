#include "solver/fp_regime.h"

#include <gtest/gtest.h>

#include <cfenv>

#include "solver/solver.h"
#include "test_support.h"

#if defined(__GLIBC__) && (defined(__x86_64__) || defined(__i386__))
#include <fpu_control.h>
#define POLYROOT_TEST_X87_CONTROL_WORD 1
#endif

namespace {

using solver::Solver;
using testing_support::WithCoefficients;

[[maybe_unused]] constexpr bool kPortableEngine =  // unused where the control word test is left out
#if defined(POLYROOT_PORTABLE_EXTENDED) && POLYROOT_PORTABLE_EXTENDED
    true;
#else
    false;
#endif

#if defined(POLYROOT_TEST_X87_CONTROL_WORD)
// With the x87 unit left at double precision (as some run-times set it), the
// hardware engine's extended intermediates would be lost; the regime restores
// them. The portable engine does not use the unit: its results and the regime
// check ignore the control word.
TEST(FloatingPointRegime, RestoresTheSixtyFourBitSignificand) {
    fpu_control_t saved = 0;
    _FPU_GETCW(saved);
    const fpu_control_t doublePrecision = static_cast<fpu_control_t>((saved & ~_FPU_EXTENDED) | _FPU_DOUBLE);
    _FPU_SETCW(doublePrecision);
    const Solver s = WithCoefficients({-1, 0, 1, 0, 0, 0, 0});
    if (kPortableEngine) {
        EXPECT_TRUE(solver::FloatingPointRegimeIsSet());
        EXPECT_SAME_BITS(s.PolyValue(1 + 0x1p-30), 0x1.00000002p-29);
    } else {
        EXPECT_FALSE(solver::FloatingPointRegimeIsSet());
        EXPECT_SAME_BITS(s.PolyValue(1 + 0x1p-30), 0x1p-29);  // x*x rounded to 53 bits: the 2^-60 is gone
    }

    solver::SetFloatingPointRegime();
    EXPECT_TRUE(solver::FloatingPointRegimeIsSet());
    EXPECT_SAME_BITS(s.PolyValue(1 + 0x1p-30), 0x1.00000002p-29);
    _FPU_SETCW(saved);
}
#endif

// Double arithmetic outside the extended type expects round to nearest; the
// regime sets it on either engine and reports it when it is changed.
TEST(FloatingPointRegime, RequiresRoundToNearest) {
#if defined(__wasm__)
    GTEST_SKIP() << "WebAssembly has only round to nearest: the mode cannot be changed";
#endif
    ASSERT_EQ(std::fesetround(FE_UPWARD), 0);
    EXPECT_FALSE(solver::FloatingPointRegimeIsSet());
    solver::SetFloatingPointRegime();
    EXPECT_TRUE(solver::FloatingPointRegimeIsSet());
    EXPECT_EQ(std::fegetround(), FE_TONEAREST);
}

}  // namespace
