// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// What the page shows under the window after an answer, as plain C functions
// of a WebAssembly module of its own: every real root of the equation,
// exactly, p over the interval for the graph, and the texts a drag across the
// graph types into the boxes. The exact arithmetic is several times the size
// of the solver, so the page loads this module after its start, and the
// window's own engine (engine.h) stays as small as it was. The table driver
// calls the same functions natively.
#pragma once

#include <cstdint>

extern "C" {

// Room for the equation: nine doubles, A0 ... A6, min, max, as the main
// engine's polyroot_solved() gives them. The other functions read it.
double* polyroots_request(void);

// Finds every real root r with min <= r <= max (roots::FindRealRoots) and
// writes each one's text as the result band writes a root ("ｘ＝" and solver
// FormatRoot with `separator`). Returns how many distinct roots there are,
// -1 when every x is a root (the zero polynomial on a non-empty interval),
// -2 when the library failed (never expected; polyroots_texts() says why).
int polyroots_find(int separator);

// The roots of the last polyroots_find in increasing order: their doubles,
// their multiplicities, and their texts one after the other, each ended by
// a line feed (UTF-8, polyroots_texts_length() bytes).
const double* polyroots_x(void);
const std::int32_t* polyroots_multiplicities(void);
const char* polyroots_texts(void);
std::uint32_t polyroots_texts_length(void);

// p over [min, max] at n >= 2 points (solver Curve): the n points from min to
// max, then their n values, an overflow as the infinity of its sign. Null
// when min > max or n < 2.
const double* polyroots_curve(std::uint32_t n);

// What a drag across the graph types into EditMin or EditMax: the shortest
// number text with the separator that a box reads inside [PointAt(min, max,
// tLo), PointAt(min, max, tHi)] (solver ShortestNumberText), UTF-8 of
// polyroots_pick_length() bytes. tLo = tHi = 0 gives min's text, 1 max's,
// also when min > max (then nothing between means anything).
const char* polyroots_pick_text(double tLo, double tHi, int separator);
std::uint32_t polyroots_pick_length(void);
}
