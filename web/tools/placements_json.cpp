// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT
// Writes the window's placement (form/placement.h) for every text height the
// page can meet, with its tab chain, as JSON for the site's build, which puts
// it into the page's form model: the page lays the window out from the very
// function the desktop programs call. Built with emscripten and run by node
// at build time:  placements_json <output.json>
#include <cstdio>
#include <string>

#include "form/formmain_layout.h"
#include "form/placement.h"

namespace {

// The height of "0" in a 15-pixel font is its ascent plus descent: about 15
// to 23 pixels in the fonts a browser picks, far below this for any font.
constexpr int kMaxTextHeight = 48;

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: placements_json <output.json>\n");
        return 2;
    }
    const form::Model& model = form::generated::kFormMain;
    std::string out = "{\"tabChain\": [";
    bool first = true;
    for (const int i : form::TabChain(model)) {
        out += (first ? "\"" : ", \"") + std::string(model.controls[i].name) + "\"";
        first = false;
    }
    out += "],\n\"placements\": [null";  // index: the text height
    for (int h = 1; h <= kMaxTextHeight; ++h) {
        const form::Placement p = form::Place(model, h);
        out += ",\n[" + std::to_string(p.clientWidth) + "," + std::to_string(p.clientHeight);
        for (const form::Rect& r : p.rects) {
            out += "," + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.width) + "," +
                   std::to_string(r.height);
        }
        out += "]";
    }
    out += "]}\n";
    std::FILE* f = std::fopen(argv[1], "wb");
    if (!f || std::fwrite(out.data(), 1, out.size(), f) != out.size() || std::fclose(f) != 0) {
        std::fprintf(stderr, "placements_json: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
