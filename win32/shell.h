// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// The application shell on Windows: the application's own window (its
// task-bar button, title and icon), the error box, the show request and the
// event loop.
#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "win32/formkit.h"

namespace shell {

// The executable's file name without its folder, cut at its first ".", every
// character after the first in lower case: "C:\x\SOLVER.EXE" -> "Solver".
std::wstring ApplicationTitle(std::wstring_view executablePath);

// Appends "." when the message is not empty and its last character (a whole
// code point) sorts above ".".
std::wstring WithFullStop(std::wstring_view message);

// How the process asked to be shown: nCmdShow of wWinMain. Only two requests
// act; every other one shows the window normally.
enum class ShowRequest { Normal, Maximized, MinimizedWithoutActivation };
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
