// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// The solve request behind the web page, as plain C functions: the page calls
// the module's exports directly, and the table driver calls the very same
// functions in a native build, so the two engines are compared through one
// interface.
#pragma once

#include <cstdint>

extern "C" {

// What polyroot_solve() answered; polyroot_text() holds the text of it.
enum PolyrootAnswer : int {
    POLYROOT_OUTCOME = 0,        // the outcome text for the result band
    POLYROOT_CONVERT_ERROR = 1,  // a text is no number; the message names it
    POLYROOT_OVERFLOW = 2,       // a value left the range of a double
    POLYROOT_OTHER_ERROR = 3,    // anything else the solver threw (never expected)
};

// Program start: the floating-point regime and SampleSeed 0.
void polyroot_start(void);

// Room for a request inside the module, kept from one call to the next: the
// page writes the texts (at least `capacity` bytes of room; the address
// changes only when it grows) and the nine lengths there and passes both
// addresses to polyroot_solve(), with no allocation per solve.
char* polyroot_request_texts(std::uint32_t capacity);
std::uint32_t* polyroot_request_lengths(void);

// One press of the solve button. `texts` holds the nine texts one after the
// other (EditA0 ... EditA6, EditMin, EditMax) as UTF-8 without terminators,
// `lengths` their nine byte lengths; `separator` is the decimal separator.
// The coefficient set and SampleSeed live from one call to the next.
int polyroot_solve(const char* texts, const std::uint32_t* lengths, int separator);

// The outcome text or the error message of the last polyroot_solve(), UTF-8.
const char* polyroot_text(void);
std::uint32_t polyroot_text_length(void);

std::uint32_t polyroot_sample_seed(void);
void polyroot_set_sample_seed(std::uint32_t seed);

// What the last outcome (POLYROOT_OUTCOME) was made from, for the list of
// roots and the graph under the window (web/engine/roots_engine.h); an error
// leaves it as it was. Ten doubles:
// A0 ... A6, min, max as the texts became them, then the root the search
// found. polyroot_solved_state(): 0 before the first outcome, 1 an outcome
// without a root (min > max included), 2 with the root.
const double* polyroot_solved(void);
int polyroot_solved_state(void);

// What the same outcome's nine texts denote exactly, as the scan that read
// them gives it (solver ExactDecimal): their significant digits one after the
// other (ASCII, polyroot_solved_digits_length() bytes), and three int32 per
// text: 1 for a minus sign, the number of digits, the power of ten (held
// within +-2^30, far beyond what the roots' engine takes exactly).
const char* polyroot_solved_digits(void);
std::uint32_t polyroot_solved_digits_length(void);
const std::int32_t* polyroot_solved_decimals(void);
}
