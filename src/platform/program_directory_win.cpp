#include <windows.h>

#include "platform/program_directory.h"
#include "platform/wide_win.h"

namespace tovi {

std::string programDirectory() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = ::GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (n == 0) return {};
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        path.resize(path.size() * 2);
    }
    std::string dir = utf8FromWide(path);
    for (char& c : dir) {
        if (c == '\\') c = kPathSeparator;
    }
    const std::size_t slash = dir.rfind(kPathSeparator);
    return slash == std::string::npos ? std::string() : dir.substr(0, slash + 1);
}

std::string systemFolder() {
    wchar_t path[MAX_PATH] = {};
    const UINT n = ::GetSystemDirectoryW(path, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return {};
    std::string dir = utf8FromWide(std::wstring_view(path, n));
    for (char& c : dir) {
        if (c == '\\') c = kPathSeparator;
    }
    return dir + kPathSeparator;
}

}  // namespace tovi
