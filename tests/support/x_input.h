#pragma once
// What a user does to windows on the test's X server, done with plain xcb: find a visible
// window by class and title, press a key in it, close it with its close box.
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/window_tools.h"

namespace tovi::testing_x {

class XUser {
  public:
    explicit XUser(const std::string& display) {
        connection_ = xcb_connect(display.c_str(), nullptr);
        if (xcb_connection_has_error(connection_)) return;
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    }
    ~XUser() { xcb_disconnect(connection_); }
    XUser(const XUser&) = delete;
    XUser& operator=(const XUser&) = delete;

    bool viewable(WindowHandle window) {
        std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> reply(
            xcb_get_window_attributes_reply(
                connection_, xcb_get_window_attributes(connection_, xcb_window_t(window)), nullptr),
            &std::free);
        return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    }

    // The first visible window of class `cls` whose (GBK) title passes `titleTest`, waiting up
    // to `seconds`; kNoWindow when none shows up.
    WindowHandle waitForWindow(const std::string& cls,
                               const std::function<bool(const std::string&)>& titleTest,
                               int seconds = 30) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < end) {
            for (const WindowHandle w : listWindows()) {
                if (windowClassName(w) == cls && viewable(w) && titleTest(windowTitle(w))) {
                    return w;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return kNoWindow;
    }

    // Presses `keysym` in the message box `window` until the box goes away: on a busy machine a
    // press can reach a box that is mapped but not yet ready for keys, and is lost. A second
    // press only follows when the box is still up seconds later. False when it stays up.
    bool dismissBox(WindowHandle window, std::uint32_t keysym) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (!pressKey(window, keysym)) return false;
            for (int i = 0; i < 60; ++i) {
                if (!viewable(window)) return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
        }
        return !viewable(window);
    }

    // Gives `window` the keyboard focus and presses and releases the key `keysym` in it.
    bool pressKey(WindowHandle window, std::uint32_t keysym) {
        const xcb_keycode_t code = keycodeOf(keysym);
        if (!code) return false;
        const auto id = xcb_window_t(window);
        xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_POINTER_ROOT, id, XCB_CURRENT_TIME);
        xcb_flush(connection_);
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        for (const std::uint8_t type : {XCB_KEY_PRESS, XCB_KEY_RELEASE}) {
            xcb_key_press_event_t event{};
            event.response_type = type;
            event.detail = code;
            event.time = XCB_CURRENT_TIME;
            event.root = root_;
            event.event = id;
            event.same_screen = 1;
            event.event_x = 5;
            event.event_y = 5;
            xcb_send_event(
                connection_, 0, id,
                type == XCB_KEY_PRESS ? XCB_EVENT_MASK_KEY_PRESS : XCB_EVENT_MASK_KEY_RELEASE,
                reinterpret_cast<const char*>(&event));
        }
        xcb_flush(connection_);
        return true;
    }

    // The close box: WM_DELETE_WINDOW through WM_PROTOCOLS, as a window manager sends it.
    void closeWindow(WindowHandle window) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = xcb_window_t(window);
        message.type = atom("WM_PROTOCOLS");
        message.data.data32[0] = atom("WM_DELETE_WINDOW");
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(connection_, 0, xcb_window_t(window), XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(connection_);
    }

    static constexpr std::uint32_t kReturn = 0xff0d;
    static constexpr std::uint32_t kEscape = 0xff1b;
    static constexpr std::uint32_t kSpace = 0x0020;

  private:
    xcb_atom_t atom(const char* name) {
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(
                connection_,
                xcb_intern_atom(connection_, 0, std::uint16_t(std::char_traits<char>::length(name)),
                                name),
                nullptr),
            &std::free);
        return reply ? reply->atom : 0;
    }

    xcb_keycode_t keycodeOf(std::uint32_t keysym) {
        const xcb_setup_t* setup = xcb_get_setup(connection_);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> reply(
            xcb_get_keyboard_mapping_reply(
                connection_,
                xcb_get_keyboard_mapping(connection_, setup->min_keycode, std::uint8_t(count)),
                nullptr),
            &std::free);
        if (!reply) return 0;
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(reply.get());
        const int per = reply->keysyms_per_keycode;
        for (int k = 0; k < count; ++k) {
            for (int i = 0; i < per; ++i) {
                if (syms[k * per + i] == keysym) return xcb_keycode_t(setup->min_keycode + k);
            }
        }
        return 0;
    }

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
};

}  // namespace tovi::testing_x
