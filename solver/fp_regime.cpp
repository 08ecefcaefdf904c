#include "solver/fp_regime.h"

#include <cfenv>

#if !defined(__x86_64__) && !defined(__i386__)
#error "the solver's extended arithmetic needs the x87 unit (x86 or x86-64)"
#endif

namespace solver {
namespace {

// x87 control word: precision control (bits 8-9, 3 = 64-bit significand),
// rounding control (bits 10-11, 0 = nearest even), exception masks (bits 0-5).
// Read and written directly: mingw-w64 has no <fpu_control.h>, and Windows'
// _control87 may ignore the precision bits on x64.
using ControlWord = unsigned short;
constexpr ControlWord kPrecisionBits = 0x300;
constexpr ControlWord kRoundingBits = 0xc00;
constexpr ControlWord kExceptionMasks = 0x3f;
constexpr ControlWord kControlWordMask = kPrecisionBits | kRoundingBits | kExceptionMasks;
// 64-bit significand, round to nearest, every exception masked: overflow of a
// stored value is detected where the value is rounded to double, not trapped.
constexpr ControlWord kWantedControlBits = kPrecisionBits | kExceptionMasks;

ControlWord GetControlWord() {
    ControlWord cw = 0;
    __asm__ __volatile__("fnstcw %0" : "=m"(cw));
    return cw;
}

void SetControlWord(ControlWord cw) { __asm__ __volatile__("fldcw %0" : : "m"(cw)); }

}  // namespace

void SetFloatingPointRegime() {
    SetControlWord(static_cast<ControlWord>((GetControlWord() & ~kControlWordMask) | kWantedControlBits));
    std::fesetround(FE_TONEAREST);  // SSE side, for the double conversions
}

bool FloatingPointRegimeIsSet() {
    return (GetControlWord() & kControlWordMask) == kWantedControlBits && std::fegetround() == FE_TONEAREST;
}

}  // namespace solver
