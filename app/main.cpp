#include <QApplication>

#include "window/tformmain.h"
#include "window/formkit/runtime.h"

int main(int argc, char* argv[]) {
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication app(argc, argv);
    formkit::ReadRegionalSettings();
    TFormMain form;
    form.show();
    return app.exec();
}
