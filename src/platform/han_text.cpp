#include "platform/han_text.h"

#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>

#include "platform/han_ranges.h"

namespace tovi {
namespace {

bool isHan(UChar32 c) {
    using han_ranges::kRangeCount;
    using han_ranges::kRanges;
    const auto* end = kRanges + kRangeCount;
    const auto* range = std::upper_bound(
        kRanges, end, std::uint32_t(c),
        [](std::uint32_t code, const han_ranges::Range& r) { return code < r.first; });
    return range != kRanges && std::uint32_t(c) <= (range - 1)->last;
}

}  // namespace

bool isChineseText(std::string_view utf8) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(utf8.data());
    const auto length = int32_t(utf8.size());
    if (length == 0) return false;
    for (int32_t pos = 0; pos < length;) {
        UChar32 c = 0;
        U8_NEXT(bytes, pos, length, c);
        if (c < 0 || !isHan(c)) return false;
    }
    return true;
}

}  // namespace tovi
