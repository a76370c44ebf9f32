#pragma once
// The character query: five-element attribute and pinyin of the characters a user typed.
#include <string>
#include <string_view>

#include "characters/character_tables.h"

namespace tovi {

// The result text for an input (GBK): the input is split at ASCII and full-width spaces; for
// every piece, its simplified form, element and the pinyin of its first reading (the reading a
// name uses) on one CR LF-terminated line. A piece of several characters that the element lists
// all hold gives one such line per character; any other piece that no list holds is preceded on
// its line by a not-found notice. Empty pieces are skipped. With `withMeanings`, every line of one
// character with a name meaning is followed by a second line: "　　寓意：" and the meaning.
// The not-found notice that follows such a piece (GBK):
// "------没有找到，如果是多个字，请用空格隔开".
const std::string& characterNotFoundText();

std::string queryCharacterElements(const CharacterTables& tables, std::string_view input,
                                   bool withMeanings = false);

}  // namespace tovi
