// The program's one window: the equation as a row of boxes, the interval, the
// solve button, the result band and the close button.
#pragma once

#include "solver/solver.h"
#include "win32/formkit.h"

class TFormMain : public formkit::Form {
public:
    explicit TFormMain(HWND owner);

    // Filled by name from the form description.
    formkit::Panel* PanelShiki;
    formkit::Panel* PanelNo;
    formkit::Panel* PanelHani;
    formkit::Panel* PanelTitle;
    formkit::Panel* PanelKaiWo;
    formkit::Panel* PanelJikkou;
    formkit::Button* ButtonJikkou;
    formkit::Panel* PanelKekka;
    formkit::Panel* PanelSyuuruou;
    formkit::Button* ButtonClose;
    formkit::Edit* EditA6;
    formkit::Edit* EditA5;
    formkit::Edit* EditA4;
    formkit::Edit* EditA3;
    formkit::Edit* EditA2;
    formkit::Edit* EditA1;
    formkit::Edit* EditA0;
    formkit::Label* Label6ji;
    formkit::Label* Label5ji;
    formkit::Label* Label4ji;
    formkit::Label* Label3ji;
    formkit::Label* Label2ji;
    formkit::Edit* EditMin;
    formkit::Edit* EditMax;

    // The coefficient set A0..A6 with the evaluation and the root search.
    solver::Solver Equation;

    // Solves for the nine texts and shows the outcome in PanelKekka. Throws
    // solver::EConvertError or solver::EOverflow, leaving PanelKekka as it was.
    void ButtonJikkouClick();
    void ButtonCloseClick();

private:
    template <class T>
    T* Control(const char* name);
};
