/*
 * Checks the window helpers against real X11 windows on a private Xvfb server: listing, reading
 * class, title and owner, searching, and raising. The helpers take no display argument, so each
 * fixture test points DISPLAY at the private server and puts the old value back afterwards. The
 * test's own connection creates the windows and must stay open while the helpers look at them.
 * Owner names come from SleeperCopy children, whose process ids are written into the windows'
 * properties. The last test stands outside the fixture and runs with no DISPLAY.
 */
#include "platform/window_tools.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/gbk.h"
#include "services_test_support.h"
#include "support/xvfb_display.h"

namespace tovi {
namespace {

// Real top-level windows on a private X server, made with plain xcb and carrying the
// properties a toolkit sets: WM_CLASS, _NET_WM_NAME (UTF-8) and _NET_WM_PID.
class WindowTools : public ::testing::Test {
  protected:
    // One server serves the whole suite. Tests still start without each other's windows, because
    // each closes its connection at the end.
    static void SetUpTestSuite() { display_ = new testing_x::XvfbDisplay(); }
    static void TearDownTestSuite() {
        delete display_;
        display_ = nullptr;
    }

    void SetUp() override {
        if (!display_->ok()) GTEST_SKIP() << "Xvfb is not available";
        const char* old = std::getenv("DISPLAY");
        // Copied, because the pointer from getenv may no longer be valid after setenv. The flag
        // below tells an unset variable from an empty one.
        oldDisplay_ = old ? old : "";
        hadDisplay_ = old != nullptr;
        ::setenv("DISPLAY", display_->name().c_str(), 1);
        connection_ = xcb_connect(display_->name().c_str(), nullptr);
        // xcb_connect does not return null on failure; the error has to be asked for.
        ASSERT_FALSE(xcb_connection_has_error(connection_));
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    }
    void TearDown() override {
        // TearDown also runs when SetUp skipped the test, and then there is no connection yet.
        if (connection_) xcb_disconnect(connection_);  // destroys this client's windows
        if (hadDisplay_) {
            ::setenv("DISPLAY", oldDisplay_.c_str(), 1);
        } else {
            ::unsetenv("DISPLAY");
        }
    }

    xcb_atom_t atom(const char* name) {
        // The 0 asks the server to create the atom if it does not exist yet. The reply is
        // allocated with malloc, hence free as the deleter.
        auto cookie = xcb_intern_atom(connection_, 0, uint16_t(strlen(name)), name);
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> reply(
            xcb_intern_atom_reply(connection_, cookie, nullptr), &free);
        return reply->atom;
    }

    // A mapped top-level window with the given class (WM_CLASS "instance\0class\0"), UTF-8
    // title and owning process id.
    WindowHandle makeWindow(const std::string& cls, const std::string& utf8Title, int pid) {
        const xcb_window_t id = xcb_generate_id(connection_);
        // The root window as parent is what makes this a top-level window.
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, id, root_, 10, 10, 200, 100, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        // The zero bytes are added as single characters, since a string built from a literal would
        // end at the first of them.
        const std::string wmClass = std::string("instance") + '\0' + cls + '\0';
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_CLASS,
                            XCB_ATOM_STRING, 8, uint32_t(wmClass.size()), wmClass.data());
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, id, atom("_NET_WM_NAME"),
                            atom("UTF8_STRING"), 8, uint32_t(utf8Title.size()), utf8Title.data());
        // A property of format 32 is read as 32-bit units, so the id needs a variable of exactly
        // that size.
        const uint32_t pidValue = uint32_t(pid);
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, id, atom("_NET_WM_PID"),
                            XCB_ATOM_CARDINAL, 32, 1, &pidValue);
        xcb_map_window(connection_, id);
        // Waiting for any reply sends the buffered requests, and the server handles one client's
        // requests in order. The window is therefore mapped with all its properties before a
        // helper looks for it over another connection.
        free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
        return id;
    }

    static testing_x::XvfbDisplay* display_;
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    std::string oldDisplay_;
    bool hadDisplay_ = false;
};

testing_x::XvfbDisplay* WindowTools::display_ = nullptr;

TEST_F(WindowTools, ListsWindowsWithClassTitleAndOwner) {
    testing::SleeperCopy program("Tovi宝宝取名系统");
    const pid_t pid = program.start();
    const WindowHandle main =
        makeWindow("Tovisoft:KelvoStandardFrame", "Tovi宝宝取名系统 1.0", pid);

    const WindowList windows = listWindows();
    EXPECT_NE(std::find(windows.begin(), windows.end(), main), windows.end());
    EXPECT_EQ(windowClassName(main), "Tovisoft:KelvoStandardFrame");
    // The title was set in UTF-8 and comes back in GBK.
    EXPECT_EQ(windowTitle(main), gbk("Tovi宝宝取名系统 1.0"));
    EXPECT_EQ(processNameOfWindow(main), gbk("Tovi宝宝取名系统"));

    EXPECT_EQ(windowClassName(kNoWindow), "");
    EXPECT_EQ(windowTitle(kNoWindow), "");
    EXPECT_EQ(processNameOfWindow(kNoWindow), "");
    EXPECT_EQ(processNameOfWindow(0x7ffffff0), "") << "not in the window list";
}

TEST_F(WindowTools, ProcessNameIsEmptyWhenTheOwnerIsGone) {
    testing::SleeperCopy program("tovi-gone");
    const pid_t pid = program.start();
    const WindowHandle window = makeWindow("tovi_gone", "gone", pid);
    ::kill(pid, SIGKILL);
    // The child must be reaped before the lookup, or it would still have an entry in /proc. The
    // window itself stays and keeps the dead process's id.
    program.wait(pid);
    EXPECT_EQ(processNameOfWindow(window), "");
}

TEST_F(WindowTools, TitlesAreGbkWithReplacementAndClipped) {
    const WindowHandle emoji = makeWindow("a", "取\xF0\x9F\x98\x80名", ::getpid());
    // One "?" stands for the whole character, not one for each of its four bytes.
    EXPECT_EQ(windowTitle(emoji), gbk("取") + "?" + gbk("名"));
    std::string longTitle;
    for (int i = 0; i < 200; ++i) longTitle += "名";
    const WindowHandle clipped = makeWindow("b", longTitle, ::getpid());
    // 200 characters would be 400 bytes in GBK; the limit keeps 127 * 2 = 254 and splits no
    // character.
    EXPECT_EQ(windowTitle(clipped).size(), 254u) << "127 whole characters";
}

TEST_F(WindowTools, FindWindowAppliesEveryGivenCriterion) {
    testing::SleeperCopy mainProgram("Tovi宝宝取名系统");
    testing::SleeperCopy other("tovi-other");
    const pid_t mainPid = mainProgram.start();
    const pid_t otherPid = other.start();
    // The first two windows share a class but not an owner, and the last two share an owner but
    // not a class. Class or process name alone is thus ambiguous for them, and only both together
    // single out one window.
    const WindowHandle first =
        makeWindow("tovi_ruvex", "Tovi软件工作室-软件自动升级程序", otherPid);
    const WindowHandle second = makeWindow("tovi_ruvex", "second", mainPid);
    const WindowHandle naming = makeWindow("Tovisoft:KelvoStandardFrame", "宝宝取名", mainPid);

    // Without any criterion the result is no window, not the first one listed.
    EXPECT_EQ(findWindow("", "", ""), kNoWindow);
    EXPECT_EQ(findWindow("", "tovi_nothing", ""), kNoWindow);
    EXPECT_EQ(findWindow("", "Tovisoft:KelvoStandardFrame", ""), naming);
    // Part of a title is enough: the window is called "宝宝取名".
    EXPECT_EQ(findWindow("", "", gbk("取名")), naming);
    EXPECT_EQ(findWindow("", "", "取名"), kNoWindow) << "titles are GBK";
    EXPECT_EQ(findWindow("", "TOVI_RUVEX", ""), kNoWindow) << "case-sensitive";

    // Two windows of one class: the one listed first.
    const WindowList windows = listWindows();
    // The expected window is taken from the list itself, so the test does not depend on how the
    // two are stacked.
    const auto firstListed = std::find_if(
        windows.begin(), windows.end(), [&](WindowHandle w) { return w == first || w == second; });
    ASSERT_NE(firstListed, windows.end());
    EXPECT_EQ(findWindow("", "tovi_ruvex", ""), *firstListed);

    EXPECT_EQ(findWindow(gbk("Tovi宝宝取名系统"), "tovi_ruvex", ""), second);
    EXPECT_EQ(findWindow(gbk("Tovi宝宝取名系统"), "", gbk("取名")), naming);
    EXPECT_EQ(findWindow("tovi-other", "", gbk("升级")), first);
    // Each criterion alone fits some window, but no single window fits both.
    EXPECT_EQ(findWindow("tovi-other", "Tovisoft:KelvoStandardFrame", ""), kNoWindow);
}

TEST_F(WindowTools, SetTopmostRaisesAnExistingWindow) {
    const WindowHandle lower = makeWindow("tovi_a", "a", ::getpid());
    const WindowHandle upper = makeWindow("tovi_b", "b", ::getpid());
    // X places a new window above its siblings, so the one made last comes first. This also proves
    // that the raise below changes the order.
    ASSERT_EQ(listWindows().front(), upper) << "no window manager: topmost first";
    EXPECT_TRUE(setTopmost(lower, true));
    EXPECT_EQ(listWindows().front(), lower);
    // Only the result is checked here: true for an existing window, with nothing said about its
    // new place.
    EXPECT_TRUE(setTopmost(lower, false));
    EXPECT_FALSE(setTopmost(kNoWindow, true));
    EXPECT_FALSE(setTopmost(0x7ffffff0, true));
}

// A suite name of its own keeps this test away from the fixture, which would set DISPLAY. It
// therefore saves and restores the variable itself.
TEST(WindowToolsWithoutDisplay, FindNothing) {
    const char* old = std::getenv("DISPLAY");
    const std::string saved = old ? old : "";
    ::unsetenv("DISPLAY");
    EXPECT_TRUE(listWindows().empty());
    EXPECT_EQ(findWindow("", "tovi_ruvex", ""), kNoWindow);
    // Without a server no id can be looked up, so the arbitrary 1 gives an empty name and a
    // refused raise.
    EXPECT_EQ(windowClassName(1), "");
    EXPECT_FALSE(setTopmost(1, true));
    if (old) ::setenv("DISPLAY", saved.c_str(), 1);
}

}  // namespace
}  // namespace tovi
