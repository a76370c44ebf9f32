#include "characters/character_query.h"

#include <vector>

#include "characters/name_meanings.h"
#include "characters/pinyin.h"
#include "platform/gbk.h"

namespace tovi {
namespace {

// The pieces of the input: separated by ASCII spaces and full-width spaces (what a Chinese
// input method types), empty pieces dropped.
std::vector<std::string> splitPieces(std::string_view input) {
    static const std::string kFullWidthSpace = gbk("　");
    std::vector<std::string> pieces;
    std::string piece;
    for (std::size_t pos = 0; pos < input.size();) {
        const std::size_t len = charLengthAt(input, pos);
        const std::string_view ch = input.substr(pos, len);
        pos += len;
        if (ch == " " || ch == kFullWidthSpace) {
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
    std::string out;
    auto appendLine = [&](const std::string& text, const std::string& element) {
        out.append(text).append(kIs).append(element).append(kPinyin);
        out.append(pinyinOf(text, 1)).append("\r\n");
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
        appendLine(piece, element);
    }
    return out;
}

}  // namespace tovi
