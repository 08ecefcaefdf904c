// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// The cases of the rules in form/rules.h: one table that every front end's
// tests run through that front end's own use of the rules.
// Expected values worked out with exact fractions (Python's fractions module),
// not with the code under test.
#pragma once

#include <string_view>

namespace form::cases {

struct MulDivCase {
    int a, b, c, expected;
};
// Nearest, halves away from zero; the product in 64 bits.
inline constexpr MulDivCase kMulDiv[] = {
    {980, 23, 15, 1503}, {441, 23, 15, 676}, {15, 144, 96, 23}, {-15, 144, 96, -23},
    {7, 1, 2, 4},        {-7, 1, 2, -4},     {-7, 1, -2, 4},    {5, 5, 10, 3},
    {1, 1, 3, 0},        {2, 1, 3, 1},       {0, 5, 7, 0},      {2147483647, 2, 2, 2147483647},
    {1503, 15, 23, 980},
};

struct FormFontCase {
    int designPixels, dpi, designDpi, expected;
};
inline constexpr FormFontCase kFormFont[] = {
    {15, 96, 96, 15},
    {15, 144, 96, 23},
    {15, 120, 96, 19},
    {15, 192, 96, 30},
};

struct OwnFontCase {
    int pixels, dpi, textHeight, designTextHeight, expected;
};
// Whole points at dpi, scaled by textHeight / designTextHeight, back to pixels.
inline constexpr OwnFontCase kOwnFont[] = {
    {15, 96, 15, 15, 15},  {13, 96, 15, 15, 13}, {15, 144, 23, 15, 24},
    {13, 144, 23, 15, 22}, {15, 96, 19, 15, 19}, {13, 96, 19, 15, 17},
};

struct TitleCase {
    std::string_view path, title;  // UTF-8
};
inline constexpr TitleCase kTitle[] = {
    {"C:\\x\\SOLVER.EXE", "Solver"},
    {"/usr/bin/polyroot", "polyroot"},
    {"C:\\Program Files\\PolyRoot.v2\\POLYROOT.EXE", "Polyroot"},
    {"/opt/dir.d/prog", "prog"},  // a dot in a folder does not cut
    {"a.b.c", "a"},
    {"C:\\x\\ÄBC.EXE", "Äbc"},
    {"C:\\x\\ＳＯＬＶＥＲ.EXE", "Ｓｏｌｖｅｒ"},  // full-width letters have cases too
    {"/x/𝐀BC.exe", "𝐀bc"},                        // the first character whole, beyond 16 bits
    {"C:\\x\\.hidden", ""},
    {"./Poly.Root", "Poly"},  // the first character kept as it is
    {"pOLYroot", "polyroot"},
    {"polyroot", "polyroot"},
    {"", ""},
};

struct FullStopCase {
    std::string_view message, shown;  // UTF-8
};
// "." appended when the last character sorts above ".".
inline constexpr FullStopCase kFullStop[] = {
    {"abc", "abc."},
    {"'abc' は浮動小数点数ではありません", "'abc' は浮動小数点数ではありません."},
    {"浮動小数点数のオーバーフロー", "浮動小数点数のオーバーフロー."},
    {"x9", "x9."},
    {"x/", "x/."},  // "/" follows "." in the character order
    {"x😀", "x😀."},
    {"x.", "x."},
    {"x,", "x,"},
    {"x-", "x-"},
    {"x!", "x!"},
    {"x)", "x)"},
    {"x ", "x "},
    {"", ""},
};

struct SeparatorCase {
    std::string_view setting;  // UTF-8
    char separator;
};
// The setting's one character, or "." when it is longer, empty or not single-byte.
inline constexpr SeparatorCase kSeparator[] = {
    {".", '.'}, {",", ','},  {"'", '\''}, {" ", ' '},  // a space is one single-byte character too
    {"", '.'},  {",,", '.'}, {"，", '.'}, {"٫", '.'},
};

}  // namespace form::cases
