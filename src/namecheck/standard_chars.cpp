/*
 * Looks up a GBK character's level in a table indexed by its two bytes, and tests GB2312
 * membership from the byte ranges alone. The table is filled from the embedded list on first use
 * and kept. Anything but one double-byte character is turned away before its bytes are read.
 */
#include "namecheck/standard_chars.h"

#include <cstdint>
#include <vector>

#include "platform/embedded_data.h"
#include "platform/gbk.h"

namespace tovi {
namespace {

// The casts matter where char is signed: a byte such as 0xB0 would otherwise turn negative and
// spoil the index. 0xB0 0xA1 gives 0xB0A1, or 45217.
std::size_t keyOf(std::string_view ch) {
    return std::size_t(static_cast<unsigned char>(ch[0])) << 8 | static_cast<unsigned char>(ch[1]);
}

bool isOneDoubleByteChar(std::string_view text) {
    return text.size() == 2 && validCharLengthAt(text, 0) == 2;
}

// Level by the character's two bytes, from the built-in list: one line per level.
const std::vector<std::uint8_t>& levelIndex() {
    static const std::vector<std::uint8_t> index = [] {
        std::vector<std::uint8_t> levels(65536, 0);
        const std::string_view text = embedded::find("naming/standard_levels.txt");
        std::uint8_t level = 1;
        for (std::size_t pos = 0; pos < text.size() && level <= 3;) {
            const std::size_t len = charLengthAt(text, pos);
            if (text[pos] == '\n') {
                // Each line break raises the level, so an empty line would shift the characters
                // after it; reading ends after the third line.
                ++level;
            } else if (len == 2) {
                levels[keyOf(text.substr(pos, 2))] = level;
            }
            pos += len;
        }
        return levels;
    }();
    return index;
}

}  // namespace

int standardLevel(std::string_view gbkChar) {
    if (!isOneDoubleByteChar(gbkChar)) return 0;
    return levelIndex()[keyOf(gbkChar)];
}

bool isGb2312Char(std::string_view gbkChar) {
    if (!isOneDoubleByteChar(gbkChar)) return false;
    const auto lead = static_cast<unsigned char>(gbkChar[0]);
    const auto trail = static_cast<unsigned char>(gbkChar[1]);
    if (trail < 0xA1 || trail > 0xFE) return false;
    // GB2312's characters fill rows 16-87 (lead bytes 0xB0-0xF7); row 55 ends at 0xD7F9.
    if (lead < 0xB0 || lead > 0xF7) return false;
    return lead != 0xD7 || trail <= 0xF9;
}

}  // namespace tovi
