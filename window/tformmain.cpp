// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

#include "window/tformmain.h"

#include <array>
#include <string>

#include "ui_formmain.h"
#include "window/formkit/runtime.h"

namespace {

template <class T>
T* Control(QWidget* form, const char* name) {
    T* control = form->findChild<T*>(QLatin1String(name));
    if (!control) qFatal("the form description has no %s of the expected kind", name);
    return control;
}

}  // namespace

TFormMain::TFormMain(QWidget* parent) : formkit::Form(parent) {
    Ui::FormMain description;
    description.setupUi(this);
    setObjectName(QStringLiteral("FormMain"));

    PanelShiki = Control<formkit::Panel>(this, "PanelShiki");
    PanelNo = Control<formkit::Panel>(this, "PanelNo");
    PanelHani = Control<formkit::Panel>(this, "PanelHani");
    PanelTitle = Control<formkit::Panel>(this, "PanelTitle");
    PanelKaiWo = Control<formkit::Panel>(this, "PanelKaiWo");
    PanelJikkou = Control<formkit::Panel>(this, "PanelJikkou");
    ButtonJikkou = Control<formkit::Button>(this, "ButtonJikkou");
    PanelKekka = Control<formkit::Panel>(this, "PanelKekka");
    PanelSyuuruou = Control<formkit::Panel>(this, "PanelSyuuruou");
    ButtonClose = Control<formkit::Button>(this, "ButtonClose");
    EditA6 = Control<formkit::Edit>(this, "EditA6");
    EditA5 = Control<formkit::Edit>(this, "EditA5");
    EditA4 = Control<formkit::Edit>(this, "EditA4");
    EditA3 = Control<formkit::Edit>(this, "EditA3");
    EditA2 = Control<formkit::Edit>(this, "EditA2");
    EditA1 = Control<formkit::Edit>(this, "EditA1");
    EditA0 = Control<formkit::Edit>(this, "EditA0");
    Label6ji = Control<formkit::Label>(this, "Label6ji");
    Label5ji = Control<formkit::Label>(this, "Label5ji");
    Label4ji = Control<formkit::Label>(this, "Label4ji");
    Label3ji = Control<formkit::Label>(this, "Label3ji");
    Label2ji = Control<formkit::Label>(this, "Label2ji");
    EditMin = Control<formkit::Edit>(this, "EditMin");
    EditMax = Control<formkit::Edit>(this, "EditMax");

    bindHandler(QStringLiteral("ButtonJikkouClick"), [this] { ButtonJikkouClick(); });
    bindHandler(QStringLiteral("ButtonCloseClick"), [this] { ButtonCloseClick(); });
    loaded();
}

void TFormMain::ButtonJikkouClick() {
    const std::array<std::string, 9> texts = {
        EditA0->text().toStdString(), EditA1->text().toStdString(),  EditA2->text().toStdString(),
        EditA3->text().toStdString(), EditA4->text().toStdString(),  EditA5->text().toStdString(),
        EditA6->text().toStdString(), EditMin->text().toStdString(), EditMax->text().toStdString()};
    PanelKekka->setText(QString::fromStdString(Equation.Solve(texts, formkit::DecimalSeparator())));
}

void TFormMain::ButtonCloseClick() { close(); }
