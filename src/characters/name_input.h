#pragma once
// A surname or given name as a parent types it: blanks around it (ASCII and full-width) are
// trimmed, and what is left must be Chinese characters that the program's character set (GBK)
// holds, at most two of them. Anything else is refused with the message the window shows.
#include <string>
#include <string_view>

namespace tovi {

enum class NamePart { Surname, GivenName };

struct TypedName {
    std::string gbk;    // the trimmed name; empty when refused or when nothing was typed
    std::string error;  // GBK: why it was refused; empty when it was taken (or nothing typed)
    bool empty() const { return gbk.empty() && error.empty(); }
};

// The longest surname and given name, in characters (欧阳, 子涵).
inline constexpr int kMaxNameChars = 2;

// Reads a typed name (UTF-8). Nothing but blanks: both fields empty (the caller asks for the
// name in its own words). Not all Chinese: "姓氏只能填写汉字" / "名字只能填写汉字"; a Chinese
// character that GBK lacks: "姓氏里的「X」字库中没有" / "名字里的…"; more than two characters:
// "姓氏最多两个字" / "名字最多两个字".
TypedName readTypedName(std::string_view utf8, NamePart part);

// The text without its leading and trailing blanks: ASCII white space and U+3000.
std::string_view trimNameBlanks(std::string_view utf8);

}  // namespace tovi
