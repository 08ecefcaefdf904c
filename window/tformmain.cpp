// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

#include "window/tformmain.h"

#include <array>
#include <string>

#include "form/formmain_layout.h"
#include "ui_formmain.h"
#include "window/formkit/runtime.h"

namespace {

// T is deduced from the member's declared pointer type, so findChild must match both class and
// name; a mismatch ends the program here instead of leaving a null pointer for a handler to use.
template <class T>
void Bind(QWidget* form, T*& member, const char* name) {
    member = form->findChild<T*>(QLatin1String(name));
    if (!member) qFatal("the form description has no %s of the expected kind", name);
}

}  // namespace

TFormMain::TFormMain(QWidget* parent) : formkit::Form(parent) {
    Ui::FormMain description;
    description.setupUi(this);
    setObjectName(QStringLiteral("FormMain"));

    // Must follow setupUi(), which creates the children searched here.
    BindControls([this](auto*& member, const char* name) { Bind(this, member, name); });

    bindHandler(QStringLiteral("ButtonJikkouClick"), [this] { ButtonJikkouClick(); });
    bindHandler(QStringLiteral("ButtonCloseClick"), [this] { ButtonCloseClick(); });
    loaded(form::generated::kFormMain);
}

void TFormMain::ButtonJikkouClick() {
    // The order is fixed: A0 to A6 take indexes 0 to 6, the interval's minimum 7 and its maximum
    // 8.
    const std::array<std::string, 9> texts = {
        EditA0->text().toStdString(), EditA1->text().toStdString(),  EditA2->text().toStdString(),
        EditA3->text().toStdString(), EditA4->text().toStdString(),  EditA5->text().toStdString(),
        EditA6->text().toStdString(), EditMin->text().toStdString(), EditMax->text().toStdString()};
    // Solve() runs first, as the argument, so when it throws announce() is never reached. The
    // separator is read at each click.
    PanelKekka->announce(QString::fromStdString(Equation.Solve(texts, formkit::DecimalSeparator())));
}

void TFormMain::ButtonCloseClick() { close(); }
