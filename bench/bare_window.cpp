// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// The reference for start-up time and memory: a Qt Widgets program that only
// shows an empty window of the same size.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare window"));
    window.setFixedSize(980, 441);
    window.show();
    return app.exec();
}
