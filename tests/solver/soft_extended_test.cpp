// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// SoftExtended against exact expectations and, on x86, against the x87 unit
// itself: each row's operands are loaded into long doubles (the same 10 bytes)
// and the hardware's result is the expectation. Elsewhere those rows are skipped.
#include <gtest/gtest.h>

#include <cfenv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "solver/fp_regime.h"
#include "solver/soft_extended.h"
#include "test_support.h"
#include "xorshift.h"

namespace {

using solver::SoftExtended;
using testing_support::Describe;
using testing_support::SameSoftBits;
using testing_support::ToLongDouble;
using testing_support::ToSoft;

// Tested with an ordinary if, so the hardware branches must compile on all processors even though
// they run only where this is true.
constexpr bool kHaveX87 = testing_support::kLongDoubleIsX87;

// The raw encoding of one operand, kept as an aggregate so that the tables can spell rows with
// braces. A finite value is significand * 2^(field - 16383 - 63), with field the low 15 bits of
// signExponent: {0x3FFF, 0x8000000000000000} is 2^63 * 2^-63 = 1. Field 0 takes the scale of field
// 1.
struct Bits {
    // Bit 15 is the sign and the low 15 bits are the exponent field, so 0xBFFF is the field of one
    // with the sign set.
    std::uint16_t signExponent;
    // The integer bit is stored, not implied: bit 63 is set in normal numbers, infinities and
    // NaNs, and clear in zeros and subnormals.
    std::uint64_t significand;
};
// Takes the bits as they are, with no rounding, so the row decides exactly which encoding an
// operator sees.
SoftExtended Make(Bits b) { return SoftExtended::FromBits(b.signExponent, b.significand); }

// Any character other than +, - and * divides. ApplyHardware has the same cases with the same
// default, so a row's op means the same operation on both sides.
SoftExtended Apply(char op, SoftExtended a, SoftExtended b) {
    switch (op) {
        case '+':
            return a + b;
        case '-':
            return a - b;
        case '*':
            return a * b;
        default:
            return a / b;
    }
}

// The x87 unit at 64-bit precision, round to nearest, exceptions masked.
long double ApplyHardware(char op, long double a, long double b) {
    // Called each time, before the operands are used, so the expectation does not hang on a
    // control word left behind by other code. With exceptions masked, a row such as DivByZero
    // yields an infinity to compare instead of trapping.
    solver::SetFloatingPointRegime();
    volatile long double x = a;  // volatile: computed at run time, by the unit
    volatile long double y = b;
    switch (op) {
        case '+':
            return x + y;
        case '-':
            return x - y;
        case '*':
            return x * y;
        default:
            return x / y;
    }
}

::testing::AssertionResult SameSoft(const char* actualExpr, const char* expectedExpr, SoftExtended actual,
                                    SoftExtended expected) {
    // A named function with fixed parameter types, as EXPECT_PRED_FORMAT2 needs. The two
    // expression texts are handed on so that a failure can show what was compared.
    return testing_support::SameBits(actualExpr, expectedExpr, actual, expected);
}
// Compares bits rather than using ==, which takes +0 and -0 as equal and a NaN as unequal to
// itself. The rows on signed zeros and NaN payloads depend on that difference.
#define EXPECT_SAME_SOFT(actual, expected) EXPECT_PRED_FORMAT2(SameSoft, actual, expected)

// Largest finite, smallest normal, largest and smallest subnormal, one.
constexpr Bits kMax{0x7FFE, 0xFFFFFFFFFFFFFFFF};
// Field 1 with only the integer bit: 2^(1 - 16383) = 2^-16382.
constexpr Bits kMinNormal{0x0001, 0x8000000000000000};
// One unit below kMinNormal. Since fields 0 and 1 share a scale, adding kMinSubnormal just carries
// into the integer bit, without rounding.
constexpr Bits kMaxSubnormal{0x0000, 0x7FFFFFFFFFFFFFFF};
// One unit of the subnormal scale: 2^(-16382 - 63) = 2^-16445.
constexpr Bits kMinSubnormal{0x0000, 0x0000000000000001};
// Field 0x3FFF = 16383 is the bias, so the exponent is 0.
constexpr Bits kOne{0x3FFF, 0x8000000000000000};
// Field all ones, integer bit set and nothing below it; any further bit would make it a NaN.
constexpr Bits kInf{0x7FFF, 0x8000000000000000};
// Bit 62 set makes the NaN quiet. The low digits are a payload, there to show whether an operation
// carries it through.
constexpr Bits kQuietNaN{0x7FFF, 0xC000000000000123};
// Bit 62 clear with a nonzero payload makes the NaN signalling. Its sign is set and its payload
// differs from kQuietNaN's, so a result shows which operand it came from.
constexpr Bits kSignallingNaN{0xFFFF, 0x8000000000000456};

// Has no expected value: the x87 unit computes it at run time, so a new row needs only its
// operands.
struct OpCase {
    const char* name;
    // One of + - * /, as read by both Apply and ApplyHardware.
    char op;
    Bits a;
    Bits b;
};
PRINT_ROW_BY_NAME(OpCase)

const OpCase kHardwareCases[] = {
    // Rounding of + and -: ties, carries, cancellation, alignment far apart.
    {"AddTieEven", '+', kOne, {0x3FBF, 0x8000000000000000}},
    {"AddTieOdd", '+', {0x3FFF, 0x8000000000000001}, {0x3FBF, 0x8000000000000000}},
    {"AddCarryOut", '+', {0x3FFF, 0xFFFFFFFFFFFFFFFF}, {0x3FFF, 0xFFFFFFFFFFFFFFFF}},
    {"AddCarryOutTie", '+', {0x3FFF, 0xFFFFFFFFFFFFFFFF}, {0x3FFF, 0x8000000000000000}},
    {"AddAlignedBy63", '+', {0x403E, 0x8000000000000000}, {0x3FFF, 0xFFFFFFFFFFFFFFFF}},
    {"AddAlignedBy64", '+', {0x403F, 0x8000000000000001}, {0x3FFF, 0xFFFFFFFFFFFFFFFF}},
    {"AddAlignedBy65", '+', {0x4040, 0x8000000000000001}, {0x3FFF, 0xC000000000000000}},
    {"SubAlignedBy65", '-', {0x4040, 0x8000000000000000}, {0x3FFF, 0xC000000000000000}},
    {"SubAlignedBy65StickyBelowTie", '-', {0x4040, 0x8000000000000000}, {0x3FFF, 0x8000000000000001}},
    {"SubAlignedBy127", '-', {0x407E, 0x8000000000000000}, {0x3FFF, 0xFFFFFFFFFFFFFFFF}},
    {"SubAlignedBy128", '-', {0x407F, 0x8000000000000000}, {0x3FFF, 0xFFFFFFFFFFFFFFFF}},
    {"SubAlignedBy5000", '-', {0x5387, 0x8000000000000000}, {0x3FFF, 0xFFFFFFFFFFFFFFFF}},
    {"SubBorrowAcrossPowerOfTwo", '-', kOne, {0x3FFE, 0xFFFFFFFFFFFFFFFF}},
    {"SubMassiveCancellation", '-', {0x3FFF, 0x8000000000000001}, {0x3FFF, 0x8000000000000000}},
    {"SubEqualGivesPositiveZero", '-', {0xBFFF, 0x9000000000000000}, {0xBFFF, 0x9000000000000000}},
    {"AddOppositeGivesPositiveZero", '+', {0xC000, 0x9000000000000000}, {0x4000, 0x9000000000000000}},
    {"AddNegativeZeros", '+', {0x8000, 0}, {0x8000, 0}},
    {"AddZerosOfBothSigns", '+', {0x8000, 0}, {0x0000, 0}},
    {"SubZeroFromNegativeZero", '-', {0x8000, 0}, {0x0000, 0}},
    {"AddZeroKeepsValue", '+', {0x0000, 0}, {0xC123, 0x9876543210FEDCBA}},
    {"SubFromZeroNegates", '-', {0x8000, 0}, {0x4123, 0x9876543210FEDCBA}},
    {"AddNegatives", '+', {0xC000, 0xFFFFFFFFFFFFFFFF}, {0xBFC0, 0x8000000000000000}},
    {"AddOverflows", '+', kMax, kMax},
    {"AddBelowOverflowTie", '+', kMax, {0x7FBD, 0xFFFFFFFFFFFFFFFF}},
    {"AddSubnormals", '+', kMinSubnormal, {0x0000, 0x0000000000000002}},
    {"AddSubnormalsIntoNormal", '+', kMaxSubnormal, kMaxSubnormal},
    {"AddSubnormalToNormal", '+', kMinNormal, kMinSubnormal},
    {"SubNormalToSubnormal", '-', kMinNormal, kMinSubnormal},
    {"SubNormalsToSubnormal", '-', {0x0002, 0x8000000000000000}, {0x0001, 0xFFFFFFFFFFFFFFFF}},
    // Products: rounding, gradual underflow, overflow.
    {"MulRounds", '*', {0x3FFF, 0xFFFFFFFFFFFFFFFF}, {0x3FFF, 0xFFFFFFFFFFFFFFFF}},
    {"MulTieFromProduct", '*', {0x3FFF, 0x8000000000000001}, {0x3FFF, 0x8000000000000001}},
    {"MulLowBitsOnly", '*', {0x4000, 0xC000000000000001}, {0x3FFE, 0xAAAAAAAAAAAAAAAB}},
    {"MulNegative", '*', {0xC000, 0xC90FDAA22168C235}, {0x4000, 0xADF85458A2BB4A9B}},
    {"MulToSubnormal", '*', {0x2000, 0xC90FDAA22168C235}, {0x1FC0, 0xADF85458A2BB4A9B}},
    {"MulToSubnormalTieEven", '*', kMinNormal, {0x3FBF, 0x8000000000000000}},
    {"MulToSubnormalTieUp", '*', {0x0000, 3}, {0x3FFE, 0x8000000000000000}},
    {"MulIntoSmallestNormal", '*', kMaxSubnormal, {0x3FFF, 0x8000000000000001}},
    {"MulJustBelowSmallestNormal", '*', kMaxSubnormal, {0x3FFF, 0x8000000000000000}},
    {"MulUnderflowsToZero", '*', kMinSubnormal, {0x3FFD, 0xFFFFFFFFFFFFFFFF}},
    {"MulUnderflowsToNegativeZero", '*', {0x8000, 1}, {0x0100, 0x8000000000000000}},
    {"MulSubnormals", '*', kMaxSubnormal, kMaxSubnormal},
    {"MulSubnormalByLarge", '*', {0x0000, 0x0000000000012345}, {0x7FFE, 0x8765432112345678}},
    {"MulOverflows", '*', kMax, {0x4000, 0x8000000000000000}},
    {"MulNegativeOverflows", '*', {0xC000, 0x8000000000000000}, {0x7FFE, 0x8000000000000000}},
    {"MulByNegativeZero", '*', {0x8000, 0}, {0x4005, 0xA000000000000000}},
    // Quotients.
    {"DivOneThird", '/', kOne, {0x4000, 0xC000000000000000}},
    {"DivRoundsDown", '/', kOne, {0x4001, 0xE000000000000000}},
    {"DivLargerNumerator", '/', {0x4000, 0xFFFFFFFFFFFFFFFF}, {0x3FFF, 0x8000000000000001}},
    {"DivSmallerNumerator", '/', {0x4000, 0x8000000000000001}, {0x3FFF, 0xFFFFFFFFFFFFFFFF}},
    {"DivEqualSignificands", '/', {0xC123, 0xDEADBEEF12345678}, {0x4000, 0xDEADBEEF12345678}},
    {"DivByPowerOfTwo", '/', {0x3FFF, 0xFFFFFFFFFFFFFFFF}, {0x4000, 0x8000000000000000}},
    {"DivByTwoToTheThirtyTwo", '/', {0x401E, 0xFFFFFFFE00000000}, {0x401F, 0x8000000000000000}},
    {"DivByPowerOfTwoToSubnormal", '/', {0x0001, 0xFFFFFFFFFFFFFFFF}, {0x4000, 0x8000000000000000}},
    {"DivByPowerOfTwoTieToZero", '/', kMinSubnormal, {0x4000, 0x8000000000000000}},
    {"DivToSubnormal", '/', {0x0005, 0xC90FDAA22168C235}, {0x4009, 0xADF85458A2BB4A9B}},
    {"DivSubnormals", '/', kMaxSubnormal, {0x0000, 0x0000000000000003}},
    {"DivOverflows", '/', kMax, {0x3FFE, 0x8000000000000000}},
    {"DivUnderflows", '/', kMinNormal, kMax},
    {"DivByZero", '/', kOne, {0x0000, 0}},
    {"DivNegativeByZero", '/', {0xBFFF, 0x8000000000000000}, {0x0000, 0}},
    {"DivByNegativeZero", '/', kOne, {0x8000, 0}},
    {"DivZeroByNegative", '/', {0x0000, 0}, {0xC000, 0x8000000000000000}},
    {"DivByInfinity", '/', {0xC000, 0x8000000000000000}, kInf},
    // Infinities and NaNs.
    {"InfMinusInfIsDefaultNaN", '-', kInf, kInf},
    {"InfPlusNegativeInfIsDefaultNaN", '+', kInf, {0xFFFF, 0x8000000000000000}},
    {"InfPlusInf", '+', kInf, kInf},
    {"InfPlusFinite", '+', kInf, kMax},
    {"FiniteMinusInf", '-', kOne, kInf},
    {"ZeroTimesInfIsDefaultNaN", '*', {0x8000, 0}, kInf},
    {"InfTimesNegative", '*', kInf, {0xBFFF, 0x8000000000000000}},
    {"ZeroOverZeroIsDefaultNaN", '/', {0x0000, 0}, {0x8000, 0}},
    {"InfOverInfIsDefaultNaN", '/', kInf, kInf},
    {"InfOverFinite", '/', {0xFFFF, 0x8000000000000000}, kMinSubnormal},
    {"QuietNaNPropagates", '+', kQuietNaN, kOne},
    {"QuietNaNSecond", '*', kOne, kQuietNaN},
    {"SignallingNaNIsQuietened", '-', kOne, kSignallingNaN},
    {"QuietNaNBeatsSignalling", '+', kSignallingNaN, kQuietNaN},
    {"LargerSignificandWins", '/', {0x7FFF, 0xC000000000000001}, {0xFFFF, 0xC000000000000002}},
    {"EqualSignificandsPositiveWins", '*', {0xFFFF, 0xC000000000000005}, {0x7FFF, 0xC000000000000005}},
    {"NaNMinusInf", '-', kQuietNaN, kInf},
};

// Adds nothing to the gtest base; it exists to tie the suite to its row type.
class SoftExtendedVersusX87 : public ::testing::TestWithParam<OpCase> {};

TEST_P(SoftExtendedVersusX87, SameBitsAsTheUnit) {
    // The skip is reported for each row and returns from the body, so nothing below it runs
    // without the unit.
    if (!kHaveX87) GTEST_SKIP() << "no x87 unit on this processor";
    const OpCase& c = GetParam();
    // The operands go from SoftExtended to long double and the result comes back, so both sides
    // end in one format and can be compared bit for bit.
    const SoftExtended expected = ToSoft(ApplyHardware(c.op, ToLongDouble(Make(c.a)), ToLongDouble(Make(c.b))));
    // In SubAlignedBy65StickyBelowTie, 2^65 - (1 + 2^-63) lies just under 2^65 - 1, the midpoint
    // of the neighbours 2^65 - 2 and 2^65, so it rounds to 2^65 - 2. If the 2^-63 were lost in
    // alignment, the tie would go to the even 2^65 instead.
    EXPECT_SAME_SOFT(Apply(c.op, Make(c.a), Make(c.b)), expected);
}

INSTANTIATE_TEST_SUITE_P(SoftExtended, SoftExtendedVersusX87, ::testing::ValuesIn(kHardwareCases),
                         testing_support::RowName());

// Expectations from exact rational arithmetic rounded to the format
// (tests/solver/soft_extended_known_results.py); these run on every processor.
struct KnownCase {
    // Names the rule the row pins down, so the bits in expected can be checked by hand against it.
    const char* name;
    char op;
    Bits a;
    Bits b;
    // The correctly rounded result. For OneThird the quotient is 1.0101...b * 2^-2, giving field
    // 16383 - 2 = 0x3FFD; the bits after the 64th are worth 2/3 of a unit, so the last digit goes
    // up from A to B.
    Bits expected;
};
PRINT_ROW_BY_NAME(KnownCase)

const KnownCase kKnownCases[] = {
    {"OneThird", '/', {0x3FFF, 0x8000000000000000}, {0x4000, 0xC000000000000000}, {0x3FFD, 0xAAAAAAAAAAAAAAAB}},
    {"TenThirds", '/', {0x4002, 0xA000000000000000}, {0x4000, 0xC000000000000000}, {0x4000, 0xD555555555555555}},
    {"AdditionTieStaysEven",
     '+',
     {0x3FFF, 0x8000000000000000},
     {0x3FBF, 0x8000000000000000},
     {0x3FFF, 0x8000000000000000}},
    {"AdditionTieGoesUpToEven",
     '+',
     {0x3FFF, 0x8000000000000001},
     {0x3FBF, 0x8000000000000000},
     {0x3FFF, 0x8000000000000002}},
    {"SubtractionTieGoesToEven",
     '-',
     {0x3FFF, 0x8000000000000000},
     {0x3FBE, 0x8000000000000000},
     {0x3FFF, 0x8000000000000000}},
    {"SubtractionJustBelowATie",
     '-',
     {0x3FFF, 0x8000000000000000},
     {0x3FBE, 0x8000000000000001},
     {0x3FFE, 0xFFFFFFFFFFFFFFFF}},
    {"SubtractionFarApart",
     '-',
     {0x3FFF, 0x8000000000000000},
     {0x3F37, 0x8000000000000000},
     {0x3FFF, 0x8000000000000000}},
    {"ProductHalfTheSmallestSubnormal",
     '*',
     {0x0001, 0x8000000000000000},
     {0x3FBF, 0x8000000000000000},
     {0x0000, 0x0000000000000000}},
    {"ProductThreeHalvesOfTheSmallestSubnormal",
     '*',
     {0x0000, 0x0000000000000003},
     {0x3FFE, 0x8000000000000000},
     {0x0000, 0x0000000000000002}},
    {"ProductRoundsUpIntoTheSmallestNormal",
     '*',
     {0x0000, 0x7FFFFFFFFFFFFFFF},
     {0x3FFF, 0x8000000000000001},
     {0x0001, 0x8000000000000000}},
    {"ProductOverflows", '*', {0x7FFE, 0x8000000000000000}, {0x4000, 0x8000000000000000}, {0x7FFF, 0x8000000000000000}},
    {"SumRoundsUpToOverflow",
     '+',
     {0x7FFE, 0xFFFFFFFFFFFFFFFF},
     {0x7FBE, 0x8000000000000000},
     {0x7FFF, 0x8000000000000000}},
    {"QuotientIntoSubnormals",
     '/',
     {0x0001, 0xC000000000000001},
     {0x4005, 0xE000000000000000},
     {0x0000, 0x01B6DB6DB6DB6DB7}},
    {"QuotientOfSubnormals",
     '/',
     {0x0000, 0x0000000000000007},
     {0x0000, 0x0000000000000003},
     {0x4000, 0x9555555555555555}},
};

// Kept apart from SoftExtendedVersusX87 because its rows carry their own expectation and so must
// not be skipped where there is no unit.
class SoftExtendedKnown : public ::testing::TestWithParam<KnownCase> {};

TEST_P(SoftExtendedKnown, MatchesExactRounding) {
    const KnownCase& c = GetParam();
    // In QuotientOfSubnormals the operands are 7 and 3 units of 2^-16445 and the unit cancels: 7/3
    // = 2 * 7/6, so the field is 0x4000 and the significand 0x9555555555555555, the 1/3 of a unit
    // left over being rounded down.
    EXPECT_SAME_SOFT(Apply(c.op, Make(c.a), Make(c.b)), Make(c.expected));
    // A condition rather than GTEST_SKIP, since the check above has to count on processors without
    // the unit too.
    if (kHaveX87) {
        // The reference itself, checked against the unit.
        EXPECT_SAME_SOFT(ToSoft(ApplyHardware(c.op, ToLongDouble(Make(c.a)), ToLongDouble(Make(c.b)))),
                         Make(c.expected));
    }
}

// The prefix matches the other instantiation's; gtest joins it with the fixture name, so the two
// do not clash.
INSTANTIATE_TEST_SUITE_P(SoftExtended, SoftExtendedKnown, ::testing::ValuesIn(kKnownCases), testing_support::RowName());

// MultiplyAdd(r, x, a) is r * x + a, bit for bit: over triples of the rows'
// operands (zeros, subnormals, infinities, NaNs, ties, far-apart sums) and
// over drawn triples whose addend lies near the product, where the fused path
// keeps the product in registers. The operators themselves are checked
// against the unit above.
TEST(SoftExtended, MultiplyAddIsTheProductThenTheSum) {
    // Holds both operands of each hardware row, in row order and with repeats, so a row added to
    // that table also widens this test.
    std::vector<SoftExtended> pool;
    for (const OpCase& c : kHardwareCases) {
        pool.push_back(Make(c.a));
        pool.push_back(Make(c.b));
    }
    // Returns false once the running test has a failure, which lets the loops stop at the first
    // mismatch instead of printing one for each later triple. It uses EXPECT, not ASSERT, because
    // a fatal assertion can only return from a void function.
    const auto check = [](SoftExtended r, SoftExtended x, SoftExtended a) {
        // The product is rounded before the addition, so two roundings are expected, unlike a
        // fused multiply-add with one. For r = x = 1 + 2^-63 and a = -(1 + 2^-62), the product
        // rounds to 1 + 2^-62 and the sum is 0; a single rounding would leave 2^-126.
        const SoftExtended product = r * x;
        EXPECT_SAME_SOFT(MultiplyAdd(r, x, a), product + a)
            << "r " << Describe(r) << ", x " << Describe(x) << ", a " << Describe(a);
        return !::testing::Test::HasFailure();
    };
    for (std::size_t i = 0; i < pool.size(); ++i) {
        for (std::size_t j = 0; j < pool.size(); ++j) {
            // Takes every eleventh addend to keep the cubic loop affordable. The start moves with
            // i + j: for i = 0, j = 0 takes k = 0, 11, 22 and j = 1 takes k = 1, 12, 23, so with r
            // fixed, eleven neighbouring values of j together reach every addend.
            for (std::size_t k = (i + j) % 11; k < pool.size(); k += 11) {
                // Leaves the whole test, so the drawn triples are not tried after a mismatch here.
                if (!check(pool[i], pool[j], pool[k])) return;
            }
        }
    }
    // The seed is fixed, so each run draws the same triples and a failure can be repeated. Adding,
    // removing or reordering draws below changes all triples after that point.
    testing_support::XorShift64Star next(0x9E3779B97F4A7C15u);
    for (int n = 0; n < 300000; ++n) {
        // One draw settles the choices for the whole triple: bits 0, 1 and 2 are the signs of r, x
        // and a, and bit 3 says whether the low significand bits are cleared.
        const std::uint64_t pick = next();
        // Gives a field from around - spread to around + spread, both ends included:
        // exponent(0x3FFF, 40) draws one of 81 values, 16343 to 16423.
        const auto exponent = [&](int around, int spread) {
            const auto offset = static_cast<int>(next() % static_cast<std::uint64_t>(2 * spread + 1));
            return static_cast<std::uint16_t>(around + offset - spread);
        };
        // Low significand bits cleared now and then, so that products and sums are exact or tie.
        const auto significand = [&] {
            // Forces the integer bit. With the nonzero fields drawn here, a clear one would not be
            // a normal number's encoding.
            const std::uint64_t s = next() | 0x8000000000000000u;
            // The mask clears the low 21 bits and leaves 43. As pick is shared, the three
            // significands of a triple are shortened together or not at all.
            return (pick & 8) ? s & 0xFFFFFFFFFFE00000u : s;
        };
        const std::uint16_t re = exponent(0x3FFF, 40);
        const std::uint16_t xe = exponent(0x3FFF, 40);
        // Both fields include the bias, so one bias is taken off their sum to get the product's
        // field: 0x3FFF and 0x3FFF give 0x3FFF again. The spread of 70 exceeds the 64 significand
        // bits, so the addend may overlap the product or lie wholly above or below it. The result
        // stays within 16233 to 16533, far from subnormals, overflow and the sign bit.
        const std::uint16_t ae = exponent(re + xe - 0x3FFF, 70);
        // Bit 0 of pick moves up 15 places to the sign bit. Only one of the two arguments draws a
        // number, so their unspecified order of evaluation cannot alter the sequence.
        const SoftExtended r =
            SoftExtended::FromBits(static_cast<std::uint16_t>(re | ((pick & 1) << 15)), significand());
        // Bit 1 moves up 14 places, again to bit 15.
        const SoftExtended x =
            SoftExtended::FromBits(static_cast<std::uint16_t>(xe | ((pick & 2) << 14)), significand());
        // Bit 2 moves up 13 places to bit 15, so all eight combinations of signs can occur, and
        // with them sums that cancel.
        const SoftExtended a =
            SoftExtended::FromBits(static_cast<std::uint16_t>(ae | ((pick & 4) << 13)), significand());
        if (!check(r, x, a)) return;
    }
}

// Every relation on pairs that differ in sign, exponent field, significand or
// class (zeros of both signs, subnormals, infinities, NaN).
TEST(SoftExtended, ComparisonsMatchTheUnit) {
    // The expectations below come only from the unit, so without it there is nothing to compare.
    if (!kHaveX87) GTEST_SKIP() << "no x87 unit on this processor";
    const Bits values[] = {{0x0000, 0},
                           {0x8000, 0},
                           kMinSubnormal,
                           {0x8000, 1},
                           kMaxSubnormal,
                           kMinNormal,
                           kOne,
                           {0x3FFF, 0x8000000000000001},
                           {0xBFFF, 0x8000000000000000},
                           {0xBFFF, 0x8000000000000001},
                           {0x4000, 0x8000000000000000},
                           kMax,
                           {0xFFFE, 0xFFFFFFFFFFFFFFFF},
                           kInf,
                           {0xFFFF, 0x8000000000000000},
                           kQuietNaN};
    // All 256 ordered pairs, each value with itself included: both directions of an ordering get
    // checked, and so does a NaN against itself.
    for (const Bits& a : values) {
        for (const Bits& b : values) {
            const SoftExtended x = Make(a);
            const SoftExtended y = Make(b);
            // Volatile, so that the relations are evaluated by the hardware at run time and not
            // folded by the compiler.
            const volatile long double hx = ToLongDouble(x);
            const volatile long double hy = ToLongDouble(y);
            const std::string pair = Describe(x) + " vs " + Describe(y);
            // Both zeros must compare equal although their sign bits differ, while a NaN is
            // unequal even to the same bits.
            EXPECT_EQ(x == y, hx == hy) << pair;
            EXPECT_EQ(x != y, hx != hy) << pair;
            EXPECT_EQ(x < y, hx < hy) << pair;
            // The relations are checked one by one because none can be had by negating another
            // when a NaN takes part: x <= y and x > y are then both false.
            EXPECT_EQ(x <= y, hx <= hy) << pair;
            EXPECT_EQ(x > y, hx > hy) << pair;
            EXPECT_EQ(x >= y, hx >= hy) << pair;
        }
    }
}

// Rounding to double: ties at both parities, the carry into the next binade,
// the overflow threshold, double subnormals and their ties, extended
// subnormals, infinities and NaN payloads.
TEST(SoftExtended, ToDoubleMatchesTheUnit) {
    if (!kHaveX87) GTEST_SKIP() << "no x87 unit on this processor";
    // A double keeps 53 of the 64 significand bits, so in its normal range the low 11 are rounded
    // off and 0x400 is exactly half a unit. In 0x...0400 the last kept bit, 0x800, is clear and
    // the tie goes down; in 0x...0C00 it is set and the tie goes up to 0x...1000. Double
    // subnormals keep fewer bits, which moves the tie higher.
    const Bits values[] = {
        kOne,
        {0x3FFF, 0x8000000000000400},  // tie, even: stays
        {0x3FFF, 0x8000000000000C00},  // tie, odd: up
        {0x3FFF, 0x8000000000000401},  // just above a tie
        {0xBFFF, 0x80000000000003FF},  // just below a tie, negative
        {0x3FFF, 0xFFFFFFFFFFFFFC00},  // tie into the next binade
        {0x43FE, 0xFFFFFFFFFFFFF800},  // largest double exactly
        {0x43FE, 0xFFFFFFFFFFFFFBFF},  // rounds down to it
        {0x43FE, 0xFFFFFFFFFFFFFC00},  // tie at the top: overflows
        {0xC3FF, 0x8000000000000000},  // beyond the range
        {0x3C01, 0x8000000000000000},  // smallest normal double
        {0x3C00, 0xFFFFFFFFFFFFF800},  // just below it: subnormal, rounds up to it
        {0x3C00, 0x8000000000000400},  // subnormal tie
        {0x3BCD, 0x8000000000000000},  // smallest subnormal double
        {0x3BCC, 0x8000000000000000},  // half of it: zero
        {0xBBCC, 0x8000000000000001},  // just above half: smallest subnormal, negative
        {0x3BCC, 0xC000000000000000},  // three quarters: smallest subnormal
        {0x3BCD, 0xC000000000000000},  // one and a half: two
        {0x3BCB, 0xFFFFFFFFFFFFFFFF},  // below a quarter of it
        kMinNormal,
        kMaxSubnormal,
        {0x8000, 0},
        kMax,
        kInf,
        {0xFFFF, 0x8000000000000000},
        kQuietNaN,
        {0xFFFF, 0xFFFFFFFFFFFFFFFF},
    };
    for (const Bits& v : values) {
        const SoftExtended x = Make(v);
        // Volatile keeps the narrowing below a run-time conversion of the loaded value.
        const volatile long double h = ToLongDouble(x);
        // A bit comparison, so NaNs count as well: narrowing drops the low 11 payload bits, which
        // leaves nothing of kQuietNaN's 0x123 but the quiet bit.
        EXPECT_SAME_BITS(static_cast<double>(x), static_cast<double>(h)) << Describe(x);
    }
}

// Doubles and integers convert exactly, as the unit loads them.
TEST(SoftExtended, ConversionsFromDoublesAndIntegersMatchTheUnit) {
    if (!kHaveX87) GTEST_SKIP() << "no x87 unit on this processor";
    // The wider exponent range turns even a subnormal double into a normal extended number:
    // denorm_min, 2^-1074, gets field 16383 - 1074 = 0x3BCD and a significand with only the
    // integer bit, so the conversion has to normalise it.
    const double doubles[] = {0.0,
                              -0.0,
                              1.0,
                              -0.1,
                              std::numeric_limits<double>::max(),
                              std::numeric_limits<double>::min(),
                              std::numeric_limits<double>::denorm_min(),
                              -0x1.23456789abcdp-1060,
                              0x0.fffffffffffffp-1022,
                              std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN()};
    for (const double d : doubles) {
        EXPECT_SAME_SOFT(SoftExtended(d), ToSoft(static_cast<long double>(d))) << d;
    }
    // A signalling NaN becomes quiet, its payload kept.
    std::uint64_t snanBits = 0x7FF0000000000123u;
    double snan = 0;
    // Copies the bits, since assigning the integer would convert its numeric value. The pattern
    // has all exponent bits set, the quiet bit clear and a nonzero payload.
    std::memcpy(&snan, &snanBits, sizeof snan);
    // The 52 fraction bits move up 11 places: 0x123 becomes 0x91800, and with the quiet bit set
    // the significand is 0xC000000000091800.
    EXPECT_SAME_SOFT(SoftExtended(snan), ToSoft(static_cast<long double>(snan)));

    // The minimum is the awkward one: its magnitude, 2^63, does not fit in a long long, so it
    // cannot be negated in the signed type. Its encoding is 0xC03E with only the integer bit.
    const long long signedValues[] = {
        0, 1, -1, 3, -1000000007, std::numeric_limits<long long>::max(), std::numeric_limits<long long>::min()};
    for (const long long v : signedValues) EXPECT_SAME_SOFT(SoftExtended(v), ToSoft(static_cast<long double>(v))) << v;
    // The largest value fills all 64 significand bits and must stay exact; on a detour through
    // double it would round to 2^64.
    const unsigned long long unsignedValues[] = {0, 1, 0xFFFFFFFFu, 0x8000000000000000u, 0xFFFFFFFFFFFFFFFFu};
    for (const unsigned long long v : unsignedValues) {
        EXPECT_SAME_SOFT(SoftExtended(v), ToSoft(static_cast<long double>(v))) << v;
    }
    // An int argument, a type the long long loops above do not cover.
    EXPECT_SAME_SOFT(SoftExtended(-7), ToSoft(-7.0L));
    // An unsigned int above the range of int: it has to stay positive, where a conversion through
    // int would give -1.
    EXPECT_SAME_SOFT(SoftExtended(4294967295u), ToSoft(4294967295.0L));
}

// Needs no x87 unit: the expected values are exact or given as bits, so it runs on every
// processor.
TEST(SoftExtended, HelpersAndLayout) {
    // Negation has to flip the sign bit; computing 0 - 0 would give +0 when rounding to nearest.
    const SoftExtended minusZero = -SoftExtended();
    EXPECT_EQ(minusZero.SignExponent(), 0x8000);
    EXPECT_TRUE(minusZero == SoftExtended());
    EXPECT_TRUE(SignBit(minusZero));
    EXPECT_FALSE(SignBit(Abs(SoftExtended(-2.5))));
    EXPECT_SAME_SOFT(Abs(SoftExtended(-2.5)), SoftExtended(2.5));
    EXPECT_TRUE(IsInf(SoftExtended(1) / SoftExtended(0)));
    // The largest finite number has field 0x7FFE, one short of the field infinities use.
    EXPECT_FALSE(IsInf(Make(kMax)));
    EXPECT_TRUE(IsNaN(SoftExtended(0) / SoftExtended(0)));
    // Pins the exact bits of an invalid operation's result, which IsNaN alone would not. The
    // DefaultNaN rows above compare the same kind of result with the unit.
    EXPECT_SAME_SOFT(SoftExtended(0) / SoftExtended(0), SoftExtended::DefaultNaN());
    // Infinities and NaNs share field 0x7FFF, so the bits below the integer bit must tell them
    // apart.
    EXPECT_FALSE(IsNaN(Make(kInf)));
    // 2.5 = 0xA p-2: exponent field 16384, integer bit set.
    EXPECT_EQ(SoftExtended(2.5).SignExponent(), 0x4000);
    // 2.5 = 1.25 * 2, and 1.25 * 2^63 has the top hexadecimal digit 1.25 * 8 = 10 = A.
    EXPECT_EQ(SoftExtended(2.5).Significand(), 0xA000000000000000u);
    // Starts from an int by implicit conversion, then runs 10, 15, 14, 42, 6 through the compound
    // operators. Each step is exact, so the final bits do not depend on rounding.
    SoftExtended x = 10;
    x += 5;
    x -= 1;
    x *= 3;
    x /= 7;
    EXPECT_SAME_SOFT(x, SoftExtended(6));
    EXPECT_SAME_SOFT(-(-x), x);
}

}  // namespace
