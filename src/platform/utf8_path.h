#pragma once
// A file-system path from a UTF-8 text. On Windows a path made from a plain string reads it in
// the C runtime's character set (not UTF-8, whatever the program's code page); made from UTF-8
// code units it is right everywhere. On Linux both are the same bytes.
#include <filesystem>
#include <string_view>

namespace tovi {

inline std::filesystem::path utf8Path(std::string_view utf8) {
    return std::filesystem::path(
        std::u8string_view(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

}  // namespace tovi
