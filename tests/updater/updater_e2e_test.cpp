// End to end: the real updater in an installation folder, a running stand-in of the main program
// (same window class), a server folder made by the publisher's tool and served over HTTP on
// 127.0.0.1, all on a private X server. The test plays the user: it answers the message boxes
// with the keyboard and presses Cancel or the close box.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/gbk.h"
#include "platform/process_tools.h"
#include "platform/program_files.h"
#include "platform/signature.h"
#include "support/http_test_server.h"
#include "support/x_input.h"
#include "support/xvfb_display.h"
#include "updater/release_manifest.h"
#include "updater/version_store.h"
#include "updater_test_support.h"

#if defined(TOVI_RUVEX_PATH) && defined(TOVI_STAND_IN_PATH)

namespace tovi {
namespace {

using testing::makeZip;
using testing::readBytes;
using testing::runCli;
using testing::snapshot;
using testing::writeBytes;
using testing_x::XUser;

// The two paths serve both as request paths in the server's log and, appended to `server`, as file
// names on disk, so a test can tamper with a file and check its request with one constant.
const std::string kServerPackage = "/Tovisoft/Kelvo/Ruvex/xbbwj.zip";
const std::string kServerManifest = "/Tovisoft/Kelvo/Ruvex/xbbwj.manifest";
const std::string kUpdaterCaption = "Tovi软件工作室-软件自动升级程序";

// A child process; killed and reaped at the end unless it ended before.
class Child {
  public:
    Child() = default;
    // Builds the child's environment from ours but drops DISPLAY and QT_QPA_PLATFORM. An inherited
    // platform such as "offscreen" would keep a Qt program from opening a window on the private X
    // server, and a second DISPLAY entry would leave it open which one counts.
    Child(const std::string& program, const std::string& display) {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            if (!entry.starts_with("DISPLAY=") && !entry.starts_with("QT_QPA_PLATFORM=")) {
                env.push_back(entry);
            }
        }
        env.push_back("DISPLAY=" + display);
        std::vector<char*> envp;
        // envp holds pointers into the strings of `env`, so `env` must be complete here: a later
        // push_back could move the strings and leave the pointers dangling.
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string arg0 = program;
        char* argv[] = {arg0.data(), nullptr};
        // posix_spawn returns an error number and may leave pid_ undefined on failure. With pid_
        // at 0, running() is false, waitEnd() gives -1 and the destructor signals nobody.
        if (::posix_spawn(&pid_, program.c_str(), nullptr, nullptr, argv, envp.data()) != 0) {
            pid_ = 0;
        }
    }
    ~Child() {
        // Once running() has reaped the process, the kernel may give its pid to another one, so
        // ended_ must bar the kill. After SIGKILL the blocking wait is short and leaves no zombie.
        if (pid_ > 0 && !ended_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    // The new object starts with pid_ 0 and swaps, so the source is left with pid 0 and its
    // destructor does nothing. That lets startMainProgram() return a Child without killing the
    // process.
    Child(Child&& other) noexcept { *this = std::move(other); }
    Child& operator=(Child&& other) noexcept {
        std::swap(pid_, other.pid_);
        std::swap(ended_, other.ended_);
        return *this;
    }

    pid_t pid() const { return pid_; }
    // Not a pure query: the call that first sees the end also reaps the child and stores its
    // status. Later calls return early, because a second waitpid on a reaped pid would fail.
    bool running() {
        if (ended_ || pid_ <= 0) return false;
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            ended_ = true;
            status_ = status;
        }
        return !ended_;
    }
    // Waits up to `seconds` for the end; the wait status, or -1 when it still runs.
    int waitEnd(int seconds = 30) {
        // Polls through running(), which does the reaping. The steady clock keeps the limit
        // independent of changes to the system time. A child that never started also gives -1, at
        // once.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (running() && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return ended_ ? status_ : -1;
    }

  private:
    pid_t pid_ = 0;
    bool ended_ = false;
    int status_ = 0;
};

// A status of -1 from waitEnd() means that there is none, so it is turned away before the wait
// macros decode it. A timeout therefore fails the test instead of passing as some kind of end.
bool exitedWithZero(int status) {
    return status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
bool killed(int status) {
    // True only for an end by SIGKILL. A main program that exits by itself, crashes or ends on
    // SIGTERM does not count as stopped by the updater.
    return status >= 0 && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// One X server is shared by the whole suite, while each test gets its own installation, keys,
// server folder and HTTP server. Windows are looked up by class on that shared display, so a
// program left over from one test could be found by the next; hence the clean-up in TearDown().
class UpdaterEndToEnd : public testing::TempFolderTest {
  protected:
    static void SetUpTestSuite() { display_ = new testing_x::XvfbDisplay(); }
    static void TearDownTestSuite() {
        delete display_;
        display_ = nullptr;
    }

    void SetUp() override {
        TempFolderTest::SetUp();
        // A skip here leaves SetUp() at once, but TearDown() still runs. user_ and http are then
        // null, which reset() accepts.
        if (!display_->ok()) GTEST_SKIP() << "Xvfb is not available";
        ::setenv("DISPLAY", display_->name().c_str(), 1);
        user_ = std::make_unique<XUser>(display_->name());
        server = scratch + "/server";
        keys = scratch + "/keys";

        // The installation: the updater, the main program, the store at 1.2 and the settings.
        fs::copy_file(TOVI_RUVEX_PATH, path("ruvex"));
        fs::copy_file(TOVI_STAND_IN_PATH, path(mainProgramFileName()));
        const auto init = runCli({"store", "init", dir, "--version", "1.2"}, dir, scratch);
        ASSERT_EQ(init.exitCode, 0) << init.err;
        // The installed readme says 1.2 and the packaged one says 1.3, so the file's content tells
        // whether an update was really unpacked, apart from the version in the store.
        writeBytes(path("readme.txt"), "version 1.2");

        // The publisher: keys, a package and the server folder, served over HTTP.
        ASSERT_EQ(runCli({"publish", "keygen", keys}, dir, scratch).exitCode, 0);
        const std::string program = readBytes(TOVI_STAND_IN_PATH);
        // The three items cover different kinds of entry: a program with a Unix mode, whose
        // execute bits must survive the update; a plain file without a mode; and a GBK name stored
        // without the UTF-8 flag, which must arrive under its UTF-8 name. Most tests publish this
        // package again.
        makeZip(scratch + "/package.zip", {{mainProgramFileName(), program, S_IFREG | 0755},
                                           {"readme.txt", "version 1.3"},
                                           {*gbkFromUtf8("文档/新功能.txt"), "new", -1, false}});
        publish("1.3", scratch + "/package.zip");
        http = std::make_unique<testing_http::HttpTestServer>(server);
        // The address exists only once the server has been started, so the settings come last.
        setSetting("update_server", http->address());
        setSetting("publisher_key", readBytes(keys + "/publisher.pub"));
        setSetting("home_page", "http://tovi.example/");
    }
    void TearDown() override {
        // Main programs that the updater started (not our children): stop those still running
        // from this installation.
        for (const int pid : restartedPids()) {
            // A logged pid may have ended and been reused by now, so the link to its executable
            // decides. If the update replaced the file, Linux adds " (deleted)" at the end of the
            // link's target, which a test of the prefix still accepts. A process that is gone
            // gives an error and is passed over.
            std::error_code error;
            const auto exe = fs::read_symlink("/proc/" + std::to_string(pid) + "/exe", error);
            if (!error && exe.string().starts_with(dir)) ::kill(pid, SIGKILL);
        }
        http.reset();
        user_.reset();
        TempFolderTest::TearDown();
    }

    void publish(const std::string& version, const std::string& package) {
        // Writes into the folder that `http` is already serving, so a new call replaces the
        // release on offer without a restart of the server.
        const auto result = runCli({"publish", "release", "--key", keys + "/publisher.key",
                                    "--version", version, "--package", package, "--out", server},
                                   dir, scratch);
        // A failed assertion leaves only this helper: the test is marked as failed, but its caller
        // goes on.
        ASSERT_EQ(result.exitCode, 0) << result.err;
    }
    // Serves `package` with a manifest for `version` signed by the publisher, as a publisher
    // would who skipped the checks of the publishing tool.
    void serveSignedRelease(const std::string& version, const std::string& package) {
        const std::string secret = *fromBase64(readBytes(keys + "/publisher.key"));
        Sha256 hash;
        hash.update(package);
        // The signature covers exactly these bytes, so the same string is signed and written. Size
        // and hash are taken from `package` itself, which makes the release consistent and leaves
        // the zip's entries as the only reason to refuse it.
        const std::string text =
            manifestText({version, package.size(), hash.finish(), "2026-12-17"});
        writeBytes(server + kServerPackage, package);
        writeBytes(server + kServerManifest, text);
        writeBytes(server + kServerManifest + ".sig", *signDetached(secret, text));
        // The plain version file must name the same version as the signed manifest, since the
        // updater refuses a release in which they differ. Its folder is `ruvex`, in lower case,
        // unlike `Ruvex` in the other two paths.
        writeBytes(server + "/Tovisoft/Kelvo/ruvex/Kelvo_vfto.txt", "Version=" + version);
    }
    void setSetting(const char* key, const std::string& value) {
        // Key files are passed in as read, and a line break at their end must not get into the
        // one-line ini value.
        std::string v = value;
        while (!v.empty() && (v.back() == '\n' || v.back() == '\r')) v.pop_back();
        ASSERT_TRUE(writeIniValue(path("installation.ini"), "installation", key, v));
    }

    // Starts the main program (the file `name` in the installation) and waits for its window.
    Child startMainProgram(const std::string& name) {
        Child child(path(name), display_->name());
        // The updater must not start before this window exists, or it could miss the running main
        // program. EXPECT is used because ASSERT works only in functions that return void.
        EXPECT_NE(user_->waitForWindow(kMainWindowClass, [](const std::string&) { return true; }),
                  kNoWindow);
        return child;
    }
    Child startUpdater() { return Child(path("ruvex"), display_->name()); }

    // A visible updater message box: a window of the updater's class other than its main
    // window, whose title passes `titleTest`.
    WindowHandle waitForBox(const std::function<bool(const std::string&)>& titleTest) {
        // Window titles arrive as GBK bytes, so the UTF-8 caption is converted before the
        // comparison. Boxes and main window share a class, and only the caption tells them apart.
        const std::string caption = gbk(kUpdaterCaption);
        return user_->waitForWindow(kUpdaterWindowClass, [&](const std::string& title) {
            return title != caption && titleTest(title);
        });
    }
    WindowHandle waitForUpdaterWindow() {
        const std::string caption = gbk(kUpdaterCaption);
        return user_->waitForWindow(kUpdaterWindowClass,
                                    [&](const std::string& t) { return t == caption; });
    }

    // A snapshot without the stand-in's own log of its starts.
    static std::map<std::string, std::string> withoutLog(std::map<std::string, std::string> all) {
        // erase() returns the next element, so the iterator is advanced in just one of the two
        // branches and never used after its element is gone.
        for (auto it = all.begin(); it != all.end();) {
            it = it->first.ends_with("stand-in.log") ? all.erase(it) : std::next(it);
        }
        return all;
    }

    // Lists the pid of each logged start in this installation, including those made by the test
    // itself: one entry after startMainProgram(), two once the updater has restarted the program.
    // Starts from another folder go to that folder's own log.
    std::vector<int> restartedPids() {
        std::vector<int> pids;
        std::istringstream lines(readBytes(path("stand-in.log")));
        int pid = 0;
        while (lines >> pid) pids.push_back(pid);
        return pids;
    }

    static testing_x::XvfbDisplay* display_;
    std::unique_ptr<XUser> user_;
    std::unique_ptr<testing_http::HttpTestServer> http;
    std::string server;
    std::string keys;
};

testing_x::XvfbDisplay* UpdaterEndToEnd::display_ = nullptr;

// Even with this test waitForBox() passes over the updater's main window, whose caption it
// excludes itself.
auto anyTitle = [](const std::string&) { return true; };

TEST_F(UpdaterEndToEnd, UpdatesStopsAndRestartsTheMainProgram) {
    Child mainProgram = startMainProgram(mainProgramFileName());
    Child updater = startUpdater();
    EXPECT_TRUE(killed(mainProgram.waitEnd())) << "the main program is stopped";

    const WindowHandle prompt =
        waitForBox([](const std::string& t) { return t == gbk("友情提示："); });
    ASSERT_NE(prompt, kNoWindow);
    EXPECT_NE(waitForUpdaterWindow(), kNoWindow) << "the window stays up behind the prompt";
    // Compared with the literal, not with kUpdaterWindowClass, so a change of the constant shows
    // up here.
    EXPECT_EQ(windowClassName(waitForUpdaterWindow()), "tovi_ruvex");
    EXPECT_EQ(readInstalledVersion(dir).version, "1.3");
    EXPECT_EQ(readBytes(path("readme.txt")), "version 1.3");
    EXPECT_EQ(readBytes(path("文档/新功能.txt")), "new");
    // 0111 asks for the execute bits of owner, group and others, as the 0755 in the package grants
    // them.
    EXPECT_EQ(testing::fileMode(path(mainProgramFileName())) & 0111, 0111);
    EXPECT_FALSE(fs::exists(path("xbbwj.zip")));
    EXPECT_TRUE(http->requested(kServerManifest + ".sig"));

    ASSERT_TRUE(user_->dismissBox(prompt, XUser::kReturn));  // OK
    EXPECT_TRUE(exitedWithZero(updater.waitEnd()));
    // The main program was started again from the installation.
    for (int i = 0; i < 200 && restartedPids().size() < 2; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(restartedPids().size(), 2u);

    // The next check finds the versions equal.
    Child again = startUpdater();
    EXPECT_TRUE(exitedWithZero(again.waitEnd()));
    EXPECT_EQ(readInstalledVersion(dir).version, "1.3");
}

TEST_F(UpdaterEndToEnd, CancelAtThePromptStartsNothing) {
    Child mainProgram = startMainProgram(mainProgramFileName());
    Child updater = startUpdater();
    const WindowHandle prompt =
        waitForBox([](const std::string& t) { return t == gbk("友情提示："); });
    ASSERT_NE(prompt, kNoWindow);
    ASSERT_TRUE(user_->dismissBox(prompt, XUser::kEscape));  // Cancel
    EXPECT_TRUE(exitedWithZero(updater.waitEnd()));
    // That something does not happen cannot be polled for, so a restart gets half a second to show
    // up in the log. The one entry expected is the test's own start.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(restartedPids().size(), 1u);
    // The files and the version are in place before the prompt appears, so Cancel declines the
    // restart and does not undo the update.
    EXPECT_EQ(readInstalledVersion(dir).version, "1.3");
}

TEST_F(UpdaterEndToEnd, MainProgramUnderAnotherNameIsStoppedAndCannotBeRestarted) {
    fs::rename(path(mainProgramFileName()), path("tovi-renamed"));
    // This package leaves out the main program. The one from SetUp() would put the file back under
    // its usual name, and the restart would then succeed.
    makeZip(scratch + "/small.zip", {{"readme.txt", "version 1.3"}});
    publish("1.3", scratch + "/small.zip");
    Child mainProgram = startMainProgram("tovi-renamed");
    Child updater = startUpdater();
    EXPECT_TRUE(killed(mainProgram.waitEnd()));
    const WindowHandle prompt =
        waitForBox([](const std::string& t) { return t == gbk("友情提示："); });
    ASSERT_NE(prompt, kNoWindow);
    ASSERT_TRUE(user_->dismissBox(prompt, XUser::kReturn));
    // Excluding the prompt's title keeps this from finding the first box again while it is still
    // closing.
    const WindowHandle failed =
        waitForBox([&](const std::string& t) { return t != gbk("友情提示："); });
    ASSERT_NE(failed, kNoWindow) << "自动运行失败，请手动运行程序！";
    ASSERT_TRUE(user_->dismissBox(failed, XUser::kReturn));
    EXPECT_TRUE(exitedWithZero(updater.waitEnd()));
    EXPECT_EQ(readInstalledVersion(dir).version, "1.3");
    EXPECT_EQ(restartedPids().size(), 1u);
}

// Cases in which nothing may change: the installation's files and the recorded version stay
// exactly as they were.
TEST_F(UpdaterEndToEnd, NoUpdateDueEndsAtOnceWithoutTouchingAnything) {
    Child mainProgram = startMainProgram(mainProgramFileName());
    const auto before = snapshot(dir);

    publish("1.2", scratch + "/package.zip");  // equal versions
    Child equal = startUpdater();
    EXPECT_TRUE(exitedWithZero(equal.waitEnd()));
    EXPECT_FALSE(http->requested(kServerPackage)) << "no request for the package";

    // Read number by number, 10 is above 2 and this would be an update. The updater must take 1.10
    // as the lower one, or it would stop the main program and fail the checks below.
    publish("1.10", scratch + "/package.zip");  // orders before 1.2
    Child older = startUpdater();
    EXPECT_TRUE(exitedWithZero(older.waitEnd()));

    int closedPort = 0;
    {
        // Borrows a free port and gives it up when the block ends, so that nothing listens there
        // and the connection is refused.
        testing_http::HttpTestServer gone(server);
        closedPort = gone.port();
    }
    setSetting("update_server", "http://127.0.0.1:" + std::to_string(closedPort));
    // The new address has changed installation.ini, so the exact comparison needs this later
    // snapshot. Against the first one only the number of files can be compared.
    const auto withOtherServer = snapshot(dir);
    Child down = startUpdater();
    EXPECT_TRUE(exitedWithZero(down.waitEnd())) << "server down";

    EXPECT_TRUE(mainProgram.running()) << "the main program was left alone";
    EXPECT_EQ(snapshot(dir), withOtherServer);
    EXPECT_EQ(readInstalledVersion(dir).version, "1.2");
    EXPECT_EQ(before.size(), withOtherServer.size());
}

TEST_F(UpdaterEndToEnd, MissingStoreShowsTheMessageAndDoesNothingElse) {
    Child mainProgram = startMainProgram(mainProgramFileName());
    fs::remove(path("DllLogin.edb"));
    const auto before = snapshot(dir);
    Child updater = startUpdater();
    const WindowHandle box = waitForBox(anyTitle);
    ASSERT_NE(box, kNoWindow) << "升级所需文件不存在，请重新安装程序！";
    ASSERT_TRUE(user_->dismissBox(box, XUser::kReturn));
    EXPECT_TRUE(exitedWithZero(updater.waitEnd()));
    // The whole log may be checked, because publishing writes straight to the folder and makes no
    // HTTP requests.
    EXPECT_TRUE(http->requests().empty()) << "fetches nothing";
    EXPECT_TRUE(mainProgram.running()) << "terminates nothing";
    EXPECT_EQ(snapshot(dir), before);
}

// Packages that the publisher's tool would refuse, served with a validly signed manifest: the
// updater refuses them after the transfer with the error message, and nothing changes.
TEST_F(UpdaterEndToEnd, RejectedPackagesChangeNothing) {
    writeBytes(path("ruvex.keep"), "x");
    const std::string outside = scratch + "/outside.txt";
    // The cases with readme.txt put a harmless entry first: an updater that unpacked until it met
    // the bad one would leave "x" in the readme, and the snapshots would differ. In the third case
    // `a` would have to be both a file and the folder of `a/b`.
    const std::vector<std::pair<const char*, std::vector<testing::ZipItem>>> cases = {
        {"entry with ../", {{"readme.txt", "x"}, {"../outside.txt", "x"}}},
        {"entry with an absolute path", {{"readme.txt", "x"}, {outside, "x"}}},
        {"file and folder of one name", {{"ruvex", "x"}, {"a", "file"}, {"a/b", "below"}}},
        {"file where the installation has a folder", {{"readme.txt", "x"}, {"文档", "x"}}},
    };
    // Needed for the last case, where the package brings a file of this name. It is made before
    // the snapshots, so it belongs to the state that must be kept.
    fs::create_directories(path("文档"));
    for (const auto& [name, items] : cases) {
        SCOPED_TRACE(name);
        serveSignedRelease("1.3", makeZip(scratch + "/bad.zip", items));
        Child mainProgram = startMainProgram(mainProgramFileName());
        const auto before = withoutLog(snapshot(dir));
        // Counted after this round's own start and growing from round to round: 1 before and 2
        // after the restart in the first case, 3 and 4 in the second.
        const std::size_t started = restartedPids().size();
        Child updater = startUpdater();
        EXPECT_TRUE(killed(mainProgram.waitEnd()));
        const WindowHandle box = waitForBox(anyTitle);
        ASSERT_NE(box, kNoWindow) << "升级错误 ...";
        EXPECT_EQ(readInstalledVersion(dir).version, "1.2");
        ASSERT_TRUE(user_->dismissBox(box, XUser::kReturn));
        EXPECT_TRUE(exitedWithZero(updater.waitEnd()));
        // The update did not happen: the main program it stopped was started again.
        for (int i = 0; i < 200 && restartedPids().size() <= started; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_EQ(restartedPids().size(), started + 1);
        EXPECT_EQ(withoutLog(snapshot(dir)), before);
        EXPECT_FALSE(fs::exists(outside));
    }
}

// Releases the updater must not install: the window says why, the main program is not stopped,
// the package is never requested and nothing changes.
TEST_F(UpdaterEndToEnd, RefusedReleasesStopNothing) {
    const std::string manifest = server + kServerManifest;
    const std::string genuine = readBytes(manifest);
    // A valid key pair, but not the one whose public half is in the settings: the third case has a
    // well-formed signature over the real manifest that must still be refused.
    const SigningKeys stranger = *generateSigningKeys();
    const struct {
        const char* name;
        std::function<void()> prepare;
    } cases[] = {
        {"server with only the old files",
         [&] {
             fs::remove(manifest);
             fs::remove(manifest + ".sig");
         }},
        {"replayed release under a new version text",
         [&] { writeBytes(server + "/Tovisoft/Kelvo/ruvex/Kelvo_vfto.txt", "Version=9.99"); }},
        {"manifest signed by someone else",
         [&] { writeBytes(manifest + ".sig", *signDetached(stranger.secretKey, genuine)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes what the case before removed or overwrote, so each case has one defect only.
        publish("1.3", scratch + "/package.zip");
        c.prepare();
        Child mainProgram = startMainProgram(mainProgramFileName());
        const auto before = snapshot(dir);
        // The log covers the server's whole life, so only the entries from this index on belong to
        // this round's updater.
        const auto requestsBefore = http->requests().size();
        Child updater = startUpdater();
        const WindowHandle window = waitForUpdaterWindow();
        ASSERT_NE(window, kNoWindow) << "the window shows why";
        // Leaves time for a wrong stop or exit to happen; checked right after the window appears,
        // both programs would be running in any case.
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        EXPECT_TRUE(mainProgram.running()) << "not stopped";
        EXPECT_TRUE(updater.running()) << "waits for the user";
        user_->closeWindow(window);
        EXPECT_TRUE(exitedWithZero(updater.waitEnd()));
        const auto requests = http->requests();
        for (std::size_t i = requestsBefore; i < requests.size(); ++i) {
            EXPECT_NE(requests[i], kServerPackage) << "the package is never fetched";
        }
        EXPECT_EQ(snapshot(dir), before);
        EXPECT_EQ(readInstalledVersion(dir).version, "1.2");
    }
}

TEST_F(UpdaterEndToEnd, ReadOnlyInstallationGetsOneMessageAndKillsNothing) {
    Child mainProgram = startMainProgram(mainProgramFileName());
    const auto before = snapshot(dir);
    // Comes after the start of the main program, which writes its log into this folder, and after
    // the snapshot.
    testing::WriteProtection locked(dir);
    // Permissions may not bind the user who runs the test, root for example; the updater could
    // then write and the test would prove nothing.
    if (!locked.effective()) GTEST_SKIP() << "cannot make the folder read-only here";
    Child updater = startUpdater();
    const WindowHandle box = waitForBox(anyTitle);
    ASSERT_NE(box, kNoWindow) << "无法升级：安装文件夹不可写入。";
    EXPECT_TRUE(mainProgram.running());
    ASSERT_TRUE(user_->dismissBox(box, XUser::kReturn));
    EXPECT_TRUE(exitedWithZero(updater.waitEnd()));
    EXPECT_TRUE(mainProgram.running()) << "nothing killed";
    EXPECT_FALSE(http->requested(kServerPackage));
    EXPECT_EQ(snapshot(dir), before);
}

// A program of the same file name elsewhere, even with a window of the main window's class, is
// not the main program of this installation: it runs on; the real one is stopped.
TEST_F(UpdaterEndToEnd, ADecoyOfTheSameNameIsLeftAlone) {
    const std::string decoyDir = scratch + "/decoy";
    fs::create_directories(decoyDir);
    fs::copy_file(TOVI_STAND_IN_PATH, decoyDir + "/" + mainProgramFileName());
    Child decoy(decoyDir + "/" + mainProgramFileName(), display_->name());
    // The log in the decoy's own folder shows that it has started. It must be up before the
    // updater looks for programs to stop.
    for (int i = 0; i < 200 && !fs::exists(decoyDir + "/stand-in.log"); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    Child mainProgram = startMainProgram(mainProgramFileName());
    Child updater = startUpdater();
    EXPECT_TRUE(killed(mainProgram.waitEnd())) << "the real main program is stopped";
    const WindowHandle prompt =
        waitForBox([](const std::string& t) { return t == gbk("友情提示："); });
    ASSERT_NE(prompt, kNoWindow);
    // Checked once the prompt is there, when the stopping is over; earlier, the decoy might merely
    // not have been reached yet.
    EXPECT_TRUE(decoy.running()) << "the decoy runs on";
    ASSERT_TRUE(user_->dismissBox(prompt, XUser::kEscape));
    EXPECT_TRUE(exitedWithZero(updater.waitEnd()));
    EXPECT_EQ(readInstalledVersion(dir).version, "1.3");
}

TEST_F(UpdaterEndToEnd, FailedOrStalledTransferWaitsForCancelOrClose) {
    // Runs one full round with its own main program and updater; the main program, still running
    // at the end, is killed by its Child when the lambda returns. The snapshot also shows whether
    // a partial download was left behind.
    const auto waitAndEnd = [&](bool useCancelButton) {
        Child mainProgram = startMainProgram(mainProgramFileName());
        const auto before = snapshot(dir);
        Child updater = startUpdater();
        const WindowHandle window = waitForUpdaterWindow();
        ASSERT_NE(window, kNoWindow);
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        EXPECT_TRUE(mainProgram.running()) << "nothing is stopped before the package is here";
        EXPECT_TRUE(updater.running()) << "waits for the user";
        if (useCancelButton) {
            ASSERT_TRUE(user_->pressKey(window, XUser::kSpace));  // the focused 取消 button
        } else {
            user_->closeWindow(window);
        }
        EXPECT_TRUE(exitedWithZero(updater.waitEnd()));
        EXPECT_EQ(snapshot(dir), before);
        EXPECT_EQ(readInstalledVersion(dir).version, "1.2");
    };
    {
        SCOPED_TRACE("404 for the package, Cancel");
        // The manifest stays in place, so the updater gets as far as asking for the package. The
        // file is moved back afterwards for the next case.
        fs::rename(server + kServerPackage, scratch + "/kept.zip");
        waitAndEnd(true);
        fs::rename(scratch + "/kept.zip", server + kServerPackage);
    }
    {
        SCOPED_TRACE("package that is not the signed one, Cancel");
        std::string bytes = readBytes(server + kServerPackage);
        // One flipped bit keeps the size as signed, so only the hash can reveal the change.
        bytes[bytes.size() / 3] ^= 0x01;
        writeBytes(server + kServerPackage, bytes);
        waitAndEnd(true);
    }
    {
        SCOPED_TRACE("package longer than the signed size, close box");
        // Starts from the untouched package in `scratch`, so the flipped bit is gone and the four
        // extra bytes are the only difference.
        writeBytes(server + kServerPackage, readBytes(scratch + "/package.zip") + "more");
        waitAndEnd(false);
    }
    // Brings back a matching package and manifest, so that the stall alone holds up the last case.
    publish("1.3", scratch + "/package.zip");
    {
        SCOPED_TRACE("stalled server, close box");
        http->stall(kServerPackage);
        waitAndEnd(false);
        EXPECT_TRUE(http->requested(kServerPackage));
    }
}

// A large package streams to disk: the updater's memory stays small, and a package that does
// not match its manifest is not kept.
TEST_F(UpdaterEndToEnd, LargePackageStreamsWithinLittleMemory) {
    const std::string big = scratch + "/big.zip";
    {
        std::ofstream out(big, std::ios::binary);
        out << readBytes(scratch + "/package.zip");
    }
    // 300u << 20 is 314,572,800 bytes. Growing the file on disk spares the test from holding that
    // much in memory.
    fs::resize_file(big, 300u << 20);  // zeros after the real package
    const std::string secret = *fromBase64(readBytes(keys + "/publisher.key"));
    // The size matches the file but the made-up hash does not, so the refusal can come only after
    // all 300 MiB have been received. The plain version file already says 1.3 from SetUp().
    const std::string text =
        manifestText({"1.3", 300u << 20, std::string(32, '\x11'), "2026-12-17"});
    fs::copy_file(big, server + kServerPackage, fs::copy_options::overwrite_existing);
    writeBytes(server + kServerManifest, text);
    writeBytes(server + kServerManifest + ".sig", *signDetached(secret, text));

    Child mainProgram = startMainProgram(mainProgramFileName());
    const auto before = snapshot(dir);
    Child updater = startUpdater();
    const WindowHandle window = waitForUpdaterWindow();
    ASSERT_NE(window, kNoWindow);
    // The transfer ends with the hash check: no file is left, the window waits.
    long peakKb = 0;
    bool seenTemporary = false;
    // Watches for up to 600 × 100 ms = 60 s and stops once a temporary file has been seen and is
    // gone again.
    for (int i = 0; i < 600; ++i) {
        std::ifstream status("/proc/" + std::to_string(updater.pid()) + "/status");
        std::string line;
        while (std::getline(status, line)) {
            // VmHWM is the highest resident memory so far, in KiB, so the latest reading is the
            // peak. substr(6) cuts off the six characters of "VmHWM:", and stol skips the blanks
            // and stops before "kB".
            if (line.starts_with("VmHWM:")) peakKb = std::stol(line.substr(6));
        }
        const bool writing = !testing::temporaries(dir).empty();
        seenTemporary = seenTemporary || writing;
        if (seenTemporary && !writing) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_TRUE(seenTemporary);
    // Without this, a peak that was never read would stay 0 and pass the limit below. That limit
    // is 100 MiB, a third of the package, so holding the whole package in memory would exceed it.
    EXPECT_GT(peakKb, 0);
    EXPECT_LT(peakKb, 100 * 1024) << "peak memory in KiB";
    EXPECT_TRUE(updater.running());
    user_->closeWindow(window);
    EXPECT_TRUE(exitedWithZero(updater.waitEnd()));
    EXPECT_EQ(snapshot(dir), before);
    EXPECT_EQ(readInstalledVersion(dir).version, "1.2");
}

}  // namespace
}  // namespace tovi

#endif
