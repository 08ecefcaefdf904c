// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT
// Where every control of a form goes, and the order Tab visits them: computed
// once here from the form description (layout.h) and the measured height of
// "0" in the form's font, for every front end. Toolkit-free; the cases are in
// rule_cases.h.
#pragma once

#include <vector>

#include "form/layout.h"

namespace form {

struct Rect {
    int left, top, width, height;  // relative to the parent control, or to the client area
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct Placement {
    int clientWidth, clientHeight;
    std::vector<Rect> rects;  // one per control, in the model's order
};

// The form laid out for text height `textHeight`:
// - every design edge and the client size scaled by ScaledEdge(edge,
//   textHeight, designTextHeight) (unchanged at the design height);
// - the client area `clientWidth` wide, or its scaled design width when 0 (a
//   maximized window passes its own);
// - bands (alignTop, on the form itself) stacked from y = 0 in the order of
//   their scaled tops, each across the whole client width;
// - a control anchored left and right keeps the right margin it had in its
//   parent at the scaled design size.
//   designed 980 wide, text height 23 -> client 1503 wide; at width 2000 a
//   band is 2000 wide and a button anchored 442 from its right edge widens.
Placement Place(const Model& model, int textHeight, int clientWidth = 0);

// The tab chain: depth first from the form, each parent's children with a
// tab order (tabOrder >= 0) in that order (ties in model order); only boxes
// and buttons join it, but the children of any control are visited. Indices
// into the model's controls.
std::vector<int> TabChain(const Model& model);

}  // namespace form
