/*
 * Starts programs through posix_spawn and reaps them with waitpid. Both public functions share
 * spawn and waitFor; they differ in whether the wait runs on a detached thread or in the caller,
 * and in whether standard streams are redirected.
 */
#include "platform/spawn.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

extern char** environ;

namespace tovi {
namespace {

// Spawns the program; its id, or -1 when it could not be started. `hidden` connects its
// standard input, output and error to /dev/null.
pid_t spawn(const std::string& path, const std::vector<std::string>& arguments, bool hidden) {
    std::vector<std::string> copies;
    copies.reserve(arguments.size() + 1);
    copies.push_back(path);
    copies.insert(copies.end(), arguments.begin(), arguments.end());
    // argv points into the strings of copies, so it is filled only once copies is complete, and
    // copies must outlive the posix_spawn call. Arguments {"a", "b"} give path, "a", "b" and the
    // closing null.
    std::vector<char*> argv;
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return -1;
    bool ready = true;
    if (hidden) {
        ready = posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0) == 0 &&
                posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0) == 0 &&
                posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0) == 0;
    }
    pid_t pid = -1;
    if (!ready || ::posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
        pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

void waitFor(pid_t pid) {
    int status = 0;
    // A signal can interrupt the wait, which is then repeated; any other error ends it.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace

bool startProgram(const std::string& path, const std::vector<std::string>& arguments) {
    const pid_t pid = spawn(path, arguments, false);
    if (pid < 0) return false;
    // Without a wait the ended child would remain a zombie. The thread outlives this call, so it
    // takes pid by value.
    std::thread([pid] { waitFor(pid); }).detach();
    return true;
}

bool runProgramAndWait(const std::string& path, const std::vector<std::string>& arguments) {
    const pid_t pid = spawn(path, arguments, true);
    if (pid < 0) return false;
    waitFor(pid);
    return true;
}

}  // namespace tovi
