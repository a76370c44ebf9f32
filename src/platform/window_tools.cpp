#include "platform/window_tools.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>

#include "platform/gbk.h"
#include "platform/process_tools.h"

namespace tovi {
namespace {

constexpr std::size_t kTextLimit = 254;  // a 255-character buffer less its terminating zero

struct Display {
    xcb_connection_t* connection = nullptr;
    xcb_window_t root = 0;

    Display() {
        const char* name = std::getenv("DISPLAY");
        if (!name || !*name) return;
        int screenNumber = 0;
        connection = xcb_connect(name, &screenNumber);
        if (xcb_connection_has_error(connection)) {
            xcb_disconnect(connection);
            connection = nullptr;
            return;
        }
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
        for (int i = 0; i < screenNumber && it.rem; ++i) xcb_screen_next(&it);
        if (it.rem) root = it.data->root;
    }
    ~Display() {
        if (connection) xcb_disconnect(connection);
    }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    bool ok() const { return connection && root; }

    xcb_atom_t atom(const char* name) const {
        const xcb_intern_atom_cookie_t cookie =
            xcb_intern_atom(connection, 1, uint16_t(std::char_traits<char>::length(name)), name);
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    struct Property {
        xcb_atom_t type = XCB_ATOM_NONE;
        std::uint8_t format = 0;
        std::string bytes;
    };

    // A window property of any type, up to 64 KiB; nullopt when absent or the window is gone.
    std::optional<Property> property(xcb_window_t window, xcb_atom_t name) const {
        if (name == XCB_ATOM_NONE) return std::nullopt;
        const xcb_get_property_cookie_t cookie =
            xcb_get_property(connection, 0, window, name, XCB_GET_PROPERTY_TYPE_ANY, 0, 16384);
        std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
            xcb_get_property_reply(connection, cookie, nullptr), &std::free);
        if (!reply || reply->type == XCB_ATOM_NONE) return std::nullopt;
        const auto* data = static_cast<const char*>(xcb_get_property_value(reply.get()));
        const int length = xcb_get_property_value_length(reply.get());
        return Property{reply->type, reply->format, std::string(data, std::size_t(length))};
    }

    bool exists(xcb_window_t window) const {
        std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> reply(
            xcb_get_window_attributes_reply(connection,
                                            xcb_get_window_attributes(connection, window), nullptr),
            &std::free);
        return reply != nullptr;
    }
};

bool validHandle(WindowHandle window) {
    return window > 0 && window <= WindowHandle(UINT32_MAX);
}

// At most `limit` bytes, cut at a GBK character boundary.
std::string clipGbk(std::string text, std::size_t limit) {
    if (text.size() <= limit) return text;
    std::size_t end = 0;
    while (end < limit) {
        const std::size_t n = charLengthAt(text, end);
        if (n == 0 || end + n > limit) break;
        end += n;
    }
    text.resize(end);
    return text;
}

WindowList windowsOf(const Display& display) {
    WindowList list;
    if (!display.ok()) return list;
    const auto clients = display.property(display.root, display.atom("_NET_CLIENT_LIST"));
    if (clients && clients->type == XCB_ATOM_WINDOW && clients->format == 32) {
        const auto* ids = reinterpret_cast<const std::uint32_t*>(clients->bytes.data());
        for (std::size_t i = 0; i < clients->bytes.size() / 4; ++i) list.push_back(ids[i]);
        return list;
    }
    std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
        xcb_query_tree_reply(display.connection, xcb_query_tree(display.connection, display.root),
                             nullptr),
        &std::free);
    if (!tree) return list;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    for (int i = count - 1; i >= 0; --i) list.push_back(children[i]);  // topmost first
    return list;
}

std::string classNameOf(const Display& display, WindowHandle window) {
    if (!display.ok() || !validHandle(window)) return {};
    const auto wmClass = display.property(xcb_window_t(window), XCB_ATOM_WM_CLASS);
    if (!wmClass) return {};
    // "instance\0class\0"
    const std::string& bytes = wmClass->bytes;
    const auto firstZero = bytes.find('\0');
    if (firstZero == std::string::npos) return {};
    std::string cls = bytes.substr(firstZero + 1);
    if (const auto end = cls.find('\0'); end != std::string::npos) cls.resize(end);
    return clipGbk(std::move(cls), kTextLimit);
}

std::string titleOf(const Display& display, WindowHandle window) {
    if (!display.ok() || !validHandle(window)) return {};
    auto title = display.property(xcb_window_t(window), display.atom("_NET_WM_NAME"));
    if (!title) title = display.property(xcb_window_t(window), XCB_ATOM_WM_NAME);
    if (!title) return {};
    std::string text = title->bytes;
    if (const auto end = text.find('\0'); end != std::string::npos) text.resize(end);
    return clipGbk(gbkFromUtf8Lenient(text, "?"), kTextLimit);
}

// The process id the window states (_NET_WM_PID), or 0.
int processIdOf(const Display& display, WindowHandle window) {
    const auto pidProperty = display.property(xcb_window_t(window), display.atom("_NET_WM_PID"));
    if (!pidProperty || pidProperty->format != 32 || pidProperty->bytes.size() < 4) return 0;
    const auto pid = *reinterpret_cast<const std::uint32_t*>(pidProperty->bytes.data());
    return pid > 0 && pid <= 0x7FFFFFFF ? int(pid) : 0;
}

// The file name of the program that owns `window` (one of the listed windows), looked up in
// `processes`; empty when it is not among them.
std::string processNameOf(const Display& display, WindowHandle window,
                          const ProcessList& processes) {
    const int pid = processIdOf(display, window);
    if (pid == 0) return {};
    for (const ProcessEntry& process : processes) {
        if (process.processId == pid) return process.exeFile;
    }
    return {};
}

}  // namespace

WindowList listWindows() {
    const Display display;
    return windowsOf(display);
}

std::string windowClassName(WindowHandle window) {
    const Display display;
    return classNameOf(display, window);
}

std::string windowTitle(WindowHandle window) {
    const Display display;
    return titleOf(display, window);
}

std::string processNameOfWindow(WindowHandle window) {
    const Display display;
    if (!display.ok() || !validHandle(window)) return {};
    const WindowList windows = windowsOf(display);
    if (std::find(windows.begin(), windows.end(), window) == windows.end()) return {};
    return processNameOf(display, window, listProcesses());
}

int processIdOfWindow(WindowHandle window) {
    const Display display;
    if (!display.ok() || !validHandle(window)) return 0;
    const WindowList windows = windowsOf(display);
    if (std::find(windows.begin(), windows.end(), window) == windows.end()) return 0;
    return processIdOf(display, window);
}

WindowHandle findWindow(std::string_view exeName, std::string_view className,
                        std::string_view titlePart) {
    if (exeName.empty() && className.empty() && titlePart.empty()) return kNoWindow;
    const Display display;
    const ProcessList processes = exeName.empty() ? ProcessList() : listProcesses();
    for (const WindowHandle window : windowsOf(display)) {
        if (!exeName.empty() && processNameOf(display, window, processes) != exeName) continue;
        if (!className.empty() && classNameOf(display, window) != className) continue;
        if (!titlePart.empty() && !containsGbk(titleOf(display, window), titlePart)) continue;
        return window;
    }
    return kNoWindow;
}

bool setTopmost(WindowHandle window, bool on) {
    const Display display;
    if (!display.ok() || !validHandle(window) || !display.exists(xcb_window_t(window))) {
        return false;
    }
    const auto id = xcb_window_t(window);
    xcb_void_cookie_t cookie;
    if (display.property(display.root, display.atom("_NET_SUPPORTING_WM_CHECK"))) {
        // Ask the window manager (EWMH): _NET_WM_STATE, action 1 adds and 0 removes ABOVE.
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = id;
        message.type = display.atom("_NET_WM_STATE");
        message.data.data32[0] = on ? 1 : 0;
        message.data.data32[1] = display.atom("_NET_WM_STATE_ABOVE");
        message.data.data32[3] = 1;  // a normal application
        cookie = xcb_send_event_checked(
            display.connection, 0, display.root,
            XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
            reinterpret_cast<const char*>(&message));
    } else {
        // No window manager: raising to the top of the stack is all there is; "off" leaves the
        // stacking as it is.
        if (!on) return true;
        const std::uint32_t mode = XCB_STACK_MODE_ABOVE;
        cookie = xcb_configure_window_checked(display.connection, id, XCB_CONFIG_WINDOW_STACK_MODE,
                                              &mode);
    }
    std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> error(
        xcb_request_check(display.connection, cookie), &std::free);
    return error == nullptr;
}

}  // namespace tovi
