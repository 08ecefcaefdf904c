// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

#include "window/formkit/form.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDynamicPropertyChangeEvent>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPalette>
#include <QScreen>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <utility>

#include "form/rules.h"
#include "window/formkit/hint.h"
#include "window/formkit/runtime.h"

namespace formkit {
namespace {

constexpr char kRightMargin[] = "_formkitRightMargin";  // set by loaded(), for anchors

bool AlignedTop(const QWidget* w) { return w->property(key::kAlign).toString() == QLatin1String("top"); }

bool AnchoredLeftRight(const QWidget* w) {
    const QStringList a = w->property(key::kAnchors).toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
    return a.contains(QLatin1String("left")) && a.contains(QLatin1String("right"));
}

QList<QWidget*> ChildWidgets(const QWidget* parent) {
    return parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
}

int IntProperty(const QObject* o, const char* name, int absent) {
    const QVariant v = o->property(name);
    return v.isValid() ? v.toInt() : absent;
}

}  // namespace

void InstallFontSubstitutes() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Fonts whose "0" is 15 pixels high at pixel size 15, with 7.5-pixel
        // half-width and 15-pixel full-width advances, like the Windows font.
        const QStringList gothic = {QStringLiteral("VL Gothic"), QStringLiteral("Ume Gothic"),
                                    QStringLiteral("BIZ UDGothic")};
        for (const QString& name : {QStringLiteral("ＭＳ ゴシック"), QStringLiteral("MS Gothic")}) {
            if (QFont::substitutes(name).isEmpty()) QFont::insertSubstitutions(name, gothic);
        }
    });
}

QString InstalledFamily(const QString& family) {
    const QStringList installed = QFontDatabase::families();
    // Spelt as installed: Qt keeps substitutes in lower case.
    auto lookUp = [&installed](const QString& name) {
        for (const QString& i : installed) {
            if (i.compare(name, Qt::CaseInsensitive) == 0) return i;
        }
        return QString();
    };
    if (const QString i = lookUp(family); !i.isEmpty()) return i;
    for (const QString& substitute : QFont::substitutes(family)) {
        if (const QString i = lookUp(substitute); !i.isEmpty()) return i;
    }
    return family;
}

Form::Form(QWidget* parent) : QWidget(parent) {
    InstallFontSubstitutes();
    // Sees the fonts of the controls as the description sets them up; see settleFontEarly().
    QCoreApplication::instance()->installEventFilter(this);
    setWindowFlags(Qt::Window);
}

Form::~Form() { restoreApplicationFont(); }  // if loaded() never ran

void Form::applyFrame() {
    const QString border = property(key::kBorderStyle).toString();
    if (border == QLatin1String("bsDialog")) {
        // Caption and close box only, no resizing; borderIcons cannot add boxes to a dialog.
        setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    } else if (!border.isEmpty()) {
        qWarning("%s: borderStyle %s is not supported", qPrintable(objectName()), qPrintable(border));
    }

    const QString position = property(key::kPosition).toString();
    centreOnFirstShow_ = position == QLatin1String("poDesktopCenter");
    if (!position.isEmpty() && !centreOnFirstShow_) {
        qWarning("%s: position %s is not supported", qPrintable(objectName()), qPrintable(position));
    }

    const QString color = property(key::kColor).toString();
    if (color == QLatin1String("clBtnFace")) {
        setBackgroundRole(QPalette::Button);
    } else if (color == QLatin1String("clWindow")) {
        setBackgroundRole(QPalette::Base);
    } else if (!color.isEmpty()) {
        qWarning("%s: color %s is not supported", qPrintable(objectName()), qPrintable(color));
    }
}

int Form::screenDpi() const {
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? qRound(s->logicalDotsPerInchY()) : IntProperty(this, key::kDesignDpi, 96);
}

void Form::loaded() {
    describing_ = false;
    QCoreApplication::instance()->removeEventFilter(this);
    installedFamily_.clear();
    restoreApplicationFont();

    applyFrame();
    const int designDpi = IntProperty(this, key::kDesignDpi, 96);
    const int designTextHeight = IntProperty(this, key::kDesignTextHeight, 15);
    const int dpi = screenDpi();

    const int h = applyFonts(dpi, designDpi, designTextHeight);
    if (h != designTextHeight) {
        scaleNum_ = h;
        scaleDen_ = designTextHeight;
        scaleGeometry(h, designTextHeight);
    }
    setFixedSize(size());

    for (QWidget* w : findChildren<QWidget*>()) {
        if (AnchoredLeftRight(w)) {
            w->setProperty(kRightMargin, w->parentWidget()->width() - w->geometry().right() - 1);
        }
        if (w->property(key::kShowHint).toBool() && !w->toolTip().isEmpty()) new HintPolicy(w);
    }
    buildTabChain();
    connectHandlers();
    relayout();
}

void Form::bindHandler(const QString& name, std::function<void()> handler) {
    handlers_.insert(name, std::move(handler));
}

void Form::connectHandlers() {
    for (QAbstractButton* b : findChildren<QAbstractButton*>()) {
        const QString name = b->property(key::kOnClick).toString();
        if (name.isEmpty()) continue;
        const auto it = handlers_.constFind(name);
        if (it == handlers_.constEnd()) {
            qWarning("%s: no handler named %s", qPrintable(b->objectName()), qPrintable(name));
            continue;
        }
        const std::function<void()> handler = *it;
        connect(b, &QAbstractButton::clicked, this, [handler] {
            // Errors must not unwind through Qt's signal delivery.
            try {
                handler();
            } catch (...) {
                ReportHandlerError(std::current_exception());
            }
        });
    }
}

int Form::applyFonts(int dpi, int designDpi, int designTextHeight) {
    // The form's font, scaled off the design resolution; controls with their own
    // font get it at its design pixel size, rescaled with the form's text.
    QFont f = font();
    const int px = property(key::kFontPixelSize).toInt();
    f.setPixelSize(form::FormFontPixels(px, dpi, designDpi));
    setFont(f);
    const int h = QFontMetrics(font()).height();
    for (QWidget* w : findChildren<QWidget*>()) {
        if (!w->property(key::kFontPixelSize).isValid()) continue;
        QFont own = w->font();
        own.setPixelSize(form::OwnFontPixels(w->property(key::kFontPixelSize).toInt(), dpi, h, designTextHeight));
        w->setFont(own);
    }
    return h;
}

bool Form::eventFilter(QObject* watched, QEvent* event) {
    if (describing_ && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        if (w == this || isAncestorOf(w)) return settleFontEarly(w, event);
    }
    return QWidget::eventFilter(watched, event);
}

// While the description is set up, a QLineEdit lays out its text at every font
// change, and Qt loads a font engine for each font it meets. Settling each
// font as soon as the description names it (installed family, final pixel
// size) loads only the fonts the window shows, and spares Qt the search for a
// substitute, which sorts every installed font once per script. loaded()
// settles every font again; this only gets there first.
bool Form::settleFontEarly(QWidget* w, QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        const QString family = w->font().family();
        auto it = installedFamily_.constFind(family);
        if (it == installedFamily_.constEnd()) it = installedFamily_.insert(family, InstalledFamily(family));
        if (*it == family) {
            if (w == this) lendFormFontToApplication();
            return false;
        }
        QFont f = w->font();
        f.setFamilies({*it});
        w->setFont(f);
        return true;  // the nested change has told the widget of the font it keeps
    }
    if (event->type() == QEvent::DynamicPropertyChange &&
        static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == key::kFontPixelSize) {
        const int designDpi = IntProperty(this, key::kDesignDpi, 96);
        const int designTextHeight = IntProperty(this, key::kDesignTextHeight, 15);
        if (w == this) {
            applyFonts(screenDpi(), designDpi, designTextHeight);
        } else {
            QFont own = w->font();
            own.setPixelSize(form::OwnFontPixels(w->property(key::kFontPixelSize).toInt(), screenDpi(),
                                                 QFontMetrics(font()).height(), designTextHeight));
            w->setFont(own);
        }
    }
    return false;
}

// A QLineEdit's constructor lays out its empty text in the application's
// font, before any font of the form can reach it: Qt resolves the platform's
// default family ("Sans Serif") through a fontconfig search and loads a font
// the window never shows. While the description is set up the form's settled
// font stands in for the application's; loaded() puts back the very same
// QFont, so that the tooltip and the error box keep their face. Children take
// their fonts from their parents, never from the application's.
void Form::lendFormFontToApplication() {
    if (!applicationFont_) applicationFont_ = QGuiApplication::font();
    // QGuiApplication's: QApplication's would also drop the platform theme's
    // fonts for particular classes and re-resolve every widget's font.
    QGuiApplication::setFont(font());
}

void Form::restoreApplicationFont() {
    if (!applicationFont_) return;
    QGuiApplication::setFont(*applicationFont_);
    const QFont theme = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    if (*applicationFont_ == theme) themeFont_ = theme;
    applicationFont_.reset();
}

void Form::scaleGeometry(int num, int den) {
    for (QWidget* w : findChildren<QWidget*>()) {
        const QRect g = w->geometry();
        const int left = form::ScaledEdge(g.x(), num, den);
        const int top = form::ScaledEdge(g.y(), num, den);
        const int right = form::ScaledEdge(g.x() + g.width(), num, den);
        const int bottom = form::ScaledEdge(g.y() + g.height(), num, den);
        w->setGeometry(left, top, right - left, bottom - top);
    }
    resize(form::ScaledEdge(width(), num, den), form::ScaledEdge(height(), num, den));
}

void Form::buildTabChain() {
    tabChain_.clear();
    auto visit = [this](auto&& self, const QWidget* parent) -> void {
        QList<QWidget*> ordered;
        for (QWidget* w : ChildWidgets(parent)) {
            if (w->property(key::kTabOrder).isValid()) ordered.append(w);
        }
        std::stable_sort(ordered.begin(), ordered.end(), [](const QWidget* a, const QWidget* b) {
            return a->property(key::kTabOrder).toInt() < b->property(key::kTabOrder).toInt();
        });
        for (QWidget* w : ordered) {
            if (w->focusPolicy() & Qt::TabFocus) tabChain_.append(w);
            self(self, w);
        }
    };
    visit(visit, this);
    for (qsizetype i = 1; i < tabChain_.size(); ++i) QWidget::setTabOrder(tabChain_[i - 1], tabChain_[i]);
}

void Form::relayout() {
    QList<QWidget*> bands;
    for (QWidget* w : ChildWidgets(this)) {
        if (AlignedTop(w)) bands.append(w);
    }
    std::stable_sort(bands.begin(), bands.end(), [](const QWidget* a, const QWidget* b) { return a->y() < b->y(); });
    int y = 0;
    for (QWidget* band : bands) {
        band->setGeometry(0, y, width(), band->height());
        y += band->height();
    }
    for (QWidget* w : findChildren<QWidget*>()) {
        if (!AnchoredLeftRight(w)) continue;
        const QRect g = w->geometry();
        w->setGeometry(g.x(), g.y(), w->parentWidget()->width() - g.x() - w->property(kRightMargin).toInt(),
                       g.height());
    }
}

void Form::allowMaximize() {
    setMinimumSize(size());
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void Form::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

void Form::centreOnDesktop() {
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary) return;
    const QSize desktop = primary->virtualGeometry().size();
    const QSize outer = frameGeometry().size();
    const QPoint origin = primary->geometry().topLeft();
    move(origin + QPoint(std::max(0, (desktop.width() - outer.width()) / 2),
                         std::max(0, (desktop.height() - outer.height()) / 2)));
}

bool Form::event(QEvent* e) {
    switch (e->type()) {
        case QEvent::Show:
            if (!firstShowDone_ && centreOnFirstShow_) {
                firstShowDone_ = true;
                centreOnDesktop();
                // The window manager's frame is known only once it has framed us.
                centreAwaitsFrame_ = frameGeometry().size() == size();
            }
            break;
        case QEvent::ThemeChange:
            // Qt stops taking the theme's font once a program has set one, as
            // lendFormFontToApplication() did for a moment: take it as Qt
            // would, unless the program has set a font of its own since.
            if (themeFont_ && QGuiApplication::font() == *themeFont_) {
                themeFont_ = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
                QGuiApplication::setFont(*themeFont_);
            }
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Expose:
        case QEvent::WindowActivate:
        case QEvent::UpdateRequest:
            if (centreAwaitsFrame_ && frameGeometry().size() != size()) {
                centreAwaitsFrame_ = false;
                centreOnDesktop();
            }
            break;
        default:
            break;
    }
    if (e->type() == QEvent::WindowActivate && !firstActivationDone_ && !tabChain_.isEmpty()) {
        firstActivationDone_ = true;
        QWidget* first = tabChain_.first();
        first->setFocus(Qt::ActiveWindowFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(first)) edit->selectAll();
    }
    return QWidget::event(e);
}

}  // namespace formkit
