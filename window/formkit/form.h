#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

namespace formkit {

// Rounds a * b / c to the nearest integer, halves away from zero.
int MulDiv(int a, int b, int c);

// Makes the Windows font names that forms are designed with resolve to a
// metric-compatible Japanese gothic font installed here (idempotent).
void InstallFontSubstitutes();

// The family a font request for `family` ends up with, spelt as installed:
// `family` itself when it is installed, else its first installed substitute,
// else `family` unchanged (Qt then falls back as it sees fit).
QString InstalledFamily(const QString& family);

// A fixed-size top-level window laid out from its form description. The
// description (a Designer .ui file) gives each control its design geometry at
// `designDpi` and these dynamic properties, read by loaded():
//   on the form:      fontPixelSize, designDpi, designTextHeight
//   on any control:   fontPixelSize  (the control carries its own font)
//                     tabOrder       (position among its siblings)
//                     align = "top"  (stacked from the top across the full width)
//                     anchors = "left,right" (widens with its parent)
//                     showHint = true (its toolTip is shown by HintPolicy)
//                     onClick = handler name (a button calls that handler)
// An error escaping a handler goes to ReportHandlerError(), never through Qt.
// Scaling: off the design resolution the form font's pixel size is scaled by
// dpi / designDpi; then, if the height H of "0" in the form font is not
// designTextHeight, every edge and the client size are scaled by
// H / designTextHeight and the controls' own fonts in whole points likewise.
class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);

    // Factor numerator / denominator applied to the design geometry.
    int scaleNumerator() const { return scaleNum_; }
    int scaleDenominator() const { return scaleDen_; }

    // Lets the form be shown maximized: the bands stretch and anchored
    // controls widen; the frame still offers no way to resize.
    void allowMaximize();

protected:
    // Names a handler that the description's onClick settings may refer to.
    void bindHandler(const QString& name, std::function<void()> handler);

    // Call at the end of the derived constructor, after the description is set up.
    void loaded();

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Returns the height of "0" in the form's font.
    int applyFonts(int dpi, int designDpi, int designTextHeight);
    int screenDpi() const;
    void scaleGeometry(int num, int den);
    void buildTabChain();
    void relayout();
    void centreOnDesktop();

    void connectHandlers();
    bool settleFontEarly(QWidget* w, QEvent* event);

    QHash<QString, std::function<void()>> handlers_;
    QList<QWidget*> tabChain_;
    int scaleNum_ = 1;
    int scaleDen_ = 1;
    bool firstShowDone_ = false;
    bool centreAwaitsFrame_ = false;
    bool firstActivationDone_ = false;
    bool describing_ = true;                 // from construction until loaded()
    QHash<QString, QString> installedFamily_;  // asked of the font database while describing
};

}  // namespace formkit
