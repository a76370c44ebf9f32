#include "characters/character_tables.h"

#include "platform/converter.h"
#include "platform/embedded_data.h"
#include "platform/gbk.h"

namespace tovi {
namespace {

const std::string& fullWidthComma() {
    static const std::string comma = gbk("，");
    return comma;
}

bool isDoubleByteChar(std::string_view text) {
    return text.size() == 2 && isGbkLeadByte(static_cast<unsigned char>(text[0]));
}

std::size_t keyOf(std::string_view ch) {
    return std::size_t(static_cast<unsigned char>(ch[0])) << 8 | static_cast<unsigned char>(ch[1]);
}

// Splits at the full-width comma in one pass over the characters.
std::vector<std::string> splitAtComma(std::string_view text) {
    std::vector<std::string> out;
    if (text.empty()) return out;
    const std::string& comma = fullWidthComma();
    std::size_t start = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t len = charLengthAt(text, pos);
        if (text.compare(pos, len, comma) == 0) {
            out.emplace_back(text.substr(start, pos - start));
            start = pos + len;
        }
        pos += len;
    }
    out.emplace_back(text.substr(start));
    return out;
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

// Characters of the general standard list that the converter would replace, although each is a
// standard character of its own (乾 qián, not 干; 於 the surname; 昇 in names): kept as written.
// Read from a bit table written at build time from characters/kept_forms.txt.
bool keepsItsForm(std::string_view ch) {
    if (ch.size() != 2) return false;
    const std::size_t key = keyOf(ch);
    return (character_indexes::kKeptFormBits[key >> 3] >> (key & 7)) & 1;
}

// The text simplified character by character, the kept forms as they are.
std::string simplifiedKeeping(std::string_view text) {
    bool anyKept = false;
    forEachChar(text, [&](std::string_view ch) { anyKept = anyKept || keepsItsForm(ch); });
    if (!anyKept) return toSimplified(text);
    std::string out;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t len = charLengthAt(text, pos);
        const std::string_view piece = text.substr(pos, len);
        out += len == 2 && keepsItsForm(piece) ? std::string(piece) : toSimplified(piece);
        pos += len;
    }
    return out;
}

}  // namespace

const std::array<std::string, 5>& elementChars() {
    static const std::array<std::string, 5> chars = {gbk("金"), gbk("木"), gbk("水"), gbk("火"),
                                                     gbk("土")};
    return chars;
}

CharacterTables loadCharacterTables() {
    CharacterTables t;
    t.maleChars = splitAtComma(embedded::find("characters/male_chars.txt"));
    t.maleNames = splitAtComma(embedded::find("characters/male_names.txt"));
    t.femaleChars = splitAtComma(embedded::find("characters/female_chars.txt"));
    t.femaleNames = splitAtComma(embedded::find("characters/female_names.txt"));
    for (std::size_t i = 0; i < 5; ++i)
        t.elementLists[i] = std::string(embedded::find(character_indexes::kElementFiles[i]));
    for (std::string_view row : strokeRows(embedded::find(character_indexes::kStrokesFile)))
        t.strokeTables.emplace_back(row);
    t.bonusChars = std::string(embedded::find(character_indexes::kBonusFile));
    t.numerologyTexts = std::string(embedded::find("texts/numerology.txt"));
    return t;
}

const CharacterTables& characterTables() {
    static const CharacterTables tables = loadCharacterTables();
    return tables;
}

std::string elementOfChar(const CharacterTables& tables, std::string& text) {
    text = simplifiedKeeping(text);
    if (!isDoubleByteChar(text)) return {};
    const std::uint8_t found = tables.elementIndex[keyOf(text)];
    return found ? elementChars()[found - 1] : std::string();
}

int elementPositionOf(const CharacterTables& tables, std::string_view ch) {
    if (!isDoubleByteChar(ch)) return -1;
    const std::uint16_t simplified =
        keepsItsForm(ch) ? std::uint16_t(keyOf(ch)) : simplifiedCharKey(std::uint16_t(keyOf(ch)));
    return simplified ? int(tables.elementIndex[simplified]) - 1 : -1;
}

int strokeCount(const CharacterTables& tables, std::string_view character) {
    if (isDoubleByteChar(character)) return tables.strokeIndex[keyOf(character)];
    for (std::size_t i = 0; i < tables.strokeTables.size(); ++i) {
        if (containsGbk(tables.strokeTables[i], character)) return kFirstStrokeCount + int(i);
    }
    return 0;
}

bool isBonusChar(const CharacterTables& tables, std::string_view character) {
    if (isDoubleByteChar(character)) return tables.bonusIndex.test(keyOf(character));
    return containsGbk(tables.bonusChars, character);
}

}  // namespace tovi
