#include "solver/soft_extended.h"

namespace solver {

using namespace soft_extended_detail;

// The x87 rules: a signalling NaN is quietened; of two NaNs a quiet one beats a
// signalling one, otherwise the larger significand wins (the positive one on a tie).
SoftExtended SoftExtended::PropagateNaN(SoftExtended a, SoftExtended b) {
    const auto quiet = [](SoftExtended x) { return FromBits(x.se_, x.sig_ | kQuietBit); };
    if (!a.IsNaN()) return quiet(b);
    if (!b.IsNaN()) return quiet(a);
    const bool aSignalling = !(a.sig_ & kQuietBit);
    const bool bSignalling = !(b.sig_ & kQuietBit);
    if (aSignalling != bSignalling) return aSignalling ? b : a;
    if (a.sig_ != b.sig_) return quiet(a.sig_ > b.sig_ ? a : b);
    return quiet(a.se_ <= b.se_ ? a : b);
}

SoftExtended SoftExtended::AddSpecial(SoftExtended a, SoftExtended b, bool bNegative) {
    if (a.IsNaN() || b.IsNaN()) return PropagateNaN(a, b);
    const bool aNegative = a.SignBit();
    if (a.IsInf()) {
        if (b.IsInf() && aNegative != bNegative) return DefaultNaN();
        return a;
    }
    if (b.IsInf()) return Infinity(bNegative);
    // At least one is zero.
    if (a.sig_ == 0 && b.sig_ == 0) return FromBits(SignOf(aNegative && bNegative), 0);
    if (a.sig_ == 0) return FromBits(static_cast<std::uint16_t>(SignOf(bNegative) | (b.se_ & kExponentMask)), b.sig_);
    return a;
}

}  // namespace solver
