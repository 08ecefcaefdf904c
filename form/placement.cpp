// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

#include "form/placement.h"

#include <algorithm>
#include <cstddef>

#include "form/rules.h"

namespace form {

// Turns a form model into pixel rectangles and a tab order. Place refines one Placement in passes:
// scale every edge, keep a copy as the design reference, apply the requested client width, stack
// the bands, then stretch the controls anchored on both sides. That order matters, because the
// last pass compares the untouched copy with widths the bands have already taken. TabChain uses no
// geometry and walks the parent indices recursively from -1, the form itself.
Placement Place(const Model& model, int textHeight, int clientWidth) {
    const int num = textHeight;
    const int den = model.designTextHeight;
    Placement p{ScaledEdge(model.clientWidth, num, den), ScaledEdge(model.clientHeight, num, den), {}};
    p.rects.reserve(model.controlCount);
    for (const Control& c : model) {
        const int left = ScaledEdge(c.left, num, den);
        const int top = ScaledEdge(c.top, num, den);
        // The far edge is scaled and the near one subtracted, so controls that touch in the design
        // still touch: at 23/15, left 5 and width 20 give 38 - 8 = 30, where scaling 20 alone
        // would give 31.
        p.rects.push_back(Rect{left, top, ScaledEdge(c.left + c.width, num, den) - left,
                               ScaledEdge(c.top + c.height, num, den) - top});
    }
    const Placement design = p;  // the scaled design sizes, for the anchors' margins
    if (clientWidth > 0) p.clientWidth = clientWidth;

    std::vector<std::size_t> bands;
    for (std::size_t i = 0; i < model.controlCount; ++i) {
        if (model.controls[i].parent < 0 && model.controls[i].alignTop) bands.push_back(i);
    }
    // Stable, so bands whose tops round to the same pixel keep the model's order.
    std::stable_sort(bands.begin(), bands.end(),
                     [&p](std::size_t a, std::size_t b) { return p.rects[a].top < p.rects[b].top; });
    int y = 0;
    for (const std::size_t i : bands) {
        p.rects[i] = Rect{0, y, p.clientWidth, p.rects[i].height};
        y += p.rects[i].height;
    }

    // Parents come before their children in the model, so a parent's width is final here.
    auto parentWidth = [&model](const Placement& of, std::size_t i) {
        const int parent = model.controls[i].parent;
        return parent < 0 ? of.clientWidth : of.rects[static_cast<std::size_t>(parent)].width;
    };
    for (std::size_t i = 0; i < model.controlCount; ++i) {
        const Control& c = model.controls[i];
        if (!c.anchorLeft || !c.anchorRight) continue;
        const Rect& d = design.rects[i];
        const int rightMargin = parentWidth(design, i) - (d.left + d.width);
        // Only the width changes. Client 160 instead of 100, left 10, width 50: the margin is 100
        // - 60 = 40, the new width 160 - 40 - 10 = 110.
        p.rects[i].width = parentWidth(p, i) - rightMargin - p.rects[i].left;
    }
    return p;
}

std::vector<int> TabChain(const Model& model) {
    std::vector<int> chain;
    auto visit = [&](auto&& self, int parent) -> void {
        std::vector<int> ordered;
        for (std::size_t i = 0; i < model.controlCount; ++i) {
            const Control& c = model.controls[i];
            // A negative tab order leaves out the control's descendants too, since only the
            // controls collected here are visited further.
            if (c.parent == parent && c.tabOrder >= 0) ordered.push_back(static_cast<int>(i));
        }
        std::stable_sort(ordered.begin(), ordered.end(),
                         [&model](int a, int b) { return model.controls[a].tabOrder < model.controls[b].tabOrder; });
        for (const int i : ordered) {
            const Kind kind = model.controls[i].kind;
            if (kind == Kind::Edit || kind == Kind::Button) chain.push_back(i);
            self(self, i);
        }
    };
    visit(visit, -1);
    return chain;
}

}  // namespace form
