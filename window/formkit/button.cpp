// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

#include "window/formkit/button.h"

namespace formkit {

Button::Button(QWidget* parent) : QPushButton(parent) {
    setAutoDefault(true);  // lets Enter click it while it has the focus
    setFocusPolicy(Qt::StrongFocus);
}

void Button::focusInEvent(QFocusEvent* event) {
    setDefault(true);
    QPushButton::focusInEvent(event);
}

void Button::focusOutEvent(QFocusEvent* event) {
    setDefault(false);
    QPushButton::focusOutEvent(event);
}

}  // namespace formkit
