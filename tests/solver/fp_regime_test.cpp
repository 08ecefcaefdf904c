// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

#include "solver/fp_regime.h"

#include <gtest/gtest.h>

#include <cfenv>

#include "solver/solver.h"
#include "test_support.h"

#if (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))
#define POLYROOT_TEST_X87_CONTROL_WORD 1
#endif

namespace {

using solver::Solver;
using testing_support::WithCoefficients;

[[maybe_unused]] constexpr bool kPortableEngine =
    solver::kPortableEngine;  // unused where the control word test is left out

#if defined(POLYROOT_TEST_X87_CONTROL_WORD)
// The control word, read and written directly (mingw-w64 has no <fpu_control.h>).
unsigned short GetControlWord() {
    unsigned short cw = 0;
    __asm__ __volatile__("fnstcw %0" : "=m"(cw));
    return cw;
}
void SetControlWord(unsigned short cw) { __asm__ __volatile__("fldcw %0" : : "m"(cw)); }

// With the x87 unit left at double precision (as some run-times set it), the
// hardware engine's extended intermediates would be lost; the regime restores
// them. The portable engine does not use the unit: its results and the regime
// check ignore the control word. (Windows starts programs at double precision.)
TEST(FloatingPointRegime, RestoresTheSixtyFourBitSignificand) {
    const unsigned short saved = GetControlWord();
    constexpr unsigned short kPrecisionBits = 0x300, kDoublePrecision = 0x200;
    SetControlWord(static_cast<unsigned short>((saved & ~kPrecisionBits) | kDoublePrecision));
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
    if (!kPortableEngine) {
        EXPECT_EQ(GetControlWord() & kPrecisionBits, kPrecisionBits);
    }
    SetControlWord(saved);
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
