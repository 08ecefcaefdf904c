// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

#include "app/shell.h"

#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include "form/rules.h"
#include "window/formkit/form.h"
#include "window/formkit/runtime.h"

namespace shell {
namespace {

// Built in, and read by QImage's own XPM parser: loading it as a file or a
// resource would load every image format plugin (and libjpeg) at start.
#include "app/icons/polyroot.xpm"

}  // namespace

QString ApplicationTitle(const QString& executablePath) {
    const QList<uint> path = executablePath.toUcs4();
    const std::u32string title =
        form::ApplicationTitle(std::u32string(path.begin(), path.end()), [](std::u32string_view rest) {
            const QList<uint> lower =
                QString::fromUcs4(rest.data(), static_cast<qsizetype>(rest.size())).toLower().toUcs4();
            return std::u32string(lower.begin(), lower.end());
        });
    return QString::fromUcs4(title.data(), static_cast<qsizetype>(title.size()));
}

QString WithFullStop(const QString& message) {
    const QList<uint> text = message.toUcs4();
    const std::u32string shown = form::WithFullStop(std::u32string(text.begin(), text.end()));
    return QString::fromUcs4(shown.data(), static_cast<qsizetype>(shown.size()));
}

ShowRequest PlatformShowRequest() {
    // X11 and Wayland launchers pass no show request to the process.
    return ShowRequest::Normal;
}

void ShowMainWindow(formkit::Form& window, ShowRequest request) {
    switch (request) {
        case ShowRequest::Normal:
            window.show();
            break;
        case ShowRequest::Maximized:
            window.allowMaximize();
            window.showMaximized();
            break;
        case ShowRequest::MinimizedWithoutActivation:
            window.setAttribute(Qt::WA_ShowWithoutActivating);
            window.showMinimized();
            break;
    }
}

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv), title_(ApplicationTitle(QString::fromLocal8Bit(argc > 0 ? argv[0] : ""))) {
    // The title names the program on the task bar and captions the error box;
    // no display name, which some platforms would append to window titles.
    setApplicationName(title_);
    setWindowIcon(QIcon(QPixmap(polyroot)));
    formkit::SetErrorSink([this](std::exception_ptr error) {
        // Shown by the event loop once the handler's event is done with.
        const auto show = [this, error] { showError(error); };
        QMetaObject::invokeMethod(this, show, Qt::QueuedConnection);
    });
}

Application::~Application() { formkit::SetErrorSink({}); }

void Application::showError(std::exception_ptr error) {
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();

    QString message;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        message = QString::fromUtf8(e.what());
    } catch (...) {
        message = QStringLiteral("unknown error");
    }

    QPointer<QWidget> wasActive = QApplication::activeWindow();
    QMessageBox box(QMessageBox::Critical, title_, WithFullStop(message), QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    if (wasActive) {
        wasActive->activateWindow();
        wasActive->raise();
    }
}

bool Application::notify(QObject* receiver, QEvent* event) {
    // Handlers bound by formkit report their own errors; this catches anything
    // else that escapes, so that no error ends the program.
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        formkit::ReportHandlerError(std::current_exception());
        return false;
    }
}

bool Application::event(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) formkit::ReadRegionalSettings();
    return QApplication::event(event);
}

}  // namespace shell
