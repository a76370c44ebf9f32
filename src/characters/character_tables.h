#pragma once
// The built-in character tables and the three lookups every part of the program uses.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "characters/character_indexes.h"

namespace tovi {

// Stroke count of the first stroke table; the tables run from there to the largest count.
inline constexpr int kFirstStrokeCount = 1;

struct CharacterTables {
    std::vector<std::string> maleChars;       // a boy's one-character given names
    std::vector<std::string> maleNames;       // a boy's two-character given names
    std::vector<std::string> femaleChars;     // a girl's one-character given names
    std::vector<std::string> femaleNames;     // a girl's two-character given names
    std::array<std::string, 5> elementLists;  // 金 木 水 火 土, each "，"-separated
    // strokeTables[i]: the characters of kFirstStrokeCount + i strokes, no separators.
    std::vector<std::string> strokeTables;
    std::string bonusChars;
    std::string numerologyTexts;

    // Indexes over the built-in texts above, keyed by a character's two GBK bytes; they give the
    // same first matches as searching the texts in their fixed orders. Written at build time
    // (characters/character_indexes.h): every table has them, also one whose lists a test fills.
    const std::uint8_t* elementIndex = character_indexes::kElementIndex;  // 0 none, 1..5 = list
    const std::uint8_t* strokeIndex = character_indexes::kStrokeIndex;    // 0 none, else the count
    struct CharacterBits {
        const std::uint8_t* bits;
        bool test(std::size_t key) const { return (bits[key >> 3] >> (key & 7)) & 1; }
    } bonusIndex{character_indexes::kBonusBits};
};

// Builds the tables from the built-in texts.
CharacterTables loadCharacterTables();

// The program-wide tables, built on first use and read-only afterwards.
const CharacterTables& characterTables();

// The five element characters in the lists' order: 金 木 水 火 土 (GBK).
const std::array<std::string, 5>& elementChars();

// Five-element attribute of a character: "金", "木", "水", "火", "土" or "" (GBK). The text is
// replaced by its simplified form first, as a side effect the character query shows (a character
// of the standard list that is a character of its own, such as 乾 qián, stays as written). A text
// of two or more characters is never found.
std::string elementOfChar(const CharacterTables& tables, std::string& text);

// The element of one two-byte GBK character as its position in elementChars() (0-4), after
// the same simplification elementOfChar applies; -1 when it has none or `ch` is no such
// character. The scoring loop's form of elementOfChar: no text is built.
int elementPositionOf(const CharacterTables& tables, std::string_view ch);

// Stroke count of one character (its traditional form's Kangxi count: 一 and 乙 1, 骉 as 驫 30),
// 0 when no table holds it. No conversion is applied. A longer text counts only where it stands
// as a run in one table.
int strokeCount(const CharacterTables& tables, std::string_view character);

// Whether the bonus list holds the character.
bool isBonusChar(const CharacterTables& tables, std::string_view character);

}  // namespace tovi
