// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

#include "solver/fp_regime.h"

#include <cfenv>

// The only place that knows the x87 control word. The portable engine does its
// own rounding and needs nothing from it; where there is no x87 unit (arm64,
// WebAssembly) there is nothing to set.
#if defined(__x86_64__) || defined(__i386__) || defined(_M_IX86)
#if defined(__GLIBC__) && __has_include(<fpu_control.h>)
#include <fpu_control.h>
#define POLYROOT_X87_GLIBC 1
#elif (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))
#define POLYROOT_X87_ASM 1  // mingw and other C libraries without <fpu_control.h>
#elif defined(_MSC_VER) && defined(_M_IX86)
#include <float.h>
#define POLYROOT_X87_MSVC 1
#else
#error "no way to set the x87 control word with this compiler"
#endif
#endif

namespace solver {
namespace {

#if defined(POLYROOT_X87_GLIBC) || defined(POLYROOT_X87_ASM)
// Control word bits: precision control 11 (64-bit significand), rounding
// control 00 (nearest), all six exception masks set. Overflow of a stored value
// is detected where the value is rounded to double, not trapped.
constexpr unsigned short kControlWordMask = 0x0300 | 0x0C00 | 0x3F;
constexpr unsigned short kWantedControlBits = 0x0300 | 0x0000 | 0x3F;

unsigned short GetControlWord() {
#if defined(POLYROOT_X87_GLIBC)
    fpu_control_t cw = 0;
    _FPU_GETCW(cw);
    return static_cast<unsigned short>(cw);
#else
    unsigned short cw = 0;
    __asm__ __volatile__("fnstcw %0" : "=m"(cw));
    return cw;
#endif
}

void SetControlWord(unsigned short cw) {
#if defined(POLYROOT_X87_GLIBC)
    fpu_control_t v = cw;
    _FPU_SETCW(v);
#else
    __asm__ __volatile__("fldcw %0" : : "m"(cw));
#endif
}
#endif

}  // namespace

void SetFloatingPointRegime() {
#if defined(POLYROOT_X87_GLIBC) || defined(POLYROOT_X87_ASM)
    SetControlWord(static_cast<unsigned short>((GetControlWord() & ~kControlWordMask) | kWantedControlBits));
#elif defined(POLYROOT_X87_MSVC)
    unsigned int cw = 0;
    _controlfp_s(&cw, _PC_64 | _RC_NEAR | _MCW_EM, _MCW_PC | _MCW_RC | _MCW_EM);
#endif
    std::fesetround(FE_TONEAREST);  // the double conversions
}

bool X87ControlWordIsSet() {
#if defined(POLYROOT_X87_GLIBC) || defined(POLYROOT_X87_ASM)
    return (GetControlWord() & kControlWordMask) == kWantedControlBits;
#elif defined(POLYROOT_X87_MSVC)
    unsigned int cw = 0;
    _controlfp_s(&cw, 0, 0);
    return (cw & (_MCW_PC | _MCW_RC | _MCW_EM)) == (_PC_64 | _RC_NEAR | _MCW_EM);
#else
    return true;
#endif
}

bool DoublesRoundToNearest() { return std::fegetround() == FE_TONEAREST; }

}  // namespace solver
