#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>

namespace tovi {
namespace {

std::string baseName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// When this run of the program began: temporary files older than that were left by a run that
// was killed before it could remove them.
const struct timespec kRunStart = [] {
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now;
}();

bool olderThanRun(const struct timespec& t) {
    return t.tv_sec < kRunStart.tv_sec ||
           (t.tv_sec == kRunStart.tv_sec && t.tv_nsec < kRunStart.tv_nsec);
}

// Removes the regular files `folder`/`prefix`DIGITS that an earlier run left behind.
void removeStaleTemporaries(const std::string& folder, const std::string& prefix) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (!name.starts_with(prefix) || name.size() == prefix.size()) continue;
        if (name.substr(prefix.size()).find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        const std::string path = folder + "/" + std::string(name);
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && olderThanRun(st.st_mtim)) {
            ::unlink(path.c_str());
        }
    }
    ::closedir(dir);
}

}  // namespace

bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(std::size_t(n));
    }
    return true;
}

std::optional<std::string> readWholeFile(const std::string& path, std::size_t maxBytes) {
    // Only a regular file is read. O_NONBLOCK makes opening a FIFO return at once instead of
    // waiting for a writer; the check after opening then refuses it (for a regular file the
    // flag changes nothing).
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || std::size_t(st.st_size) > maxBytes) {
        ::close(fd);
        return std::nullopt;
    }
    std::string data;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        // The file may have grown since it was looked at.
        if (std::size_t(n) > maxBytes - data.size()) {
            ::close(fd);
            return std::nullopt;
        }
        data.append(buffer, std::size_t(n));
    }
    ::close(fd);
    return data;
}

bool replaceFileAtomically(const std::string& path, std::string_view content,
                           std::optional<mode_t> newFileMode) {
    if (path.empty()) return false;
    std::string target = path;
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char resolved[PATH_MAX];
        if (::realpath(path.c_str(), resolved) == nullptr) return false;
        target = resolved;
    }
    std::optional<struct stat> existing;
    if (::stat(target.c_str(), &st) == 0) {
        // A read-only file stays as it is, as with the profile functions; rename alone would
        // not stop at its permission bits.
        if (!S_ISREG(st.st_mode) || ::access(target.c_str(), W_OK) != 0) return false;
        existing = st;
    } else if (errno != ENOENT) {
        return false;
    }

    std::string temp;
    const int fd = createTemporaryBeside(target, 0666, temp);
    if (fd < 0) return false;

    bool ok = true;
    if (existing) {
        // Keep owner and permissions of the file being replaced; an ordinary user cannot give a
        // file away, and then the new file simply stays theirs.
        [[maybe_unused]] const int ownerKept = ::fchown(fd, existing->st_uid, existing->st_gid);
        ok = ::fchmod(fd, existing->st_mode & 07777) == 0;
    } else if (newFileMode) {
        ok = ::fchmod(fd, *newFileMode) == 0;
    }
    ok = ok && writeAll(fd, content) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    syncFolder(parentFolder(target));
    return true;
}

std::optional<std::uint64_t> freeSpace(const std::string& folder) {
    struct statvfs fs {};
    if (::statvfs(folder.c_str(), &fs) != 0) return std::nullopt;
    return std::uint64_t(fs.f_bavail) * fs.f_frsize;
}

std::string makeScratchFolder(const std::string& stem) {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/" + stem + "-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) return {};
    return pattern;
}

bool renameReplacing(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str()) == 0;
}

NoReplaceMove moveWithoutReplacing(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return NoReplaceMove::Moved;
    }
    if (errno == EEXIST) return NoReplaceMove::TargetExists;
    if (errno != EINVAL && errno != ENOSYS) return NoReplaceMove::Failed;
    if (::link(from.c_str(), to.c_str()) == 0) return NoReplaceMove::Moved;
    return errno == EEXIST ? NoReplaceMove::TargetExists : NoReplaceMove::Failed;
}

int makeHardLink(const std::string& existing, const std::string& link) {
    return ::link(existing.c_str(), link.c_str());
}

bool restrictToOwner(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    return ::chmod(path.c_str(), S_ISDIR(st.st_mode) ? 0700 : 0600) == 0;
}

std::string parentFolder(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

int createTemporaryBeside(const std::string& target, mode_t mode, std::string& tempPath) {
    const std::string folder = parentFolder(target);
    const std::string prefix = "." + baseName(target) + ".tmp";
    removeStaleTemporaries(folder, prefix);
    const std::string stem = folder + "/" + prefix;
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = stem + std::to_string(random() % 1000000000u);
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) return fd;
        if (errno != EEXIST) break;
    }
    tempPath.clear();
    return -1;
}

bool canWriteInFolder(const std::string& folder) {
    std::string probe;
    const int fd =
        createTemporaryBeside((folder.empty() ? std::string(".") : folder) + "/probe", 0600, probe);
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    [[maybe_unused]] const int synced = ::fsync(fd);
    ::close(fd);
}

}  // namespace tovi
