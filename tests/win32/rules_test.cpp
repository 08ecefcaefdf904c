// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// The shared rules' table run through the Windows program's use of them, under Wine.
#include <gtest/gtest.h>

#include <string>

#include "form/rule_cases.h"
#include "tests/form/shared_rules.h"
#include "win32/formkit.h"
#include "win32/shell.h"

namespace {

TEST(Rules, WindowsMulDivRoundsAsOurs) {
    for (const auto& c : form::cases::kMulDiv) {
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << "Windows' MulDiv " << c.a << " * " << c.b << " / " << c.c;
    }
}

TEST(Rules, ApplicationTitleWithWindowsCaseMapping) {
    for (const auto& c : form::cases::kTitle) {
        EXPECT_EQ(formkit::Narrow(shell::ApplicationTitle(formkit::Widen(c.path))), c.title) << c.path;
    }
}

TEST(Rules, FullStop) {
    for (const auto& c : form::cases::kFullStop) {
        EXPECT_EQ(formkit::Narrow(shell::WithFullStop(formkit::Widen(c.message))), c.shown) << c.message;
    }
}

TEST(Rules, ShowRequests) {
    // Only maximized and minimized-without-activation act; all else shows normally.
    EXPECT_EQ(shell::ShowRequestFrom(SW_SHOWMAXIMIZED), shell::ShowRequest::Maximized);
    EXPECT_EQ(shell::ShowRequestFrom(SW_SHOWMINNOACTIVE), shell::ShowRequest::MinimizedWithoutActivation);
    for (const int other : {SW_SHOWNORMAL, SW_SHOWDEFAULT, SW_SHOW, SW_MINIMIZE, SW_SHOWMINIMIZED, SW_HIDE,
                            SW_SHOWNOACTIVATE, SW_RESTORE}) {
        EXPECT_EQ(shell::ShowRequestFrom(other), shell::ShowRequest::Normal) << other;
    }
}

}  // namespace
