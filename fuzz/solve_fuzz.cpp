// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// Whole solve requests, several in a row so that the pseudo-random state
// carries on: the outcome is the not-found text or "ｘ＝" and a well-formed
// number; a root lies in [min, max]; every search ends; errors carry their
// exact messages.
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "fuzz_checks.h"
#include "solver/number_text.h"
#include "solver/result_text.h"
#include "solver/solver.h"

namespace {

void CheckRequest(solver::Solver& s, const std::array<std::string, 9>& texts, char sep) {
    const std::uint32_t seedBefore = solver::SampleSeed;
    std::string outcome;
    try {
        outcome = s.Solve(texts, sep);
    } catch (const solver::EOverflow& e) {
        FUZZ_CHECK(std::string(e.what()) == "浮動小数点数のオーバーフロー");
        return;
    } catch (const solver::EConvertError& e) {
        bool matchesABox = false;
        for (const std::string& t : texts) {
            const std::string expected = "'" + t + "' は浮動小数点数ではありません";
            matchesABox |= std::strcmp(e.what(), expected.c_str()) == 0;  // what() stops at a NUL
        }
        FUZZ_CHECK(matchesABox);
        return;
    }
    FUZZ_CHECK(s.LastSearch().steps <= solver::kMaxSteps);
    FUZZ_CHECK(s.LastSearch().samples <= solver::kMaxSamples);
    if (outcome == solver::kNotFoundText) return;

    const std::string prefix = solver::kRootPrefix;
    FUZZ_CHECK(outcome.compare(0, prefix.size(), prefix) == 0);
    const std::string number = outcome.substr(prefix.size());
    FUZZ_CHECK(fuzz::IsFixedForm(number, sep) || fuzz::IsExponentForm(number, sep));

    // The same search again from the same state finds the same root, within the bounds.
    const double min = solver::ConvertNumberText(texts[7], sep);
    const double max = solver::ConvertNumberText(texts[8], sep);
    solver::Solver again = s;
    const std::uint32_t seedAfter = solver::SampleSeed;
    solver::SampleSeed = seedBefore;
    const std::optional<double> root = again.FindRoot(min, max);
    FUZZ_CHECK(solver::SampleSeed == seedAfter);
    FUZZ_CHECK(root.has_value());
    FUZZ_CHECK(min <= *root && *root <= max);
    FUZZ_CHECK(solver::FormatRoot(*root, sep) == number);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const char sep = data[0] & 1 ? ',' : '.';
    // Texts are separated by newlines; nine make a request, up to three requests.
    std::array<std::string, 9> texts;
    std::size_t box = 0;
    solver::SampleSeed = 0;
    solver::Solver s;
    int requests = 0;
    for (std::size_t i = 1; i <= size && requests < 3; ++i) {
        if (i == size || data[i] == '\n') {
            if (++box == 9) {
                CheckRequest(s, texts, sep);
                ++requests;
                box = 0;
                texts = {};
            }
            continue;
        }
        texts[box].push_back(static_cast<char>(data[i]));
    }
    return 0;
}
