// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

#include "window/formkit/panel.h"

#include <qdrawutil.h>
#include <QAccessible>
#include <QPainter>
#include <QPalette>
#include <QtGlobal>

namespace formkit {

Panel::Panel(QWidget* parent) : QLabel(parent) {
    // The bevel is painted here, not as the frame: see paintEvent(). The
    // margins keep the caption where a one-pixel frame would.
    setFrameStyle(QFrame::NoFrame);
    setContentsMargins(1, 1, 1, 1);
    setAlignment(Qt::AlignCenter);
    setWordWrap(false);
    setTextFormat(Qt::PlainText);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Button);
    setFocusPolicy(Qt::NoFocus);
}

void Panel::announce(const QString& text) {
    setText(text);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(this, text);
    event.setPoliteness(QAccessible::AnnouncementPoliteness::Polite);
    QAccessible::updateAccessibility(&event);
#endif
}

// The pixels of qDrawShadePanel() for a raised one-pixel panel (what a
// QFrame::Panel | QFrame::Raised frame draws in every built-in style), filled
// as four rectangles: Qt strokes its lines pixel by pixel, which cost about a
// tenth of the first frame's painting.
void Panel::paintEvent(QPaintEvent* event) {
    {
        QPainter p(this);
        const QPalette& pal = palette();
        const QRect r = rect();
        if (!qFuzzyCompare(p.device()->devicePixelRatio(), qreal(1))) {
            qDrawShadePanel(&p, r, pal, false, 1);
        } else if (r.width() > 0 && r.height() > 0) {
            const QColor light = pal.light().color();
            const QColor dark = pal.dark().color();
            p.fillRect(r.x(), r.y(), r.width() - 1, 1, light);       // top, but its last pixel
            p.fillRect(r.x(), r.y() + 1, 1, r.height() - 2, light);  // left, between top and bottom
            p.fillRect(r.x(), r.bottom(), r.width(), 1, dark);       // bottom
            p.fillRect(r.right(), r.y(), 1, r.height() - 1, dark);   // right, above the bottom
        }
    }
    QLabel::paintEvent(event);
}

}  // namespace formkit
