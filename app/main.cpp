// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

#include "app/shell.h"
#include "app/startup_hook.h"
#include "solver/fp_regime.h"
#include "window/formkit/runtime.h"
#include "window/tformmain.h"

int main(int argc, char* argv[]) {
    startup_hook::PhaseEnded("main");
    solver::SetFloatingPointRegime();
    formkit::ReadRegionalSettings();

    // The window is laid out in device pixels by its own scaling rule.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    shell::Application app(argc, argv);
    startup_hook::PhaseEnded("application");

    TFormMain FormMain;
    startup_hook::PhaseEnded("form_built");
    shell::ShowMainWindow(FormMain, shell::PlatformShowRequest());
    startup_hook::Shown(FormMain.windowHandle());
    app.exec();
    return 0;
}
