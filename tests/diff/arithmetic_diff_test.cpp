// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// The extended arithmetic, bit for bit, against two references that share no
// code with it: the x87 unit (where long double is the x87 format) and MPFR.
// The x87 unit is also checked against MPFR, which validates the references.
//
// Operand count per operation: POLYROOT_DIFF_COUNT (default below, sized for
// CI); seed: POLYROOT_DIFF_SEED. A long run by hand:
//   POLYROOT_DIFF_COUNT=10000000 build/ci/tests/diff/arithmetic_diff_test
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "extended_bits.h"
#include "mpfr_reference.h"
#include "operand_gen.h"

namespace {

using diff::Bits;
using diff::Codec;
using diff::Op;
using diff::OperandGenerator;
using diff::Reference;

// An unset or empty variable gives the fallback. Base 0 lets the value be decimal, hexadecimal
// with 0x, or octal with a leading 0 (010 reads as 8); text that does not start with a number
// reads as 0.
std::uint64_t EnvNumber(const char* name, std::uint64_t fallback) {
    const char* v = std::getenv(name);
    return v != nullptr && *v != '\0' ? std::strtoull(v, nullptr, 0) : fallback;
}

std::uint64_t Count() { return EnvNumber("POLYROOT_DIFF_COUNT", 300000); }
// The salt gives each test its own operand stream under one seed, and the multiplier keeps the
// streams of neighbouring seeds apart: seed 1 with salt 11 gives 1000014, seed 2 with salt 0 gives
// 2000006.
std::uint64_t Seed(std::uint64_t salt) { return EnvNumber("POLYROOT_DIFF_SEED", 0x5EED) * 1000003 + salt; }

const char* Name(Op op) {
    switch (op) {
        case Op::kAdd:
            return "+";
        case Op::kSub:
            return "-";
        case Op::kMul:
            return "*";
        case Op::kDiv:
            return "/";
    }
    return "?";
}

// Runs one operation in the number type T, with operands and result passed as bit patterns. Both
// engines thus get identical input, and results can be compared where == on the numbers would not
// do: a NaN is unequal to itself, and -0 equals +0.
template <class T>
Bits Apply(Op op, Bits a, Bits b) {
    const T x = Codec<T>::Load(a), y = Codec<T>::Load(b);
    switch (op) {
        case Op::kAdd:
            return Codec<T>::Store(x + y);
        case Op::kSub:
            return Codec<T>::Store(x - y);
        case Op::kMul:
            return Codec<T>::Store(x * y);
        case Op::kDiv:
            return Codec<T>::Store(x / y);
    }
    return {};
}

// The compound forms must round the same way as the plain ones.
template <class T>
Bits ApplyCompound(Op op, Bits a, Bits b) {
    T x = Codec<T>::Load(a);
    const T y = Codec<T>::Load(b);
    switch (op) {
        case Op::kAdd:
            x += y;
            break;
        case Op::kSub:
            x -= y;
            break;
        case Op::kMul:
            x *= y;
            break;
        case Op::kDiv:
            x /= y;
            break;
    }
    return Codec<T>::Store(x);
}

// A NaN reference accepts any NaN, whatever its sign and payload; every other result must agree in
// all its bits.
bool Matches(Bits actual, const Reference& ref) { return ref.nan ? diff::IsNaN(actual) : actual == ref.bits; }

// Collects mismatches, keeps the first few for the message.
class Mismatches {
public:
    // Every mismatch is counted but only the first 12 are kept as text, so a wholly broken
    // operation over millions of pairs still gives a short message.
    void Add(std::string line) {
        if (count_ < 12) lines_ += line + "\n";
        ++count_;
    }
    std::uint64_t count() const { return count_; }
    const std::string& text() const { return lines_; }

private:
    std::uint64_t count_ = 0;
    std::string lines_;
};

// What the generator reached, so that a generator that stops producing a kind
// of case fails the test instead of silently testing less.
struct Coverage {
    // Counted per operation and held against lower bounds at the end of the test; exactTie is
    // filled for multiplication only.
    std::uint64_t denormal = 0, zero = 0, overflow = 0, invalid = 0, exactTie = 0;
};

__extension__ typedef unsigned __int128 Uint128;

// The top exponent field holds infinities and NaNs. Denormals pass as finite.
bool FiniteNonZero(Bits b) { return !diff::IsZero(b) && diff::ExponentField(b) != diff::kMaxExponent; }

// A product of two finite operands that lies exactly halfway between two
// 64-bit significands (denormal results aside).
bool ProductIsTie(Bits a, Bits b) {
    // Also keeps the loop below finite: a zero product would never get its top bit set.
    if (!FiniteNonZero(a) || !FiniteNonZero(b)) return false;
    Uint128 p = static_cast<Uint128>(a.significand) * b.significand;
    while ((p >> 127) == 0) p <<= 1;
    // With the leading bit at place 127, the high half is the kept significand and the low half is
    // what rounding drops, a tie when it is exactly 2^63. For example (2^63 + 1) * 3 * 2^62,
    // shifted one place, is 3 * 2^126 + 2^64 + 2^63: the low half is 2^63.
    return static_cast<std::uint64_t>(p) == diff::kIntegerBit;
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

class ArithmeticDiff : public ::testing::TestWithParam<Op> {};

// Each pair is computed by MPFR, by the x87 unit where there is one, and by SoftExtended in its
// plain and compound forms. Mismatches are gathered and reported once after the loop, so one run
// shows several failing pairs.
TEST_P(ArithmeticDiff, MatchesX87AndMpfrBitForBit) {
    const Op op = GetParam();
    const std::uint64_t n = Count();
    OperandGenerator gen(Seed(static_cast<std::uint64_t>(op)));
    diff::MpfrExtended mpfr;
    Mismatches bad;
    Coverage cov;
    const auto start = std::chrono::steady_clock::now();

    for (std::uint64_t i = 0; i < n; ++i) {
        const auto [a, b] = gen.Pair(op);
        const Reference ref = op == Op::kAdd   ? mpfr.Add(a, b)
                              : op == Op::kSub ? mpfr.Sub(a, b)
                              : op == Op::kMul ? mpfr.Mul(a, b)
                                               : mpfr.Div(a, b);
        // Captures the current pair by reference and builds its text only when called, that is, on
        // a mismatch.
        auto report = [&](const char* who, Bits got, const std::string& expected) {
            bad.Add(std::string(who) + ": " + diff::Hex(a) + " " + Name(op) + " " + diff::Hex(b) + " = " +
                    diff::Hex(got) + " " + mpfr.Describe(got) + ", expected " + expected + "  [" + mpfr.Describe(a) +
                    " " + Name(op) + " " + mpfr.Describe(b) + "]");
        };
        const std::string refText =
            ref.nan ? std::string("a NaN") : diff::Hex(ref.bits) + " " + mpfr.Describe(ref.bits);

        // Stays empty where long double is not the x87 format, which turns off the direct
        // comparison below.
        std::optional<Bits> hw;
        if constexpr (diff::kHaveX87) {
            hw = Apply<long double>(op, a, b);
            if (!Matches(*hw, ref)) report("x87 vs MPFR", *hw, refText);
        }
        const Bits soft = Apply<solver::SoftExtended>(op, a, b);
        if (!Matches(soft, ref)) report("SoftExtended vs MPFR", soft, refText);
        // Stricter than the check against MPFR: where the result is a NaN, its sign and payload
        // must be those of the x87 unit too.
        if (hw && soft != *hw) report("SoftExtended vs x87", soft, diff::Hex(*hw) + " " + mpfr.Describe(*hw));
        const Bits compound = ApplyCompound<solver::SoftExtended>(op, a, b);
        // Compared with the plain operator's result and not with the reference, so an error shared
        // by both forms is reported here only once, above.
        if (compound != soft) report("compound assignment vs operator", compound, diff::Hex(soft));

        if (ref.nan) {
            // Counts a NaN only when the operation made it, as in inf - inf or 0 / 0, and not when
            // an operand was one already.
            cov.invalid += !diff::IsNaN(a) && !diff::IsNaN(b);
        } else if (diff::IsZero(ref.bits)) {
            // With both operands finite and non-zero, a zero comes from underflow or from full
            // cancellation, as in x - x; 0 * 5 is not counted.
            cov.zero += FiniteNonZero(a) && FiniteNonZero(b);
        } else if (diff::IsInf(ref.bits)) {
            // Leaves out infinities that did not overflow: those passed on from an operand, and 1
            // / 0, whose divisor is zero.
            cov.overflow += FiniteNonZero(a) && FiniteNonZero(b);
        } else if (diff::ExponentField(ref.bits) == 0) {
            // Needs no test of the operands: an infinite operand gives an infinity, a NaN or a
            // zero, never a denormal.
            ++cov.denormal;
        }
        if (op == Op::kMul) cov.exactTie += ProductIsTie(a, b);
    }
    // The time covers the generator, the references and their text as well as the engines, so it
    // is no measure of the arithmetic alone.
    const double seconds = Seconds(start);

    std::printf(
        "%s: %llu operand pairs in %.2f s; finite operands giving denormal %llu, zero %llu, overflow %llu, "
        "invalid (NaN from non-NaN) %llu, exact product ties %llu\n",
        Name(op), static_cast<unsigned long long>(n), seconds, static_cast<unsigned long long>(cov.denormal),
        static_cast<unsigned long long>(cov.zero), static_cast<unsigned long long>(cov.overflow),
        static_cast<unsigned long long>(cov.invalid), static_cast<unsigned long long>(cov.exactTie));
    EXPECT_EQ(bad.count(), 0u) << bad.text();
    // A short run may miss the rare kinds by chance, so the bounds apply from 100000 pairs on. At
    // the default 300000, more than 300 denormal results are required, and for products more than
    // 3000 ties.
    if (n >= 100000) {
        EXPECT_GT(cov.denormal, n / 1000);
        EXPECT_GT(cov.zero, 0u);
        EXPECT_GT(cov.invalid, 0u);
        // A sum overflows only when an operand is already near the top of the range, so one such
        // case is enough there; products and quotients get there far more easily.
        if (op != Op::kAdd && op != Op::kSub) {
            EXPECT_GT(cov.overflow, n / 1000);
        } else {
            EXPECT_GT(cov.overflow, 0u);
        }
        if (op == Op::kMul) {
            EXPECT_GT(cov.exactTie, n / 100);
        }
    }
}

// GoogleTest allows only letters, digits and underscores in these names, so the signs from Name()
// cannot serve.
INSTANTIATE_TEST_SUITE_P(Operations, ArithmeticDiff, ::testing::Values(Op::kAdd, Op::kSub, Op::kMul, Op::kDiv),
                         [](const ::testing::TestParamInfo<Op>& row) {
                             switch (row.param) {
                                 case Op::kAdd:
                                     return std::string("Add");
                                 case Op::kSub:
                                     return std::string("Sub");
                                 case Op::kMul:
                                     return std::string("Mul");
                                 case Op::kDiv:
                                     return std::string("Div");
                             }
                             return std::string("Unknown");
                         });

// Comparisons: NaN is unordered (every relation false but !=), -0 == +0.
template <class T>
int Relations(Bits a, Bits b) {
    const T x = Codec<T>::Load(a), y = Codec<T>::Load(b);
    // One bit per relation, from == in bit 0 to >= in bit 5, so a single integer comparison checks
    // all six: 3 against 5 sets !=, < and <=, which is 2 + 4 + 8 = 14.
    return (x == y) | (x != y) << 1 | (x < y) << 2 | (x <= y) << 3 | (x > y) << 4 | (x >= y) << 5;
}

// Turns the reference's order code into the same six bits as Relations: -2 gives 2, -1 gives 14, 0
// gives 41 and a positive code gives 50.
int ExpectedRelations(int order) {
    switch (order) {
        case -2:
            return 1 << 1;  // unordered: only !=
        case -1:
            return 1 << 1 | 1 << 2 | 1 << 3;  // less
        case 0:
            return 1 << 0 | 1 << 3 | 1 << 5;  // equal
        default:
            return 1 << 1 | 1 << 4 | 1 << 5;  // greater
    }
}

TEST(ComparisonDiff, AllSixRelationsMatchMpfr) {
    const std::uint64_t n = Count();
    OperandGenerator gen(Seed(11));
    diff::MpfrExtended mpfr;
    Mismatches bad;
    std::uint64_t equal = 0, unordered = 0;
    for (std::uint64_t i = 0; i < n; ++i) {
        auto [a, b] = gen.Pair(static_cast<Op>(gen.rng().Below(4)));
        // Unrelated operands are seldom equal or adjacent, so half of the pairs get a second
        // operand derived from the first.
        switch (gen.rng().Below(6)) {
            case 0:
                b = a;
                break;  // equal, NaN with itself
            case 1:
                // Flips only the sign, so a zero is compared with the zero of the other sign,
                // which must count as equal.
                b = {static_cast<std::uint16_t>(a.signExponent ^ 0x8000), a.significand};
                break;  // -a
            case 2:
                // Differs in the last significand bit only, so a comparison that loses low bits
                // would call the two equal.
                b = {a.signExponent, a.significand ^ 1};
                break;  // neighbours
            default:
                break;
        }
        const int order = mpfr.Compare(a, b);
        equal += order == 0;
        unordered += order == -2;
        const int expected = ExpectedRelations(order);
        auto check = [&](const char* who, int got) {
            if (got != expected)
                bad.Add(std::string(who) + ": " + diff::Hex(a) + " vs " + diff::Hex(b) + " relations " +
                        std::to_string(got) + ", expected " + std::to_string(expected));
        };
        if constexpr (diff::kHaveX87) check("x87", Relations<long double>(a, b));
        check("SoftExtended", Relations<solver::SoftExtended>(a, b));
    }
    EXPECT_EQ(bad.count(), 0u) << bad.text();
    // About a sixth of the pairs are copies, and those of a NaN count as unordered, so a tenth
    // leaves room: of 300000 pairs some 50000 are copies and more than 30000 must be equal.
    EXPECT_GT(equal, n / 10);
    EXPECT_GT(unordered, n / 100);
}

// The 64-bit significand holds every 64-bit integer, so no conversion here may round.
TEST(ConversionDiff, FromIntegersIsExact) {
    const std::uint64_t n = Count();
    OperandGenerator gen(Seed(21));
    diff::MpfrExtended mpfr;
    Mismatches bad;
    auto check = [&](const std::string& what, Bits got, const Reference& ref) {
        if (!Matches(got, ref)) bad.Add(what + " gave " + diff::Hex(got) + ", expected " + diff::Hex(ref.bits));
    };
    for (std::uint64_t i = 0; i < n; ++i) {
        const std::uint64_t u = gen.Integer();
        // Half of the values are negated, in unsigned arithmetic, where wrapping is defined: u =
        // 2^63 becomes the smallest int64 with no signed overflow.
        const auto s = static_cast<std::int64_t>(gen.rng().OneIn(2) ? u : 0 - u);
        const Reference refU = mpfr.FromUint64(u), refS = mpfr.FromInt64(s);
        const std::string us = std::to_string(u), ss = std::to_string(s);
        if constexpr (diff::kHaveX87) {
            check("x87 from uint64 " + us, Codec<long double>::Store(static_cast<long double>(u)), refU);
            check("x87 from int64 " + ss, Codec<long double>::Store(static_cast<long double>(s)), refS);
        }
        using S = solver::SoftExtended;
        // long and long long are distinct types even at equal width, so each is converted
        // separately. The long forms share the 64-bit references and therefore need a 64-bit long.
        check("from unsigned long long " + us, Codec<S>::Store(S(static_cast<unsigned long long>(u))), refU);
        check("from unsigned long " + us, Codec<S>::Store(S(static_cast<unsigned long>(u))), refU);
        check("from long long " + ss, Codec<S>::Store(S(static_cast<long long>(s))), refS);
        check("from long " + ss, Codec<S>::Store(S(static_cast<long>(s))), refS);
        // Narrowing keeps the low 32 bits (2^32 + 5 becomes 5), so these values get references of
        // their own.
        const auto i32 = static_cast<std::int32_t>(s);
        const auto u32 = static_cast<std::uint32_t>(u);
        check("from int", Codec<S>::Store(S(static_cast<int>(i32))), mpfr.FromInt64(i32));
        check("from unsigned", Codec<S>::Store(S(static_cast<unsigned>(u32))), mpfr.FromUint64(u32));
    }
    EXPECT_EQ(bad.count(), 0u) << bad.text();
}

// A double's 53-bit significand and its exponent range both fit the extended format, so even the
// smallest denormal, 2^-1074, must arrive unchanged.
TEST(ConversionDiff, FromDoubleIsExact) {
    const std::uint64_t n = Count();
    OperandGenerator gen(Seed(22));
    diff::MpfrExtended mpfr;
    Mismatches bad;
    for (std::uint64_t i = 0; i < n; ++i) {
        const double d = gen.Double();
        const Reference ref = mpfr.FromDouble(d);
        std::optional<Bits> hw;
        if constexpr (diff::kHaveX87) {
            hw = Codec<long double>::Store(static_cast<long double>(d));
            if (!Matches(*hw, ref)) bad.Add("x87 from " + diff::Hex(d) + " gave " + diff::Hex(*hw));
        }
        const Bits soft = Codec<solver::SoftExtended>::Store(solver::SoftExtended(d));
        if (!Matches(soft, ref))
            bad.Add("SoftExtended from " + diff::Hex(d) + " gave " + diff::Hex(soft) + ", expected " +
                    diff::Hex(ref.bits));
        // NaNs: the x87 unit quietens a signalling NaN and keeps the payload.
        if (hw && soft != *hw)
            bad.Add("SoftExtended from " + diff::Hex(d) + " gave " + diff::Hex(soft) + ", x87 " + diff::Hex(*hw));
    }
    EXPECT_EQ(bad.count(), 0u) << bad.text();
}

TEST(ConversionDiff, ToDoubleRoundsToNearestEvenAndOverflowsToInfinity) {
    const std::uint64_t n = Count();
    OperandGenerator gen(Seed(23));
    diff::MpfrExtended mpfr;
    Mismatches bad;
    std::uint64_t overflow = 0, denormal = 0;
    for (std::uint64_t i = 0; i < n; ++i) {
        const Bits x = gen.ForDouble();
        const double ref = mpfr.ToDouble(x);
        // Only a NaN is unequal to itself.
        const bool refNaN = ref != ref;
        // Only infinities produced by the rounding count, not those that were infinite before it.
        overflow += std::isinf(ref) && !diff::IsInf(x);
        // 2^-1022 is the smallest normal double. A NaN fails the second comparison and is not
        // counted.
        denormal += ref != 0 && std::fabs(ref) < 0x1p-1022;
        auto check = [&](const char* who, double got) {
            // Compared as bits, so that a result of -0 does not pass for +0.
            const bool ok = refNaN ? got != got : diff::DoubleBits(got) == diff::DoubleBits(ref);
            if (!ok)
                bad.Add(std::string(who) + ": " + diff::Hex(x) + " " + mpfr.Describe(x) + " gave " + diff::Hex(got) +
                        ", expected " + diff::Hex(ref));
        };
        std::optional<double> hw;
        if constexpr (diff::kHaveX87) {
            hw = static_cast<double>(Codec<long double>::Load(x));
            check("x87", *hw);
        }
        const double soft = static_cast<double>(Codec<solver::SoftExtended>::Load(x));
        check("SoftExtended", soft);
        // Takes in NaN results as well, whose bits the check against MPFR leaves open.
        if (hw && diff::DoubleBits(soft) != diff::DoubleBits(*hw))
            bad.Add("SoftExtended vs x87: " + diff::Hex(x) + " gave " + diff::Hex(soft) + ", x87 " + diff::Hex(*hw));
    }
    EXPECT_EQ(bad.count(), 0u) << bad.text();
    // At 300000 operands, this asks for more than 300 overflows and more than 3000 denormal
    // results.
    if (n >= 100000) {
        EXPECT_GT(overflow, n / 1000);
        EXPECT_GT(denormal, n / 100);
    }
}

}  // namespace
