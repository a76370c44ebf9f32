/*
 * Converts texts by calling the system twice, first to measure the result and then to fill a
 * string of that exact size.
 */
#include "platform/wide_win.h"

#include <windows.h>

namespace tovi {

std::wstring wideFromUtf8(std::string_view utf8) {
    // The system call fails for a length of zero, so the empty text is answered here.
    if (utf8.empty()) return {};
    // The explicit length keeps a terminating zero out of the count.
    const int size = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring wide(std::size_t(size), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), wide.data(), size);
    return wide;
}

std::string utf8FromWide(std::wstring_view wide) {
    if (wide.empty()) return {};
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), nullptr, 0,
                                           nullptr, nullptr);
    std::string utf8(std::size_t(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), int(wide.size()), utf8.data(), size, nullptr,
                          nullptr);
    return utf8;
}

std::wstring widePath(std::string_view utf8Path) {
    std::wstring path = wideFromUtf8(utf8Path);
    for (wchar_t& c : path) {
        if (c == L'/') c = L'\\';
    }
    return path;
}

}  // namespace tovi
