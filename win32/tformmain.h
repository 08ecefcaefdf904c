// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// The program's one window: the equation as a row of boxes, the interval, the
// solve button, the result band and the close button.
#pragma once

#include "solver/solver.h"
#include "win32/formkit.h"

class TFormMain : public formkit::Form {
public:
    explicit TFormMain(HWND owner);

    // One member per control of window/formmain.ui, declared from it at build time
    // (form/formgen.py --members) with BindControls(), which the constructor calls.
#include "form/formmain_members.h"

    // The coefficient set A0..A6 with the evaluation and the root search.
    solver::Solver Equation;

    // Solves for the nine texts and shows the outcome in PanelKekka. Throws
    // solver::EConvertError or solver::EOverflow, leaving PanelKekka as it was.
    void ButtonJikkouClick();
    void ButtonCloseClick();

private:
    template <class T>
    void Bind(T*& member, const char* name);
};
