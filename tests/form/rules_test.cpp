// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// The shared rules' table on the host, where the Qt front end applies them
// as they are (scaling, font sizes, decimal separator).
#include <gtest/gtest.h>

#include "form/rule_cases.h"
#include "form/rules.h"

namespace {

TEST(SharedRules, MulDivAndFontSizes) {
    for (const auto& c : form::cases::kMulDiv) {
        EXPECT_EQ(form::MulDiv(c.a, c.b, c.c), c.expected) << c.a << " * " << c.b << " / " << c.c;
    }
    for (const auto& c : form::cases::kFormFont) {
        EXPECT_EQ(form::FormFontPixels(c.designPixels, c.dpi, c.designDpi), c.expected)
            << c.designPixels << " at " << c.dpi;
    }
    for (const auto& c : form::cases::kOwnFont) {
        EXPECT_EQ(form::OwnFontPixels(c.pixels, c.dpi, c.textHeight, c.designTextHeight), c.expected)
            << c.pixels << " px at " << c.dpi << " dpi, H " << c.textHeight;
    }
}

TEST(SharedRules, DecimalSeparatorFromTheSetting) {
    for (const auto& c : form::cases::kSeparator) {
        EXPECT_EQ(form::DecimalSeparatorFrom(form::FromUtf8(c.setting)), c.separator) << c.setting;
    }
}

TEST(SharedRules, TextConversionsRoundTrip) {
    // Each width of UTF-8 and a UTF-16 surrogate pair.
    const std::string text = "a\xc3\x84\xe2\x96\xa1\xf0\x9f\x98\x80";
    const std::u32string points = form::FromUtf8(text);
    EXPECT_EQ(points, (std::u32string{U'a', U'\u00c4', U'\u25a1', U'\U0001F600'}));
    EXPECT_EQ(form::ToUtf8(points), text);
    EXPECT_EQ(form::ToUtf16(points), (std::u16string{u'a', u'\u00c4', u'\u25a1', 0xd83d, 0xde00}));
    EXPECT_EQ(form::FromUtf16(form::ToUtf16(points)), points);
}

}  // namespace
