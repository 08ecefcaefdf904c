// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// The shared rules' table on the host, where the Qt front end applies them
// as they are (scaling, font sizes, decimal separator, placement, tab chain).
#include <gtest/gtest.h>

#include <string>

#include "form/rules.h"
#include "tests/form/shared_rules.h"

namespace {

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
