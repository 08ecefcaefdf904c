// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QLabel>

namespace formkit {

// An exponent label: opaque in its parent's colour, text at the top left.
class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr);
};

}  // namespace formkit
