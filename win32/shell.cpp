// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

#include "win32/shell.h"

#include <utility>

#include "form/rules.h"

namespace shell {
namespace {

// Wraps one native window that stands for the program on the task bar and passes its messages on
// to the main form. Text rules are borrowed from the form namespace by converting to UTF-32 and
// back. The constructor makes the window and registers the error sink; Run() attaches the form,
// pumps messages and detaches it again. Window messages arrive through AppProc, which finds the
// object in the window's user data, and Close requests travel through the form before coming back
// as Terminate().
std::u32string FromWide(std::wstring_view text) { return form::FromUtf16(std::u16string(text.begin(), text.end())); }

std::wstring ToWide(std::u32string_view text) {
    const std::u16string utf16 = form::ToUtf16(text);
    return std::wstring(utf16.begin(), utf16.end());
}

}  // namespace

std::wstring ApplicationTitle(std::wstring_view executablePath) {
    return ToWide(form::ApplicationTitle(FromWide(executablePath), [](std::u32string_view rest) {
        // Lower-casing works in place on a UTF-16 copy, since CharLowerBuffW knows nothing of
        // UTF-32.
        std::wstring text = ToWide(rest);
        if (!text.empty()) CharLowerBuffW(text.data(), static_cast<DWORD>(text.size()));
        return FromWide(text);
    }));
}

std::wstring WithFullStop(std::wstring_view message) { return ToWide(form::WithFullStop(FromWide(message))); }

ShowRequest ShowRequestFrom(int nCmdShow) {
    switch (nCmdShow) {
        case SW_SHOWMAXIMIZED:
            return ShowRequest::Maximized;
        case SW_SHOWMINNOACTIVE:
            return ShowRequest::MinimizedWithoutActivation;
        default:
            return ShowRequest::Normal;
    }
}

Application::Application(HINSTANCE instance, std::wstring title) : title_(std::move(title)) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = AppProc;
    wc.hInstance = instance;
    wc.hIcon = LoadIconW(instance, L"MAINICON");
    wc.hIconSm = wc.hIcon;
    wc.lpszClassName = L"TApplication";
    RegisterClassExW(&wc);
    // No size: only its task-bar button is ever seen. Placed at the screen's centre
    // like the class library's, so that the error box it owns is centred.
    const int x = GetSystemMetrics(SM_CXSCREEN) / 2;
    const int y = GetSystemMetrics(SM_CYSCREEN) / 2;
    hwnd_ = CreateWindowExW(0, L"TApplication", title_.c_str(),
                            WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX, x, y, 0, 0, nullptr,
                            nullptr, instance, this);
    // The sink holds a bare this, so the destructor has to clear it before the object goes.
    formkit::SetErrorSink([this](std::exception_ptr error) { ShowError(std::move(error)); });
}

Application::~Application() {
    formkit::SetErrorSink({});
    if (hwnd_) {
        // With the user data cleared, the messages sent during DestroyWindow take AppProc's
        // default path and no longer reach this object.
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
    }
}

int Application::Run(formkit::Form& main, ShowRequest request) {
    // Set before anything is shown, because showing windows already sends messages whose handling
    // looks at main_.
    main_ = &main;
    main.SetCloseHandler([this] { Terminate(); });
    main.SetMinimizeHandler([this] { Minimize(); });
    main.CentreOnDesktop();
    switch (request) {
        case ShowRequest::Normal:
            ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
            ShowWindow(main.Handle(), SW_SHOWNORMAL);
            break;
        case ShowRequest::Maximized:
            ShowWindow(hwnd_, SW_SHOWNOACTIVATE);
            main.AllowMaximize();
            ShowWindow(main.Handle(), SW_SHOWMAXIMIZED);
            break;
        case ShowRequest::MinimizedWithoutActivation:
            // Only the task-bar button, minimized; the window shows on restore.
            ShowWindow(hwnd_, SW_SHOWMINNOACTIVE);
            break;
    }
    if (request != ShowRequest::MinimizedWithoutActivation) SetForegroundWindow(main.Handle());

    MSG msg;
    // GetMessageW gives 0 for the quit message and -1 on failure; both end the loop.
    while (!ended_ && GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (main.PreTranslateMessage(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    main_ = nullptr;
    return 0;
}

void Application::Terminate() { PostQuitMessage(0); }

void Application::Minimize() {
    if (main_) ShowWindow(main_->Handle(), SW_HIDE);
    // Calls the default procedure directly: sending WM_SYSCOMMAND to the window would come back
    // through WindowProc to this method and recurse without end.
    DefWindowProcW(hwnd_, WM_SYSCOMMAND, SC_MINIMIZE, 0);
}

void Application::Restore() {
    DefWindowProcW(hwnd_, WM_SYSCOMMAND, SC_RESTORE, 0);
    if (main_) {
        ShowWindow(main_->Handle(), SW_SHOW);
        SetForegroundWindow(main_->Handle());
    }
}

void Application::ShowError(std::exception_ptr error) {
    ReleaseCapture();
    std::wstring message;
    try {
        // Rethrowing is the way to get at the type behind an exception_ptr; whatever does not
        // derive from std::exception gets a fixed text.
        std::rethrow_exception(std::move(error));
    } catch (const std::exception& e) {
        message = formkit::Widen(e.what());
    } catch (...) {
        message = L"unknown error";
    }
    // Owned by the application's window; the program's other windows are
    // disabled while it is shown and the active one is activated again after.
    const HWND wasActive = GetActiveWindow();
    const HWND mainWindow = main_ ? main_->Handle() : nullptr;
    // MessageBoxW disables only its owner, hwnd_, so the main window is disabled by hand. The flag
    // remembers whether it was enabled before, so that a window already disabled stays so
    // afterwards.
    const bool disable = mainWindow && IsWindowEnabled(mainWindow);
    if (disable) EnableWindow(mainWindow, FALSE);
    MessageBoxW(hwnd_, WithFullStop(message).c_str(), title_.c_str(), MB_OK | MB_ICONERROR);
    if (disable) EnableWindow(mainWindow, TRUE);
    // The box runs its own message loop, during which the remembered window may have been
    // destroyed.
    if (wasActive && IsWindow(wasActive)) {
        SetActiveWindow(wasActive);
        SetForegroundWindow(wasActive);
    }
}

LRESULT CALLBACK Application::AppProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    // The creation parameter is the this pointer given to CreateWindowExW. hwnd_ is stored here
    // because WindowProc needs it before that call returns. Messages that precede WM_NCCREATE find
    // no pointer and get default handling.
    if (msg == WM_NCCREATE) {
        const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lp);
        auto* self = static_cast<Application*>(cs->lpCreateParams);
        self->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<Application*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!self) return DefWindowProcW(hwnd, msg, wp, lp);
    return self->WindowProc(msg, wp, lp);
}

LRESULT Application::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_SYSCOMMAND:
            // Windows uses the low four bits of the command internally, so they are masked off:
            // 0xF022 becomes 0xF020, which is SC_MINIMIZE.
            switch (wp & 0xfff0) {
                case SC_MINIMIZE:
                    Minimize();
                    return 0;
                case SC_RESTORE:
                    Restore();
                    return 0;
                case SC_CLOSE:
                    // The task-bar button's close: the main window's road.
                    if (main_) main_->Close();
                    return 0;
                default:
                    break;
            }
            break;
        // A non-zero high word means this window is minimized; then, or while the main window is
        // hidden or disabled, activation stays with the default handling.
        case WM_ACTIVATE:
            // The button stands for the window: activating it activates the window.
            if (LOWORD(wp) != WA_INACTIVE && !HIWORD(wp) && main_ && IsWindowVisible(main_->Handle()) &&
                IsWindowEnabled(main_->Handle())) {
                SetActiveWindow(main_->Handle());
                return 0;
            }
            break;
        // Returning 0 keeps DefWindowProcW from destroying this window by itself; the form decides
        // what closing does.
        case WM_CLOSE:
            if (main_) main_->Close();
            return 0;
        case WM_QUERYENDSESSION:
            return TRUE;
        case WM_ENDSESSION:
            // wp is zero when the session end was called off, and the program then carries on.
            if (wp) ended_ = true;
            return 0;
        case WM_SETTINGCHANGE:
            formkit::ReadRegionalSettings();
            break;
        default:
            break;
    }
    return DefWindowProcW(hwnd_, msg, wp, lp);
}

}  // namespace shell
