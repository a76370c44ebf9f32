#pragma once
// The closing "名字体检" section of the name-scoring report: the findings of the whole-name
// check, one line each, and the passport spelling.
#include <string>
#include <string_view>

#include "namecheck/name_check.h"

namespace tovi {

// The tag in front of a finding of that level: 【不宜】, 【注意】 or 【提示】 (GBK).
std::string findingTag(CheckLevel level);

// The findings on one line, each with its tag, "；" between them; "未发现读音、用字方面的问题"
// when there are none (GBK).
std::string findingsInBrief(const NameCheckResult& check);

// The section as GBK text with CR LF line breaks, starting with an empty line.
std::string nameCheckSection(std::string_view surname, std::string_view givenName);

// The mark that the naming tab puts after a proposed name with a warning (GBK).
const std::string& warnedNameMark();

// The mark after a proposed name that a famous person or character bears (GBK).
const std::string& namesakeMark();

}  // namespace tovi
