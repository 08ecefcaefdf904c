// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

#include "form/rules.h"

#include <cstdint>
#include <cstdlib>

namespace form {

// Holds the integer scaling and text rules as functions without shared state. MulDiv is the one
// rounding step, used by both font functions and by ScaledEdge. The text rules work on UTF-32,
// where one element is one code point, so taking the first or last character never splits it. The
// converters at the end carry UTF-8 and UTF-16 texts into that form and back.
int MulDiv(int a, int b, int c) {
    const std::int64_t n = static_cast<std::int64_t>(a) * b;
    const std::int64_t q = n / c;
    const std::int64_t r = n % c;
    // Round half away from zero: compare twice the remainder with the divisor.
    if (2 * std::llabs(r) >= std::llabs(static_cast<std::int64_t>(c))) {
        // The sign is taken from n and c because q may already be 0: for -2 * 1 / 3, q is 0 and r
        // is -2, and 4 >= 3 moves the result to -1.
        return static_cast<int>((n < 0) != (c < 0) ? q - 1 : q + 1);
    }
    return static_cast<int>(q);
}

int FormFontPixels(int designPixels, int dpi, int designDpi) {
    return dpi == designDpi ? designPixels : MulDiv(designPixels, dpi, designDpi);
}

int OwnFontPixels(int pixels, int dpi, int textHeight, int designTextHeight) {
    // Needed because the trip through whole points can change a size even at scale 1: 14 pixels at
    // 96 dpi are 10.5 points, rounded to 11, which come back as 15 pixels.
    if (textHeight == designTextHeight) return pixels;
    const int points = MulDiv(pixels, 72, dpi);
    // Each step rounds on its own. 13 pixels at 144 dpi with 23/15: 6.5 becomes 7 points, 10.73
    // becomes 11, and 11 points are 22 pixels.
    return MulDiv(MulDiv(points, textHeight, designTextHeight), dpi, 72);
}

std::u32string ApplicationTitle(std::u32string_view executablePath,
                                const std::function<std::u32string(std::u32string_view)>& lower) {
    std::u32string_view name = executablePath;
    const std::size_t slash = name.find_last_of(U"/\\");
    if (slash != std::u32string_view::npos) name.remove_prefix(slash + 1);
    // Searched only after the folder is gone, so a dot in a folder name cannot cut the title.
    const std::size_t dot = name.find(U'.');
    if (dot != std::u32string_view::npos) name = name.substr(0, dot);
    // A name such as ".hidden" is empty by now, and substr(1) on an empty view would throw.
    if (name.empty()) return {};
    std::u32string title(name.substr(0, 1));
    title.append(lower(name.substr(1)));
    return title;
}

std::u32string WithFullStop(std::u32string_view message) {
    std::u32string text(message);
    if (!text.empty() && text.back() > U'.') text += U'.';
    return text;
}

char DecimalSeparatorFrom(std::u32string_view setting) {
    // The range test comes before the cast, so the value is known to fit a char.
    if (setting.size() == 1 && setting[0] >= U' ' && setting[0] < 0x7f) return static_cast<char>(setting[0]);
    return '.';
}

std::u32string FromUtf8(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        const int length = b < 0x80 ? 1 : b < 0xe0 ? 2 : b < 0xf0 ? 3 : 4;
        char32_t c = length == 1 ? b : length == 2 ? (b & 0x1fu) : length == 3 ? (b & 0x0fu) : (b & 0x07u);
        // The second condition keeps a sequence cut short by the end of the text from reading past
        // it; i then lands beyond the size and the loop ends.
        for (int k = 1; k < length && i + static_cast<std::size_t>(k) < text.size(); ++k) {
            c = (c << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3fu);
        }
        out += c;
        i += static_cast<std::size_t>(length);
    }
    return out;
}

std::string ToUtf8(std::u32string_view text) {
    std::string out;
    for (const char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            // Lead byte with the high bits, then six bits per following byte: U+00C4 becomes C3
            // 84.
            out += static_cast<char>(0xc0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3f));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xe0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (c & 0x3f));
        } else {
            out += static_cast<char>(0xf0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (c & 0x3f));
        }
    }
    return out;
}

std::u32string FromUtf16(std::u16string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c >= 0xd800 && c < 0xdc00 && i + 1 < text.size() && text[i + 1] >= 0xdc00 && text[i + 1] < 0xe000) {
            // Each half carries ten bits above 0x10000: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
            // 0x1F600. A surrogate without its partner takes the other branch and keeps its value.
            out += 0x10000 + ((c - 0xd800) << 10) + (static_cast<char32_t>(text[i + 1]) - 0xdc00);
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

std::u16string ToUtf16(std::u32string_view text) {
    std::u16string out;
    for (const char32_t c : text) {
        if (c < 0x10000) {
            out += static_cast<char16_t>(c);
        } else {
            // Subtracting 0x10000 leaves at most 20 bits, ten for each surrogate.
            out += static_cast<char16_t>(0xd800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xdc00 + ((c - 0x10000) & 0x3ff));
        }
    }
    return out;
}

}  // namespace form
