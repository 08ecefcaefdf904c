// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// The application shell: the application object with its title, icon and
// error box, and the main window's first showing.
#pragma once

#include <QApplication>
#include <QString>
#include <exception>

#include "form/rules.h"

namespace formkit {
class Form;
}

namespace shell {

// form::ApplicationTitle with Qt's case mapping.
QString ApplicationTitle(const QString& executablePath);

// form::WithFullStop on Qt's text.
QString WithFullStop(const QString& message);

using form::ShowRequest;

// The request the process was started with; Normal where the platform passes none.
ShowRequest PlatformShowRequest();

// Shows the main window for the first time as `request` says: normally;
// maximized, with its bands stretched to the full width; or minimized without
// activation, only its task-bar entry, until the user restores it.
void ShowMainWindow(formkit::Form& window, ShowRequest request);

// Runs the event loop; every error that escapes an event handler is shown in
// a modal error box captioned with the application title, and the loop goes on.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    ~Application() override;

    const QString& title() const { return title_; }

    // Releases any mouse grab, shows the error's message (with the full stop
    // rule) in the error box, then re-activates the window that was active.
    void showError(std::exception_ptr error);

    bool notify(QObject* receiver, QEvent* event) override;

protected:
    bool event(QEvent* event) override;

private:
    QString title_;
};

}  // namespace shell
