#pragma once
// A named, per-user instance lock standing in for a named event object: the first process that
// takes it holds it until it ends, and the system releases it even after a crash.
#include <string>

namespace tovi {

// The folder that holds the lock files: $XDG_RUNTIME_DIR when it is set and usable, otherwise a
// private folder /tmp/tovi-UID (mode 0700, created when missing; refused when owned by another
// user or open to others).
std::string instanceLockFolder();

enum class InstanceLock {
    Acquired,       // this process now holds the lock for the rest of its life
    HeldElsewhere,  // another process of this user holds it
    Unavailable,    // the lock file could not be opened; the caller carries on unlocked
};

// Takes the exclusive lock named `name` (any text; it is hex-encoded into the file name, so no
// path trick can reach outside the lock folder). The descriptor is kept open on purpose and
// never closed.
InstanceLock acquireInstanceLock(const std::string& name);

// The local socket on which the holder of the lock `name` listens for a later copy's request to
// come to the front: a short name in the lock folder (socket paths are limited to 107 bytes).
// Empty when there is no lock folder.
std::string instanceSocketPath(const std::string& name);

}  // namespace tovi
