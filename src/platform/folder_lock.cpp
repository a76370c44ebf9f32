/*
 * Holds an exclusive flock on a folder's own descriptor until the object is destroyed.
 */
#include "platform/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace tovi {

FolderLock::~FolderLock() {
    if (handle_ >= 0) ::close(int(handle_));
}

bool FolderLock::lock(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    // Stored before the wait, so the destructor also closes it after a failure.
    handle_ = fd;
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno != EINTR) return false;
    }
    return true;
}

}  // namespace tovi
