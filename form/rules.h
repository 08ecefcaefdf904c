// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// Rules that every front end applies the same way. Toolkit-free; the table of
// their cases (rule_cases.h) is run by each front end's tests.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace form {

// a * b / c rounded to the nearest integer, halves away from zero (as Windows'
// MulDiv); the product is formed in 64 bits. c must not be 0.
int MulDiv(int a, int b, int c);

// The form font's pixel size on a screen of `dpi` for a layout designed at
// `designDpi`: scaled by dpi / designDpi to the nearest pixel.
int FormFontPixels(int designPixels, int dpi, int designDpi);

// A control's own font after the layout is scaled by textHeight /
// designTextHeight: its size in whole points at `dpi`, scaled and rounded to
// whole points, back in pixels. Unchanged when textHeight == designTextHeight.
int OwnFontPixels(int pixels, int dpi, int textHeight, int designTextHeight);

// A scaled edge: MulDiv(edge, textHeight, designTextHeight). Widths and heights
// are differences of scaled edges.
inline int ScaledEdge(int edge, int textHeight, int designTextHeight) {
    return MulDiv(edge, textHeight, designTextHeight);
}

// The application title: the executable's file name without its folder ("/"
// or "\"), cut at its first ".", every character after the first turned to
// lower case by `lower` (case mapping belongs to the platform).
//   "C:\x\SOLVER.EXE" -> "Solver"     "/usr/bin/polyroot" -> "polyroot"
std::u32string ApplicationTitle(std::u32string_view executablePath,
                                const std::function<std::u32string(std::u32string_view)>& lower);

// The error box's text: "." appended when the message is not empty and its
// last character (a whole code point) sorts above ".".
//   "abc" -> "abc."    "x." "x," "x-" "x!" "x)" "x " "" -> unchanged
std::u32string WithFullStop(std::u32string_view message);

// The decimal separator from the regional setting's text: its character when
// it is exactly one printable ASCII character, "." otherwise (longer, empty,
// or a character that takes two bytes in the Windows code page).
char DecimalSeparatorFrom(std::u32string_view setting);

// How the platform asked the process to show its main window at start. Every
// front end knows these three; a request it does not know shows normally.
enum class ShowRequest { Normal, Maximized, MinimizedWithoutActivation };

// Conversions for the front ends, which hold UTF-8 or UTF-16 texts.
std::u32string FromUtf8(std::string_view text);
std::string ToUtf8(std::u32string_view text);
std::u32string FromUtf16(std::u16string_view text);
std::u16string ToUtf16(std::u32string_view text);

}  // namespace form
