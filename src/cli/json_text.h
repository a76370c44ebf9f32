#pragma once
// JSON strings written by tovi-cli, from UTF-8 or from the core's GBK texts.
#include <unicode/umachine.h>

#include <string>
#include <string_view>

namespace tovi::cli {

// The backslash escape that quoted arguments and JSON strings share for `c` (\n, \r, \t, \\),
// or nullptr.
const char* backslashEscape(UChar32 c);

std::string jsonString(std::string_view utf8);
// A GBK text as a JSON string (bytes that are no GBK become U+FFFD). A character of a Chinese
// text never needs escaping, so valid GBK goes straight from the mapping table into the string.
std::string jsonStringFromGbk(std::string_view gbk);
void appendJsonFromGbk(std::string& out, std::string_view gbk);

}  // namespace tovi::cli
