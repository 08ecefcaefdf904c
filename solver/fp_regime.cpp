#include "solver/fp_regime.h"

#include <cfenv>

#if defined(__x86_64__) || defined(__i386__)
#include <fpu_control.h>
#else
#error "the solver's extended arithmetic needs the x87 unit (x86 or x86-64)"
#endif

namespace solver {
namespace {

// 64-bit significand, round to nearest, every exception masked: overflow of a
// stored value is detected where the value is rounded to double, not trapped.
constexpr fpu_control_t kControlWordMask = _FPU_EXTENDED | _FPU_RC_ZERO | 0x3f;
constexpr fpu_control_t kWantedControlBits = _FPU_EXTENDED | _FPU_RC_NEAREST | 0x3f;

}  // namespace

void SetFloatingPointRegime() {
    fpu_control_t cw = 0;
    _FPU_GETCW(cw);
    cw = static_cast<fpu_control_t>((cw & ~kControlWordMask) | kWantedControlBits);
    _FPU_SETCW(cw);
    std::fesetround(FE_TONEAREST);  // SSE side, for the double conversions
}

bool FloatingPointRegimeIsSet() {
    fpu_control_t cw = 0;
    _FPU_GETCW(cw);
    return (cw & kControlWordMask) == kWantedControlBits && std::fegetround() == FE_TONEAREST;
}

}  // namespace solver
