#pragma once
// The character query: five-element attribute, pinyin and stroke count of the characters a user
// typed.
#include <string>
#include <string_view>

#include "characters/character_tables.h"

namespace tovi {

// The result text for an input (GBK): the input is split at ASCII and full-width spaces and at the
// separators ， 、 ；; for every piece, its simplified form, element, every pinyin reading (reading
// 1, the one a name uses, first; "、" between them) and, when the tables know it, its stroke count
// as the five grids count it, on one CR LF-terminated line. A piece of several characters that the
// element lists all hold gives one such line per character; a piece without any Chinese character
// gives the not-found notice alone; any other piece that no list holds is preceded on its line by
// that notice. Empty pieces are skipped. With `withMeanings`, every line of one character with a
// name meaning is followed by a second line: "　　寓意：" and the meaning.
std::string queryCharacterElements(const CharacterTables& tables, std::string_view input,
                                   bool withMeanings = false);

// The not-found notice that follows such a piece (GBK):
// "------没有找到，如果是多个字，请用空格隔开".
const std::string& characterNotFoundText();

// The same for text as typed (UTF-8), answered in UTF-8: a piece holding a character that GBK, the
// program's character set, lacks (㐀, 𠀀) gives that piece, "------字库中没有这个字" and CR LF.
std::string queryTypedCharacters(const CharacterTables& tables, std::string_view utf8,
                                 bool withMeanings = false);

}  // namespace tovi
