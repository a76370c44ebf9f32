#include "characters/character_query.h"

#include <array>
#include <vector>

#include "characters/name_meanings.h"
#include "characters/pinyin.h"
#include "platform/gbk.h"

namespace tovi {
namespace {

// What separates pieces (UTF-8): blanks, and the punctuation a Chinese input method types
// between characters.
constexpr std::array<std::string_view, 6> kSeparators = {
    " ", "\xE3\x80\x80" /*　*/, "\xEF\xBC\x8C" /*，*/, "\xE3\x80\x81" /*、*/, "\xEF\xBC\x9B" /*；*/,
    "\t"};

std::size_t utf8Length(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// The pieces of a UTF-8 input, empty pieces dropped.
std::vector<std::string> splitTypedPieces(std::string_view input) {
    std::vector<std::string> pieces;
    std::string piece;
    for (std::size_t pos = 0; pos < input.size();) {
        const std::size_t len = utf8Length(static_cast<unsigned char>(input[pos]));
        const std::string_view ch = input.substr(pos, len);
        pos += len;
        bool separator = false;
        for (const std::string_view s : kSeparators) separator |= ch == s;
        if (separator) {
            if (!piece.empty()) pieces.push_back(std::move(piece));
            piece.clear();
        } else {
            piece.append(ch);
        }
    }
    if (!piece.empty()) pieces.push_back(std::move(piece));
    return pieces;
}

// The same for GBK text.
std::vector<std::string> splitPieces(std::string_view input) {
    std::vector<std::string> separators;
    for (const std::string_view s : kSeparators) separators.push_back(gbk(s));
    std::vector<std::string> pieces;
    std::string piece;
    for (std::size_t pos = 0; pos < input.size();) {
        const std::size_t len = charLengthAt(input, pos);
        const std::string_view ch = input.substr(pos, len);
        pos += len;
        bool separator = false;
        for (const std::string& s : separators) separator |= ch == s;
        if (separator) {
            if (!piece.empty()) pieces.push_back(std::move(piece));
            piece.clear();
        } else {
            piece.append(ch);
        }
    }
    if (!piece.empty()) pieces.push_back(std::move(piece));
    return pieces;
}

// The characters of a simplified piece with their elements when every one of them is a
// character the element lists hold; empty otherwise.
std::vector<std::pair<std::string, std::string>> knownCharacters(const CharacterTables& tables,
                                                                 std::string_view piece) {
    std::vector<std::pair<std::string, std::string>> out;
    for (std::size_t pos = 0; pos < piece.size();) {
        const std::size_t len = charLengthAt(piece, pos);
        std::string ch(piece.substr(pos, len));
        pos += len;
        std::string element = elementOfChar(tables, ch);
        if (element.empty()) return {};
        out.emplace_back(std::move(ch), std::move(element));
    }
    return out;
}

bool holdsChineseCharacter(std::string_view gbkPiece) {
    for (std::size_t pos = 0; pos < gbkPiece.size(); pos += charLengthAt(gbkPiece, pos)) {
        if (charLengthAt(gbkPiece, pos) == 2) return true;
    }
    return false;
}

// Every reading, reading 1 first, joined by "、"; a text of several characters reads as one.
std::string allReadings(std::string_view text) {
    const int count = readingCount(text);
    std::string out;
    for (int k = 1; k <= count; ++k) {
        if (k > 1) out += gbk("、");
        out += pinyinOf(text, k);
    }
    return out;
}

}  // namespace

const std::string& characterNotFoundText() {
    static const std::string text = gbk("------没有找到，如果是多个字，请用空格隔开");
    return text;
}

std::string queryCharacterElements(const CharacterTables& tables, std::string_view input,
                                   bool withMeanings) {
    static const std::string kMeaning = gbk("　　寓意：");
    const std::string& kNotFound = characterNotFoundText();
    static const std::string kIs = gbk("------属 ");
    static const std::string kPinyin = gbk("   拼音： ");
    static const std::string kStrokes = gbk("   笔画： ");
    std::string out;
    auto appendLine = [&](const std::string& text, const std::string& element) {
        out.append(text).append(kIs).append(element).append(kPinyin).append(allReadings(text));
        // The count the five grids take for this character (its traditional form's).
        const int strokes = text.size() == 2 ? strokeCount(tables, text) : 0;
        if (strokes > 0) out.append(kStrokes).append(std::to_string(strokes));
        out.append("\r\n");
        if (!withMeanings) return;
        const std::string_view meaning = nameMeaning(text);
        if (!meaning.empty()) out.append(kMeaning).append(meaning).append("\r\n");
    };
    for (std::string piece : splitPieces(input)) {
        const std::string element = elementOfChar(tables, piece);
        if (!element.empty()) {
            appendLine(piece, element);
            continue;
        }
        // Several characters typed without a space: one line for each when all are known.
        const auto characters = knownCharacters(tables, piece);
        if (!characters.empty()) {
            for (const auto& [ch, chElement] : characters) appendLine(ch, chElement);
            continue;
        }
        out.append(piece).append(kNotFound);
        // Letters, digits or signs have neither element nor reading: the notice says it all.
        if (!holdsChineseCharacter(piece)) {
            out.append("\r\n");
            continue;
        }
        appendLine(piece, element);
    }
    return out;
}

std::string queryTypedCharacters(const CharacterTables& tables, std::string_view utf8,
                                 bool withMeanings) {
    std::string out;
    for (const std::string& piece : splitTypedPieces(utf8)) {
        const auto converted = gbkFromUtf8(piece);
        if (!converted) {
            out += piece + "------字库中没有这个字\r\n";
            continue;
        }
        out += utf8FromGbkLenient(queryCharacterElements(tables, *converted, withMeanings));
    }
    return out;
}

}  // namespace tovi
