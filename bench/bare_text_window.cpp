// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// A second reference: the bare window with one line of Japanese text in the
// window's font, to separate the cost of loading a Japanese font from ours.
#include <QApplication>
#include <QFont>
#include <QLabel>

#ifdef POLYROOT_STARTUP_MARKS  // only in bare_text_window_marks
#include "bench/startup_marks.h"
#define STARTUP_MARK(name) startup_marks::Mark(name)
#else
#define STARTUP_MARK(name) static_cast<void>(0)
#endif

int main(int argc, char* argv[]) {
    STARTUP_MARK("main");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication app(argc, argv);
    STARTUP_MARK("application");
    QLabel window(QStringLiteral("高次方程式（高々６次）"));
    QFont font(QStringLiteral("VL Gothic"));
    font.setPixelSize(15);
    window.setFont(font);
    window.setAlignment(Qt::AlignCenter);
    window.setWindowTitle(QStringLiteral("bare window with text"));
    window.setFixedSize(980, 441);
    STARTUP_MARK("form_built");
    window.show();
    STARTUP_MARK("shown");
#ifdef POLYROOT_STARTUP_MARKS
    new startup_marks::FirstExpose(window.windowHandle());
#endif
    return app.exec();
}
