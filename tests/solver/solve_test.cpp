// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "solver/number_text.h"
#include "solver/result_text.h"
#include "solver/solver.h"
#include "test_support.h"

namespace {

using solver::EConvertError;
using solver::EOverflow;
using solver::SampleSeed;
using solver::Solver;
using Texts = std::array<std::string, 9>;  // EditA0 ... EditA6, EditMin, EditMax

using testing_support::kDefaultTexts;

// The texts typed with a decimal comma.
Texts WithComma(Texts texts) {
    // The texts come in by value, so kDefaultTexts keeps its dots. Texts without a dot pass
    // through unchanged.
    for (std::string& t : texts) std::replace(t.begin(), t.end(), '.', ',');
    return texts;
}

// SampleSeed lives outside the solver, so a fresh solver_ alone would not isolate a test.
// Resetting the seed before each one keeps the expected sample counts and roots independent of
// which tests ran earlier in the process.
class Solve : public ::testing::Test {
protected:
    void SetUp() override { SampleSeed = 0; }
    Solver solver_;
};

// One polynomial, its bounds and the text expected for them. The coefficients run from the
// constant term up: "-5", "1" and five zeros mean x - 5, and the last two texts are the bounds.
struct OutcomeCase {
    const char* name;
    Texts texts;
    // Serves both directions: the texts are read with it and the root is written with it, so the
    // defaults typed with ',' must give 42505,27551.
    char sep;
    const char* outcome;
};
PRINT_ROW_BY_NAME(OutcomeCase)

const OutcomeCase kOutcomes[] = {
    {"WindowDefaults", kDefaultTexts, '.', "ｘ＝42505.27551"},
    {"WindowDefaultsTypedWithComma", WithComma(kDefaultTexts), ',', "ｘ＝42505,27551"},
    {"EqualBoundsOnTheRoot", {"-5", "1", "0", "0", "0", "0", "0", "5", "5"}, '.', "ｘ＝5.00000"},
    {"RootAtTheUpperBound", {"-5", "1", "0", "0", "0", "0", "0", "1", "5"}, '.', "ｘ＝5.00000"},
    {"NoRealRoot", {"1", "0", "1", "0", "0", "0", "0", "0", "1"}, '.', "見つかりませんでした"},
    {"SixtyFourXMinusOne", {"-1", "64", "0", "0", "0", "0", "0", "0", "1"}, '.', "ｘ＝0.01563"},
    {"TinyNegativeRootWithoutSign", {"0.000001", "1", "0", "0", "0", "0", "0", "-1", "0.5"}, '.', "ｘ＝0.00000"},
    {"RootAtTenToTheEighteen", {"-1E18", "1", "0", "0", "0", "0", "0", "0", "2E18"}, '.', "ｘ＝1E18"},
    {"HugeBoundsNothingFound", {"1", "0", "1", "0", "0", "0", "0", "1E20", "2E20"}, '.', "見つかりませんでした"},
    {"TinyCoefficientBecomesZero", {"1E-400", "1", "0", "0", "0", "0", "0", "-1", "1"}, '.', "ｘ＝0.00000"},
    {"SpacesAroundTexts", {" -5 ", "1 ", "0", "0", "0", "0", "0", "  1", "5  "}, '.', "ｘ＝5.00000"},
};

class SolveOutcome : public testing_support::FromStart<OutcomeCase> {};

// Each row gets its own Solver as well as a reset seed, so no coefficients or search state pass
// from row to row.
TEST_P(SolveOutcome, GivesTheOutcomeText) {
    const OutcomeCase& c = GetParam();
    Solver s;
    EXPECT_EQ(s.Solve(c.texts, c.sep), c.outcome);
}

// RowName turns each row's name into part of the test name, so names must be unique in the table
// and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Solve, SolveOutcome, ::testing::ValuesIn(kOutcomes), testing_support::RowName());

// The seed still at 0 after two solves shows that neither drew a sample, which is why the second
// answer cannot differ from the first. The step count is read after the second solve.
TEST_F(Solve, DefaultsGiveTheSameTextAgainWithoutDrawing) {
    EXPECT_EQ(solver_.Solve(kDefaultTexts, '.'), "ｘ＝42505.27551");
    EXPECT_EQ(solver_.Solve(kDefaultTexts, '.'), "ｘ＝42505.27551");
    EXPECT_EQ(SampleSeed, 0u);
    EXPECT_EQ(solver_.LastSearch().steps, 38);
}

// x^2 - 2 is 7 at both -3 and 3, so the bounds alone show no sign change and samples are needed.
// The seed is not reset between the two solves, so the sample counts differ, 5 and then 1, and the
// order of the calls matters.
TEST_F(Solve, SquareRootOfTwoOnFirstAndSecondSearch) {
    const Texts t = {"-2", "0", "1", "0", "0", "0", "0", "-3", "3"};
    EXPECT_EQ(solver_.Solve(t, '.'), "ｘ＝-1.41421");
    EXPECT_EQ(solver_.LastSearch().samples, 5);
    EXPECT_EQ(solver_.Solve(t, '.'), "ｘ＝-1.41421");
    EXPECT_EQ(solver_.LastSearch().samples, 1);
}

// x^4 - 5x^2 + 4 has the roots -2, -1, 1 and 2 and is 40 at both bounds. Which root is reported
// depends on the samples drawn, so the third solve may answer 1 where the first two gave -2. The
// expectations hold only for this sequence from seed 0.
TEST_F(Solve, FourRootsThreeTimesAfterStart) {
    const Texts t = {"4", "0", "-5", "0", "1", "0", "0", "-3", "3"};
    EXPECT_EQ(solver_.Solve(t, '.'), "ｘ＝-2.00000");
    EXPECT_EQ(solver_.Solve(t, '.'), "ｘ＝-2.00000");
    EXPECT_EQ(solver_.Solve(t, '.'), "ｘ＝1.00000");
}

TEST_F(Solve, MinAboveMaxIsNotFoundWithoutDrawing) {
    const Texts t = {"1", "0", "1", "0", "0", "0", "0", "3", "2"};
    EXPECT_EQ(solver_.Solve(t, '.'), "見つかりませんでした");
    EXPECT_EQ(SampleSeed, 0u);
}

// The bounds and the root as the outcome text was made from them (the text
// is the root's FormatRoot); a solve that throws leaves the record alone.
TEST_F(Solve, RecordsTheBoundsAndTheRootOfTheLastOutcome) {
    EXPECT_EQ(solver_.Solve(kDefaultTexts, '.'), "ｘ＝42505.27551");
    // A copy, so that the first outcome can still be compared after solver_ has solved other
    // texts.
    const solver::SolveRecord defaults = solver_.LastSolve();
    EXPECT_SAME_BITS(defaults.min, testing_support::kDefaultMin);
    EXPECT_SAME_BITS(defaults.max, testing_support::kDefaultMax);
    ASSERT_TRUE(defaults.root.has_value());
    EXPECT_EQ(solver::FormatRoot(*defaults.root, '.'), "42505.27551");
    // Searches again with the coefficients the solve left in solver_, so this must come before
    // another Solve replaces them.
    EXPECT_EQ(solver_.FindRoot(defaults.min, defaults.max), defaults.root) << "the search's own answer";
    // What the texts denote exactly, EditA0 ... EditMax.
    const std::array<solver::ExactDecimal, 9> defaultDecimals = {{{true, "18875", 16},
                                                                  {true, "29263", 10},
                                                                  {true, "11342", 4},
                                                                  {false, "258", 4},
                                                                  {false, "1", 0},
                                                                  {},
                                                                  {},
                                                                  {false, "1065", 1},
                                                                  {false, "1", 6}}};
    // Each entry is sign, digits and power of ten: -1.8875E20 is -18875 * 10^16, and the upper
    // bound 1 * 10^6. The empty entries stand for the zero texts of A5 and A6.
    EXPECT_EQ(defaults.exact, defaultDecimals);

    // The two errors strike at different stages. "abc" fails while the lower bound is converted;
    // the second set converts completely and overflows when x^6 is evaluated, since 1E60 to the
    // sixth is 1E360. The record must survive both, so it may not be written before the search has
    // finished.
    EXPECT_THROW(solver_.Solve({"1", "0", "0", "0", "0", "0", "0", "abc", "1"}, '.'), EConvertError);
    EXPECT_THROW(solver_.Solve({"0", "0", "0", "0", "0", "0", "1", "1E60", "1E61"}, '.'), EOverflow);
    EXPECT_SAME_BITS(solver_.LastSolve().min, testing_support::kDefaultMin);
    ASSERT_TRUE(solver_.LastSolve().root.has_value());
    EXPECT_SAME_BITS(*solver_.LastSolve().root, *defaults.root);
    EXPECT_EQ(solver_.LastSolve().exact, defaultDecimals) << "an error keeps the last outcome's reading";

    // Finding no root is an outcome, not an error, so it does replace the record, with an empty
    // root.
    EXPECT_EQ(solver_.Solve({"1", "0", "1", "0", "0", "0", "0", "-0.5", "2.25"}, '.'), "見つかりませんでした");
    EXPECT_EQ(solver_.LastSolve().exact[8], (solver::ExactDecimal{false, "225", -2}));
    // Plain equality is enough here: -0.5 and 2.25 are exact in binary.
    EXPECT_EQ(solver_.LastSolve().min, -0.5);
    EXPECT_EQ(solver_.LastSolve().max, 2.25);
    EXPECT_FALSE(solver_.LastSolve().root.has_value());

    // Min above max: no search, but the bounds as converted.
    EXPECT_EQ(solver_.Solve({"-5", "1", "0", "0", "0", "0", "0", "3", "2"}, '.'), "見つかりませんでした");
    // The bounds stay in the order typed; they are not swapped to make a valid interval.
    EXPECT_EQ(solver_.LastSolve().min, 3.0);
    EXPECT_EQ(solver_.LastSolve().max, 2.0);
    EXPECT_FALSE(solver_.LastSolve().root.has_value());
}

// The bounds 3 and 2 rule out a search, yet the coefficients must be stored. Seven different
// values make a mix-up between two of them visible.
TEST_F(Solve, StoresTheCoefficients) {
    solver_.Solve({"0.5", "1", "2", "3", "4", "5", "6", "3", "2"}, '.');
    EXPECT_EQ(solver_.A0, 0.5);
    EXPECT_EQ(solver_.A1, 1.0);
    EXPECT_EQ(solver_.A2, 2.0);
    EXPECT_EQ(solver_.A3, 3.0);
    EXPECT_EQ(solver_.A4, 4.0);
    EXPECT_EQ(solver_.A5, 5.0);
    EXPECT_EQ(solver_.A6, 6.0);
}

// The default texts and the default numbers the other tests use are one fact.
TEST_F(Solve, DefaultTextsGiveTheDefaultCoefficients) {
    solver_.Solve(kDefaultTexts, '.');
    const std::array<double, 7> stored = {solver_.A0, solver_.A1, solver_.A2, solver_.A3,
                                          solver_.A4, solver_.A5, solver_.A6};
    // Comparing bits rather than values also tells -0 from +0 and allows no rounding difference.
    for (std::size_t i = 0; i < stored.size(); ++i) {
        EXPECT_SAME_BITS(stored[i], testing_support::kDefaultCoefficients[i]) << "A" << i;
    }
    EXPECT_SAME_BITS(solver::ConvertNumberText(kDefaultTexts[7], '.'), testing_support::kDefaultMin);
    EXPECT_SAME_BITS(solver::ConvertNumberText(kDefaultTexts[8], '.'), testing_support::kDefaultMax);
}

// The texts are converted and stored one at a time from A0 up. The 9s mark what was not reached:
// "abc" stops the solve at A3, so A0 to A2 hold 1, 2 and 3, while A6 keeps its 9 although its own
// text "7" is valid.
TEST_F(Solve, ErrorPartWayKeepsTheCoefficientsConvertedBeforeIt) {
    solver_.A0 = solver_.A1 = solver_.A2 = solver_.A3 = solver_.A4 = solver_.A5 = solver_.A6 = 9;
    try {
        solver_.Solve({"1", "2", "3", "abc", "5", "6", "7", "0", "1"}, '.');
        // FAIL leaves the test at once, so the coefficients are not checked if no error came.
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'abc' は浮動小数点数ではありません");
    }
    EXPECT_EQ(solver_.A0, 1.0);
    EXPECT_EQ(solver_.A1, 2.0);
    EXPECT_EQ(solver_.A2, 3.0);
    EXPECT_EQ(solver_.A3, 9.0);
    EXPECT_EQ(solver_.A6, 9.0);
}

struct ErrorCase {
    const char* name;
    Texts texts;
    char sep;
    // Size decides which error a number text gives: 1E400 is too large for a double and counts as
    // overflow, while 1E4933 is beyond even the extended range and is refused as not being a
    // number.
    bool overflow;  // else a conversion error
    const char* message;
};
PRINT_ROW_BY_NAME(ErrorCase)

// A table: one case to two lines.
// clang-format off
const ErrorCase kErrors[] = {
    {"EmptyCoefficientBox", {"", "0", "0", "0", "0", "0", "0", "0", "1"}, '.', false,
     "'' は浮動小数点数ではありません"},
    {"CoefficientBeyondDoubleRange", {"0", "0", "1E400", "0", "0", "0", "0", "0", "1"}, '.', true,
     "浮動小数点数のオーバーフロー"},
    {"CoefficientBeyondExtendedRange", {"0", "1E4933", "0", "0", "0", "0", "0", "0", "1"}, '.', false,
     "'1E4933' は浮動小数点数ではありません"},
    {"ExponentWithTooManyDigits", {"0", "0", "0", "0", "0", "0", "1E5000", "0", "1"}, '.', false,
     "'1E5000' は浮動小数点数ではありません"},
    {"BoundBeyondDoubleRange", {"0", "1", "0", "0", "0", "0", "0", "-1E400", "1"}, '.', true,
     "浮動小数点数のオーバーフロー"},
    {"MaxIsReadLast", {"0", "1", "0", "0", "0", "0", "0", "-1", " x "}, '.', false,
     "' x ' は浮動小数点数ではありません"},
    {"DotDefaultsWithCommaSeparatorFailAtEditA0", kDefaultTexts, ',', false,
     "'-1.8875E20' は浮動小数点数ではありません"},
    {"ValueBeyondDoubleRangeAtFirstEvaluation", {"0", "0", "0", "0", "0", "0", "1", "1E60", "1E61"}, '.', true,
     "浮動小数点数のオーバーフロー"},
};
// clang-format on

class SolveError : public testing_support::FromStart<ErrorCase> {};

// The type of the exception and its exact message are both checked. An exception of another type
// is not caught here and fails the test through gtest.
TEST_P(SolveError, StopsWithTheErrorAndItsMessage) {
    const ErrorCase& c = GetParam();
    Solver s;
    try {
        const std::string outcome = s.Solve(c.texts, c.sep);
        // Unlike FAIL, this does not return, so the seed is still checked after an unexpected
        // outcome.
        ADD_FAILURE() << "outcome " << outcome;
    } catch (const EOverflow& e) {
        EXPECT_TRUE(c.overflow);
        EXPECT_STREQ(e.what(), c.message);
    } catch (const EConvertError& e) {
        EXPECT_FALSE(c.overflow);
        EXPECT_STREQ(e.what(), c.message);
    }
    // This also holds for the row that overflows during evaluation: the error must come before the
    // first sample.
    EXPECT_EQ(SampleSeed, 0u) << "no sample may be drawn";
}

INSTANTIATE_TEST_SUITE_P(Solve, SolveError, ::testing::ValuesIn(kErrors), testing_support::RowName());

}  // namespace
