// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QLabel>

namespace formkit {

// A band: a raised one-pixel bevel filled with the button-face colour, with its
// caption on one line, centred both ways. A QLabel, so that assistive
// technology reads the caption and hears when it changes.
class Panel : public QLabel {
    Q_OBJECT
public:
    explicit Panel(QWidget* parent = nullptr);

    // Shows text and asks assistive technology to speak it politely, also when
    // it is the text already shown (a caption that does not change is not
    // announced by itself). Where Qt is older than 6.8 only the text changes.
    void announce(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace formkit
