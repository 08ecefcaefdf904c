// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// The form description as C++ data: the layout model that the form generator
// writes from window/formmain.ui at build time (formgen.py --cpp). Toolkit-free;
// texts are UTF-8. Front ends read positions, texts, fonts, tab order, hints
// and anchors from here, never from numbers of their own.
#pragma once

#include <cstddef>
#include <string_view>

namespace form {

enum class Kind { Panel, Edit, Button, Label };

struct Font {
    std::string_view family;  // "" where the control takes its parent's font
    int pixelSize = 0;        // character height without internal leading
    std::string_view charset;
};

struct Control {
    Kind kind;
    std::string_view name;
    int parent;                    // index of the parent control, -1 for the form itself
    int left, top, width, height;  // design geometry, relative to the parent
    std::string_view text;
    bool ownFont;  // carries its own font instead of its parent's
    Font font;
    int tabOrder;                  // position among its siblings; -1: none
    bool alignTop;                 // stacked from the top across the parent's full width
    bool anchorLeft, anchorRight;  // both: widens with its parent
    bool showHint;
    std::string_view hint;
    std::string_view onClick;  // name of the handler a button calls; "" none
    std::string_view accessibleName;
};

struct Model {
    std::string_view name;
    std::string_view caption;
    int left, top, clientWidth, clientHeight;  // design position and client size
    Font font;
    int designDpi, designTextHeight;
    // A hint shows once the pointer has rested this long and hides after this
    // long (the application's HintPause and HintHidePause; 0 where not described).
    int hintPauseMs, hintHidePauseMs;
    std::string_view borderStyle, borderIcons, position, color;
    const Control* controls;
    std::size_t controlCount;

    const Control* begin() const { return controls; }
    const Control* end() const { return controls + controlCount; }
};

}  // namespace form
