// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

#include "win32/formkit.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "form/placement.h"
#include "form/rules.h"

namespace formkit {
namespace {

// Builds a Win32 window and its controls from a form model, scaled to the text height measured on
// this screen, and handles keyboard, focus and painting itself. The Form constructor makes the
// fonts, the window, the control objects, their child windows, the tooltips and the tab chain,
// then lays out once more from the real client size. Messages reach WindowProc through the Form
// pointer kept in the window's user data; panels have a procedure of their own that passes their
// children's notifications on. Clicks end in handlers found by name, whose errors go to one
// process-wide sink.
constexpr wchar_t kBandClass[] = L"TPanel";

// A local static is constructed on first use, so the sink can be set or called whatever the
// initialization order of other globals.
ErrorSink& Sink() {
    static ErrorSink sink;
    return sink;
}

// Shared by all forms; holds '.' until ReadRegionalSettings runs, and changes again when Windows
// announces a settings change.
char g_decimalSeparator = '.';

// Ends the process without running destructors, so callers may carry on as if the failed step had
// succeeded.
[[noreturn]] void Fatal(const std::string& what) {
    MessageBoxW(nullptr, Widen(what).c_str(), L"polyroot", MB_OK | MB_ICONERROR);
    std::abort();
}

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

// The negative height asks for the character height, without internal leading, rather than the
// cell height. The caller owns the font; Form deletes its fonts in the destructor.
HFONT MakeFont(const form::Font& font, int pixels) {
    const std::wstring family = Widen(font.family);
    const BYTE charset = font.charset == "SHIFTJIS_CHARSET" ? SHIFTJIS_CHARSET : DEFAULT_CHARSET;
    return CreateFontW(-pixels, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, charset, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, family.c_str());
}

// Height of a text in a font, as the class library measures it.
int TextHeight(HFONT font, const wchar_t* text) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, text, static_cast<int>(wcslen(text)), &size);
    // The font must leave the DC before the DC is released and before anyone deletes the font.
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return size.cy;
}

}  // namespace

// The first conversion only counts, the second fills. Empty input returns early because the API
// treats a length of zero as an error. The explicit length means no terminator is counted: the two
// bytes of "é" give a string of size 1.
std::wstring Widen(std::string_view utf8) {
    if (utf8.empty()) return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    return out;
}

// Counts and then fills, like Widen. The last two arguments have to be null for UTF-8.
std::string Narrow(std::wstring_view utf16) {
    if (utf16.empty()) return {};
    const int n =
        WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), out.data(), n, nullptr, nullptr);
    return out;
}

void SetErrorSink(ErrorSink sink) { Sink() = std::move(sink); }

// Takes the error as a pointer because it is called from a catch block in Click. With no sink set,
// rethrowing is the way to get at the message; a sink that throws would send its error on to the
// caller.
void ReportHandlerError(std::exception_ptr error) {
    if (Sink()) {
        Sink()(std::move(error));
        return;
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "unhandled error in an event handler: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "unhandled error in an event handler\n");
    }
}

char DecimalSeparator() { return g_decimalSeparator; }

void ReadRegionalSettings() {
    wchar_t setting[16] = {};
    const int n = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, setting, 16);
    // n counts the terminating zero; 0 means the setting could not be read.
    const std::wstring_view text(setting, n > 0 ? static_cast<std::size_t>(n - 1) : 0);
    // For a comma the call returns 2, so the view holds one character. The copy is needed because
    // wchar_t and char16_t are distinct types even where both have 16 bits.
    g_decimalSeparator = form::DecimalSeparatorFrom(form::FromUtf16(std::u16string(text.begin(), text.end())));
}

// ---------------------------------------------------------------------------

Control::Control(Form& form, const form::Control& entry, int id) : form_(form), entry_(entry), id_(id) {}

std::wstring Control::Text() const {
    // The reported length may exceed the real one, so the buffer is sized by it, plus one for the
    // terminator, and then cut to the count actually copied.
    const int n = GetWindowTextLengthW(hwnd_);
    std::wstring text(static_cast<std::size_t>(n) + 1, L'\0');
    const int got = GetWindowTextW(hwnd_, text.data(), n + 1);
    text.resize(static_cast<std::size_t>(std::max(got, 0)));
    return text;
}

void Control::SetText(std::wstring_view text) {
    // A view need not end in a zero, which SetWindowTextW requires.
    const std::wstring copy(text);
    SetWindowTextW(hwnd_, copy.c_str());
}

// ---------------------------------------------------------------------------

Form::Form(const form::Model& model, const wchar_t* className, HWND owner) : model_(model) {
    HINSTANCE instance = GetModuleHandleW(nullptr);

    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = FormProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = className;
    // Registering a name a second time fails and leaves the first class in force, so another Form
    // with the same class name still gets a window with FormProc.
    RegisterClassExW(&wc);
    // No background brush: PaintBand fills the whole band itself.
    WNDCLASSEXW band{};
    band.cbSize = sizeof band;
    band.lpfnWndProc = BandProc;
    band.hInstance = instance;
    band.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    band.lpszClassName = kBandClass;
    RegisterClassExW(&band);

    // Scaling: the window font follows the screen's resolution; then, when the
    // height of "0" in it is not the design text height, the whole layout
    // follows that height.
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    font_ = MakeFont(model.font, form::FormFontPixels(model.font.pixelSize, dpi, model.designDpi));
    textHeight_ = TextHeight(font_, L"0");
    // With a design height of 13 and a measured height of 16, own fonts are scaled by 16/13.
    if (textHeight_ != model.designTextHeight) {
        scaleNum_ = textHeight_;
        scaleDen_ = model.designTextHeight;
    }
    // Needs the measured text height, so the window font has to exist before the window does.
    const form::Placement placement = form::Place(model, textHeight_);
    clientWidth_ = placement.clientWidth;
    clientHeight_ = placement.clientHeight;

    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    const DWORD exStyle = WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_CONTROLPARENT;
    // Starts as the wanted client area and grows to the outer frame. Left and top become negative,
    // for example -3 to 303 for a client width of 300, so the size is the difference, 306, and not
    // the right edge.
    RECT outer{0, 0, clientWidth_, clientHeight_};
    AdjustWindowRectEx(&outer, style, FALSE, exStyle);
    const std::wstring caption = Widen(model.caption);
    // Created where its first showing puts it (centred on the desktop): a
    // window manager may keep the position a window was mapped with.
    const POINT at = CentredPosition(Width(outer), Height(outer));
    // Passing this lets FormProc connect the window to the object during creation. Messages may
    // therefore arrive before this call returns, while controls_ is still empty.
    hwnd_ = CreateWindowExW(exStyle, className, caption.c_str(), style, at.x, at.y, Width(outer), Height(outer), owner,
                            nullptr, instance, this);
    if (!hwnd_) Fatal("cannot create the window");
    // A dialog frame's system menu: Move, a separator and Close, nothing else.
    if (HMENU menu = GetSystemMenu(hwnd_, FALSE)) {
        // Runs backwards, since deleting by position shifts the items that follow.
        for (int i = GetMenuItemCount(menu) - 1; i >= 0; --i) {
            const UINT id = GetMenuItemID(menu, i);
            if (id != static_cast<UINT>(SC_MOVE) && id != static_cast<UINT>(SC_CLOSE)) {
                DeleteMenu(menu, static_cast<UINT>(i), MF_BYPOSITION);
            }
        }
        // By command, the new item goes in front of Close.
        InsertMenuW(menu, static_cast<UINT>(SC_CLOSE), MF_BYCOMMAND | MF_SEPARATOR, 0, nullptr);
    }
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);

    // Own fonts: scaled with the layout, in whole points.
    for (std::size_t i = 0; i < model.controlCount; ++i) {
        const form::Control& entry = model.controls[i];
        controls_.push_back(
            entry.kind == form::Kind::Panel ? std::unique_ptr<Control>(new Panel(*this, entry, static_cast<int>(i) + 1))
            : entry.kind == form::Kind::Edit ? std::unique_ptr<Control>(new Edit(*this, entry, static_cast<int>(i) + 1))
            : entry.kind == form::Kind::Button
                ? std::unique_ptr<Control>(new Button(*this, entry, static_cast<int>(i) + 1))
                : std::unique_ptr<Control>(new Label(*this, entry, static_cast<int>(i) + 1)));
        Control& c = *controls_.back();
        if (entry.ownFont) {
            c.ownFont_ = MakeFont(entry.font, form::OwnFontPixels(entry.font.pixelSize, dpi, scaleNum_, scaleDen_));
        }
        const form::Rect& r = placement.rects[i];
        c.bounds_ = RECT{r.left, r.top, r.left + r.width, r.top + r.height};
    }
    // The order matters: the child windows need every control's bounds and own font set, and the
    // tooltips need the child windows' handles.
    CreateControls(instance);
    CreateTooltips(instance);
    BuildTabChain();
    // Windows may have granted another size than the one asked for, so the layout is repeated from
    // the actual client width.
    Relayout();
}

Form::~Form() {
    for (HWND tip : tooltips_) DestroyWindow(tip);
    if (hwnd_) {
        // With the pointer cleared, messages sent during destruction get default handling instead
        // of reaching an object that is going away.
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        DestroyWindow(hwnd_);
    }
    // The fonts go last, after the windows that draw with them.
    for (auto& c : controls_) {
        if (c->ownFont_) DeleteObject(c->ownFont_);
    }
    if (font_) DeleteObject(font_);
}

// Follows the model's parent indices, where a negative one means the control sits directly on the
// window. A label without a font on a panel that has one takes the panel's.
HFONT Form::FontOf(const Control& c) const {
    // Its own font, else the nearest parent's, else the window's.
    for (const Control* p = &c; p;
         p = p->entry_.parent < 0 ? nullptr : controls_[static_cast<std::size_t>(p->entry_.parent)].get()) {
        if (p->ownFont_) return p->ownFont_;
    }
    return font_;
}

void Form::CreateControls(HINSTANCE instance) {
    for (auto& owned : controls_) {
        Control& c = *owned;
        const form::Control& entry = c.entry_;
        // The model must list a parent before its children. Otherwise the parent's handle is still
        // null here, the child window cannot be created and the program stops.
        HWND parent = entry.parent < 0 ? hwnd_ : controls_[static_cast<std::size_t>(entry.parent)]->hwnd_;
        const std::wstring text = Widen(entry.text);
        const wchar_t* cls = nullptr;
        DWORD style = WS_CHILD | WS_VISIBLE;
        DWORD exStyle = 0;
        switch (entry.kind) {
            case form::Kind::Panel:
                cls = kBandClass;
                // Keeps the band's full repaint from painting over the controls on it and its
                // siblings.
                style |= WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
                exStyle = WS_EX_CONTROLPARENT;
                break;
            case form::Kind::Edit:
                cls = WC_EDITW;
                style |= WS_TABSTOP | ES_AUTOHSCROLL | ES_LEFT;
                exStyle = WS_EX_CLIENTEDGE;
                break;
            case form::Kind::Button:
                cls = WC_BUTTONW;
                // BS_NOTIFY makes the button report focus changes, which Command uses to switch
                // its look.
                style |= WS_TABSTOP | BS_PUSHBUTTON | BS_NOTIFY;
                break;
            case form::Kind::Label:
                cls = WC_STATICW;
                style |= SS_LEFT | SS_NOPREFIX;
                break;
        }
        // For a child window the menu argument carries the control id.
        c.hwnd_ = CreateWindowExW(exStyle, cls, text.c_str(), style, c.bounds_.left, c.bounds_.top, Width(c.bounds_),
                                  Height(c.bounds_), parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.id_)),
                                  instance, nullptr);
        if (!c.hwnd_) Fatal("cannot create " + std::string(entry.name));
        // BandProc finds its panel through this pointer; until it is set, the band gets default
        // handling. The other kinds use system classes and are not given one.
        if (entry.kind == form::Kind::Panel) SetWindowLongPtrW(c.hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&c));
        // The control only borrows the font, which therefore has to outlive it.
        SendMessageW(c.hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(FontOf(c)), FALSE);
        if (entry.kind == form::Kind::Edit) {
            // No side margins, no length limit.
            SendMessageW(c.hwnd_, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(0, 0));
            // Zero asks for the largest limit the control supports, not for an empty box.
            SendMessageW(c.hwnd_, EM_SETLIMITTEXT, 0, 0);
        }
    }
}

void Form::CreateTooltips(HINSTANCE instance) {
    for (auto& c : controls_) {
        if (!c->entry_.showHint || c->entry_.hint.empty()) continue;
        // Shown only while the program is the foreground application (no TTS_ALWAYSTIP).
        HWND tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX, CW_USEDEFAULT,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd_, nullptr, instance, nullptr);
        // A missing hint is tolerated, unlike a missing control, which is fatal.
        if (!tip) continue;
        std::wstring hint = Widen(c->entry_.hint);
        TTTOOLINFOW info{};
        info.cbSize = sizeof info;
        // The tool is the control's whole window, identified by its handle, and the tooltip
        // watches that window's mouse messages itself, so the message loop has nothing to relay.
        info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        info.hwnd = GetParent(c->hwnd_);
        info.uId = reinterpret_cast<UINT_PTR>(c->hwnd_);
        info.lpszText = hint.data();
        SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
        // The time travels in the low word alone, so a pause in the model cannot exceed 16 bits.
        SendMessageW(tip, TTM_SETDELAYTIME, TTDT_INITIAL, MAKELPARAM(model_.hintPauseMs, 0));
        SendMessageW(tip, TTM_SETDELAYTIME, TTDT_AUTOPOP, MAKELPARAM(model_.hintHidePauseMs, 0));
        SendMessageW(tip, TTM_SETDELAYTIME, TTDT_RESHOW, MAKELPARAM(model_.hintPauseMs, 0));
        // The whole hint on one line.
        SendMessageW(tip, TTM_SETMAXTIPWIDTH, 0, 4096);
        tooltips_.push_back(tip);
    }
}

void Form::BuildTabChain() {
    tabChain_.clear();
    // The pointers stay valid because controls_ owns the objects and is not changed after
    // construction.
    for (const int i : form::TabChain(model_)) tabChain_.push_back(controls_[static_cast<std::size_t>(i)].get());
}

void Form::Relayout() {
    RECT client{};
    GetClientRect(hwnd_, &client);
    // Only the width is passed on; the height of the client area has no influence on the layout.
    const form::Placement placement = form::Place(model_, textHeight_, Width(client) > 0 ? Width(client) : 0);
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        Control& c = *controls_[i];
        const form::Rect& r = placement.rects[i];
        c.bounds_ = RECT{r.left, r.top, r.left + r.width, r.top + r.height};
        // The rectangles are relative to each control's parent, as MoveWindow expects. Before the
        // child window exists only bounds_ is updated, and CreateControls then uses it.
        if (c.hwnd_) MoveWindow(c.hwnd_, r.left, r.top, r.width, r.height, TRUE);
    }
}

Control* Form::FindControl(std::string_view name) const {
    for (auto& c : controls_) {
        if (c->entry_.name == name) return c.get();
    }
    return nullptr;
}

// Gives null for the form's own window and for windows of others, so callers have to test the
// result.
Control* Form::FromHandle(HWND hwnd) const {
    for (auto& c : controls_) {
        if (c->hwnd_ == hwnd) return c.get();
    }
    return nullptr;
}

// Binding a name again replaces the earlier handler. The lookup happens at each click, so the new
// one applies at once.
void Form::BindHandler(std::string_view name, std::function<void()> handler) {
    handlers_.insert_or_assign(std::string(name), std::move(handler));
}

// Meant to run after the handlers are bound: Click ignores an unknown name silently, so a misspelt
// one in the model shows up here.
void Form::Loaded() {
    for (auto& c : controls_) {
        if (!c->entry_.onClick.empty() && handlers_.find(c->entry_.onClick) == handlers_.end()) {
            Fatal(std::string(c->entry_.name) + ": no handler named " + std::string(c->entry_.onClick));
        }
    }
}

POINT Form::CentredPosition(int outerWidth, int outerHeight) {
    // The desktop is the bounding box of all monitors; the position is taken
    // from the primary monitor's top-left corner, which is (0, 0).
    const int desktopWidth = GetSystemMetrics(SM_CXVIRTUALSCREEN);
    const int desktopHeight = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    // On a 1920 by 1080 desktop a 400 by 300 window goes to (760, 390). A window larger than the
    // desktop starts at 0, which keeps its caption reachable.
    return POINT{std::max(0, (desktopWidth - outerWidth) / 2), std::max(0, (desktopHeight - outerHeight) / 2)};
}

void Form::CentreOnDesktop() {
    RECT outer{};
    GetWindowRect(hwnd_, &outer);
    const POINT at = CentredPosition(Width(outer), Height(outer));
    if (at.x != outer.left || at.y != outer.top) {
        SetWindowPos(hwnd_, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void Form::AllowMaximize() {
    SetWindowLongPtrW(hwnd_, GWL_STYLE, GetWindowLongPtrW(hwnd_, GWL_STYLE) | WS_THICKFRAME);
    // Windows caches the frame, so the new style takes effect only with SWP_FRAMECHANGED; the
    // other flags make the zeros be ignored.
    SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void Form::Close() {
    // The window always agrees to close: nothing to confirm, nothing to save.
    if (onClose_) {
        onClose_();
    } else {
        DestroyWindow(hwnd_);
    }
}

// Belongs in the message loop before translation and dispatch; true means the message is used up.
// Alt combinations normally arrive as WM_SYSKEYDOWN and pass through untouched.
bool Form::PreTranslateMessage(const MSG& msg) {
    if (msg.message != WM_KEYDOWN) return false;
    if (msg.hwnd != hwnd_ && !IsChild(hwnd_, msg.hwnd)) return false;
    switch (msg.wParam) {
        case VK_TAB: {
            // Ctrl+Tab is swallowed too, so that no tab reaches an edit box.
            if (tabChain_.empty() || (GetKeyState(VK_CONTROL) < 0) || (GetKeyState(VK_MENU) < 0)) return true;
            const bool back = GetKeyState(VK_SHIFT) < 0;
            const HWND focus = GetFocus();
            const auto n = static_cast<std::ptrdiff_t>(tabChain_.size());
            std::ptrdiff_t at = -1;
            for (std::ptrdiff_t i = 0; i < n; ++i) {
                if (tabChain_[static_cast<std::size_t>(i)]->hwnd_ == focus) at = i;
            }
            // Adding n - 1 steps back without going negative. With five controls, back from 0
            // gives (0 + 4) % 5 = 4, and forward from 4 gives 0. When the focus is outside the
            // chain, Tab goes to the first control and Shift+Tab to the last.
            const std::ptrdiff_t next = at < 0 ? (back ? n - 1 : 0) : ((at + (back ? n - 1 : 1)) % n);
            Control* target = tabChain_[static_cast<std::size_t>(next)];
            SetFocus(target->hwnd_);
            if (target->entry_.kind == form::Kind::Edit) SendMessageW(target->hwnd_, EM_SETSEL, 0, -1);
            return true;
        }
        case VK_RETURN: {
            Control* focused = FromHandle(GetFocus());
            // Enter presses only the button that has the focus; there is no default button for the
            // edits. It is used up in either case, since a single-line edit would beep at it.
            if (focused && focused->entry_.kind == form::Kind::Button) Click(*focused);
            return true;
        }
        // Swallowed as well: Escape does not close the window.
        case VK_ESCAPE:
            return true;
        default:
            return false;
    }
}

void Form::Click(Control& button) {
    const auto it = handlers_.find(button.entry_.onClick);
    // Also covers a button without a handler name.
    if (it == handlers_.end()) return;
    // Errors must not unwind through Windows' message dispatch.
    try {
        it->second();
    } catch (...) {
        ReportHandlerError(std::current_exception());
    }
}

void Form::Command(HWND from, int code) {
    Control* c = FromHandle(from);
    // Other kinds number their notification codes differently, so they must not reach the switch.
    if (!c || c->entry_.kind != form::Kind::Button) return;
    switch (code) {
        case BN_CLICKED:
            Click(*c);
            break;
        case BN_SETFOCUS:
            // The focused button is drawn as the default button.
            SendMessageW(from, BM_SETSTYLE, BS_DEFPUSHBUTTON | BS_NOTIFY, TRUE);
            break;
        // BS_NOTIFY is repeated because the message replaces the button's style bits; without it
        // the next focus change would go unreported.
        case BN_KILLFOCUS:
            SendMessageW(from, BM_SETSTYLE, BS_PUSHBUTTON | BS_NOTIFY, TRUE);
            break;
        default:
            break;
    }
}

void Form::Activated(bool active) {
    if (!active) {
        const HWND focus = GetFocus();
        // Remembered only if it is one of this window's descendants, so an earlier saved control
        // is not overwritten by a foreign one.
        if (focus && IsChild(hwnd_, focus)) savedFocus_ = focus;
        return;
    }
    // The first activation starts at the head of the tab chain; later ones return to where the
    // user was.
    if (!firstActivationDone_ && !tabChain_.empty()) {
        firstActivationDone_ = true;
        Control* first = tabChain_.front();
        SetFocus(first->hwnd_);
        if (first->entry_.kind == form::Kind::Edit) SendMessageW(first->hwnd_, EM_SETSEL, 0, -1);
        return;
    }
    if (savedFocus_ && IsWindow(savedFocus_)) SetFocus(savedFocus_);
}

LRESULT CALLBACK Form::FormProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE) {
        const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lp);
        auto* self = static_cast<Form*>(cs->lpCreateParams);
        // CreateWindowExW has not returned yet, but WindowProc already needs the handle for the
        // messages that follow.
        self->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<Form*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    // True for messages that come before WM_NCCREATE and for those after the destructor has
    // cleared the pointer.
    if (!self) return DefWindowProcW(hwnd, msg, wp, lp);
    return self->WindowProc(msg, wp, lp);
}

// Returning ends the handling; a break goes on to the default procedure. BandMessage also calls
// this for a panel's children, so those cases must not assume that the message was sent to hwnd_.
LRESULT Form::WindowProc(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_COMMAND:
            // A zero lp means a menu or accelerator, not a control.
            if (lp) Command(reinterpret_cast<HWND>(lp), HIWORD(wp));
            return 0;
        case WM_ACTIVATE:
            // The high word is set when the window is minimized, which counts as not active here.
            // Returning without the default procedure keeps it from moving the focus to the window
            // itself.
            Activated(LOWORD(wp) != WA_INACTIVE && !HIWORD(wp));
            return 0;
        case WM_SIZE:
            // A minimized window has no useful client width to lay out from.
            if (wp != SIZE_MINIMIZED) Relayout();
            return 0;
        case WM_CLOSE:
            Close();
            return 0;
        case WM_QUERYENDSESSION:
            return TRUE;  // the same may-close question, always yes
        case WM_SYSCOMMAND:
            // Windows uses the low four bits of the command internally, so they are masked off
            // before comparing.
            if ((wp & 0xfff0) == SC_MINIMIZE && onMinimize_) {
                onMinimize_();
                return 0;
            }
            // Shown maximized, it stays so: the frame offers no way back.
            if ((wp & 0xfff0) == SC_RESTORE && IsZoomed(hwnd_) && !IsIconic(hwnd_)) return 0;
            break;
        case WM_SETTINGCHANGE:
            ReadRegionalSettings();
            break;
        case WM_CTLCOLORSTATIC:
            // Labels are opaque in the band colour.
            SetBkColor(reinterpret_cast<HDC>(wp), GetSysColor(COLOR_BTNFACE));
            SetTextColor(reinterpret_cast<HDC>(wp), GetSysColor(COLOR_WINDOWTEXT));
            // A system brush, owned by Windows, so nobody deletes it.
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
        default:
            break;
    }
    return DefWindowProcW(hwnd_, msg, wp, lp);
}

LRESULT CALLBACK Form::BandProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    auto* band = reinterpret_cast<Control*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!band) return DefWindowProcW(hwnd, msg, wp, lp);
    return band->form_.BandMessage(*band, msg, wp, lp);
}

LRESULT Form::BandMessage(Control& band, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_PAINT:
            PaintBand(band);
            return 0;
        case WM_ERASEBKGND:
            // Claims the background is erased, which avoids flicker, as WM_PAINT covers the whole
            // area.
            return 1;
        case WM_SETTEXT: {
            // The default procedure stores the text that PaintBand later reads back, so it has to
            // run before the repaint is requested.
            const LRESULT r = DefWindowProcW(band.hwnd_, msg, wp, lp);
            InvalidateRect(band.hwnd_, nullptr, TRUE);
            return r;
        }
        case WM_COMMAND:
        case WM_CTLCOLORSTATIC:
            // The controls' notifications are the window's business.
            return WindowProc(msg, wp, lp);
        default:
            break;
    }
    return DefWindowProcW(band.hwnd_, msg, wp, lp);
}

void Form::PaintBand(Control& band) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(band.hwnd_, &ps);
    RECT r{};
    GetClientRect(band.hwnd_, &r);
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    // A raised bevel one pixel wide: light on top and left, shadow on bottom and right.
    HPEN light = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    HPEN shadow = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    HGDIOBJ oldPen = SelectObject(dc, light);
    // LineTo leaves out its end point. In a band of 100 by 40, light runs from (0, 39) by (0, 0)
    // to just before (99, 0), and the shadow then starts at (99, 0), so each corner is drawn once.
    MoveToEx(dc, r.left, r.bottom - 1, nullptr);
    LineTo(dc, r.left, r.top);
    LineTo(dc, r.right - 1, r.top);
    SelectObject(dc, shadow);
    LineTo(dc, r.right - 1, r.bottom - 1);
    LineTo(dc, r.left, r.bottom - 1);
    // A pen still selected in a DC cannot be deleted.
    SelectObject(dc, oldPen);
    DeleteObject(light);
    DeleteObject(shadow);

    const std::wstring text = band.Text();
    if (!text.empty()) {
        HGDIOBJ oldFont = SelectObject(dc, FontOf(band));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SIZE extent{}, w{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
        GetTextExtentPoint32W(dc, L"W", 1, &w);
        // One line, centred horizontally; vertically by the height of "W".
        TextOutW(dc, (Width(r) - extent.cx) / 2, (Height(r) - w.cy) / 2, text.c_str(), static_cast<int>(text.size()));
        // Restored but not deleted: the font belongs to the form.
        SelectObject(dc, oldFont);
    }
    // Pairs with BeginPaint, which marks the area as painted; without that WM_PAINT would keep
    // coming.
    EndPaint(band.hwnd_, &ps);
}

}  // namespace formkit
