// A kill anywhere in the moves of an update leaves an installation that the next start of
// either program makes whole: all old files or all new ones, never a mixture.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <random>
#include <set>

#include "platform/signature.h"
#include "updater/package_unpack.h"
#include "updater/update_journal.h"
#include "updater/update_package.h"
#include "updater/version_store.h"
#include "updater_test_support.h"

namespace tovi {
namespace {

using testing::makeZip;
using testing::readBytes;
using testing::writeBytes;

constexpr int kOldFiles = 20;

class UpdateJournalTest : public testing::TempFolderTest {
  public:
    void SetUp() override {
        TempFolderTest::SetUp();
        const auto init = testing::runCli({"store", "init", dir, "--version", "1.2"}, dir, scratch);
        ASSERT_EQ(init.exitCode, 0) << init.err;
        // The old installation: twenty files; the new one replaces them all and adds ten, two
        // of them in a folder of their own.
        std::vector<testing::ZipItem> items;
        for (int i = 0; i < kOldFiles; ++i) {
            const std::string name = "data/f" + std::to_string(i) + ".bin";
            oldFiles[name] = "old " + std::to_string(i);
            newFiles[name] = "new " + std::to_string(i) + std::string(i * 100, 'n');
        }
        for (int i = 0; i < 10; ++i) {
            const std::string name =
                (i < 2 ? "plugins/p" : "data/added") + std::to_string(i) + ".bin";
            newFiles[name] = "added " + std::to_string(i);
        }
        for (const auto& [name, content] : newFiles) items.push_back({name, content});
        package = makeZip(scratch + "/package.zip", items);
        Sha256 hash;
        hash.update(package);
        release = {"1.3", package.size(), hash.finish(), "2027-01-04"};
        restoreOld();
    }

    void restoreOld() {
        fs::remove_all(path("data"));
        fs::remove_all(path("plugins"));
        fs::create_directories(path("data"));
        for (const auto& [name, content] : oldFiles) writeBytes(path(name), content);
        writeBytes(path("xbbwj.zip"), package);
        ASSERT_TRUE(writeInstalledVersion(dir, "1.2"));
    }

    // The files of the installation that an update touches, and every other file there that is
    // not the store, the settings or the package (a journal, a file kept aside, a temporary).
    std::map<std::string, std::string> installed(std::set<std::string>& others) {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            if (!entry.is_regular_file()) continue;
            const std::string name = fs::relative(entry.path(), dir).string();
            if (name.starts_with("data/") || name.starts_with("plugins/")) {
                if (oldFiles.count(name) || newFiles.count(name))
                    files[name] = readBytes(entry.path().string());
                else
                    others.insert(name);
            } else if (name != "DllLogin.edb" && name != "installation.ini" &&
                       name != "xbbwj.zip") {
                others.insert(name);
            }
        }
        return files;
    }

    // Runs the finishing steps in a child process that kills itself at its `killAt`-th step
    // (never when it has fewer); whether it was killed.
    bool finishKilledAt(int killAt) {
        const pid_t child = ::fork();
        if (child == 0) {
            int steps = 0;
            const FinishResult result = finishUpdate(dir, release, [&] {
                if (++steps == killAt) ::raise(SIGKILL);
            });
            ::_exit(result.outcome == FinishOutcome::Updated ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

    std::map<std::string, std::string> oldFiles, newFiles;
    std::string package;
    ReleaseManifest release;
};

// The number of steps a whole run takes, counted in a run that is not killed.
int stepsOfAWholeRun(UpdateJournalTest& test, const std::string& dir,
                     const ReleaseManifest& release) {
    int steps = 0;
    const FinishResult result = finishUpdate(dir, release, [&] { ++steps; });
    EXPECT_EQ(result.outcome, FinishOutcome::Updated) << result.problem;
    test.restoreOld();
    return steps;
}

TEST_F(UpdateJournalTest, AKillAnywhereInTheMovesLeavesAllOldOrAllNew) {
    const int total = stepsOfAWholeRun(*this, dir, release);
    ASSERT_GE(total, 2 * kOldFiles + 10);
    // Every step, and more random points among them, up to at least 60 kills.
    std::vector<int> points;
    for (int k = 1; k <= total; ++k) points.push_back(k);
    std::mt19937 random(39);
    while (points.size() < 60) points.push_back(1 + int(random() % unsigned(total)));
    int sawOld = 0, sawNew = 0;
    for (const int k : points) {
        SCOPED_TRACE("killed at step " + std::to_string(k) + " of " + std::to_string(total));
        ASSERT_TRUE(finishKilledAt(k));
        completeInterruptedUpdate(dir);
        std::set<std::string> others;
        const auto files = installed(others);
        EXPECT_TRUE(others.empty()) << *others.begin();
        const std::string version = readInstalledVersion(dir).version;
        if (files == oldFiles) {
            ++sawOld;
            EXPECT_EQ(version, "1.2");
        } else {
            ++sawNew;
            EXPECT_EQ(files, newFiles) << "a mixture of old and new files";
            EXPECT_EQ(version, "1.3");
        }
        restoreOld();
    }
    // Kills before the journal leave the old files, kills after it the new ones.
    EXPECT_GT(sawOld, 0);
    EXPECT_GT(sawNew, 0);
}

// The updater program itself finishes a journal that a killed run left, before anything else.
TEST_F(UpdateJournalTest, TheUpdaterFinishesAJournalLeftBehind) {
#ifdef TOVI_RUVEX_PATH
    const int total = stepsOfAWholeRun(*this, dir, release);
    ASSERT_TRUE(finishKilledAt(total / 2));
    ASSERT_TRUE(fs::exists(path(kUpdateJournalFileName)));
    fs::copy_file(TOVI_RUVEX_PATH, path("ruvex"));
    std::vector<std::string> env = {"QT_QPA_PLATFORM=offscreen", "HOME=" + scratch};
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = path("ruvex");
    char* argv[] = {program.data(), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, envp.data()), 0);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    fs::remove(path("ruvex"));
    std::set<std::string> others;
    EXPECT_EQ(installed(others), newFiles);
    EXPECT_TRUE(others.empty());
    EXPECT_EQ(readInstalledVersion(dir).version, "1.3");
#else
    GTEST_SKIP() << "built without the updater program";
#endif
}

// A disk without room for the package is found before a byte is written, and said in Chinese
// with the space needed.
TEST_F(UpdateJournalTest, ADiskWithoutRoomIsRefusedBeforeAnythingIsWritten) {
    const std::string small = path("small");
    fs::create_directories(small);
    if (::mount("tovi-test", small.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=256k") != 0)
        GTEST_SKIP() << "cannot mount a small file system here: " << std::strerror(errno);
    std::mt19937 random(7);
    std::string noise(400 * 1024, '\0');
    for (char& c : noise) c = char(random());
    writeBytes(small + "/keep.txt", "old");
    const std::string bytes =
        makeZip(scratch + "/big.zip", {{"keep.txt", "new"}, {"big.bin", noise}});
    const UnpackOutcome outcome = unpackPackage(bytes, small);
    EXPECT_EQ(outcome.result, UnpackResult::Refused);
    EXPECT_NE(outcome.problem.find("磁盘空间不足：升级需要约1 MB"), std::string::npos)
        << outcome.problem;
    EXPECT_EQ(readBytes(small + "/keep.txt"), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(small), fs::directory_iterator()), 1);
    ::umount2(small.c_str(), MNT_DETACH);
}

}  // namespace
}  // namespace tovi
