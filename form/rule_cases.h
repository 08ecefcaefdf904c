// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// The cases of the rules in form/rules.h: one table that every front end's
// tests run through that front end's own use of the rules.
// Expected values worked out with exact fractions (Python's fractions module),
// not with the code under test.
#pragma once

#include <cstddef>
#include <iterator>
#include <string_view>

#include "form/layout.h"
#include "form/placement.h"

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

// The placement's form: two bands declared out of their top-to-bottom order, a
// button anchored left and right in the lower band, one anchored right only,
// one not aligned at all, and a label among the boxes (not in the tab chain).
//   design client 100 x 60 at text height 15
inline constexpr Control kPlacementControls[] = {
    // kind, name, parent, left, top, width, height, text, ownFont, font, tabOrder,
    // alignTop, anchorLeft, anchorRight, showHint, hint, onClick, accessibleName
    {Kind::Panel, "Lower", -1, 0, 40, 100, 20, "", false, {}, 1, true, false, false, false, "", "", ""},
    {Kind::Button, "Wide", 0, 10, 5, 50, 10, "", false, {}, 0, false, true, true, false, "", "", ""},
    {Kind::Panel, "Upper", -1, 0, 10, 100, 30, "", false, {}, 0, true, false, false, false, "", "", ""},
    {Kind::Edit, "Second", 2, 5, 5, 20, 10, "", false, {}, 1, false, false, false, false, "", "", ""},
    {Kind::Edit, "First", 2, 30, 5, 20, 10, "", false, {}, 0, false, false, false, false, "", "", ""},
    {Kind::Label, "Note", 2, 60, 5, 20, 10, "", false, {}, 2, false, false, false, false, "", "", ""},
    {Kind::Button, "Loose", -1, 70, 0, 7, 7, "", false, {}, -1, false, false, false, false, "", "", ""},
    {Kind::Edit, "Last", -1, 80, 0, 15, 7, "", false, {}, 2, false, false, true, false, "", "", ""},
};
inline constexpr Model kPlacementForm{
    "Placed", "", 0, 0, 100, 60, {}, 96, 15, 0, 0, "", "", "", "", kPlacementControls, std::size(kPlacementControls)};
inline constexpr std::size_t kPlacementCount = std::size(kPlacementControls);

// Depth first: Upper's First, Second (the label skipped), Lower's Wide, then Last.
inline constexpr int kPlacementTabChain[] = {4, 3, 1, 7};

struct PlacementCase {
    std::string_view what;
    int textHeight, clientWidth;  // clientWidth 0: the scaled design width
    int expectedWidth, expectedHeight;
    Rect expected[kPlacementCount];  // in the model's order
};
// Worked out with exact fractions (Python's fractions module): each edge
// e -> e * h / 15 rounded half away from zero, then the bands and anchors by hand.
// clang-format off
inline constexpr PlacementCase kPlacement[] = {
    {"design height: bands stacked in top order",
     15, 0, 100, 60,
     {{0, 30, 100, 20}, {10, 5, 50, 10}, {0, 0, 100, 30}, {5, 5, 20, 10},
      {30, 5, 20, 10}, {60, 5, 20, 10}, {70, 0, 7, 7}, {80, 0, 15, 7}}},
    {"scaled by 23/15: heights are differences of scaled edges",
     23, 0, 153, 92,
     {{0, 46, 153, 31}, {15, 8, 77, 15}, {0, 0, 153, 46}, {8, 8, 30, 15},
      {46, 8, 31, 15}, {92, 8, 31, 15}, {107, 0, 11, 11}, {123, 0, 23, 11}}},
    {"scaled down by 12/15",
     12, 0, 80, 48,
     {{0, 24, 80, 16}, {8, 4, 40, 8}, {0, 0, 80, 24}, {4, 4, 16, 8},
      {24, 4, 16, 8}, {48, 4, 16, 8}, {56, 0, 6, 6}, {64, 0, 12, 6}}},
    {"wider client: bands stretch, the anchored button keeps its right margin",
     15, 160, 160, 60,
     {{0, 30, 160, 20}, {10, 5, 110, 10}, {0, 0, 160, 30}, {5, 5, 20, 10},
      {30, 5, 20, 10}, {60, 5, 20, 10}, {70, 0, 7, 7}, {80, 0, 15, 7}}},
    {"scaled by 19/15 and wider: the margin is the scaled one",
     19, 300, 300, 76,
     {{0, 38, 300, 25}, {13, 6, 236, 13}, {0, 0, 300, 38}, {6, 6, 26, 13},
      {38, 6, 25, 13}, {76, 6, 25, 13}, {89, 0, 9, 9}, {101, 0, 19, 9}}},
};
// clang-format on

}  // namespace form::cases
