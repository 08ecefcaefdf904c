// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// Properties shared by the fuzz targets. A failed check aborts, which libFuzzer
// reports with the input that caused it.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

// Gives the fuzz targets an aborting check and two recognisers for the shapes of number texts.
// FUZZ_CHECK evaluates its condition once, prints the place and the condition's source text, and
// aborts; the do-while makes it a single statement that fits an unbraced if/else. The recognisers
// only return a verdict, reading the text left to right with one index and accepting it only if
// nothing is left over.
#define FUZZ_CHECK(cond)                                                                  \
    do {                                                                                  \
        if (!(cond)) {                                                                    \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond); \
            std::abort();                                                                 \
        }                                                                                 \
    } while (false)

namespace fuzz {

// Compares plain chars, so bytes outside ASCII are simply no digits, and the locale plays no part.
inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "[-]D+<sep>DDDDD" with no sign on an all-zero value.
inline bool IsFixedForm(std::string_view s, char sep) {
    std::size_t i = 0;
    const bool negative = !s.empty() && s[0] == '-';
    if (negative) ++i;
    const std::size_t intStart = i;
    while (i < s.size() && IsDigit(s[i])) ++i;
    const std::size_t intLength = i - intStart;
    // A lone "0" passes, while "007" does not.
    if (intLength == 0 || (intLength > 1 && s[intStart] == '0')) return false;
    if (i >= s.size() || s[i] != sep) return false;
    ++i;
    if (s.size() - i != 5) return false;
    bool nonZero = false;
    for (std::size_t k = intStart; k < s.size(); ++k) {
        // Skips just the separator; the five decimals get their digit test in this loop.
        if (k == intStart + intLength) continue;
        if (!IsDigit(s[k])) return false;
        nonZero |= s[k] != '0';
    }
    // "-0.00001" passes, "-0.00000" does not.
    return !negative || nonZero;
}

// "[-]D[<sep>D*[1-9]]E<power>" with the power 18 or more, no leading zeros.
inline bool IsExponentForm(std::string_view s, char sep) {
    std::size_t i = 0;
    if (!s.empty() && s[0] == '-') ++i;
    if (i >= s.size() || !IsDigit(s[i]) || s[i] == '0') return false;
    ++i;
    if (i < s.size() && s[i] == sep) {
        ++i;
        const std::size_t start = i;
        while (i < s.size() && IsDigit(s[i])) ++i;
        // Rejects a separator without digits and a trailing zero: "1.5E20" passes, "1.E20" and
        // "1.50E20" do not.
        if (i == start || s[i - 1] == '0') return false;
    }
    if (i >= s.size() || s[i] != 'E') return false;
    ++i;
    const std::string power(s.substr(i));
    if (power.empty() || power[0] == '0') return false;
    for (char c : power) {
        // Tested before std::stoi, which would read "20x" as 20.
        if (!IsDigit(c)) return false;
    }
    // 308 is the largest power of ten a finite double reaches.
    return std::stoi(power) >= 18 && std::stoi(power) <= 308;
}

}  // namespace fuzz
