/*
 * Finds, names and raises top-level windows through the Win32 API, with handles carried as plain
 * integers and turned back by toHwnd. The functions that take a handle test it with validHandle
 * first and give an empty, zero or false result when it fails. findWindow chains the other lookups
 * as filters over one enumeration. A class name set by markWindowClass travels as a global atom in
 * a window property, where windowClassName looks before asking for the registered class.
 */
#include <windows.h>

#include <algorithm>

#include "platform/gbk.h"
#include "platform/process_tools.h"
#include "platform/wide_win.h"
#include "platform/window_tools.h"

namespace tovi {
namespace {

constexpr std::size_t kTextLimit = 254;  // a 255-character buffer less its terminating zero
// The toolkit registers window classes of its own; our windows carry their class name in this
// property (a global atom), set by markWindowClass.
constexpr const wchar_t* kClassProperty = L"tovi.windowClass";

HWND toHwnd(WindowHandle window) {
    return reinterpret_cast<HWND>(static_cast<std::intptr_t>(window));
}

bool validHandle(WindowHandle window) {
    // Both -1 for no window and a null handle are turned away before the system is asked.
    return window > 0 && ::IsWindow(toHwnd(window));
}

// At most `limit` bytes, cut at a GBK character boundary.
std::string clipGbk(std::string text, std::size_t limit) {
    if (text.size() <= limit) return text;
    std::size_t end = 0;
    while (end < limit) {
        // With 253 single-byte characters before a double-byte one and a limit of 254, end stops
        // at 253, because 253 + 2 is over the limit. A length of 0 would never advance, so it ends
        // the loop too.
        const std::size_t n = charLengthAt(text, end);
        if (n == 0 || end + n > limit) break;
        end += n;
    }
    text.resize(end);
    return text;
}

BOOL CALLBACK collect(HWND window, LPARAM list) {
    reinterpret_cast<WindowList*>(list)->push_back(
        WindowHandle(reinterpret_cast<std::intptr_t>(window)));
    return TRUE;
}

int processIdOf(WindowHandle window) {
    DWORD pid = 0;
    ::GetWindowThreadProcessId(toHwnd(window), &pid);
    return int(pid);
}

std::string processNameOf(WindowHandle window, const ProcessList& processes) {
    const int pid = processIdOf(window);
    if (pid == 0) return {};
    for (const ProcessEntry& process : processes) {
        if (process.processId == pid) return process.exeFile;
    }
    return {};
}

}  // namespace

void markWindowClass(WindowHandle window, const char* className) {
    if (!validHandle(window)) return;
    const ATOM atom = ::GlobalAddAtomW(wideFromUtf8(className).c_str());
    if (atom != 0) {
        ::SetPropW(toHwnd(window), kClassProperty,
                   reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(atom)));
    }
}

WindowList listWindows() {
    WindowList list;
    ::EnumWindows(collect, reinterpret_cast<LPARAM>(&list));
    return list;
}

std::string windowClassName(WindowHandle window) {
    if (!validHandle(window)) return {};
    wchar_t name[256] = {};
    // An unmarked window has no such property, and the null result becomes atom 0.
    const auto atom =
        ATOM(reinterpret_cast<std::uintptr_t>(::GetPropW(toHwnd(window), kClassProperty)));
    int n = atom != 0 ? int(::GlobalGetAtomNameW(atom, name, 256)) : 0;
    if (n == 0) n = ::GetClassNameW(toHwnd(window), name, 256);
    // 255 wide characters can take 510 GBK bytes, hence the cut after the conversion.
    return clipGbk(gbkFromUtf8Lenient(utf8FromWide(std::wstring_view(name, std::size_t(n))), "?"),
                   kTextLimit);
}

std::string windowTitle(WindowHandle window) {
    if (!validHandle(window)) return {};
    wchar_t title[256] = {};
    const int n = ::GetWindowTextW(toHwnd(window), title, 256);
    return clipGbk(gbkFromUtf8Lenient(utf8FromWide(std::wstring_view(title, std::size_t(n))), "?"),
                   kTextLimit);
}

std::string processNameOfWindow(WindowHandle window) {
    if (!validHandle(window)) return {};
    return processNameOf(window, listProcesses());
}

int processIdOfWindow(WindowHandle window) {
    if (!validHandle(window)) return 0;
    return processIdOf(window);
}

WindowHandle findWindow(std::string_view exeName, std::string_view className,
                        std::string_view titlePart) {
    if (exeName.empty() && className.empty() && titlePart.empty()) return kNoWindow;
    // Taken once for the whole search, and only when there is a name to match.
    const ProcessList processes = exeName.empty() ? ProcessList() : listProcesses();
    for (const WindowHandle window : listWindows()) {
        // A window whose process is not in the list gives an empty name, which cannot equal the
        // non-empty exeName.
        if (!exeName.empty() && processNameOf(window, processes) != exeName) continue;
        if (!className.empty() && windowClassName(window) != className) continue;
        if (!titlePart.empty() && !containsGbk(windowTitle(window), titlePart)) continue;
        return window;
    }
    return kNoWindow;
}

bool setTopmost(WindowHandle window, bool on) {
    if (!validHandle(window)) return false;
    // The zero position and size are ignored under these flags, and the window is not activated.
    return ::SetWindowPos(toHwnd(window), on ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                          SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE) != 0;
}

}  // namespace tovi
