// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// The main window on Qt's offscreen platform: its layout to the pixel under
// the screen it is created on, its keyboard rules, its tooltip and its solve.
#include <QAccessible>
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPalette>
#include <QScreen>
#include <QTest>
#include <QToolTip>
#include <cmath>
#include <exception>
#include <memory>
#include <string>

#include "solver/solver.h"
#include "window/formkit/runtime.h"
#include "window/tformmain.h"
#include "window_defaults.h"

namespace {

// Drives the main form through synthetic keys, clicks and pointer moves and compares geometry,
// fonts, focus, tooltip, accessibility and solve results with expected values. Every test gets a
// new form from init(), which first puts back the process-wide seed and decimal separator, and
// cleanup() destroys it. A snapshot of the application's fonts is taken once before the first form
// exists and serves as the reference for font side effects. Layout expectations come from the
// design table below, rescaled by the font height actually measured, so the same tests run at
// several resolutions and with a substitute font.
struct Placement {
    const char* name;
    int left, top, width, height;
};

// The design table at 96 dpi: bands relative to the client area, controls
// relative to their band.
const Placement kDesign[] = {
    {"PanelTitle", 0, 0, 980, 54},   {"PanelShiki", 0, 54, 980, 56},     {"PanelNo", 0, 110, 980, 54},
    {"PanelHani", 0, 164, 980, 54},  {"PanelKaiWo", 0, 218, 980, 54},    {"PanelJikkou", 0, 272, 980, 54},
    {"PanelKekka", 0, 326, 980, 54}, {"PanelSyuuruou", 0, 380, 980, 54}, {"EditA6", 10, 16, 100, 23},
    {"EditA5", 147, 15, 100, 23},    {"EditA4", 284, 16, 100, 23},       {"EditA3", 421, 18, 100, 23},
    {"EditA2", 556, 17, 100, 23},    {"EditA1", 693, 17, 100, 23},       {"EditA0", 822, 17, 100, 23},
    {"Label6ji", 122, 12, 14, 17},   {"Label5ji", 258, 14, 14, 17},      {"Label4ji", 398, 10, 14, 17},
    {"Label3ji", 530, 11, 14, 17},   {"Label2ji", 666, 12, 14, 17},      {"EditMin", 364, 15, 100, 23},
    {"EditMax", 515, 15, 100, 23},   {"ButtonJikkou", 451, 8, 81, 37},   {"ButtonClose", 461, 17, 75, 25},
};

// Waits up to 5 s for the keyboard focus to reach w.
bool FocusReaches(const QWidget* w) {
    // Focus changes arrive through events after activation, so this runs the event loop until they
    // do instead of reading the focus once.
    return QTest::qWaitFor([w] { return QApplication::focusWidget() == w; });
}

// Rounds n * num / den to the nearest integer, halves away from zero.
int Scale(int n, int num, int den) { return static_cast<int>(std::lround(double(n) * num / den)); }

// An error sink that keeps the last error's message.
struct CapturedErrors {
    // The sink holds this object's address, so the object has to stay in place and alive while
    // errors can arrive.
    CapturedErrors() {
        formkit::SetErrorSink([this](std::exception_ptr e) {
            ++count;
            try {
                // An exception_ptr gives no direct access to its message; it has to be thrown
                // again and caught by type.
                std::rethrow_exception(e);
            } catch (const std::exception& ex) {
                lastMessage = QString::fromUtf8(ex.what());
            }
        });
    }
    // An empty sink replaces the lambda before the object it points to is gone.
    ~CapturedErrors() { formkit::SetErrorSink({}); }
    int count = 0;
    QString lastMessage;
};

// A form without controls whose frame, placement and colour come from the
// settings given, as a description would give them.
class BareForm : public formkit::Form {
    // The position and size repeat those the constructor passes to move() and resize().
    static constexpr form::Model kModel{"BareForm", "", 10, 20, 200, 100, {}, 96, 15, 0, 0, "", "", "", "", nullptr, 0};

public:
    BareForm(const QString& borderStyle, const QString& position, const QString& color) {
        resize(200, 100);
        move(10, 20);
        setProperty(formkit::key::kFontPixelSize, 15);
        // All three boxes are requested, so a dialog border that keeps only the close box is seen
        // to override the request.
        setProperty(formkit::key::kBorderIcons, QStringLiteral("biSystemMenu,biMinimize,biMaximize"));
        // An empty argument leaves the property unset rather than set to an empty string, which is
        // how the rows reach the form's defaults.
        if (!borderStyle.isEmpty()) setProperty(formkit::key::kBorderStyle, borderStyle);
        if (!position.isEmpty()) setProperty(formkit::key::kPosition, position);
        if (!color.isEmpty()) setProperty(formkit::key::kColor, color);
        // Comes last, because the frame, placement and colour are to be taken from the properties
        // set above.
        loaded(kModel);
    }
};

// A form whose description stops before loaded(), as when building it fails.
class UnfinishedForm : public formkit::Form {
public:
    // Sets a font and its size, as a description does at its start, then ends without loaded(),
    // leaving the destructor to clean up.
    UnfinishedForm() {
        setFont(QFont(QStringLiteral("ＭＳ ゴシック")));
        setProperty(formkit::key::kFontPixelSize, 15);
    }
};

// The faces that windows the form does not build show: the tooltip and the error box.
struct OtherFaces {
    OtherFaces() {
        // The box is built only so its font can be read; it is not shown.
        QMessageBox box(QMessageBox::Critical, QStringLiteral("t"), QStringLiteral("m"), QMessageBox::Ok);
        application = QApplication::font();
        // QFontInfo reports the face really used, so a changed substitution shows up even where
        // the requested name is the same.
        tip = QFontInfo(QToolTip::font()).family();
        tipPx = QFontInfo(QToolTip::font()).pixelSize();
        errorBox = QFontInfo(box.font()).family();
        errorBoxPx = QFontInfo(box.font()).pixelSize();
    }
    // Kept as a whole QFont, so a test that changes the application's font can put this one back.
    QFont application;
    QString tip, errorBox;
    int tipPx = 0, errorBoxPx = 0;
};

}  // namespace

class WindowTest : public QObject {
    Q_OBJECT

private:
    // Rebuilt for each test; the snapshot beside it lasts for the whole run.
    std::unique_ptr<TFormMain> form_;
    std::unique_ptr<OtherFaces> beforeAnyForm_;

    // A mismatch returns from this helper, not from its caller, but still marks the running test
    // as failed.
    void compareOtherFacesWithBefore() {
        const OtherFaces now;
        QCOMPARE(now.application, beforeAnyForm_->application);
        QCOMPARE(now.tip, beforeAnyForm_->tip);
        QCOMPARE(now.tipPx, beforeAnyForm_->tipPx);
        QCOMPARE(now.errorBox, beforeAnyForm_->errorBox);
        QCOMPARE(now.errorBoxPx, beforeAnyForm_->errorBoxPx);
    }

    // Activation is requested only once the window is exposed, and waited for, because focus and
    // the key tests depend on an active window. Tests that only inspect the form skip this.
    void showActive() {
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    }

private slots:
    // Runs once, ahead of the first init(), so no form has yet had a chance to touch the fonts.
    void initTestCase() { beforeAnyForm_ = std::make_unique<OtherFaces>(); }

    // The seed and the separator outlive a form, so a test that changed them, such as the one
    // using a decimal comma, would otherwise affect the next.
    void init() {
        solver::SampleSeed = 0;
        formkit::SetDecimalSeparator('.');
        form_ = std::make_unique<TFormMain>();
    }
    // Destroys the form after each test, so its windows are gone before the next init().
    void cleanup() { form_.reset(); }

    void layoutFollowsTheScalingRule() {
        const int dpi = qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchY());
        // The design's 15 px belong to 96 dpi: at 120 dpi the expected size is 15 * 120 / 96 =
        // 18.75, rounded to 19.
        const int fontPx = dpi == 96 ? 15 : Scale(15, dpi, 96);
        QCOMPARE(form_->font().pixelSize(), fontPx);
        // The layout scales by this measured height over the design's 15, not by dpi, so a font
        // with other metrics moves everything even at 96 dpi.
        const int h = QFontMetrics(form_->font()).height();
        qInfo("dpi %d, window font %s at %d px, height of \"0\" %d", dpi, qPrintable(QFontInfo(form_->font()).family()),
              fontPx, h);
        if (dpi == 96 && qEnvironmentVariableIsEmpty("POLYROOT_TEST_WINDOW_FONT")) {
            QCOMPARE(h, 15);  // the metric-compatible font is there: nothing rescales
        } else {
            QVERIFY2(h != 15, "this scenario must exercise rescaling");
        }
        // Cross-multiplied so that the fraction may be stored reduced or not: with h = 18, both
        // 18/15 and 6/5 pass.
        QCOMPARE(form_->scaleNumerator() * 15, h * form_->scaleDenominator());

        // With h = 18 the client area is 1176 by 529, the height being 529.2 rounded down.
        QCOMPARE(form_->size(), QSize(Scale(980, h, 15), Scale(441, h, 15)));
        // Equal limits mean the user cannot resize the window.
        QCOMPARE(form_->minimumSize(), form_->maximumSize());
        for (const Placement& p : kDesign) {
            const QWidget* w = form_->findChild<QWidget*>(QLatin1String(p.name));
            QVERIFY2(w, p.name);
            // Edges are scaled, and sizes are the difference between them. With h = 18, Label4ji
            // runs from 398 to 412, scaled to 478 (477.6) and 494 (494.4), so it is 16 wide,
            // although its width of 14 scaled alone would give 17. Scaling shared edges also keeps
            // neighbouring bands touching.
            const int left = Scale(p.left, h, 15), top = Scale(p.top, h, 15);
            const int right = Scale(p.left + p.width, h, 15), bottom = Scale(p.top + p.height, h, 15);
            const bool band = QByteArray(p.name).startsWith("Panel");
            // Bands are held to the form's real width, so they must fill it from the left edge;
            // other controls keep their own scaled left and right.
            const QRect expected =
                band ? QRect(0, top, form_->width(), bottom - top) : QRect(left, top, right - left, bottom - top);
            QCOMPARE_EQ(w->geometry(), expected);
        }
    }

    void ownFontsAreScaledInWholePoints() {
        const int dpi = qRound(QGuiApplication::primaryScreen()->logicalDotsPerInchY());
        const int h = QFontMetrics(form_->font()).height();
        // Rounds three times: pixels to points, points by the height ratio, points back to pixels.
        // At 120 dpi with h = 19, 13 px become 8 points (7.8), then 10 (10.13), then 17 px
        // (16.67), where scaling the pixels directly would give 16. With h = 15 nothing is
        // converted, so no rounding creeps in.
        auto expectedPx = [&](int designPx) {
            return h == 15 ? designPx : Scale(Scale(Scale(designPx, 72, dpi), h, 15), dpi, 72);
        };
        QCOMPARE(form_->PanelShiki->font().pixelSize(), expectedPx(15));
        QCOMPARE(form_->EditA0->font().pixelSize(), expectedPx(15));
        QCOMPARE(form_->Label6ji->font().pixelSize(), expectedPx(13));
        // Controls without a font of their own follow the window's.
        QCOMPARE(form_->EditMin->font().pixelSize(), form_->font().pixelSize());
        QCOMPARE(form_->ButtonJikkou->font().pixelSize(), form_->font().pixelSize());
    }

    void everyControlShowsTheFaceQtPicksForTheDesignFont() {
        // The form names its fonts by their installed family up front; the face
        // must be the one Qt's own substitution gives for the design name.
        QList<QWidget*> all = form_->findChildren<QWidget*>();
        // findChildren() does not return the form itself, so it is added by hand.
        all.prepend(form_.get());
        for (const QWidget* w : all) {
            QFont designFont(QStringLiteral("ＭＳ ゴシック"));
            // Taking the control's own size leaves the face as the only thing that can differ.
            designFont.setPixelSize(w->font().pixelSize());
            QCOMPARE_EQ(QFontInfo(w->font()).family(), QFontInfo(designFont).family());
            // Height is compared as well as family, since the layout scale is worked out from it.
            QCOMPARE_EQ(QFontMetrics(w->font()).height(), QFontMetrics(designFont).height());
        }
    }

    void buildingAFormLeavesTheApplicationFontAsItWas() {
        // The form lends its font to the application while it is described.
        QVERIFY(beforeAnyForm_->application != form_->font());
        // The check before this one shows that the form's font differs from the original, so a
        // loan not given back could not pass unnoticed.
        compareOtherFacesWithBefore();
        { UnfinishedForm unfinished; }
        // The unfinished form is already destroyed here; a loan ended only by loaded() would show
        // up as a changed font.
        compareOtherFacesWithBefore();
    }

    void onAThemeChangeTheApplicationFontFollowsTheThemeUnlessTheProgramSetOne() {
        const QFont theme = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        // The first half needs the application font to be the theme's own at the start, or it
        // would not be testing the unset case.
        QCOMPARE(QApplication::font(), theme);
        QEvent themeChange(QEvent::ThemeChange);
        // Sent directly to the form, so it is handled before the next line runs.
        QApplication::sendEvent(form_.get(), &themeChange);
        QCOMPARE(QApplication::font(), theme);

        // Family and size are both chosen to be unlike the theme's, so a reset to the theme cannot
        // be mistaken for the program's font.
        QFont own(QStringLiteral("DejaVu Serif"));
        own.setPixelSize(21);
        QGuiApplication::setFont(own);
        QApplication::sendEvent(form_.get(), &themeChange);
        // The result is saved and the original font restored before comparing, because a failed
        // comparison returns at once and would leave this font set for later tests.
        const QFont kept = QApplication::font();
        QGuiApplication::setFont(beforeAnyForm_->application);
        QCOMPARE(kept, own);
    }

    void installedFamilyIsTheNameOrItsFirstInstalledSubstitute_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QStringList>("substitutes");
        QTest::addColumn<QString>("expected");
        // DejaVu Sans is installed with the test dependencies; the other names are not fonts.
        QTest::newRow("installed") << "DejaVu Sans" << QStringList{} << "DejaVu Sans";
        // The lookup ignores case, but the result is the installed spelling, not the spelling
        // asked for.
        QTest::newRow("installed, any case: spelt as installed") << "dejavu sans" << QStringList{} << "DejaVu Sans";
        QTest::newRow("installed wins over its substitutes")
            << "DejaVu Sans" << QStringList{"DejaVu Serif"} << "DejaVu Sans";
        // The first substitute is passed over as not installed, and of the two remaining the
        // earlier wins, so list order matters.
        QTest::newRow("first installed substitute")
            << "polyroot no font A" << QStringList{"polyroot no font B", "DejaVu Sans", "DejaVu Serif"}
            << "DejaVu Sans";
        // With nothing to choose from, the name comes back unchanged rather than empty.
        QTest::newRow("no installed substitute: the name itself")
            << "polyroot no font C" << QStringList{"polyroot no font D"} << "polyroot no font C";
        QTest::newRow("no substitutes") << "polyroot no font E" << QStringList{} << "polyroot no font E";
    }
    void installedFamilyIsTheNameOrItsFirstInstalledSubstitute() {
        QFETCH(QString, family);
        QFETCH(QStringList, substitutes);
        QFETCH(QString, expected);
        // Substitutions are kept for the whole process, so each row registers its own and removes
        // them again.
        if (!substitutes.isEmpty()) QFont::insertSubstitutions(family, substitutes);
        const QString got = formkit::InstalledFamily(family);
        // Removed before the comparison, since a failure there would return and leave the entry
        // behind.
        QFont::removeSubstitutions(family);
        QCOMPARE(got, expected);
    }

    void aBandLooksLikeARaisedOnePixelPanelFrame_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("caption");
        // The size of most bands in the design at 96 dpi, with a caption one of them shows.
        QTest::newRow("wide band") << QSize(980, 54) << QStringLiteral("の範囲にある解を");
        QTest::newRow("odd sizes") << QSize(77, 23) << QStringLiteral("求める");
        QTest::newRow("no caption") << QSize(40, 10) << QString();
        // A one-pixel frame on every side leaves no interior here, so only the corners and their
        // order of painting are compared.
        QTest::newRow("two pixels") << QSize(2, 2) << QString();
        // All four edges fall on the same pixel; the one painted last decides its colour.
        QTest::newRow("one pixel") << QSize(1, 1) << QString();
    }

    void aBandLooksLikeARaisedOnePixelPanelFrame() {
        // The band paints its bevel itself; Qt's own frame is the reference.
        QFETCH(QSize, size);
        QFETCH(QString, caption);
        formkit::Panel band;
        QLabel reference;
        // A raised panel frame of width 1, a centred caption and a filled button-coloured
        // background together define the look a band must match.
        reference.setFrameStyle(QFrame::Panel | QFrame::Raised);
        reference.setLineWidth(1);
        reference.setAlignment(Qt::AlignCenter);
        reference.setAutoFillBackground(true);
        reference.setBackgroundRole(QPalette::Button);
        // The cast gives both list entries the type QLabel*, without which the list's type could
        // not be deduced.
        for (QLabel* l : {static_cast<QLabel*>(&band), &reference}) {
            // The form's font is set on both, so the captions are drawn with the same glyphs and
            // only the band's own painting can differ.
            l->setFont(form_->font());
            l->setText(caption);
            l->resize(size);
        }
        // grab() renders a widget without showing it, so neither label needs a window on the
        // screen.
        const QImage got = band.grab().toImage();
        const QImage expected = reference.grab().toImage();
        // Checked first, so a wrong size is reported as such and not as a difference between
        // images.
        QCOMPARE(got.size(), size);
        QCOMPARE(got, expected);
        // Where a caption fits, it is laid out in the same rectangle.
        if (!reference.contentsRect().isEmpty()) QCOMPARE(band.contentsRect(), reference.contentsRect());
    }

    void textsAndDefaults() {
        QCOMPARE(form_->windowTitle(), QStringLiteral("高次方程式の解を求める"));
        QCOMPARE(form_->PanelTitle->text(), QStringLiteral("高次方程式（高々６次）"));
        QCOMPARE(form_->PanelHani->text(), QStringLiteral("□□□≦ｘ≦□□□"));
        QCOMPARE(form_->PanelKaiWo->text(), QStringLiteral("の範囲にある解を"));
        // The result band starts empty, which later tests rely on to show that no solve has run.
        QCOMPARE(form_->PanelKekka->text(), QString());
        // In the order the solver reads them, against the defaults the solver tests start from.
        const QStringList defaults = {form_->EditA0->text(), form_->EditA1->text(),  form_->EditA2->text(),
                                      form_->EditA3->text(), form_->EditA4->text(),  form_->EditA5->text(),
                                      form_->EditA6->text(), form_->EditMin->text(), form_->EditMax->text()};
        QStringList expected;
        // The list runs A0 to A6, then the lower and upper limits; the boxes above are gathered in
        // that same order, although the window shows A6 first.
        for (const std::string& t : testing_support::kDefaultTexts) expected.append(QString::fromStdString(t));
        QCOMPARE(defaults, expected);
        QCOMPARE(form_->ButtonJikkou->text(), QStringLiteral("求める"));
        QCOMPARE(form_->ButtonClose->text(), QStringLiteral("終了"));
        QCOMPARE(form_->ButtonJikkou->toolTip(), QStringLiteral("２重解，４重解，６重解は求められません"));
        QVERIFY(form_->ButtonClose->toolTip().isEmpty());
    }

    void frameHasNoMinimizeOrMaximizeBox() {
        const Qt::WindowFlags f = form_->windowFlags();
        // The close box is required as well, so a frame with no buttons at all would fail.
        QVERIFY(f & Qt::WindowCloseButtonHint);
        QVERIFY(!(f & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(f & Qt::WindowMaximizeButtonHint));
    }

    void formReadsFrameCentringAndColourFromItsDescription_data() {
        QTest::addColumn<QString>("borderStyle");
        QTest::addColumn<QString>("position");
        QTest::addColumn<QString>("color");
        QTest::addColumn<bool>("dialogFrame");
        QTest::addColumn<bool>("centred");
        // Palette roles travel as int, so the column needs no enum type of its own.
        QTest::addColumn<int>("role");
        // A table: one row a line.
        // clang-format off
        QTest::newRow("dialog, centred, button face")
            << "bsDialog" << "poDesktopCenter" << "clBtnFace" << true << true << int(QPalette::Button);
        // No position is given, so this row also shows that a dialog frame alone does not centre
        // the form.
        QTest::newRow("window colour") << "bsDialog" << "" << "clWindow" << true << false << int(QPalette::Base);
        // The defaults: an ordinary frame, the place set by move(), and the palette's window
        // colour.
        QTest::newRow("nothing set") << "" << "" << "" << false << false << int(QPalette::Window);
        QTest::newRow("centred ordinary frame")
            << "" << "poDesktopCenter" << "" << false << true << int(QPalette::Window);
        // clang-format on
    }

    void formReadsFrameCentringAndColourFromItsDescription() {
        QFETCH(QString, borderStyle);
        QFETCH(QString, position);
        QFETCH(QString, color);
        QFETCH(bool, dialogFrame);
        QFETCH(bool, centred);
        QFETCH(int, role);
        BareForm form(borderStyle, position, color);
        const Qt::WindowFlags f = form.windowFlags();
        QVERIFY(f & Qt::Window);
        // A dialog border keeps only the close box, whatever borderIcons asks.
        QCOMPARE(bool(f & Qt::MSWindowsFixedSizeDialogHint), dialogFrame);
        QCOMPARE(bool(f & Qt::CustomizeWindowHint), dialogFrame);
        // An ordinary frame's buttons are left unchecked; only the dialog border has a rule about
        // them.
        if (dialogFrame) {
            QVERIFY(f & Qt::WindowCloseButtonHint);
            QVERIFY(!(f & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        }
        QCOMPARE(int(form.backgroundRole()), role);

        // The frame's size and the final position are read only after the window is exposed, when
        // the platform has placed it.
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
        // Centring uses the outer frame, not the client area, and integer division drops a half
        // pixel: on a desktop 1001 wide, a 200 wide frame goes to x = 400.
        const QPoint middle((desktop.width() - form.frameGeometry().width()) / 2,
                            (desktop.height() - form.frameGeometry().height()) / 2);
        // Without centring, the form stays where its constructor moved it.
        QCOMPARE(form.frameGeometry().topLeft(), centred ? middle : QPoint(10, 20));
    }

    void firstActivationFocusesEditA6WithItsTextSelected() {
        // Changed before the first showing, so the selection must cover the text present at
        // activation.
        form_->EditA6->setText(QStringLiteral("123"));
        showActive();
        QVERIFY(FocusReaches(form_->EditA6));
        QCOMPARE(form_->EditA6->selectedText(), QStringLiteral("123"));
    }

    void tabAndShiftTabWalkTheFocusOrder() {
        showActive();
        QVERIFY(FocusReaches(form_->EditA6));
        const QList<QWidget*> order = {form_->EditA6,  form_->EditA5,       form_->EditA4,     form_->EditA3,
                                       form_->EditA2,  form_->EditA1,       form_->EditA0,     form_->EditMin,
                                       form_->EditMax, form_->ButtonJikkou, form_->ButtonClose};
        // Counts up to the list's size so that the last step, taken modulo 11, checks the wrap
        // from the close button to EditA6.
        for (qsizetype i = 1; i <= order.size(); ++i) {
            // Keys go to whichever widget has the focus, as QTest delivers them to the widget
            // named and does not look up the focus itself.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), order[i % order.size()]);
        }
        // The forward walk ended on EditA6, so the first Shift+Tab must wrap back to the close
        // button; the walk ends on EditA6 again.
        for (qsizetype i = order.size() - 1; i >= 0; --i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget(), order[i]);
        }
    }

    void keyboardEntrySelectsAllAndAClickPlacesTheCaret() {
        showActive();
        QVERIFY(FocusReaches(form_->EditA6));
        // Three steps lead from A6 through A5 and A4 to A3.
        for (int i = 0; i < 3; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form_->EditA3);
        QCOMPARE(form_->EditA3->selectedText(), QStringLiteral("2.58E6"));

        // The point lies some way into the text, so a caret placed by the click is beyond position
        // 0, while one left at the start would fail below.
        QTest::mouseClick(form_->EditA1, Qt::LeftButton, {}, QPoint(20, 10));
        QCOMPARE(QApplication::focusWidget(), form_->EditA1);
        QVERIFY(!form_->EditA1->hasSelectedText());
        QVERIFY(form_->EditA1->cursorPosition() > 0);
    }

    void enterInABoxAndEscDoNothing() {
        showActive();
        QVERIFY(FocusReaches(form_->EditA6));
        QTest::keyClick(form_->EditA6, Qt::Key_Return);
        QTest::keyClick(form_->EditA6, Qt::Key_Enter);
        QTest::keyClick(form_->EditA6, Qt::Key_Escape);
        // An empty band shows that neither Enter key reached the solve button.
        QCOMPARE(form_->PanelKekka->text(), QString());
        QVERIFY(form_->isVisible());
        // Focus has to stay as well, so Enter does not act as a Tab.
        QCOMPARE(QApplication::focusWidget(), form_->EditA6);
    }

    void enterOrSpaceClickOnlyTheFocusedButtonDrawnAsDefault() {
        showActive();
        QVERIFY(FocusReaches(form_->EditA6));
        // With the focus in a box, the solve button is not default, which is why Enter there has
        // nothing to press.
        QVERIFY(!form_->ButtonJikkou->isDefault());
        form_->ButtonJikkou->setFocus(Qt::TabFocusReason);
        // The default mark follows the focus from one button to the other.
        QVERIFY(form_->ButtonJikkou->isDefault());
        QVERIFY(!form_->ButtonClose->isDefault());

        QTest::keyClick(form_->ButtonJikkou, Qt::Key_Return);
        QCOMPARE(form_->PanelKekka->text(), QStringLiteral("ｘ＝42505.27551"));
        // Cleared so that the next check can pass only if Space solves again, not because the
        // earlier answer is still there.
        form_->PanelKekka->clear();
        QTest::keyClick(form_->ButtonJikkou, Qt::Key_Space);
        QCOMPARE(form_->PanelKekka->text(), QStringLiteral("ｘ＝42505.27551"));

        form_->ButtonClose->setFocus(Qt::TabFocusReason);
        QVERIFY(!form_->ButtonJikkou->isDefault());
        QVERIFY(form_->ButtonClose->isDefault());
        // Uses the keypad's Enter where the solve button got Return, so both keys are seen to
        // click.
        QTest::keyClick(form_->ButtonClose, Qt::Key_Enter);
        QVERIFY(!form_->isVisible());
    }

    void noAcceleratorsAndPanelsNeverTakeTheFocus() {
        for (const QWidget* w : form_->findChildren<QWidget*>()) {
            // An ampersand in a button's text would make Qt create an Alt shortcut.
            if (const auto* b = qobject_cast<const QAbstractButton*>(w)) QVERIFY(!b->text().contains('&'));
            // Bands derive from QLabel too, so this covers them along with the exponent labels.
            if (qobject_cast<const QLabel*>(w)) QCOMPARE(w->focusPolicy(), Qt::NoFocus);
        }
    }

    void clickingSolveShowsTheRootTwice() {
        showActive();
        QTest::mouseClick(form_->ButtonJikkou, Qt::LeftButton);
        QCOMPARE(form_->PanelKekka->text(), QStringLiteral("ｘ＝42505.27551"));
        QTest::mouseClick(form_->ButtonJikkou, Qt::LeftButton);
        QCOMPARE(form_->PanelKekka->text(), QStringLiteral("ｘ＝42505.27551"));
        // Solving must leave the seed at the 0 set by init(), so repeated clicks start from the
        // same state.
        QCOMPARE(solver::SampleSeed, 0u);
    }

    void solveUsesTheRegionalDecimalSeparator() {
        // Changed after the form is built, so the separator has to be looked up when solving, not
        // when the form is created.
        formkit::SetDecimalSeparator(',');
        // The dotted defaults are no numbers now.
        QVERIFY_THROWS_EXCEPTION(solver::EConvertError, form_->ButtonJikkouClick());
        // The failed conversion wrote nothing to the band.
        QCOMPARE(form_->PanelKekka->text(), QString());
        // Only these four boxes are retyped; the solve below succeeds, so the others hold nothing
        // that depends on the separator.
        form_->EditA3->setText("2,58E6");
        form_->EditA2->setText("-1,1342E8");
        form_->EditA1->setText("-2,9263E14");
        form_->EditA0->setText("-1,8875E20");
        form_->ButtonJikkouClick();
        // The answer is written with the same separator as the input.
        QCOMPARE(form_->PanelKekka->text(), QStringLiteral("ｘ＝42505,27551"));
    }

    void anErrorLeavesTheResultBandAndGoesToTheSink() {
        // Installed before the clicks: a click reaches the handler through Qt's event delivery, so
        // the error is seen at the sink and not as an exception here.
        CapturedErrors errors;
        showActive();
        // A good solve first gives the band and the equation values that the failing one must not
        // disturb.
        QTest::mouseClick(form_->ButtonJikkou, Qt::LeftButton);
        form_->EditA3->setText(QStringLiteral("abc"));
        QTest::mouseClick(form_->ButtonJikkou, Qt::LeftButton);
        // Two clicks have been made, and only the second failed.
        QCOMPARE(errors.count, 1);
        QCOMPARE(errors.lastMessage, QStringLiteral("'abc' は浮動小数点数ではありません"));
        QCOMPARE(form_->PanelKekka->text(), QStringLiteral("ｘ＝42505.27551"));
        // A0..A2 took the new texts, A3.. kept theirs.
        QCOMPARE(form_->Equation.A2, -1.1342E8);
        QCOMPARE(form_->Equation.A3, 2.58E6);
        form_->EditA3->setText(QStringLiteral("2.58E6"));
        QTest::mouseClick(form_->ButtonJikkou, Qt::LeftButton);
        // The count stays at 1 after the text is corrected, so an error does not stop later
        // solves.
        QCOMPARE(errors.count, 1);
    }

    void closeButtonClosesTheWindow() {
        showActive();
        QTest::mouseClick(form_->ButtonClose, Qt::LeftButton);
        QVERIFY(!form_->isVisible());
    }

    void tooltipShowsOnceAfterRestingUntilThePointerLeaves() {
        showActive();
        QWidget* button = form_->ButtonJikkou;
        const QString hint = button->toolTip();
        // The text is compared too, so a tooltip of some other widget does not count.
        auto showing = [&] { return QToolTip::isVisible() && QToolTip::text() == hint; };

        // The pointer starts outside the button, so the next move is an entry and starts the wait.
        QTest::mouseMove(form_->PanelTitle, QPoint(5, 5));
        QTest::mouseMove(button, QPoint(10, 10));
        // Half of the 500 ms delay, early enough to leave room for a slow machine.
        QTest::qWait(250);
        QVERIFY2(!showing(), "shown before the 500 ms wait");
        // Polls well past the delay, so a late timer does not fail the test.
        QVERIFY(QTest::qWaitFor([&] { return showing(); }, 2000));
        QVERIFY(QTest::qWaitFor([&] { return !showing(); }, 5000));  // hidden after its 2.5 s

        // Not again while the pointer stays over the button...
        QTest::mouseMove(button, QPoint(20, 12));
        // Longer than the 500 ms delay, so a wait restarted by the small move would have shown the
        // tooltip by now.
        QTest::qWait(900);
        QVERIFY(!showing());
        // ...but again after leaving and coming back; then a key hides it.
        QTest::mouseMove(form_->PanelTitle, QPoint(5, 5));
        QTest::mouseMove(button, QPoint(10, 10));
        QVERIFY(QTest::qWaitFor([&] { return showing(); }, 2000));
        // Shift alone types nothing and presses no button, so hiding the tooltip is its only
        // effect here.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Shift);
        QVERIFY(QTest::qWaitFor([&] { return !showing(); }, 1000));
        // The pointer has not left, so waiting past the delay again must not bring the tooltip
        // back.
        QTest::qWait(900);
        QVERIFY(!showing());

        // A mouse button hides it too; other controls show no tooltip.
        QTest::mouseMove(form_->PanelTitle, QPoint(5, 5));
        QTest::mouseMove(button, QPoint(10, 10));
        QVERIFY(QTest::qWaitFor([&] { return showing(); }, 2000));
        // The right button is used because a left click would also solve.
        QTest::mousePress(button, Qt::RightButton, {}, QPoint(10, 10));
        QVERIFY(QTest::qWaitFor([&] { return !showing(); }, 1000));
        // Ends the press, so no button is still held when the test finishes.
        QTest::mouseRelease(button, Qt::RightButton, {}, QPoint(10, 10));
    }

    void assistiveTechnologyReadsNamesAndTheResult() {
        const QList<QPair<QWidget*, QString>> names = {
            {form_->EditA6, "x⁶ の係数"}, {form_->EditA5, "x⁵ の係数"}, {form_->EditA4, "x⁴ の係数"},
            {form_->EditA3, "x³ の係数"}, {form_->EditA2, "x² の係数"}, {form_->EditA1, "x の係数"},
            {form_->EditA0, "定数項"},    {form_->EditMin, "下限"},     {form_->EditMax, "上限"}};
        for (const auto& [w, name] : names) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            // Guards the calls below, which go through this pointer.
            QVERIFY(a);
            QCOMPARE(a->text(QAccessible::Name), name);
            // The role is checked with the name, so a reader presents each as an input field and
            // not as plain text.
            QCOMPARE(a->role(), QAccessible::EditableText);
        }
        QAccessibleInterface* button = QAccessible::queryAccessibleInterface(form_->ButtonJikkou);
        QCOMPARE(button->role(), QAccessible::Button);
        QCOMPARE(button->text(QAccessible::Name), QStringLiteral("求める"));

        form_->ButtonJikkouClick();
        QAccessibleInterface* band = QAccessible::queryAccessibleInterface(form_->PanelKekka);
        // The band must have no fixed accessible name: Qt would report that in place of the
        // label's text, and the answer would not be read out.
        QVERIFY(form_->PanelKekka->accessibleName().isEmpty());
        QCOMPARE(band->text(QAccessible::Name), QStringLiteral("ｘ＝42505.27551"));
    }

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Each answer is spoken once, the same answer again too; the error box
    // speaks for itself, so an error announces nothing.
    void eachAnswerIsAnnouncedPolitelyOnceAndAnErrorIsNot() {
        // The handler is a plain function pointer and cannot capture, so it writes to statics,
        // which are cleared because they outlive the call.
        static QStringList spoken;
        static QList<QAccessible::AnnouncementPoliteness> politeness;
        spoken.clear();
        politeness.clear();
        const QAccessible::UpdateHandler before = QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
            // Focus, text and state changes come through the same handler and are ignored.
            if (event->type() != QAccessible::Announcement) return;
            const auto* a = static_cast<QAccessibleAnnouncementEvent*>(event);
            spoken << a->message();
            politeness << a->politeness();
        });
        // Takes the error from the third click, which can then be counted below.
        CapturedErrors errors;
        showActive();
        QTest::mouseClick(form_->ButtonJikkou, Qt::LeftButton);
        QTest::mouseClick(form_->ButtonJikkou, Qt::LeftButton);
        form_->EditA3->setText(QStringLiteral("abc"));
        QTest::mouseClick(form_->ButtonJikkou, Qt::LeftButton);
        form_->EditA3->setText(QStringLiteral("2.58E6"));
        // The only root seen so far, 42505.27551, lies below this limit, so the solve finds none
        // and its message is announced like an answer.
        form_->EditMin->setText(QStringLiteral("50000"));
        QTest::mouseClick(form_->ButtonJikkou, Qt::LeftButton);
        // Put back before the comparisons, since a failed one returns early and would leave this
        // handler installed.
        QAccessible::installUpdateHandler(before);
        QCOMPARE(errors.count, 1);
        // Three announcements for four clicks: two equal answers, nothing for the error, then the
        // message that no root was found.
        QCOMPARE(spoken, QStringList({QStringLiteral("ｘ＝42505.27551"), QStringLiteral("ｘ＝42505.27551"),
                                      QStringLiteral("見つかりませんでした")}));
        for (const auto p : politeness) QCOMPARE(p, QAccessible::AnnouncementPoliteness::Polite);
    }
#endif
};

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Lets a run replace the design font by one of another height, which takes the layout test
    // through its rescaling branch even at 96 dpi. It has to be registered before the first form
    // looks the font up.
    const QString substitute = qEnvironmentVariable("POLYROOT_TEST_WINDOW_FONT");
    if (!substitute.isEmpty()) QFont::insertSubstitution(QStringLiteral("ＭＳ ゴシック"), substitute);
    WindowTest test;
    // Returns the number of failures, capped by Qt, so any failure gives a nonzero exit code.
    return QTest::qExec(&test, argc, argv);
}

#include "window_test.moc"
