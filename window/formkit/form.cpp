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

#include "form/placement.h"
#include "form/rules.h"
#include "window/formkit/hint.h"
#include "window/formkit/runtime.h"

namespace formkit {
namespace {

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

void Form::loaded(const form::Model& model) {
    describing_ = false;
    QCoreApplication::instance()->removeEventFilter(this);
    installedFamily_.clear();
    restoreApplicationFont();

    model_ = &model;
    controls_.clear();
    for (const form::Control& c : model) {
        QWidget* w = findChild<QWidget*>(QString::fromUtf8(c.name.data(), static_cast<qsizetype>(c.name.size())));
        if (!w) qFatal("%s: the form has no control %.*s", qPrintable(objectName()), int(c.name.size()), c.name.data());
        controls_.append(w);
    }

    applyFrame();
    const int designDpi = IntProperty(this, key::kDesignDpi, 96);
    const int designTextHeight = IntProperty(this, key::kDesignTextHeight, 15);
    const int dpi = screenDpi();

    textHeight_ = applyFonts(dpi, designDpi, designTextHeight);
    if (textHeight_ != designTextHeight) {
        scaleNum_ = textHeight_;
        scaleDen_ = designTextHeight;
    }
    const form::Placement placement = form::Place(model, textHeight_);
    resize(placement.clientWidth, placement.clientHeight);
    setFixedSize(size());

    for (qsizetype i = 0; i < controls_.size(); ++i) {
        const form::Control& c = model.controls[i];
        if (c.showHint && !controls_[i]->toolTip().isEmpty()) {
            new HintPolicy(controls_[i], model.hintPauseMs, model.hintHidePauseMs);
        }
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

void Form::buildTabChain() {
    tabChain_.clear();
    for (const int i : form::TabChain(*model_)) tabChain_.append(controls_[i]);
    for (qsizetype i = 1; i < tabChain_.size(); ++i) QWidget::setTabOrder(tabChain_[i - 1], tabChain_[i]);
}

void Form::relayout() {
    if (!model_) return;  // the description is still being set up
    const form::Placement placement = form::Place(*model_, textHeight_, width());
    for (qsizetype i = 0; i < controls_.size(); ++i) {
        const form::Rect& r = placement.rects[static_cast<std::size_t>(i)];
        controls_[i]->setGeometry(r.left, r.top, r.width, r.height);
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
