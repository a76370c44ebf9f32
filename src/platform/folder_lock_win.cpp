#include <windows.h>

#include <cstdint>

#include "platform/folder_lock.h"
#include "platform/wide_win.h"

namespace tovi {

FolderLock::~FolderLock() {
    if (handle_ >= 0) {
        HANDLE mutex = reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(handle_));
        ::ReleaseMutex(mutex);
        ::CloseHandle(mutex);
    }
}

bool FolderLock::lock(const std::string& dir) {
    // Windows cannot lock a folder itself: the lock is a mutex named after the folder's full
    // path in lower case (Windows compares paths without case), which Windows abandons when the
    // process ends.
    std::wstring full(32768, L'\0');
    const DWORD n =
        ::GetFullPathNameW(widePath(dir).c_str(), DWORD(full.size()), full.data(), nullptr);
    if (n == 0 || n >= full.size() ||
        ::GetFileAttributesW(full.c_str()) == INVALID_FILE_ATTRIBUTES) {
        return false;
    }
    full.resize(n);
    while (full.size() > 3 && full.back() == L'\\') full.pop_back();
    ::CharLowerBuffW(full.data(), DWORD(full.size()));
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a over the UTF-16 units
    for (wchar_t c : full) hash = (hash ^ std::uint16_t(c)) * 1099511628211ull;
    const std::wstring name = L"Local\\tovi-folder-" + std::to_wstring(hash);
    HANDLE mutex = ::CreateMutexW(nullptr, FALSE, name.c_str());
    if (mutex == nullptr) return false;
    const DWORD waited = ::WaitForSingleObject(mutex, INFINITE);
    if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) {
        ::CloseHandle(mutex);
        return false;
    }
    handle_ = static_cast<long long>(reinterpret_cast<std::intptr_t>(mutex));
    return true;
}

}  // namespace tovi
