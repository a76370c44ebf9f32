// Setting up an installation with `tovi-cli store init` against itself: many copies at once, a
// copy killed part-way, and settings files with each style of line ending. Real processes,
// real files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/installation.h"
#include "platform/record_store.h"
#include "store_test_support.h"
#include "updater/version_store.h"

namespace tovi {
namespace {

using testing::readBytes;
using testing::TempFolderTest;
using testing::writeBytes;

// Starts tovi-cli with `args`. Given a pipe, it waits until the pipe's writing end is closed,
// so that several copies can be let go at the same moment. Its output is thrown away.
pid_t startCli(const std::vector<std::string>& args, const int* gate = nullptr) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 0);
        ::dup2(null, 1);
        ::dup2(null, 2);
        if (gate != nullptr) {
            ::close(gate[1]);
            char byte;
            while (::read(gate[0], &byte, 1) > 0) {
            }
        }
        ::alarm(120);
        std::vector<char*> argv{const_cast<char*>(TOVI_CLI_PATH)};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(TOVI_CLI_PATH, argv.data());
        ::_exit(127);
    }
    return pid;
}

int exitCodeOf(pid_t pid) {
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Whether the folder holds a working installation: a store that opens with the settings'
// password and holds its record.
bool works(const std::string& dir) {
    RecordStore store;
    return store.open(fileInDirectory(dir, kRecordStoreFileName),
                      readInstallationSettings(dir).storePassword) &&
           store.firstRecord();
}

std::vector<std::string> entries(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class StoreSetup : public TempFolderTest {};

TEST_F(StoreSetup, CopiesStartedTogetherLeaveOneWorkingInstallation) {
    constexpr int kRounds = 4;
    constexpr int kCopies = 8;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::string folder = path("round" + std::to_string(round));
        // Every other round starts from settings without a password, which init adds.
        if (round % 2 == 1) {
            std::filesystem::create_directory(folder);
            writeBytes(folder + "/installation.ini", "[installation]\nupdate_server=http://x\n");
        }
        int gate[2];
        ASSERT_EQ(::pipe(gate), 0);
        std::vector<pid_t> copies;
        for (int i = 0; i < kCopies; ++i) {
            copies.push_back(
                startCli({"store", "init", folder, "--version", "7.0", "--if-missing"}, gate));
        }
        ::close(gate[0]);
        ::close(gate[1]);  // all copies go
        for (const pid_t pid : copies) EXPECT_EQ(exitCodeOf(pid), 0);

        EXPECT_TRUE(works(folder));
        EXPECT_EQ(readInstalledVersion(folder).version, "7.0");
        EXPECT_EQ(entries(folder), (std::vector<std::string>{"DllLogin.edb", "installation.ini"}))
            << "no temporary file is left behind";
        if (round % 2 == 1) {
            EXPECT_EQ(readInstallationSettings(folder).updateServer, "http://x");
        }
    }
}

TEST_F(StoreSetup, CopyKilledAtAnyMomentLeavesAWorkingInstallationOrNone) {
    // How long a whole run takes here (sanitizers and load change it a lot), so that the kills
    // below fall all over it.
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(exitCodeOf(startCli({"store", "init", path("timed")})), 0);
    const auto whole = std::chrono::steady_clock::now() - started;

    constexpr int kRounds = 8;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::string folder = path("round" + std::to_string(round));
        const pid_t pid = startCli({"store", "init", folder, "--version", "7.0"});
        std::this_thread::sleep_for(whole * round / kRounds);
        ::kill(pid, SIGKILL);
        exitCodeOf(pid);

        // Either the store is missing, or it opens with the password of the settings.
        if (std::filesystem::exists(folder + "/DllLogin.edb")) {
            EXPECT_TRUE(works(folder));
        }
        // A later run always ends with a working installation.
        EXPECT_EQ(exitCodeOf(startCli({"store", "init", folder, "--if-missing"})), 0);
        EXPECT_TRUE(works(folder));
    }
}

TEST_F(StoreSetup, AddedPasswordKeepsTheLineEndingsOfTheSettings) {
    const struct {
        const char* style;
        std::string settings;
        std::string lineEnd;
    } cases[] = {
        {"LF", "[installation]\nupdate_server=http://x\n", "\n"},
        {"CR LF", "[installation]\r\nupdate_server=http://x\r\n", "\r\n"},
        {"CR", "[installation]\rupdate_server=http://x\r", "\r"},
        {"CR, section line only", "[installation]\r", "\r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        const std::string folder = path(std::string("style ") + c.style);
        std::filesystem::create_directory(folder);
        writeBytes(folder + "/installation.ini", c.settings);

        const auto init = testing::runCli({"store", "init", folder}, folder, scratch);
        ASSERT_EQ(init.exitCode, 0) << init.err;
        const std::string password = readInstallationSettings(folder).storePassword;
        testing::expectPasswordShape(password);
        EXPECT_EQ(readBytes(folder + "/installation.ini"),
                  c.settings + "store_password=" + password + c.lineEnd);
        EXPECT_TRUE(works(folder));
        EXPECT_EQ(testing::runCli({"store", "get", "现行行号"}, folder, scratch).out, "1");
    }
}

}  // namespace
}  // namespace tovi
