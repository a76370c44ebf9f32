#include "characters/character_query.h"

#include "characters/name_meanings.h"
#include "platform/gbk.h"
#include "platform/pinyin.h"

namespace tovi {

std::string queryCharacterElements(const CharacterTables& tables, std::string_view input,
                                   bool withMeanings) {
    static const std::string kMeaning = gbk("　　寓意：");
    static const std::string kNotFound = gbk("------没有找到，如果是多个字，请用空格隔开");
    static const std::string kIs = gbk("------属 ");
    static const std::string kPinyin = gbk("   拼音： ");
    std::string out;
    std::size_t start = 0;
    while (start <= input.size()) {
        std::size_t space = input.find(' ', start);
        if (space == std::string_view::npos) space = input.size();
        std::string piece(input.substr(start, space - start));
        start = space + 1;
        if (piece.empty()) continue;
        const std::string element = elementOfChar(tables, piece);
        if (element.empty()) out.append(piece).append(kNotFound);
        out.append(piece).append(kIs).append(element).append(kPinyin);
        out.append(pinyinOf(piece, readingCount(piece))).append("\r\n");
        if (!withMeanings) continue;
        const std::string_view meaning = nameMeaning(piece);
        if (!meaning.empty()) out.append(kMeaning).append(meaning).append("\r\n");
    }
    return out;
}

}  // namespace tovi
