// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT
// A reproducible stream of 64-bit values for drawn test operands and benchmark
// tables (xorshift64*), independent of the program's own pseudo-random sequence.
#pragma once

#include <cstdint>

namespace testing_support {

class XorShift64Star {
public:
    explicit XorShift64Star(std::uint64_t seed) : state_(seed) {}  // seed != 0
    std::uint64_t operator()() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return state_ * 0x2545F4914F6CDD1Du;
    }

private:
    std::uint64_t state_;
};

}  // namespace testing_support
