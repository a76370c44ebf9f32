#pragma once
// The indexes of the built-in character tables, keyed by a character's two GBK bytes: written as
// constant tables at build time by tools/character_indexes from the same built-in texts, with
// the same code (buildCharacterIndexes), so that no command builds them when it starts.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tovi {

namespace character_indexes {

// The built-in texts the indexes are made from (embedded files).
inline constexpr std::array<const char*, 5> kElementFiles = {
    "characters/elements/jin.txt", "characters/elements/mu.txt", "characters/elements/shui.txt",
    "characters/elements/huo.txt", "characters/elements/tu.txt"};
inline constexpr const char* kStrokesFile = "characters/strokes.txt";
inline constexpr const char* kBonusFile = "characters/bonus.txt";
inline constexpr const char* kKeptFormsFile = "characters/kept_forms.txt";

// 0 none, 1..5 = the first of the five element lists (金 木 水 火 土) that holds the character.
extern const std::uint8_t kElementIndex[65536];
// 0 none, else the lowest stroke count whose table holds the character.
extern const std::uint8_t kStrokeIndex[65536];
// Bit key % 8 of byte key / 8: the bonus list holds the character.
extern const std::uint8_t kBonusBits[65536 / 8];
// The same for the characters that keep their form when a text is simplified.
extern const std::uint8_t kKeptFormBits[65536 / 8];

}  // namespace character_indexes

// The rows of the stroke table text, one per stroke count from the first (a CR before each line
// break dropped).
std::vector<std::string_view> strokeRows(std::string_view strokes);

struct BuiltCharacterIndexes {
    std::vector<std::uint8_t> element, stroke, bonusBits, keptFormBits;
};

// The indexes over the texts: the element lists ("，"-separated), the stroke rows (the first
// count is `firstStrokeCount`), the bonus characters and the characters that keep their form.
BuiltCharacterIndexes buildCharacterIndexes(const std::array<std::string_view, 5>& elementLists,
                                            const std::vector<std::string_view>& strokeTables,
                                            int firstStrokeCount, std::string_view bonusChars,
                                            std::string_view keptForms);

}  // namespace tovi
