// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// Writes the shared table of the rules' cases (form/rule_cases.h) as JSON, so
// that the page's tests run the very rows the desktop tests run. Built with
// emscripten and run by node at build time:  rule_cases_json <output.json>
#include <cstddef>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>

#include "form/rule_cases.h"

namespace {

// Builds the whole JSON text in memory and then writes it to the path given as the only argument.
// Array walks the rows of one table, a lambda in main picks the fields of a row, and Join strings
// together what Field renders through Quoted. The brackets and commas are placed by hand, so a new
// table needs its own Array call and a separating comma in main.
std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        // Where char is signed, a UTF-8 byte such as 0xC3 is negative and would pass the
        // control-character test below.
        const auto b = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (b < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(b));
            out += escaped;
        } else {
            out += c;  // UTF-8 passes through as it is
        }
    }
    return out + "\"";
}

// A plain char would promote to int and pick this overload, giving a number instead of a string.
std::string Field(std::string_view name, int value) { return Quoted(name) + ": " + std::to_string(value); }
std::string Field(std::string_view name, std::string_view value) { return Quoted(name) + ": " + Quoted(value); }

// One array of objects; `row` gives the fields of one case, joined by ", ".
template <typename Case, std::size_t N, typename Row>
std::string Array(std::string_view name, const Case (&cases)[N], Row row) {
    std::string out = "  " + Quoted(name) + ": [";
    for (std::size_t i = 0; i < N; ++i) {
        // The comma goes before each later row, because JSON allows none after the last.
        out += i == 0 ? "\n    {" : ",\n    {";
        out += row(cases[i]);
        out += "}";
    }
    return out + "\n  ]";
}

std::string Join(std::initializer_list<std::string> fields) {
    std::string out;
    // Relies on no field being empty, which Field guarantees by always writing a quoted name.
    for (const std::string& f : fields) out += (out.empty() ? "" : ", ") + f;
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: rule_cases_json <output.json>\n");
        return 2;
    }
    using namespace form::cases;
    std::string json = "{\n";
    json += Array("mulDiv", kMulDiv, [](const MulDivCase& c) {
        return Join({Field("a", c.a), Field("b", c.b), Field("c", c.c), Field("expected", c.expected)});
    });
    json += ",\n";
    json += Array("formFont", kFormFont, [](const FormFontCase& c) {
        return Join({Field("designPixels", c.designPixels), Field("dpi", c.dpi), Field("designDpi", c.designDpi),
                     Field("expected", c.expected)});
    });
    json += ",\n";
    json += Array("ownFont", kOwnFont, [](const OwnFontCase& c) {
        return Join({Field("pixels", c.pixels), Field("dpi", c.dpi), Field("textHeight", c.textHeight),
                     Field("designTextHeight", c.designTextHeight), Field("expected", c.expected)});
    });
    json += ",\n";
    json += Array("title", kTitle, [](const TitleCase& c) {
        return Join({Field("path", c.path), Field("title", c.title)});
    });
    json += ",\n";
    json += Array("fullStop", kFullStop, [](const FullStopCase& c) {
        return Join({Field("message", c.message), Field("shown", c.shown)});
    });
    json += ",\n";
    json += Array("separator", kSeparator, [](const SeparatorCase& c) {
        // A view of one character, so that '.' is written as "." and not as 46.
        return Join({Field("setting", c.setting), Field("separator", std::string_view(&c.separator, 1))});
    });
    json += "\n}\n";

    // Binary mode keeps the line feeds as they are on any platform.
    std::FILE* out = std::fopen(argv[1], "wb");
    if (out == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    const bool written = std::fwrite(json.data(), 1, json.size(), out) == json.size();
    // Closing comes first in the test, so the file is closed even after a short write; buffered
    // data may also fail only here.
    if (std::fclose(out) != 0 || !written) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
