// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QLineEdit>

namespace formkit {

// A single-line box with a sunken edge and no length limit. Entering it by the
// keyboard selects its whole text, a click places the caret (QLineEdit's own
// behaviour); Enter and Esc pass to a plain parent, so they do nothing.
class Edit : public QLineEdit {
    Q_OBJECT
public:
    explicit Edit(QWidget* parent = nullptr);
};

}  // namespace formkit
