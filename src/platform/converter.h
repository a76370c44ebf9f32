#pragma once
// The text converter: traditional to simplified Chinese within GBK text.
#include <cstdint>
#include <string>
#include <string_view>

namespace tovi {

// Every traditional character of the GBK text replaced by its simplified form; other characters
// pass unchanged. A text that is not valid GBK, or whose simplified form GBK cannot hold, is
// returned unchanged.
std::string toSimplified(std::string_view gbkText);

// The simplified form of one two-byte GBK character given as lead << 8 | trail, in the same
// form; 0 when that form is not a single two-byte character. Read from a table written at build
// time (platform/simplified_table.h): no converter is loaded.
std::uint16_t simplifiedCharKey(std::uint16_t key);

}  // namespace tovi
