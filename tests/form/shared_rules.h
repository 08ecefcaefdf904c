// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT
// The tests of the rules that every front end applies as they are, from the
// one table (form/rule_cases.h). Included by each native front end's rules
// test, so that the table runs in each build: the host's and the Windows
// program's under Wine.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>
#include <vector>

#include "form/placement.h"
#include "form/rule_cases.h"
#include "form/rules.h"

namespace shared_rules {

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

TEST(SharedRules, Placement) {
    using form::cases::kPlacementForm;
    for (const auto& c : form::cases::kPlacement) {
        const form::Placement p = form::Place(kPlacementForm, c.textHeight, c.clientWidth);
        EXPECT_EQ(p.clientWidth, c.expectedWidth) << c.what;
        EXPECT_EQ(p.clientHeight, c.expectedHeight) << c.what;
        ASSERT_EQ(p.rects.size(), form::cases::kPlacementCount) << c.what;
        for (std::size_t i = 0; i < p.rects.size(); ++i) {
            const form::Rect& got = p.rects[i];
            const form::Rect& want = c.expected[i];
            EXPECT_EQ(got, want) << c.what << ": " << kPlacementForm.controls[i].name << " at (" << got.left << ", "
                                 << got.top << ") " << got.width << " x " << got.height << ", expected (" << want.left
                                 << ", " << want.top << ") " << want.width << " x " << want.height;
        }
    }
}

TEST(SharedRules, TabChain) {
    const std::vector<int> expected(std::begin(form::cases::kPlacementTabChain),
                                    std::end(form::cases::kPlacementTabChain));
    EXPECT_EQ(form::TabChain(form::cases::kPlacementForm), expected);
}

}  // namespace shared_rules
