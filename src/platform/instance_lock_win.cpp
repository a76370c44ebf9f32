#include <windows.h>

#include <cstdint>

#include "platform/instance_lock.h"
#include "platform/wide_win.h"

namespace tovi {
// Named kernel objects need no folder: the lock is a mutex in the session's own namespace.
std::string instanceLockFolder() {
    return "Local";
}

std::string instanceSocketPath(const std::string& name) {
    // A local server's name on Windows is a pipe name, unique per user and session.
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (unsigned char c : name) hash = (hash ^ c) * 1099511628211ull;
    static const char digits[] = "0123456789abcdef";
    std::string out = "tovi-";
    for (int shift = 60; shift >= 0; shift -= 4) out.push_back(digits[(hash >> shift) & 15]);
    DWORD session = 0;
    ::ProcessIdToSessionId(::GetCurrentProcessId(), &session);
    return out + "-" + std::to_string(session);
}

InstanceLock acquireInstanceLock(const std::string& name) {
    // A named event in the logon session's namespace (Local\, what a name without prefix means
    // in a desktop session): automatic reset, not signalled. The handle stays open for the rest
    // of the process's life, and Windows closes it when the process ends, even after a crash.
    const std::wstring objectName = wideFromUtf8("Local\\" + name);
    HANDLE event = ::CreateEventW(nullptr, FALSE, FALSE, objectName.c_str());
    if (event == nullptr) {
        return ::GetLastError() == ERROR_ACCESS_DENIED ? InstanceLock::HeldElsewhere
                                                       : InstanceLock::Unavailable;
    }
    if (::GetLastError() == ERROR_ALREADY_EXISTS) {
        ::CloseHandle(event);
        return InstanceLock::HeldElsewhere;
    }
    return InstanceLock::Acquired;
}

}  // namespace tovi
