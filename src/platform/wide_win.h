#pragma once
// Windows only: the conversions between the program's UTF-8 texts and the system's wide
// (UTF-16) strings, which every Windows call of the platform layer takes.
#include <string>
#include <string_view>

namespace tovi {

// UTF-16 of a UTF-8 text; invalid bytes become U+FFFD.
std::wstring wideFromUtf8(std::string_view utf8);

// UTF-8 of a UTF-16 text; unpaired surrogates become U+FFFD.
std::string utf8FromWide(std::wstring_view wide);

// A UTF-8 path with its forward slashes turned into backslashes, for calls that want them.
std::wstring widePath(std::string_view utf8Path);

}  // namespace tovi
