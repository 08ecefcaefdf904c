// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

#include "app/shell.h"
#include "solver/fp_regime.h"
#include "solver/solver.h"
#include "window/formkit/runtime.h"
#include "window/tformmain.h"

#ifdef POLYROOT_STARTUP_MARKS  // only in the benchmark build, polyroot_marks
#include "bench/startup_marks.h"
#define STARTUP_MARK(name) startup_marks::Mark(name)
#else
#define STARTUP_MARK(name) static_cast<void>(0)
#endif

int main(int argc, char* argv[]) {
    STARTUP_MARK("main");
    solver::SetFloatingPointRegime();
    solver::SampleSeed = 0;
    formkit::ReadRegionalSettings();

    // The window is laid out in device pixels by its own scaling rule.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    shell::Application app(argc, argv);
    STARTUP_MARK("application");

    TFormMain FormMain;
    STARTUP_MARK("form_built");
    shell::ShowMainWindow(FormMain, shell::PlatformShowRequest());
    STARTUP_MARK("shown");
#ifdef POLYROOT_STARTUP_MARKS
    new startup_marks::FirstExpose(FormMain.windowHandle());
#endif
    app.exec();
    return 0;
}
