// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

#include "window/formkit/hint.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QToolTip>
#include <QWidget>

namespace formkit {

HintPolicy::HintPolicy(QWidget* target, int delayMs, int durationMs)
    : QObject(target), target_(target), durationMs_(durationMs) {
    wait_.setSingleShot(true);
    wait_.setInterval(delayMs);
    connect(&wait_, &QTimer::timeout, this, &HintPolicy::show);
    target->setAttribute(Qt::WA_Hover);
    // On the application, it sees the target's events and keys and clicks anywhere.
    qApp->installEventFilter(this);
}

bool HintPolicy::isShowing() const { return QToolTip::isVisible() && QToolTip::text() == target_->toolTip(); }

void HintPolicy::show() {
    if (!target_ || !inside_ || doneUntilLeave_) return;
    if (QGuiApplication::applicationState() != Qt::ApplicationActive) return;
    everShown_ = true;
    doneUntilLeave_ = true;
    // Qt places the tip just below the pointer's image and keeps it on the screen.
    QToolTip::showText(QCursor::pos(), target_->toolTip(), target_, {}, durationMs_);
}

void HintPolicy::hide() {
    wait_.stop();
    if (isShowing()) QToolTip::hideText();
}

bool HintPolicy::eventFilter(QObject* watched, QEvent* event) {
    if (!target_) return false;
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            if (inside_) doneUntilLeave_ = true;
            hide();
            break;
        default:
            break;
    }
    if (watched != target_) return false;
    switch (event->type()) {
        case QEvent::ToolTip:
            return true;  // Qt's own tooltip timing is replaced by ours
        case QEvent::Enter:
            if (inside_) break;  // a window closing above the pointer re-sends Enter
            inside_ = true;
            doneUntilLeave_ = false;
            wait_.start();
            break;
        case QEvent::HoverMove:
            if (inside_ && !everShown_ && !doneUntilLeave_) wait_.start();
            break;
        case QEvent::Leave:
        case QEvent::Hide:
            inside_ = false;
            doneUntilLeave_ = false;
            hide();
            break;
        default:
            break;
    }
    return false;
}

}  // namespace formkit
