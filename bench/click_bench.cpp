// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// From a click on 求める to the result band painted, on the offscreen platform.
#include <QApplication>
#include <QTest>

#include "solver/solver.h"
#include "window/tformmain.h"

class ClickBench : public QObject {
    Q_OBJECT
private slots:
    void clickToResultPainted() {
        TFormMain form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QBENCHMARK {
            form.PanelKekka->clear();
            QTest::mouseClick(form.ButtonJikkou, Qt::LeftButton);
            form.PanelKekka->repaint();
        }
        QCOMPARE(form.PanelKekka->text(), QStringLiteral("ｘ＝42505.27551"));
    }
};

QTEST_MAIN(ClickBench)
#include "click_bench.moc"
