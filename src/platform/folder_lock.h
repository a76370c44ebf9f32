#pragma once
// An exclusive lock on a folder, held while an installation is set up in it so that two copies
// of a program never work on one folder at the same time. The system releases it when the
// process ends, whatever the way.
#include <string>

namespace tovi {

class FolderLock {
  public:
    FolderLock() = default;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    // Waits until this process holds the lock on `dir`; false when it cannot be taken.
    bool lock(const std::string& dir);

  private:
    // A descriptor of the folder on Linux, a mutex handle on Windows.
    long long handle_ = -1;
};

}  // namespace tovi
