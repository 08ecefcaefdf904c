// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// The program's one window: the equation as a row of boxes, the interval, the
// solve button, the result band and the close button.
#pragma once

#include "solver/solver.h"
#include "window/formkit/button.h"
#include "window/formkit/edit.h"
#include "window/formkit/form.h"
#include "window/formkit/label.h"
#include "window/formkit/panel.h"

class TFormMain : public formkit::Form {
    Q_OBJECT
public:
    explicit TFormMain(QWidget* parent = nullptr);

    // One member per control of window/formmain.ui, declared from it at build time
    // (form/formgen.py --members) with BindControls(), which the constructor calls.
#include "form/formmain_members.h"

    // The coefficient set A0..A6 with the evaluation and the root search.
    solver::Solver Equation;

    // Solves for the nine texts and shows the outcome in PanelKekka, announced to
    // assistive technology once per answer. Throws solver::EConvertError or
    // solver::EOverflow, leaving PanelKekka as it was and announcing nothing.
    void ButtonJikkouClick();
    void ButtonCloseClick();
};
