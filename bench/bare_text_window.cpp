// A second reference: the bare window with one line of Japanese text in the
// window's font, to separate the cost of loading a Japanese font from ours.
#include <QApplication>
#include <QFont>
#include <QLabel>

int main(int argc, char* argv[]) {
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("高次方程式（高々６次）"));
    QFont font(QStringLiteral("VL Gothic"));
    font.setPixelSize(15);
    window.setFont(font);
    window.setAlignment(Qt::AlignCenter);
    window.setWindowTitle(QStringLiteral("bare window with text"));
    window.setFixedSize(980, 441);
    window.show();
    return app.exec();
}
