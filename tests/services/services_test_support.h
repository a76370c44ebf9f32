#pragma once
// Helpers of the window and process tool tests: copies of a harmless program under a chosen
// file name, started as real child processes.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace tovi::testing {

// /bin/sleep copied under `fileName` (UTF-8) into a fresh folder; start() runs it for a minute.
// Every copy still running is killed and reaped at the end.
class SleeperCopy {
  public:
    explicit SleeperCopy(const std::string& fileName) {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/tovi-proc-XXXXXX";
        if (::mkdtemp(pattern.data())) folder_ = pattern;
        path_ = folder_ + "/" + fileName;
        std::filesystem::copy_file("/bin/sleep", path_);
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all);
    }
    ~SleeperCopy() {
        for (pid_t pid : running_) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    SleeperCopy(const SleeperCopy&) = delete;
    SleeperCopy& operator=(const SleeperCopy&) = delete;

    pid_t start() {
        std::vector<std::string> args = {path_, "60"};
        std::vector<char*> argv = {args[0].data(), args[1].data(), nullptr};
        pid_t pid = 0;
        if (::posix_spawn(&pid, path_.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
            return 0;
        }
        running_.push_back(pid);
        // The process runs the copy once /proc shows its executable.
        for (int i = 0; i < 200; ++i) {
            std::error_code error;
            const auto exe =
                std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", error);
            if (!error && exe == path_) break;
            ::usleep(10000);
        }
        return pid;
    }

    // Reaps `pid`; the signal that ended it, or 0 when it ended otherwise.
    int wait(pid_t pid) {
        int status = 0;
        if (::waitpid(pid, &status, 0) != pid) return -1;
        std::erase(running_, pid);
        return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }

    const std::string& path() const { return path_; }

  private:
    std::string folder_;
    std::string path_;
    std::vector<pid_t> running_;
};

}  // namespace tovi::testing
