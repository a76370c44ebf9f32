#pragma once
// What a character means in a given name (寓意): one short line for every character of the
// given-name lists and of the verse pool (data/meanings/meanings.txt), with a note on the sense it
// is good in where it is good in one sense only, and the sex it suits where it suits one only.
#include <string>
#include <string_view>

namespace tovi {

// The meaning of one GBK character, or the empty view when the table has none. Read on first use.
std::string_view nameMeaning(std::string_view character);

// The sense in which a character is good in a name, where it is good in one sense only (萍 as
// in 青萍, not 萍踪); the empty view for most characters.
std::string_view nameMeaningNote(std::string_view character);

// The sex a character suits alone, 0 boys or 1 girls (绿 suits girls only); -1 for either.
int nameMeaningSex(std::string_view character);

// One CR LF-terminated line "字：寓意" for each character of a GBK given name that has a meaning.
std::string nameMeaningLines(std::string_view givenName);

}  // namespace tovi
