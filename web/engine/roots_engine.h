// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// What the page shows under the window after an answer, as plain C functions
// of a WebAssembly module of its own: every real root of the equation as
// typed, exactly, where p turns and bends, p over the interval for the graph
// and at a point under the pointer, and the texts a drag across the graph
// types into the boxes. The exact arithmetic is several times the size of the
// solver, so the page loads this module after its start, and the window's own
// engine (engine.h) stays as small as it was. The table driver calls the same
// functions natively.
#pragma once

#include <cstdint>

extern "C" {

// Room for the equation: nine doubles, A0 ... A6, min, max, as the main
// engine's polyroot_solved() gives them (what 求める computed with). The
// curve, the values and the drag texts are of these doubles.
double* polyroots_request(void);

// Room for what the nine texts denote exactly, as the main engine's
// polyroot_solved_digits() and polyroot_solved_decimals() give them: the
// digits one after the other (at least `capacity` bytes of room; the address
// changes only when it grows), and three int32 per text: 1 for a minus sign,
// the number of digits, the power of ten. A count below zero takes the
// text's double instead; every count is -1 until the first request.
char* polyroots_digits(std::uint32_t capacity);
std::int32_t* polyroots_decimals(void);

// Finds every real root r with min <= r <= max of the equation as typed
// (roots::FindRealRoots): each text's exact decimal where it lies within the
// roots' limits (roots::WithinLimits), else its double, as 求める took it. Writes
// each root's text as the result band writes a root ("ｘ＝" and solver
// FormatRoot with `separator`). Returns how many distinct roots there are,
// -1 when every x is a root (the zero polynomial on a non-empty interval),
// -2 when the library failed (never expected; polyroots_texts() says why).
int polyroots_find(int separator);

// About the last polyroots_find: bit i set where text i (EditA0 ... EditMax)
// was beyond the limits and taken as its double.
std::uint32_t polyroots_rounded(void);
// POLYROOTS_EMPTY: min > max as typed; POLYROOTS_DOUBLES_DIFFER: the doubles
// 求める computed with have other real roots in their [min, max] (another count,
// or other multiplicities in order).
enum PolyrootsFlags : std::uint32_t { POLYROOTS_EMPTY = 1, POLYROOTS_DOUBLES_DIFFER = 2 };
std::uint32_t polyroots_flags(void);

// The roots of the last polyroots_find in increasing order: their doubles,
// their multiplicities, and their texts one after the other, each ended by
// a line feed (UTF-8, polyroots_texts_length() bytes).
const double* polyroots_x(void);
const std::int32_t* polyroots_multiplicities(void);
const char* polyroots_texts(void);
std::uint32_t polyroots_texts_length(void);

// Where the equation of the last polyroots_find turns or bends inside its
// interval (roots::FindPointsOfInterest, the same numbers): their count, or
// -2 when the library failed (polyroots_texts() says why). Then, in
// increasing order, each point's double, its kind (POLYROOTS_MAXIMUM,
// POLYROOTS_MINIMUM, POLYROOTS_INFLECTION) and p there as polyroots_value
// gives it.
enum PolyrootsKind : std::int32_t { POLYROOTS_MAXIMUM = 0, POLYROOTS_MINIMUM = 1, POLYROOTS_INFLECTION = 2 };
int polyroots_points(void);
const double* polyroots_point_x(void);
const std::int32_t* polyroots_point_kinds(void);
const double* polyroots_point_values(void);

// p over [min, max] at n >= 2 points (solver Curve): the n points from min to
// max, then their n values, an overflow as the infinity of its sign. Null
// when min > max or n < 2.
const double* polyroots_curve(std::uint32_t n);

// The point at fraction t (0 <= t <= 1) of [min, max] (solver PointAt).
double polyroots_point_at(double t);

// p at x as the graph draws it (solver ClippedValue of the nine doubles: an
// overflow as the infinity of its sign).
double polyroots_value(double x);

// The texts of the point (x, p(x)): x, a line feed, p(x), each in the result
// text's rules (solver FormatRoot with `separator`; an infinite p(x) as "∞"
// or "-∞"), UTF-8 of polyroots_point_text_length() bytes.
const char* polyroots_point_text(double x, int separator);
std::uint32_t polyroots_point_text_length(void);

// What a drag across the graph types into EditMin or EditMax: the shortest
// number text with the separator that a box reads inside [PointAt(min, max,
// tLo), PointAt(min, max, tHi)] (solver ShortestNumberText), UTF-8 of
// polyroots_pick_length() bytes. tLo = tHi = 0 gives min's text, 1 max's,
// also when min > max (then nothing between means anything).
const char* polyroots_pick_text(double tLo, double tHi, int separator);
std::uint32_t polyroots_pick_length(void);
}
