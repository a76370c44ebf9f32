#include "characters/name_input.h"

#include <optional>

#include "platform/gbk.h"
#include "platform/han_text.h"

namespace tovi {
namespace {

constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";  // U+3000

bool isAsciiBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// Length of the UTF-8 sequence that a lead byte starts (1 for a stray byte).
std::size_t utf8Length(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

std::string_view trimNameBlanks(std::string_view text) {
    for (;;) {
        if (!text.empty() && isAsciiBlank(text.front())) {
            text.remove_prefix(1);
        } else if (text.substr(0, 3) == kIdeographicSpace) {
            text.remove_prefix(3);
        } else {
            break;
        }
    }
    for (;;) {
        if (!text.empty() && isAsciiBlank(text.back())) {
            text.remove_suffix(1);
        } else if (text.size() >= 3 && text.substr(text.size() - 3) == kIdeographicSpace) {
            text.remove_suffix(3);
        } else {
            break;
        }
    }
    return text;
}

TypedName readTypedName(std::string_view utf8, NamePart part) {
    TypedName out;
    const std::string_view name = trimNameBlanks(utf8);
    if (name.empty()) return out;
    const bool surname = part == NamePart::Surname;
    if (!isChineseText(name)) {
        out.error = gbk(surname ? "姓氏只能填写汉字" : "名字只能填写汉字");
        return out;
    }
    int characters = 0;
    for (std::size_t at = 0; at < name.size();) {
        const std::size_t length = utf8Length(static_cast<unsigned char>(name[at]));
        const std::string_view character = name.substr(at, length);
        at += length;
        ++characters;
        if (!gbkFromUtf8(character)) {
            // The character itself cannot be written in GBK: it is named by its code point.
            out.error = gbk(surname ? "姓氏里有一个字，字库中没有这个字"
                                    : "名字里有一个字，字库中没有这个字");
            return out;
        }
    }
    if (characters > kMaxNameChars) {
        out.error = gbk(surname ? "姓氏最多两个字" : "名字最多两个字");
        return out;
    }
    out.gbk = *gbkFromUtf8(name);
    return out;
}

}  // namespace tovi
