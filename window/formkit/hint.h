// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

class QWidget;

namespace formkit {

// Shows a widget's tooltip the way the form's users know it: the whole text,
// after the pointer has rested over the widget for `delayMs` while the program
// is in the foreground, hidden after `durationMs`, by any key, by any mouse
// button or by leaving; shown again only after the pointer has left the
// widget and come back. Until the first showing every movement restarts the
// wait; afterwards the wait runs from the moment the pointer enters.
class HintPolicy : public QObject {
    Q_OBJECT
public:
    // Takes over the tooltip of `target` (its toolTip() is the text).
    HintPolicy(QWidget* target, int delayMs, int durationMs);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isShowing() const;
    void show();
    void hide();

    QPointer<QWidget> target_;
    QTimer wait_;
    int durationMs_;
    bool everShown_ = false;       // before the first showing, movement restarts the wait
    bool doneUntilLeave_ = false;  // shown or dismissed since the pointer entered
    bool inside_ = false;
};

}  // namespace formkit
