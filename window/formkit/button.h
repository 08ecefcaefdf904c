// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QPushButton>

namespace formkit {

// A push button that Enter or Space clicks only while it has the focus, and
// that is drawn as the default button while it has it.
class Button : public QPushButton {
    Q_OBJECT
public:
    explicit Button(QWidget* parent = nullptr);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace formkit
