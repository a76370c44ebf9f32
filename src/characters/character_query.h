#pragma once
// The character query: five-element attribute and pinyin of the characters a user typed.
#include <string>
#include <string_view>

#include "characters/character_tables.h"

namespace tovi {

// The result text for an input (GBK): the input is split at ASCII spaces; for every piece, its
// simplified form, element and the pinyin of its last reading on one CR LF-terminated line,
// preceded on the same line by a not-found notice when no element list holds it. Empty pieces
// (from repeated, leading or trailing spaces) are skipped. With `withMeanings`, a piece that is
// one character with a name meaning gets a second line after its own: "　　寓意：" and the meaning.
std::string queryCharacterElements(const CharacterTables& tables, std::string_view input,
                                   bool withMeanings = false);

}  // namespace tovi
