#pragma once
// The closing "名字体检" section of the name-scoring report: the findings of the whole-name
// check, one line each, and the passport spelling.
#include <string>
#include <string_view>

namespace tovi {

// The section as GBK text with CR LF line breaks, starting with an empty line.
std::string nameCheckSection(std::string_view surname, std::string_view givenName);

// The mark that the naming tab puts after a proposed name with a warning (GBK).
const std::string& warnedNameMark();

}  // namespace tovi
