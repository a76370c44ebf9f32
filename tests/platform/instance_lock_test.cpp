// The per-user instance lock, held by real processes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/instance_lock.h"

namespace tovi {
namespace {

namespace fs = std::filesystem;

class InstanceLockTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("tovi-lock-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        fs::permissions(folder, fs::perms::owner_all);
        ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    }
    void TearDown() override { fs::remove_all(folder); }

    // A child process that takes the lock, reports through a pipe and waits to be killed.
    pid_t holder(const std::string& name) {
        int ready[2];
        EXPECT_EQ(::pipe(ready), 0);
        const pid_t pid = ::fork();
        if (pid == 0) {
            const char answer = acquireInstanceLock(name) == InstanceLock::Acquired ? 'y' : 'n';
            (void)!::write(ready[1], &answer, 1);
            ::pause();
            ::_exit(0);
        }
        char answer = 0;
        EXPECT_EQ(::read(ready[0], &answer, 1), 1);
        EXPECT_EQ(answer, 'y');
        ::close(ready[0]);
        ::close(ready[1]);
        return pid;
    }

    // Whether a fresh process can take the lock now.
    static InstanceLock tryInChild(const std::string& name) {
        const pid_t pid = ::fork();
        if (pid == 0) ::_exit(static_cast<int>(acquireInstanceLock(name)));
        int status = 0;
        ::waitpid(pid, &status, 0);
        return static_cast<InstanceLock>(WEXITSTATUS(status));
    }

    fs::path folder;
};

TEST_F(InstanceLockTest, SecondProcessIsRefusedUntilTheFirstEndsEvenByACrash) {
    const std::string name = "Tovi宝宝取名系统";
    const pid_t first = holder(name);
    EXPECT_EQ(tryInChild(name), InstanceLock::HeldElsewhere);
    EXPECT_EQ(tryInChild("another program"), InstanceLock::Acquired);
    ::kill(first, SIGKILL);  // a crash: the lock goes with the process
    ::waitpid(first, nullptr, 0);
    EXPECT_EQ(tryInChild(name), InstanceLock::Acquired);
}

TEST_F(InstanceLockTest, NamesCannotReachOutsideTheLockFolder) {
    EXPECT_EQ(tryInChild("../../etc/passwd"), InstanceLock::Acquired);
    for (const auto& entry : fs::directory_iterator(folder)) {
        EXPECT_EQ(entry.path().parent_path(), folder);
        EXPECT_EQ(entry.path().filename().string().find('/'), std::string::npos);
    }
    EXPECT_FALSE(fs::exists(folder.parent_path() / "etc"));
}

TEST_F(InstanceLockTest, FallsBackToAPrivateTmpFolder) {
    ::unsetenv("XDG_RUNTIME_DIR");
    const std::string fallback = instanceLockFolder();
    ASSERT_FALSE(fallback.empty());
    EXPECT_EQ(fs::status(fallback).permissions() & fs::perms::all, fs::perms::owner_all);
    ::setenv("XDG_RUNTIME_DIR", "relative/path", 1);
    EXPECT_EQ(instanceLockFolder(), fallback);
}

}  // namespace
}  // namespace tovi
