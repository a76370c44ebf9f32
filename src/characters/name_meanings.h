#pragma once
// What a character means in a given name (寓意): one short line for every character of the
// given-name lists and of the verse pool (data/meanings/meanings.txt).
#include <string>
#include <string_view>

namespace tovi {

// The meaning of one GBK character, or the empty view when the table has none. Read on first use.
std::string_view nameMeaning(std::string_view character);

// One CR LF-terminated line "字：寓意" for each character of a GBK given name that has a meaning.
std::string nameMeaningLines(std::string_view givenName);

}  // namespace tovi
