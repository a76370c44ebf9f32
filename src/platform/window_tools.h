#pragma once
// Window tools shared by the main program and the updater: the top-level windows of the X
// display (DISPLAY), their class names and titles, the process that owns a window, a search by
// executable name, class name and title fragment, and keeping a window above the others.
//
// Each call opens its own connection to the display and closes it again, so the tools work in
// any program, Qt or not. Without a display they find no window and say so by their normal
// results (an empty list, the empty text, -1, false). Texts are GBK: class names are taken as
// they are stored (our classes are ASCII), titles are converted from UTF-8.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tovi {

// An X window id; kNoWindow (-1) means that there is no window.
using WindowHandle = std::int64_t;
inline constexpr WindowHandle kNoWindow = -1;

// The top-level windows: the window manager's client list in its order, or, when no window
// manager runs, the root window's children from the top of the stack down.
using WindowList = std::vector<WindowHandle>;

WindowList listWindows();

// The class part of WM_CLASS, at most 254 bytes; empty for a window without one.
std::string windowClassName(WindowHandle window);

// The title (_NET_WM_NAME, else WM_NAME) as GBK, at most 254 bytes; a character GBK lacks
// becomes '?'.
std::string windowTitle(WindowHandle window);

// The executable file name of the process that owns `window` (by its _NET_WM_PID); empty when
// the window is not in a fresh window list or its process is not in a fresh process list.
std::string processNameOfWindow(WindowHandle window);

// The id of the process that owns `window` (its _NET_WM_PID); 0 when the window is not in a
// fresh window list or states no process.
int processIdOfWindow(WindowHandle window);

// The first window of a fresh list that passes every non-empty criterion, tried in this order:
// processNameOfWindow equals `exeName`, windowClassName equals `className`, windowTitle contains
// `titlePart` (all case-sensitive). -1 when none passes, and at once when all three are empty.
WindowHandle findWindow(std::string_view exeName, std::string_view className,
                        std::string_view titlePart);

// Puts `window` above all others and keeps it there (`on`), or ends that (`!on`), without
// moving or resizing it: through _NET_WM_STATE_ABOVE when a window manager runs, otherwise by
// restacking. True when the display accepted the request; false for -1 or an unknown window.
bool setTopmost(WindowHandle window, bool on);

#ifdef _WIN32
// Windows: the window toolkit names its window classes itself, so each of our top-level windows
// carries the class name it stands for, which windowClassName then gives.
void markWindowClass(WindowHandle window, const char* className);
#endif

}  // namespace tovi
