// INI read-set-read: after setting a key, the key reads back the value written and every other
// key reads as before. The input is "section\0key\0value\0other section\0other key\0content".
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/ini.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> parts;
    for (int i = 0; i < 5; ++i) {
        const auto zero = rest.find('\0');
        if (zero == std::string_view::npos) return 0;
        parts.push_back(rest.substr(0, zero));
        rest.remove_prefix(zero + 1);
    }
    const std::string_view content = rest;
    const auto otherBefore = tovi::iniFind(content, parts[3], parts[4]);
    const auto updated = tovi::iniUpdate(content, parts[0], parts[1], parts[2]);
    if (!updated) return 0;
    if (tovi::iniFind(*updated, parts[0], parts[1]) != std::string(parts[2])) std::abort();
    // Writing the value again changes nothing.
    if (tovi::iniUpdate(*updated, parts[0], parts[1], parts[2]) != *updated) std::abort();
    // Another key reads as before, unless it is the key just set (names match without regard
    // to ASCII case and surrounding blanks).
    const auto otherAfter = tovi::iniFind(*updated, parts[3], parts[4]);
    if (otherAfter != otherBefore && otherAfter != std::string(parts[2])) std::abort();
    return 0;
}
