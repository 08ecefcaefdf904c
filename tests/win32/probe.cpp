// SPDX-FileCopyrightText: 2026 The polyroot developers
// SPDX-License-Identifier: MIT

// Test driver for the Windows program under Wine: reads the program's windows
// the way a person sees them. Reads one command a line on standard input and
// answers each with one line of JSON on standard output.
//
//   launch SHOW PROGRAM     start PROGRAM with the show request SHOW
//                           (normal, maximized, minnoactive); answers {"pid"}
//   find MS                 wait up to MS ms for the program's main window
//   state                   the main window, its controls (by control id, in
//                           client coordinates), the focus and its selection,
//                           the application window, the system menu
//   boxes                   the program's message boxes: caption, text, icon
//   tips                    the program's visible tooltips: text and rectangle
//   restore, minimize,      the task-bar button's restore and minimize, and the
//   close                   close of its menu (WM_SYSCOMMAND to the application)
//   decimal TEXT            sets the regional decimal separator (sDecimal) and
//                           announces the change (WM_SETTINGCHANGE "intl")
//   dpi N                   sets the resolution that programs started next see
//   wait MS                 wait up to MS ms for the program to end: {"exit"}
//   kill                    end the program if it still runs
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

HANDLE g_process = nullptr;
DWORD g_pid = 0;
HWND g_main = nullptr;

std::string Utf8(const std::wstring& w) {
    if (w.empty()) return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), out.data(), n, nullptr, nullptr);
    return out;
}

std::wstring Wide(const std::string& s) {
    if (s.empty()) return {};
    const int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), out.data(), n);
    return out;
}

std::string Json(const std::string& s) {
    std::string out = "\"";
    for (const char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
            out += buf;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string Json(const RECT& r) {
    std::ostringstream o;
    o << "[" << r.left << "," << r.top << "," << r.right - r.left << "," << r.bottom - r.top << "]";
    return o.str();
}

std::string Text(HWND hwnd) {
    // WM_GETTEXT, marshalled across processes (GetWindowText would not ask a control of another process).
    const auto n = SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(static_cast<std::size_t>(n) + 1, L'\0');
    const auto got = SendMessageW(hwnd, WM_GETTEXT, static_cast<WPARAM>(n + 1), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(got));
    return Utf8(text);
}

std::string ClassOf(HWND hwnd) {
    wchar_t name[128] = {};
    GetClassNameW(hwnd, name, 128);
    return Utf8(name);
}

DWORD PidOf(HWND hwnd) {
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    return pid;
}

std::vector<HWND> TopLevels() {
    std::vector<HWND> found;
    EnumWindows(
        [](HWND hwnd, LPARAM lp) -> BOOL {
            if (PidOf(hwnd) == g_pid) reinterpret_cast<std::vector<HWND>*>(lp)->push_back(hwnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

HWND FindTop(const std::string& cls) {
    for (HWND h : TopLevels()) {
        if (ClassOf(h) == cls) return h;
    }
    return nullptr;
}

// A rectangle relative to the main window's client area.
RECT InClient(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    MapWindowPoints(HWND_DESKTOP, g_main, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

std::string WindowJson(HWND h) {
    std::ostringstream o;
    RECT window{}, client{};
    GetWindowRect(h, &window);
    GetClientRect(h, &client);
    POINT origin{0, 0};
    ClientToScreen(h, &origin);
    o << "{\"class\":" << Json(ClassOf(h)) << ",\"text\":" << Json(Text(h)) << ",\"window\":" << Json(window)
      << ",\"client\":[" << origin.x << "," << origin.y << "," << client.right << "," << client.bottom << "]"
      << ",\"visible\":" << (IsWindowVisible(h) ? "true" : "false")
      << ",\"iconic\":" << (IsIconic(h) ? "true" : "false") << ",\"zoomed\":" << (IsZoomed(h) ? "true" : "false")
      << ",\"enabled\":" << (IsWindowEnabled(h) ? "true" : "false")
      << ",\"style\":" << static_cast<unsigned long>(GetWindowLongW(h, GWL_STYLE))
      << ",\"exstyle\":" << static_cast<unsigned long>(GetWindowLongW(h, GWL_EXSTYLE)) << "}";
    return o.str();
}

std::string State() {
    if (!g_main || !IsWindow(g_main)) return "{\"error\":\"no main window\"}";
    std::ostringstream o;
    o << "{\"main\":" << WindowJson(g_main);
    HWND owner = GetWindow(g_main, GW_OWNER);
    o << ",\"owner\":" << (owner ? WindowJson(owner) : "null");

    std::vector<HWND> children;
    EnumChildWindows(
        g_main,
        [](HWND hwnd, LPARAM lp) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(lp)->push_back(hwnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&children));
    o << ",\"controls\":[";
    for (std::size_t i = 0; i < children.size(); ++i) {
        HWND c = children[i];
        HWND parent = GetParent(c);
        o << (i ? "," : "") << "{\"id\":" << GetDlgCtrlID(c) << ",\"class\":" << Json(ClassOf(c))
          << ",\"parent\":" << (parent == g_main ? 0 : GetDlgCtrlID(parent)) << ",\"rect\":" << Json(InClient(c))
          << ",\"text\":" << Json(Text(c)) << ",\"visible\":" << (IsWindowVisible(c) ? "true" : "false")
          << ",\"style\":" << static_cast<unsigned long>(GetWindowLongW(c, GWL_STYLE)) << "}";
    }
    o << "]";

    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    const DWORD thread = GetWindowThreadProcessId(g_main, nullptr);
    if (GetGUIThreadInfo(thread, &info)) {
        o << ",\"active\":" << (info.hwndActive ? Json(ClassOf(info.hwndActive)) : "null");
        o << ",\"focus\":" << (info.hwndFocus ? GetDlgCtrlID(info.hwndFocus) : -1);
        o << ",\"focusClass\":" << (info.hwndFocus ? Json(ClassOf(info.hwndFocus)) : "null");
        if (info.hwndFocus && ClassOf(info.hwndFocus) == "Edit") {
            DWORD start = 0, end = 0;
            const auto sel = SendMessageW(info.hwndFocus, EM_GETSEL, 0, 0);
            start = LOWORD(sel);
            end = HIWORD(sel);
            o << ",\"selection\":[" << start << "," << end << "]";
        }
    }
    HWND fg = GetForegroundWindow();
    o << ",\"foreground\":" << (fg ? Json(ClassOf(fg)) : "null");

    o << ",\"sysmenu\":[";
    if (HMENU menu = GetSystemMenu(g_main, FALSE)) {
        const int n = GetMenuItemCount(menu);
        bool first = true;
        for (int i = 0; i < n; ++i) {
            const UINT id = GetMenuItemID(menu, i);
            if (id == 0) continue;  // separator
            o << (first ? "" : ",") << id;
            first = false;
        }
    }
    o << "]}";
    return o.str();
}

// Tells the message box's icon by its colours as shown on the screen (icon
// handles cannot be read across processes under Wine): the stop icon is
// mostly red, the warning yellow, the information and question icons blue.
std::string IconName(HWND iconControl) {
    RECT r{};
    GetWindowRect(iconControl, &r);
    HDC screen = GetDC(nullptr);
    int red = 0, yellow = 0, blue = 0, total = 0;
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            const COLORREF c = GetPixel(screen, x, y);
            const int cr = GetRValue(c), cg = GetGValue(c), cb = GetBValue(c);
            ++total;
            if (cr > 150 && cg < 100 && cb < 100) ++red;
            if (cr > 180 && cg > 150 && cb < 100) ++yellow;
            if (cb > 150 && cr < 100) ++blue;
        }
    }
    ReleaseDC(nullptr, screen);
    if (total == 0) return "none";
    if (red * 5 > total) return "error";
    if (yellow * 5 > total) return "warning";
    if (blue * 5 > total) return "information";
    return "other";
}

std::string Boxes() {
    std::ostringstream o;
    o << "[";
    bool first = true;
    for (HWND h : TopLevels()) {
        if (ClassOf(h) != "#32770" || !IsWindowVisible(h)) continue;
        HWND message = GetDlgItem(h, 0xffff);
        // The icon's static control: 0x14 in Windows' message box, 0x440 in Wine's.
        HWND icon = GetDlgItem(h, 0x14) ? GetDlgItem(h, 0x14) : GetDlgItem(h, 0x440);
        HWND owner = GetWindow(h, GW_OWNER);
        const std::string iconState = icon && IsWindowVisible(icon) ? IconName(icon) : "none";
        o << (first ? "" : ",") << "{\"caption\":" << Json(Text(h))
          << ",\"text\":" << Json(message ? Text(message) : "") << ",\"icon\":" << Json(iconState)
          << ",\"owner\":" << (owner ? Json(ClassOf(owner)) : "null")
          << ",\"ok\":" << Json(GetDlgItem(h, IDOK) ? Text(GetDlgItem(h, IDOK)) : "")
          << ",\"buttons\":" << (GetDlgItem(h, IDCANCEL) || GetDlgItem(h, IDYES) ? 2 : 1) << ",\"rect\":" <<
            [&] {
                RECT r{};
                GetWindowRect(h, &r);
                return Json(r);
            }()
          << "}";
        first = false;
    }
    o << "]";
    return o.str();
}

std::string Tips() {
    std::ostringstream o;
    o << "[";
    bool first = true;
    for (HWND h : TopLevels()) {
        if (ClassOf(h) != "tooltips_class32" || !IsWindowVisible(h)) continue;
        RECT r{};
        GetWindowRect(h, &r);
        o << (first ? "" : ",") << "{\"text\":" << Json(Text(h)) << ",\"rect\":" << Json(r) << "}";
        first = false;
    }
    o << "]";
    return o.str();
}

std::string Launch(const std::string& show, const std::string& program) {
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESHOWWINDOW;
    si.wShowWindow = static_cast<WORD>(show == "maximized"     ? SW_SHOWMAXIMIZED
                                       : show == "minnoactive" ? SW_SHOWMINNOACTIVE
                                                               : SW_SHOWNORMAL);
    PROCESS_INFORMATION pi{};
    std::wstring cmd = L"\"" + Wide(program) + L"\"";
    if (!CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
        return "{\"error\":\"CreateProcess failed " + std::to_string(GetLastError()) + "\"}";
    }
    CloseHandle(pi.hThread);
    g_process = pi.hProcess;
    g_pid = pi.dwProcessId;
    g_main = nullptr;
    return "{\"pid\":" + std::to_string(g_pid) + "}";
}

std::string Find(DWORD ms) {
    const ULONGLONG until = GetTickCount64() + ms;
    do {
        g_main = FindTop("TFormMain");
        if (g_main) return "{\"found\":true}";
        Sleep(20);
    } while (GetTickCount64() < until);
    return "{\"found\":false}";
}

std::string Wait(DWORD ms) {
    if (!g_process) return "{\"error\":\"nothing launched\"}";
    if (WaitForSingleObject(g_process, ms) != WAIT_OBJECT_0) return "{\"timeout\":true}";
    DWORD code = 0;
    GetExitCodeProcess(g_process, &code);
    return "{\"exit\":" + std::to_string(code) + "}";
}

std::string Decimal(const std::string& text) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Control Panel\\International", 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) {
        return "{\"error\":\"cannot open the regional settings\"}";
    }
    const std::wstring value = Wide(text);
    RegSetValueExW(key, L"sDecimal", 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
    DWORD_PTR result = 0;
    SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"), SMTO_ABORTIFHUNG, 2000,
                        &result);
    return "{\"ok\":true}";
}

std::string Dpi(DWORD dpi) {
    // Read by Wine when a program starts: the user's setting, then the machine's.
    const wchar_t* keys[] = {L"Control Panel\\Desktop",
                             L"System\\CurrentControlSet\\Hardware Profiles\\Current\\Software\\Fonts"};
    const HKEY roots[] = {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE};
    for (int i = 0; i < 2; ++i) {
        HKEY key = nullptr;
        if (RegCreateKeyExW(roots[i], keys[i], 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS) {
            return "{\"error\":\"cannot open the display settings\"}";
        }
        RegSetValueExW(key, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi), sizeof dpi);
        RegCloseKey(key);
    }
    return "{\"ok\":true}";
}

}  // namespace

int main() {
    std::string line;
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream in(line);
        std::string command;
        in >> command;
        std::string reply;
        if (command == "launch") {
            std::string show, program;
            in >> show;
            std::getline(in >> std::ws, program);
            reply = Launch(show, program);
        } else if (command == "find" || command == "wait") {
            DWORD ms = 5000;
            in >> ms;
            reply = command == "find" ? Find(ms) : Wait(ms);
        } else if (command == "state") {
            reply = State();
        } else if (command == "boxes") {
            reply = Boxes();
        } else if (command == "tips") {
            reply = Tips();
        } else if (command == "restore" || command == "minimize" || command == "close") {
            // What the task-bar button and its menu send to the application's window.
            HWND app = FindTop("TApplication");
            const WPARAM sc = command == "restore" ? SC_RESTORE : command == "minimize" ? SC_MINIMIZE : SC_CLOSE;
            if (app) PostMessageW(app, WM_SYSCOMMAND, sc, 0);
            reply = app ? "{\"ok\":true}" : "{\"error\":\"no application window\"}";
        } else if (command == "dpi") {
            DWORD dpi = 96;
            in >> dpi;
            reply = Dpi(dpi);
        } else if (command == "decimal") {
            std::string text;
            std::getline(in >> std::ws, text);
            reply = Decimal(text);
        } else if (command == "kill") {
            if (g_process && WaitForSingleObject(g_process, 0) != WAIT_OBJECT_0) TerminateProcess(g_process, 99);
            reply = "{\"ok\":true}";
        } else if (command == "quit") {
            break;
        } else {
            reply = "{\"error\":\"unknown command\"}";
        }
        std::cout << reply << std::endl;
    }
    return 0;
}
