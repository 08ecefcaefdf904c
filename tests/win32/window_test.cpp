// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// The Windows window in process, under Wine: frame, system menu, tooltip
// settings, and the handlers reading the boxes' texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "solver/solver.h"
#include "win32/formkit.h"
#include "win32/shell.h"
#include "win32/tformmain.h"

// After windows.h, which the form layer brings.
#include <commctrl.h>

namespace {

// Builds a real application window and a hidden main form for each test, then compares native
// window state and the solve handler's results with expected values. Both windows are members, so
// they exist before SetUp() zeroes the solver's seed, and the form, declared second because it
// takes the application's handle, is destroyed first. The tests call the handler directly, so a
// conversion error reaches them as a C++ exception, while a good solve leaves its coefficients in
// Equation and its answer in the result panel.
class Window : public ::testing::Test {
protected:
    void SetUp() override { solver::SampleSeed = 0; }

    shell::Application app{GetModuleHandleW(nullptr), L"Solver"};
    TFormMain form{app.Handle()};
};

TEST_F(Window, DialogFrameWithCaptionAndCloseBoxOnly) {
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(form.Handle(), GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(form.Handle(), GWL_EXSTYLE));
    EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU), static_cast<DWORD>(WS_CAPTION | WS_SYSMENU));
    EXPECT_EQ(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME), 0u) << std::hex << style;
    EXPECT_NE(exStyle & WS_EX_DLGMODALFRAME, 0u) << "a dialog frame shows no icon";
    EXPECT_EQ(GetWindow(form.Handle(), GW_OWNER), app.Handle()) << "the application's window stands for it";
    EXPECT_FALSE(IsWindowVisible(form.Handle())) << "created hidden";

    std::vector<UINT> items;
    HMENU menu = GetSystemMenu(form.Handle(), FALSE);
    ASSERT_NE(menu, nullptr);
    // Separators are skipped, so the comparison is of commands alone, in menu order.
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        const UINT id = GetMenuItemID(menu, i);
        if (!(GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR)) items.push_back(id);
    }
    EXPECT_EQ(items, (std::vector<UINT>{SC_MOVE, SC_CLOSE}));
}

TEST_F(Window, OnlyTheSolveButtonHasATooltipWithTheHintAndItsTimings) {
    std::vector<HWND> tips;
    // The callback has to convert to a plain function pointer, so it captures nothing and gets the
    // vector through the LPARAM.
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM lp) -> BOOL {
            wchar_t cls[64] = {};
            GetClassNameW(hwnd, cls, 64);
            if (std::wstring(cls) == TOOLTIPS_CLASSW) reinterpret_cast<std::vector<HWND>*>(lp)->push_back(hwnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&tips));
    ASSERT_EQ(tips.size(), 1u);
    HWND tip = tips.front();
    EXPECT_EQ(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), 1);
    EXPECT_EQ(SendMessageW(tip, TTM_GETDELAYTIME, TTDT_INITIAL, 0), 500);
    EXPECT_EQ(SendMessageW(tip, TTM_GETDELAYTIME, TTDT_AUTOPOP, 0), 2500);

    wchar_t text[128] = {};
    // A tool is looked up by the pair hwnd and uId, here the button's parent and the button's own
    // handle.
    TTTOOLINFOW info{};
    info.cbSize = sizeof info;
    info.hwnd = GetParent(form.ButtonJikkou->Handle());
    info.uId = reinterpret_cast<UINT_PTR>(form.ButtonJikkou->Handle());
    info.lpszText = text;
    SendMessageW(tip, TTM_GETTEXTW, 128, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(formkit::Narrow(text), "２重解，４重解，６重解は求められません");
}

TEST_F(Window, SolveReadsTheBoxesAndShowsTheOutcome) {
    form.ButtonJikkouClick();
    EXPECT_EQ(form.PanelKekka->TextUtf8(), "ｘ＝42505.27551");

    // x^2 - 2 on [-3, 3], typed with spaces around and a "+": the texts as the boxes hold them.
    for (formkit::Edit* box : {form.EditA6, form.EditA5, form.EditA4, form.EditA3, form.EditA1}) box->SetText(L"0");
    form.EditA2->SetText(L" +1 ");
    form.EditA0->SetText(L"-2");
    form.EditMin->SetText(L"-3");
    form.EditMax->SetText(L"3");
    form.ButtonJikkouClick();
    // Both square roots of 2 lie in the range; the negative one is the answer shown.
    EXPECT_EQ(form.PanelKekka->TextUtf8(), "ｘ＝-1.41421");
}

TEST_F(Window, AConversionErrorCarriesTheTextAsTypedAndLeavesTheResult) {
    form.ButtonJikkouClick();
    const double oldA3 = form.Equation.A3;
    // A0 is converted before A3, so this 5 shows how far the handler got.
    form.EditA0->SetText(L"5");
    form.EditA3->SetText(L"１２ｘ");  // full-width: no number
    try {
        form.ButtonJikkouClick();
        FAIL() << "no error";
    } catch (const solver::EConvertError& e) {
        EXPECT_EQ(std::string(e.what()), "'１２ｘ' は浮動小数点数ではありません");
    }
    EXPECT_EQ(form.PanelKekka->TextUtf8(), "ｘ＝42505.27551");
    EXPECT_EQ(form.Equation.A0, 5.0) << "converted before the error";
    EXPECT_EQ(form.Equation.A3, oldA3) << "not read after the error";

    // Well formed but above the largest double, about 1.8E308, so it raises a different error from
    // text that is no number.
    form.EditA3->SetText(L"1E400");
    EXPECT_THROW(form.ButtonJikkouClick(), solver::EOverflow);
}

}  // namespace
