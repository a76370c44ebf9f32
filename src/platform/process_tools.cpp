#include "platform/process_tools.h"

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

#include "platform/gbk.h"

namespace tovi {
namespace {

bool parseNumber(std::string_view text, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// The first number after "Key:" in a /proc/PID/status text.
bool statusNumber(const std::string& status, std::string_view key, int& value) {
    std::istringstream lines(status);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.starts_with(key) || line.size() <= key.size() || line[key.size()] != ':') {
            continue;
        }
        std::istringstream fields(line.substr(key.size() + 1));
        return static_cast<bool>(fields >> value);
    }
    return false;
}

// Basename of the executable that process `pid` runs; empty when it cannot be read.
std::string executableName(const std::string& procDir) {
    char buffer[4096];
    const ssize_t n = ::readlink((procDir + "/exe").c_str(), buffer, sizeof buffer);
    if (n <= 0 || n == ssize_t(sizeof buffer)) return {};
    std::string path(buffer, std::size_t(n));
    // A running program whose file was replaced or removed reads "PATH (deleted)".
    constexpr std::string_view kDeleted = " (deleted)";
    if (path.ends_with(kDeleted)) path.resize(path.size() - kDeleted.size());
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string gbkNameFromUtf8(std::string_view utf8) {
    return gbkFromUtf8Lenient(utf8, std::nullopt);
}

ProcessList listProcesses() {
    ProcessList list;
    DIR* proc = ::opendir("/proc");
    if (!proc) return list;
    const uid_t me = ::getuid();
    while (const dirent* entry = ::readdir(proc)) {
        ProcessEntry process;
        if (!parseNumber(entry->d_name, process.processId) || process.processId <= 0) continue;
        const std::string dir = std::string("/proc/") + entry->d_name;
        std::ifstream statusFile(dir + "/status");
        std::stringstream contents;
        contents << statusFile.rdbuf();
        const std::string status = contents.str();
        int uid = -1;
        if (!statusNumber(status, "Uid", uid) || uid_t(uid) != me) continue;
        statusNumber(status, "PPid", process.parentProcessId);
        statusNumber(status, "Threads", process.threadCount);
        const std::string exe = executableName(dir);
        if (exe.empty()) continue;
        process.exeFile = gbkNameFromUtf8(exe);
        list.push_back(std::move(process));
    }
    ::closedir(proc);
    std::sort(list.begin(), list.end(), [](const ProcessEntry& a, const ProcessEntry& b) {
        return a.processId < b.processId;
    });
    return list;
}

int processIdByName(std::string_view exeName) {
    if (exeName.empty()) return 0;
    for (const ProcessEntry& process : listProcesses()) {
        if (process.exeFile == exeName) return process.processId;
    }
    return 0;
}

bool terminateProcessInFolder(int pid, const std::string& folder) {
    if (pid <= 0 || pid == ::getpid()) return false;
    char resolved[PATH_MAX];
    if (::realpath(folder.c_str(), resolved) == nullptr) return false;
    const std::string home = resolved;
    // The process is pinned by a descriptor first, so the checks and the signal are about the
    // same process even if its id is reused meanwhile.
    const int handle = int(::syscall(SYS_pidfd_open, pid_t(pid), 0u));
    if (handle < 0) return false;
    const std::string procDir = "/proc/" + std::to_string(pid);
    struct stat st {};
    bool ours = ::stat(procDir.c_str(), &st) == 0 && st.st_uid == ::getuid();
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink((procDir + "/exe").c_str(), buffer, sizeof buffer);
    ours = ours && n > 0 && n < ssize_t(sizeof buffer);
    if (ours) {
        const std::string exe(buffer, std::size_t(n));
        const auto slash = exe.rfind('/');
        ours = slash != std::string::npos && exe.substr(0, slash) == home &&
               !exe.ends_with(" (deleted)");
    }
    const bool killed = ours && ::syscall(SYS_pidfd_send_signal, handle, SIGKILL, nullptr, 0u) == 0;
    ::close(handle);
    return killed;
}

}  // namespace tovi
