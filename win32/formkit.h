// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// The form layer on Windows' own controls: a fixed-size window built from the
// layout model (form/layout.h) that is generated from the form description.
// Bands are windows of our own class, drawn with a raised bevel; boxes are
// EDIT controls, buttons BUTTON controls, labels STATIC controls; the one
// tooltip is a TOOLTIPS_CLASS control.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "form/layout.h"

namespace formkit {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

// Receives every error that escapes an event handler bound by a Form.
using ErrorSink = std::function<void(std::exception_ptr)>;
void SetErrorSink(ErrorSink sink);
void ReportHandlerError(std::exception_ptr error);

// The decimal separator of the user's regional settings (LOCALE_SDECIMAL),
// read at start and again on every settings change.
char DecimalSeparator();
void ReadRegionalSettings();

class Form;

// A control made from one entry of the layout model.
class Control {
public:
    Control(Form& form, const form::Control& entry, int id);
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    HWND Handle() const { return hwnd_; }
    const form::Control& Entry() const { return entry_; }
    int Id() const { return id_; }

    std::wstring Text() const;
    std::string TextUtf8() const { return Narrow(Text()); }
    void SetText(std::wstring_view text);
    void SetText(std::string_view utf8) { SetText(Widen(utf8)); }

private:
    friend class Form;
    Form& form_;
    const form::Control& entry_;
    int id_;
    HWND hwnd_ = nullptr;
    HFONT ownFont_ = nullptr;  // the control's own font, when it carries one
    RECT bounds_{};            // placed, relative to the parent
};

class Panel : public Control {
    using Control::Control;
};
class Edit : public Control {
    using Control::Control;
};
class Button : public Control {
    using Control::Control;
};
class Label : public Control {
    using Control::Control;
};

class Form {
public:
    // Creates the window hidden, owned by `owner` (the application's window).
    Form(const form::Model& model, const wchar_t* className, HWND owner);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    HWND Handle() const { return hwnd_; }
    int ScaleNumerator() const { return scaleNum_; }
    int ScaleDenominator() const { return scaleDen_; }

    // The keyboard rules of the form: Tab and Shift+Tab move along the tab
    // chain (selecting a box's whole text), Enter clicks the focused button and
    // does nothing elsewhere, Esc does nothing. True when the message was used.
    bool PreTranslateMessage(const MSG& msg);

    // Asks whether the window may close (it always may) and then closes it:
    // the close handler (the application's termination) or destruction.
    void Close();
    void SetCloseHandler(std::function<void()> handler) { onClose_ = std::move(handler); }
    // Called for a minimize request of the window (the application hides it).
    void SetMinimizeHandler(std::function<void()> handler) { onMinimize_ = std::move(handler); }

    // Lets the window be shown maximized where a window manager would keep a
    // fixed-size window at its size (X11 under Wine): a sizing frame, which a
    // maximized window does not show. Menu and buttons still offer no way back.
    void AllowMaximize();

    // Where the window stands when first shown: centred on the desktop.
    void CentreOnDesktop();
    static POINT CentredPosition(int outerWidth, int outerHeight);

protected:
    template <class T>
    T* Find(std::string_view name) const {
        return dynamic_cast<T*>(FindControl(name));
    }
    Control* FindControl(std::string_view name) const;

    // Names a handler that the model's onClick settings may refer to.
    void BindHandler(std::string_view name, std::function<void()> handler);
    // Call at the end of the derived constructor: every onClick must be bound.
    void Loaded();

private:
    static LRESULT CALLBACK FormProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    static LRESULT CALLBACK BandProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp);
    LRESULT BandMessage(Control& band, UINT msg, WPARAM wp, LPARAM lp);
    void PaintBand(Control& band);
    void Command(HWND from, int code);
    void Click(Control& button);
    void Relayout();
    void CreateControls(HINSTANCE instance);
    void CreateTooltips(HINSTANCE instance);
    void BuildTabChain();
    void Activated(bool active);
    HFONT FontOf(const Control& c) const;
    Control* FromHandle(HWND hwnd) const;

    const form::Model& model_;
    HWND hwnd_ = nullptr;
    HFONT font_ = nullptr;  // the window's font
    int textHeight_ = 0;    // of "0" in the window font
    int scaleNum_ = 1, scaleDen_ = 1;
    int clientWidth_ = 0, clientHeight_ = 0;
    std::vector<std::unique_ptr<Control>> controls_;
    std::vector<Control*> tabChain_;
    std::map<std::string, std::function<void()>, std::less<>> handlers_;
    std::vector<HWND> tooltips_;
    std::function<void()> onClose_, onMinimize_;
    HWND savedFocus_ = nullptr;
    bool firstActivationDone_ = false;
};

}  // namespace formkit
