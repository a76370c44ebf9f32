/*
 * Looks up readings, syllable texts and ids in constant tables. Id 0 means "none" throughout, so
 * ids are table positions plus one.
 */
#include <algorithm>
#include <cstring>

#include "namecheck/check_readings_data.h"
#include "namecheck/check_syllables.h"
#include "platform/gbk.h"

namespace tovi::namecheck {

const CharReadings& charReadings(std::string_view ch) {
    if (ch.size() != 2 || !isGbkLeadByte(static_cast<unsigned char>(ch[0])))
        return tables::kReadings[0];
    // The lead byte is the high half: bytes B0 A1 give index 0xB0A1.
    const std::size_t key =
        std::size_t(static_cast<unsigned char>(ch[0])) << 8 | static_cast<unsigned char>(ch[1]);
    return tables::kReadings[tables::kReadingIndex[key]];
}

std::string_view syllableText(std::uint16_t exact) {
    if (exact == 0 || exact > tables::kSyllableCount) return {};
    return tables::kSyllableTexts[exact - 1];
}

std::uint16_t syllableId(std::string_view plain) {
    const char* const* begin = tables::kSyllableTexts;
    const char* const* end = begin + tables::kSyllableCount;
    // Works only while the texts stay in byte order. A hit at position 0 returns id 1.
    const auto it = std::lower_bound(begin, end, plain,
                                     [](const char* text, std::string_view p) { return text < p; });
    return it != end && *it == plain ? std::uint16_t(it - begin + 1) : 0;
}

std::uint16_t nearIdOf(std::uint16_t exact) {
    return exact <= tables::kSyllableCount ? tables::kNearIds[exact] : 0;
}

Syllable syllableOfPinyin(std::string_view gbkPinyin) {
    const auto [plain, tone] = parsePinyin(gbkPinyin);
    // An unknown syllable comes back as all zeros, its tone included, even if a tone mark was
    // read.
    const std::uint16_t id = syllableId(plain);
    return {id, nearIdOf(id), std::uint8_t(id ? tone : 0)};
}

}  // namespace tovi::namecheck
