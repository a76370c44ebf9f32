#pragma once
// The official character standards a name meets: the level of a character in the 2013 general
// standard list (通用规范汉字表), which household-registration, bank and school systems follow,
// and whether the older GB2312 set holds it.
#include <string_view>

namespace tovi {

// Level 1, 2 or 3 of a GBK character in the general standard list; 0 when the list lacks it or
// the text is not exactly one double-byte character.
int standardLevel(std::string_view gbkChar);

// Whether GB2312 holds the Chinese character: its two GBK bytes lie in GB2312's character rows
// (GBK keeps GB2312's codes). False for symbols and anything but one double-byte character.
bool isGb2312Char(std::string_view gbkChar);

}  // namespace tovi
