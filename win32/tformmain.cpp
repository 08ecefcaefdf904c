// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

#include "win32/tformmain.h"

#include <array>
#include <cstdlib>
#include <string>

#include "form/formmain_layout.h"

// Ties the generated control members to the controls the base class built, then serves the two
// buttons. A solve passes nine box texts through Equation and puts the returned string into
// PanelKekka.
template <class T>
void TFormMain::Bind(T*& member, const char* name) {
    member = Find<T>(name);
    // Find() also gives null when the name exists but the control is of another class, so both
    // mismatches stop the program here.
    if (!member) {
        MessageBoxW(nullptr, formkit::Widen(std::string("the form description has no ") + name).c_str(), L"polyroot",
                    MB_OK | MB_ICONERROR);
        std::abort();
    }
}

TFormMain::TFormMain(HWND owner) : formkit::Form(form::generated::kFormMain, L"TFormMain", owner) {
    BindControls([this](auto*& member, const char* name) { Bind(member, name); });

    BindHandler("ButtonJikkouClick", [this] { ButtonJikkouClick(); });
    BindHandler("ButtonCloseClick", [this] { ButtonCloseClick(); });
    Loaded();
}

void TFormMain::ButtonJikkouClick() {
    // Read in the order of conversion; each box's text exactly as typed.
    const std::array<std::string, 9> texts = {EditA0->TextUtf8(), EditA1->TextUtf8(),  EditA2->TextUtf8(),
                                              EditA3->TextUtf8(), EditA4->TextUtf8(),  EditA5->TextUtf8(),
                                              EditA6->TextUtf8(), EditMin->TextUtf8(), EditMax->TextUtf8()};
    // Slots 0 to 6 hold the coefficients, 7 and 8 the interval. Solve() returns before SetText()
    // starts, so an exception skips the update.
    PanelKekka->SetText(std::string_view(Equation.Solve(texts, formkit::DecimalSeparator())));
}

void TFormMain::ButtonCloseClick() { Close(); }
