// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

#include "win32/tformmain.h"

#include <array>
#include <cstdlib>
#include <string>

#include "form/formmain_layout.h"

template <class T>
T* TFormMain::Control(const char* name) {
    T* control = Find<T>(name);
    if (!control) {
        MessageBoxW(nullptr, formkit::Widen(std::string("the form description has no ") + name).c_str(), L"polyroot",
                    MB_OK | MB_ICONERROR);
        std::abort();
    }
    return control;
}

TFormMain::TFormMain(HWND owner) : formkit::Form(form::generated::kFormMain, L"TFormMain", owner) {
    PanelShiki = Control<formkit::Panel>("PanelShiki");
    PanelNo = Control<formkit::Panel>("PanelNo");
    PanelHani = Control<formkit::Panel>("PanelHani");
    PanelTitle = Control<formkit::Panel>("PanelTitle");
    PanelKaiWo = Control<formkit::Panel>("PanelKaiWo");
    PanelJikkou = Control<formkit::Panel>("PanelJikkou");
    ButtonJikkou = Control<formkit::Button>("ButtonJikkou");
    PanelKekka = Control<formkit::Panel>("PanelKekka");
    PanelSyuuruou = Control<formkit::Panel>("PanelSyuuruou");
    ButtonClose = Control<formkit::Button>("ButtonClose");
    EditA6 = Control<formkit::Edit>("EditA6");
    EditA5 = Control<formkit::Edit>("EditA5");
    EditA4 = Control<formkit::Edit>("EditA4");
    EditA3 = Control<formkit::Edit>("EditA3");
    EditA2 = Control<formkit::Edit>("EditA2");
    EditA1 = Control<formkit::Edit>("EditA1");
    EditA0 = Control<formkit::Edit>("EditA0");
    Label6ji = Control<formkit::Label>("Label6ji");
    Label5ji = Control<formkit::Label>("Label5ji");
    Label4ji = Control<formkit::Label>("Label4ji");
    Label3ji = Control<formkit::Label>("Label3ji");
    Label2ji = Control<formkit::Label>("Label2ji");
    EditMin = Control<formkit::Edit>("EditMin");
    EditMax = Control<formkit::Edit>("EditMax");

    BindHandler("ButtonJikkouClick", [this] { ButtonJikkouClick(); });
    BindHandler("ButtonCloseClick", [this] { ButtonCloseClick(); });
    Loaded();
}

void TFormMain::ButtonJikkouClick() {
    // Read in the order of conversion; each box's text exactly as typed.
    const std::array<std::string, 9> texts = {EditA0->TextUtf8(), EditA1->TextUtf8(),  EditA2->TextUtf8(),
                                              EditA3->TextUtf8(), EditA4->TextUtf8(),  EditA5->TextUtf8(),
                                              EditA6->TextUtf8(), EditMin->TextUtf8(), EditMax->TextUtf8()};
    PanelKekka->SetText(std::string_view(Equation.Solve(texts, formkit::DecimalSeparator())));
}

void TFormMain::ButtonCloseClick() { Close(); }
