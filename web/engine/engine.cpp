// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

#include "web/engine/engine.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <iterator>
#include <string>
#include <vector>

#include "solver/fp_regime.h"
#include "solver/solver.h"

namespace {

// The window's coefficient set lives as long as the page.
solver::Solver g_equation;
std::string g_text;
// Kept from one request to the next, so that a solve allocates nothing for them.
std::array<std::string, 9> g_request;
// Grows and never shrinks, so the address handed to the page stays good until a larger capacity is
// asked for.
std::vector<char> g_requestTexts;
std::uint32_t g_requestLengths[9] = {};
// The last outcome's numbers.
double g_solved[10] = {};
int g_solvedState = 0;
std::string g_solvedDigits;
// Text i owns entries 3 * i to 3 * i + 2: minus flag, digit count, power of ten.
std::int32_t g_solvedDecimals[27] = {};

}  // namespace

extern "C" {

void polyroot_start(void) {
    solver::SetFloatingPointRegime();
    solver::SampleSeed = 0;
}

char* polyroot_request_texts(std::uint32_t capacity) {
    if (g_requestTexts.size() < capacity) g_requestTexts.resize(capacity);
    return g_requestTexts.data();
}

std::uint32_t* polyroot_request_lengths(void) { return g_requestLengths; }

int polyroot_solve(const char* texts, const std::uint32_t* lengths, int separator) {
    std::array<std::string, 9>& request = g_request;
    std::size_t offset = 0;
    // The texts carry no terminators, so the running offset alone separates them: lengths 3, 1, 2
    // start the texts at 0, 3 and 4. The lengths must add up to no more than the bytes behind
    // `texts`.
    for (std::size_t i = 0; i < request.size(); ++i) {
        request[i].assign(texts + offset, lengths[i]);
        offset += lengths[i];
    }
    // The caller is JavaScript, which cannot catch a C++ exception: errors become answers.
    try {
        // If Solve throws, control leaves before any of the g_solved data is written. A handler
        // then replaces only g_text, and the previous outcome's numbers stay readable.
        g_text = g_equation.Solve(request, static_cast<char>(separator));
        const solver::Solver& e = g_equation;
        const solver::SolveRecord& r = e.LastSolve();
        // Without a root the tenth number is 0, which could also be a real root at 0. Only
        // g_solvedState tells the two apart.
        const double solved[] = {e.A0, e.A1, e.A2, e.A3, e.A4, e.A5, e.A6, r.min, r.max, r.root.value_or(0)};
        std::copy(std::begin(solved), std::end(solved), g_solved);
        g_solvedState = r.root ? 2 : 1;
        g_solvedDigits.clear();
        constexpr std::int64_t kPowerLimit = std::int64_t{1} << 30;
        for (std::size_t i = 0; i < r.exact.size(); ++i) {
            const solver::ExactDecimal& d = r.exact[i];
            // The digits are joined without separators. A reader cuts them apart with the counts
            // stored below, so both must be written in the same text order.
            g_solvedDigits += d.digits;
            g_solvedDecimals[3 * i] = d.negative ? 1 : 0;
            g_solvedDecimals[3 * i + 1] = static_cast<std::int32_t>(d.digits.size());
            // The power is 64 bits wide and must be clamped before it is narrowed: 5000000000
            // becomes 1073741824 instead of wrapping to an unrelated exponent.
            g_solvedDecimals[3 * i + 2] = static_cast<std::int32_t>(std::clamp(d.power, -kPowerLimit, kPowerLimit));
        }
        return POLYROOT_OUTCOME;
    } catch (const solver::EConvertError& e) {
        g_text = e.what();
        return POLYROOT_CONVERT_ERROR;
    } catch (const solver::EOverflow& e) {
        g_text = e.what();
        return POLYROOT_OVERFLOW;
    } catch (const std::exception& e) {
        // The first matching handler wins, so this general one has to stay after the two specific
        // ones.
        g_text = e.what();
        return POLYROOT_OTHER_ERROR;
    }
}

const char* polyroot_text(void) { return g_text.c_str(); }

std::uint32_t polyroot_text_length(void) { return static_cast<std::uint32_t>(g_text.size()); }

std::uint32_t polyroot_sample_seed(void) { return solver::SampleSeed; }

void polyroot_set_sample_seed(std::uint32_t seed) { solver::SampleSeed = seed; }

const double* polyroot_solved(void) { return g_solved; }

int polyroot_solved_state(void) { return g_solvedState; }

const char* polyroot_solved_digits(void) { return g_solvedDigits.data(); }

std::uint32_t polyroot_solved_digits_length(void) { return static_cast<std::uint32_t>(g_solvedDigits.size()); }

const std::int32_t* polyroot_solved_decimals(void) { return g_solvedDecimals; }
}
