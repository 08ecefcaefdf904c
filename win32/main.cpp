// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

#include "solver/fp_regime.h"
#include "win32/formkit.h"
#include "win32/shell.h"
#include "win32/tformmain.h"

#include <commctrl.h>

#include <string>

// Sets up process-wide state, then builds the application shell and the form it owns and hands
// both to the event loop. app is declared first, so FormMain is destroyed before its owner.
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int nCmdShow) {
    // Windows starts a program at 53-bit x87 precision; the solver needs 64.
    solver::SetFloatingPointRegime();
    formkit::ReadRegionalSettings();

    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);

    std::wstring path(MAX_PATH, L'\0');
    // A result equal to the buffer size means a truncated path, so 260 characters grow to 520 and
    // so on.
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        path.resize(path.size() * 2);
    }
    shell::Application app(instance, shell::ApplicationTitle(path));
    TFormMain FormMain(app.Handle());
    return app.Run(FormMain, shell::ShowRequestFrom(nCmdShow));
}
