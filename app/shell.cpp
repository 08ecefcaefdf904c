#include "app/shell.h"

#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QWidget>

#include "window/formkit/form.h"
#include "window/formkit/runtime.h"

namespace shell {

QString ApplicationTitle(const QString& executablePath) {
    // Both separators: the rule is the same for a Windows path.
    QString name = executablePath.mid(executablePath.lastIndexOf(QRegularExpression(QStringLiteral("[/\\\\]"))) + 1);
    name = name.left(name.indexOf(QLatin1Char('.')) < 0 ? name.size() : name.indexOf(QLatin1Char('.')));
    if (name.isEmpty()) return name;
    const qsizetype firstLength = name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1;
    return name.left(firstLength) + name.mid(firstLength).toLower();
}

QString WithFullStop(const QString& message) {
    if (message.isEmpty()) return message;
    const QList<uint> codePoints = message.right(2).toUcs4();
    return codePoints.last() > '.' ? message + QLatin1Char('.') : message;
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
    setWindowIcon(QIcon(QStringLiteral(":/polyroot/icon.xpm")));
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
