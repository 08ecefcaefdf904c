#include <gtest/gtest.h>

#include "solver/fp_regime.h"
#include "solver/solver.h"
#include "test_support.h"

namespace {

using solver::Solver;
using testing_support::WithCoefficients;

// The x87 control word, read and written directly (mingw-w64 has no <fpu_control.h>).
unsigned short GetControlWord() {
    unsigned short cw = 0;
    __asm__ __volatile__("fnstcw %0" : "=m"(cw));
    return cw;
}
void SetControlWord(unsigned short cw) { __asm__ __volatile__("fldcw %0" : : "m"(cw)); }

// With the x87 unit left at double precision (Windows' own default, and what
// some run-times set), the extended intermediates would be lost; the regime
// restores them.
TEST(FloatingPointRegime, RestoresTheSixtyFourBitSignificand) {
    const unsigned short saved = GetControlWord();
    constexpr unsigned short kPrecisionBits = 0x300, kDoublePrecision = 0x200;
    SetControlWord(static_cast<unsigned short>((saved & ~kPrecisionBits) | kDoublePrecision));
    EXPECT_FALSE(solver::FloatingPointRegimeIsSet());
    const Solver s = WithCoefficients({-1, 0, 1, 0, 0, 0, 0});
    EXPECT_SAME_BITS(s.PolyValue(1 + 0x1p-30), 0x1p-29);  // x*x rounded to 53 bits: the 2^-60 is gone

    solver::SetFloatingPointRegime();
    EXPECT_TRUE(solver::FloatingPointRegimeIsSet());
    EXPECT_EQ(GetControlWord() & kPrecisionBits, kPrecisionBits);
    EXPECT_SAME_BITS(s.PolyValue(1 + 0x1p-30), 0x1.00000002p-29);
    SetControlWord(saved);
}

}  // namespace
