// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// Any bytes as a box's text, with any separator: the conversion gives a finite
// double, or exactly one of the two errors with its exact message.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_checks.h"
#include "solver/number_text.h"
#include "solver/solver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte picks the separator: '.' or ',' mostly, sometimes any byte.
    const char sep = data[0] < 128 ? '.' : data[0] < 192 ? ',' : static_cast<char>(data[0] & 0x7f);
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    const std::optional<solver::Extended> parsed = solver::ParseNumberText(text, sep);
    if (parsed) {
        FUZZ_CHECK(std::isfinite(*parsed));
        // Only the number syntax's characters can be in a number.
        for (char c : text) {
            FUZZ_CHECK(fuzz::IsDigit(c) || c == ' ' || c == '+' || c == '-' || c == 'E' || c == 'e' || c == sep);
        }
    }
    try {
        const double v = solver::ConvertNumberText(text, sep);
        FUZZ_CHECK(parsed.has_value());
        FUZZ_CHECK(std::isfinite(v));
        // The conversion is the parse rounded once to double, bit for bit.
        const double rounded = static_cast<double>(*parsed);
        FUZZ_CHECK(std::memcmp(&v, &rounded, sizeof v) == 0);
    } catch (const solver::EOverflow& e) {
        FUZZ_CHECK(parsed.has_value());
        FUZZ_CHECK(std::isinf(static_cast<double>(*parsed)));
        FUZZ_CHECK(std::string(e.what()) == "浮動小数点数のオーバーフロー");
    } catch (const solver::EConvertError& e) {
        FUZZ_CHECK(!parsed.has_value());
        // what() is a C string: a text with a NUL byte (which no box can hold) is cut there.
        const std::string expected = "'" + text + "' は浮動小数点数ではありません";
        FUZZ_CHECK(std::strcmp(e.what(), expected.c_str()) == 0);
    }
    return 0;
}
