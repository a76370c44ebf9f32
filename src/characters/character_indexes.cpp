#include "characters/character_indexes.h"

#include "platform/gbk.h"

namespace tovi {
namespace {

std::size_t keyOf(std::string_view ch) {
    return std::size_t(static_cast<unsigned char>(ch[0])) << 8 | static_cast<unsigned char>(ch[1]);
}

// Calls f(character) for every two-byte character of a text; other bytes are skipped.
template <typename F>
void forEachChar(std::string_view text, F f) {
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t len = charLengthAt(text, pos);
        if (len == 2) f(text.substr(pos, 2));
        pos += len;
    }
}

}  // namespace

std::vector<std::string_view> strokeRows(std::string_view strokes) {
    std::vector<std::string_view> rows;
    for (std::size_t pos = 0; pos < strokes.size();) {
        std::size_t end = strokes.find('\n', pos);
        if (end == std::string_view::npos) end = strokes.size();
        std::string_view row = strokes.substr(pos, end - pos);
        if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
        rows.push_back(row);
        pos = end + 1;
    }
    return rows;
}

BuiltCharacterIndexes buildCharacterIndexes(const std::array<std::string_view, 5>& elementLists,
                                            const std::vector<std::string_view>& strokeTables,
                                            int firstStrokeCount, std::string_view bonusChars,
                                            std::string_view keptForms) {
    // The first list (or the lowest count) that holds a character wins.
    BuiltCharacterIndexes built;
    built.element.assign(65536, 0);
    const std::string comma = gbk("，");
    for (int i = 0; i < 5; ++i) {
        forEachChar(elementLists[std::size_t(i)], [&](std::string_view ch) {
            if (ch == comma) return;
            std::uint8_t& slot = built.element[keyOf(ch)];
            if (slot == 0) slot = std::uint8_t(i + 1);
        });
    }
    built.stroke.assign(65536, 0);
    for (std::size_t i = 0; i < strokeTables.size(); ++i) {
        forEachChar(strokeTables[i], [&](std::string_view ch) {
            std::uint8_t& slot = built.stroke[keyOf(ch)];
            if (slot == 0) slot = std::uint8_t(std::size_t(firstStrokeCount) + i);
        });
    }
    const auto bits = [](std::string_view text) {
        std::vector<std::uint8_t> out(65536 / 8, 0);
        forEachChar(text, [&](std::string_view ch) {
            const std::size_t key = keyOf(ch);
            out[key / 8] |= std::uint8_t(1u << (key % 8));
        });
        return out;
    };
    built.bonusBits = bits(bonusChars);
    built.keptFormBits = bits(keptForms);
    return built;
}

}  // namespace tovi
