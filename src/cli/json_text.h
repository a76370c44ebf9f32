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
// A GBK text as a JSON string (bytes that are no GBK become U+FFFD). Converted character by
// character through a cache: the program's texts use a few thousand distinct characters, and a
// batch of thousands of answers would otherwise spend most of its time in the converter. GBK is
// stateless, so a valid text converts as its characters do one by one; a text with a byte that
// is not part of a valid character is converted whole instead. tovi-cli runs on one thread.
std::string jsonStringFromGbk(std::string_view gbk);
void appendJsonFromGbk(std::string& out, std::string_view gbk);

}  // namespace tovi::cli
