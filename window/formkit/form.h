// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QFont>
#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "form/layout.h"

namespace formkit {

// Makes the Windows font names that forms are designed with resolve to a
// metric-compatible Japanese gothic font installed here (idempotent).
void InstallFontSubstitutes();

// The family a font request for `family` ends up with, spelt as installed:
// `family` itself when it is installed, else its first installed substitute,
// else `family` unchanged (Qt then falls back as it sees fit).
QString InstalledFamily(const QString& family);

// The form description (a Designer .ui file) gives each control its design
// geometry at designDpi and the dynamic properties below. The Win32 and web
// front ends read the same file through a generator, with the same meanings
// where they apply.
// Qt: read by Form::loaded(); "placed" keys reach every front end through the
// generated model and form/placement.h; "recorded" keys have no meaning in Qt
// and are kept for the other front ends.
namespace key {
// On the form.
inline constexpr char kDesignDpi[] = "designDpi";                // Qt: resolution of the design geometry (96 if absent)
inline constexpr char kDesignTextHeight[] = "designTextHeight";  // Qt: height of "0" in the form font (15 if absent)
// Qt: "bsDialog" gives a fixed frame with caption and close box only, whatever
// borderIcons asks; absent, an ordinary frame (the size stays fixed all the same).
inline constexpr char kBorderStyle[] = "borderStyle";
// Qt: "poDesktopCenter" centres the window on the desktop at its first show;
// absent, the window system places it.
inline constexpr char kPosition[] = "position";
// Qt: the background's palette role: "clBtnFace" = Button, "clWindow" = Base.
inline constexpr char kColor[] = "color";
// Recorded (Win32: the frame's icons; a bsDialog border shows only the system menu's).
inline constexpr char kBorderIcons[] = "borderIcons";

// On the form or any control.
// Qt: the font's pixel size at designDpi; on a control, that it carries its own font.
inline constexpr char kFontPixelSize[] = "fontPixelSize";
// Recorded (Win32: CreateFont's charset, e.g. SHIFTJIS_CHARSET; Qt's fonts are Unicode).
inline constexpr char kFontCharset[] = "fontCharset";

// On a control.
inline constexpr char kTabOrder[] = "tabOrder";  // placed: position among its siblings in the tab chain
inline constexpr char kAlign[] = "align";        // placed: "top" stacks it from the top across the full width
inline constexpr char kAnchors[] = "anchors";    // placed: "left,right" widens it with its parent
inline constexpr char kShowHint[] = "showHint";  // Qt (from the model): true shows its toolTip through HintPolicy
inline constexpr char kOnClick[] = "onClick";    // Qt: a button calls the handler of that name
// Recorded (Win32: a label sized to its text when true; Qt keeps the design size).
inline constexpr char kAutoSize[] = "autoSize";
// Recorded (Win32: false means the control's own showHint decides; in Qt it always does).
inline constexpr char kParentShowHint[] = "parentShowHint";
}  // namespace key

// A fixed-size top-level window laid out from its form description (above).
// An error escaping a handler goes to ReportHandlerError(), never through Qt.
// Scaling: off the design resolution the form font's pixel size is scaled by
// dpi / designDpi; then, if the height H of "0" in the form font is not
// designTextHeight, every edge and the client size are scaled by
// H / designTextHeight and the controls' own fonts in whole points likewise.
class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    // Factor numerator / denominator applied to the design geometry.
    int scaleNumerator() const { return scaleNum_; }
    int scaleDenominator() const { return scaleDen_; }

    // Lets the form be shown maximized: the bands stretch and anchored
    // controls widen; the frame still offers no way to resize.
    void allowMaximize();

protected:
    // Names a handler that the description's onClick settings may refer to.
    void bindHandler(const QString& name, std::function<void()> handler);

    // Call at the end of the derived constructor, after the description is set
    // up, with the same description as generated data (form/formgen.py --cpp),
    // from which the controls are placed (form/placement.h) and chained for Tab.
    void loaded(const form::Model& model);

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyFrame();
    // Returns the height of "0" in the form's font.
    int applyFonts(int dpi, int designDpi, int designTextHeight);
    int screenDpi() const;
    void buildTabChain();
    void relayout();
    void centreOnDesktop();

    void connectHandlers();
    bool settleFontEarly(QWidget* w, QEvent* event);
    void lendFormFontToApplication();
    void restoreApplicationFont();

    QHash<QString, std::function<void()>> handlers_;
    const form::Model* model_ = nullptr;  // from loaded() on
    QList<QWidget*> controls_;            // in the model's order
    int textHeight_ = 0;                  // of "0" in the form's font
    QList<QWidget*> tabChain_;
    int scaleNum_ = 1;
    int scaleDen_ = 1;
    bool centreOnFirstShow_ = false;
    bool firstShowDone_ = false;
    bool centreAwaitsFrame_ = false;
    bool firstActivationDone_ = false;
    bool describing_ = true;                   // from construction until loaded()
    QHash<QString, QString> installedFamily_;  // asked of the font database while describing
    // The application's font while the form's font stands in for it (see lendFormFontToApplication()).
    std::optional<QFont> applicationFont_;
    // The platform theme's font when it was the application's before the loan.
    std::optional<QFont> themeFont_;
};

}  // namespace formkit
