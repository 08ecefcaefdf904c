// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// The application shell on Windows: the application's own window (its
// task-bar button, title and icon), the error box, the show request and the
// event loop.
#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "form/rules.h"
#include "win32/formkit.h"

namespace shell {

// form::ApplicationTitle with Windows' case mapping.
std::wstring ApplicationTitle(std::wstring_view executablePath);

// form::WithFullStop on Windows' text.
std::wstring WithFullStop(std::wstring_view message);

// The show request of wWinMain's nCmdShow: SW_SHOWMAXIMIZED and
// SW_SHOWMINNOACTIVE act; every other value shows the window normally.
using form::ShowRequest;
ShowRequest ShowRequestFrom(int nCmdShow);

class Application {
public:
    // Creates the application's window: hidden from view (no size), it carries
    // the task-bar button with the title and the MAINICON icon and owns the
    // main window and the error box.
    Application(HINSTANCE instance, std::wstring title);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    HWND Handle() const { return hwnd_; }
    const std::wstring& Title() const { return title_; }

    // Shows the main window as requested and runs the event loop until the
    // application is told to terminate. Returns the exit code (0).
    int Run(formkit::Form& main, ShowRequest request);

    // Posts the quit event; the main window stays on screen until the loop takes it.
    void Terminate();

    // Releases the mouse capture, shows the error's message (with the full
    // stop rule) in a modal error box, then re-activates the window that was
    // active.
    void ShowError(std::exception_ptr error);

private:
    static LRESULT CALLBACK AppProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp);
    void Minimize();
    void Restore();

    HWND hwnd_ = nullptr;
    std::wstring title_;
    formkit::Form* main_ = nullptr;
    bool ended_ = false;  // the session ends: the loop stops without a quit event
};

}  // namespace shell
