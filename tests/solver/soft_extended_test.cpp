#include <gtest/gtest.h>

#include "test_support.h"
#include "solver/soft_extended.h"

namespace {

using solver::SoftExtended;

TEST(SoftExtended, SmokeAgainstHardware) {
    const long double a = 1.0L / 3.0L;
    EXPECT_SAME_BITS(SoftExtended(1) / SoftExtended(3), a);
}

}  // namespace
