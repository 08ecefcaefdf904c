// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

#include "window/formkit/edit.h"

#include <limits>

namespace formkit {

Edit::Edit(QWidget* parent) : QLineEdit(parent) {
    setFrame(true);
    setMaxLength(std::numeric_limits<int>::max());
    setFocusPolicy(Qt::StrongFocus);
}

}  // namespace formkit
