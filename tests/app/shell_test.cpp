// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// The application shell on Qt's offscreen platform: the title and full-stop
// rules, the error box, and the start-up show requests.
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "app/shell.h"
#include "form/rule_cases.h"
#include "solver/solver.h"
#include "window/formkit/runtime.h"
#include "window/tformmain.h"

namespace {

// The window's own top-level message box, once one is shown.
QMessageBox* ShownMessageBox() {
    // The error box has no parent to find it through, so every top-level widget is looked at. The
    // visibility test passes over a box that exists but is hidden.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) return box;
    }
    return nullptr;
}

// Runs `inspect` on the message box once one is shown, from inside the box's
// own modal loop, then presses OK.
void WhenMessageBoxShows(std::function<void(QMessageBox*)> inspect) {
    // The timer has no parent and frees itself once a box is found. If no box ever shows,
    // `inspect` never runs, so a caller has to record that it did.
    auto* poll = new QTimer;
    poll->setInterval(10);
    // `inspect` is copied into the lambda because this function returns before the first tick.
    // Whatever `inspect` itself captured by reference must live until the box has closed.
    QObject::connect(poll, &QTimer::timeout, [poll, inspect] {
        QMessageBox* box = ShownMessageBox();
        if (!box) return;
        // Stopped first, so that no later tick can inspect the same box again. The timer is the
        // sender of the running signal, hence deleteLater instead of delete.
        poll->stop();
        poll->deleteLater();
        inspect(box);
        // A failed QCOMPARE in `inspect` returns only from `inspect`, so the box is still closed
        // here and the test does not hang in the modal loop.
        box->button(QMessageBox::Ok)->click();
    });
    poll->start();
}

}  // namespace

class ShellTest : public QObject {
    Q_OBJECT

private slots:
    // QTest runs this before each test function and data row. Both settings are global: a solve
    // can advance SampleSeed, and the numbers typed below need '.' as separator, so results would
    // otherwise depend on what ran earlier.
    void init() {
        solver::SampleSeed = 0;
        formkit::SetDecimalSeparator('.');
    }

    // The shared table of the rule's cases (form/rule_cases.h), as every front end runs it.
    void titleRule_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        for (const auto& c : form::cases::kTitle) {
            const QString path = QString::fromUtf8(c.path.data(), static_cast<qsizetype>(c.path.size()));
            // An empty path would leave the row without a readable name.
            QTest::newRow(qPrintable(path.isEmpty() ? QStringLiteral("empty") : path))
                << path << QString::fromUtf8(c.title.data(), static_cast<qsizetype>(c.title.size()));
        }
    }
    void titleRule() {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(shell::ApplicationTitle(path), title);
    }

    void fullStopRule_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        for (const auto& c : form::cases::kFullStop) {
            const QString message = QString::fromUtf8(c.message.data(), static_cast<qsizetype>(c.message.size()));
            // The brackets keep an empty message or outer blanks visible in the row name: an empty
            // message gives [].
            QTest::newRow(qPrintable(QStringLiteral("[%1]").arg(message)))
                << message << QString::fromUtf8(c.shown.data(), static_cast<qsizetype>(c.shown.size()));
        }
    }
    void fullStopRule() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(shell::WithFullStop(message), shown);
    }

    void errorInASolveShowsTheBoxAndTheWindowWorksOn() {
        // The cast holds because main creates a shell::Application before any test runs.
        auto* app = static_cast<shell::Application*>(QApplication::instance());
        TFormMain form;
        shell::ShowMainWindow(form, shell::ShowRequest::Normal);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.EditA3->setText("abc");
        bool checked = false;
        // Armed before the click: the box runs its own modal loop, so statements after the click
        // may have to wait until it closes.
        WhenMessageBoxShows([&](QMessageBox* box) {
            // Set before the comparisons, so that a failing one is reported as itself and not as a
            // timeout of the wait below.
            checked = true;
            QCOMPARE(box->text(), QStringLiteral("'abc' は浮動小数点数ではありません."));
            QCOMPARE(box->windowTitle(), app->title());
            QCOMPARE(box->icon(), QMessageBox::Critical);
            QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
            QVERIFY(box->parentWidget() == nullptr);
            QCOMPARE(box->windowModality(), Qt::ApplicationModal);
            QVERIFY(!form.isEnabled() || QApplication::activeModalWidget() == box);
            QCOMPARE(form.PanelKekka->text(), QString());
        });
        QTest::mouseClick(form.ButtonJikkou, Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return checked; }));
        // The box must be gone and the form active again before the second click, since an
        // application-modal box blocks input to the form.
        QVERIFY(QTest::qWaitFor([&] { return !ShownMessageBox(); }));
        QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == &form; }));
        QCOMPARE(form.PanelKekka->text(), QString());

        form.EditA3->setText("2.58E6");
        QTest::mouseClick(form.ButtonJikkou, Qt::LeftButton);
        // Compared with no wait in between, so the click must have finished the solve and filled
        // the panel when it returns.
        QCOMPARE(form.PanelKekka->text(), QStringLiteral("ｘ＝42505.27551"));
    }

    void overflowShowsItsMessageWithAFullStop() {
        auto* app = static_cast<shell::Application*>(QApplication::instance());
        QString shown;
        WhenMessageBoxShows([&](QMessageBox* box) { shown = box->text(); });
        app->showError(std::make_exception_ptr(solver::EOverflow("浮動小数点数のオーバーフロー")));
        QCOMPARE(shown, QStringLiteral("浮動小数点数のオーバーフロー."));
    }

    void normalShowIsCentredAndActive() {
        TFormMain form;
        shell::ShowMainWindow(form, shell::ShowRequest::Normal);
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
        // Centred on the virtual desktop, frame included, with integer division: a frame 980 wide
        // on a desktop 1920 wide starts at 470.
        QCOMPARE(form.frameGeometry().left(), (desktop.width() - form.frameGeometry().width()) / 2);
        QCOMPARE(form.frameGeometry().top(), (desktop.height() - form.frameGeometry().height()) / 2);
        QCOMPARE(form.windowState(), Qt::WindowNoState);
        QCOMPARE(form.size(), QSize(980, 441));
    }

    void maximizedStretchesTheBandsAndWidensTheButtons() {
        TFormMain form;
        shell::ShowMainWindow(form, shell::ShowRequest::Maximized);
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(form.windowState() & Qt::WindowMaximized);
        // The maximized size can arrive after the window is exposed, so `grown` is read only once
        // the width has passed the normal 980.
        QVERIFY(QTest::qWaitFor([&] { return form.width() > 980; }));
        const int grown = form.width() - 980;
        for (QWidget* band : {static_cast<QWidget*>(form.PanelTitle), static_cast<QWidget*>(form.PanelKekka)}) {
            QCOMPARE(band->width(), form.width());
        }
        // Left edges stay, right margins stay: the buttons widen by the growth.
        QCOMPARE(form.ButtonJikkou->geometry(), QRect(451, 8, 81 + grown, 37));
        // With a form 1280 wide, `grown` is 300 and this button is 375 wide.
        QCOMPARE(form.ButtonClose->geometry(), QRect(461, 17, 75 + grown, 25));
        QCOMPARE(form.EditMin->geometry(), QRect(364, 15, 100, 23));
    }

    void minimizedWithoutActivationShowsOnlyTheTaskBarEntry() {
        TFormMain form;
        shell::ShowMainWindow(form, shell::ShowRequest::MinimizedWithoutActivation);
        QVERIFY(QTest::qWaitFor([&] { return form.isMinimized(); }));
        QVERIFY(!form.isActiveWindow());
        // Restored by the user: shown normally, focus in EditA6.
        form.showNormal();
        // Focus is reported only for an active window, so the form is activated before EditA6 is
        // checked.
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QVERIFY(QTest::qWaitFor([&] { return QApplication::focusWidget() == form.EditA6; }));
    }

    void platformPassesNoShowRequestHere() { QCOMPARE(shell::PlatformShowRequest(), shell::ShowRequest::Normal); }
};

// Written out because the tests need a shell::Application as the application object, which a stock
// QTest main would not create. It is built before the test object and outlives it.
int main(int argc, char* argv[]) {
    shell::Application app(argc, argv);
    ShellTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "shell_test.moc"
