#include "app/shell.h"
#include "solver/fp_regime.h"
#include "solver/solver.h"
#include "window/formkit/runtime.h"
#include "window/tformmain.h"

int main(int argc, char* argv[]) {
    solver::SetFloatingPointRegime();
    solver::SampleSeed = 0;
    formkit::ReadRegionalSettings();

    // The window is laid out in device pixels by its own scaling rule.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    shell::Application app(argc, argv);

    TFormMain FormMain;
    shell::ShowMainWindow(FormMain, shell::PlatformShowRequest());
    app.exec();
    return 0;
}
