#include "cli/json_text.h"

#include <cstdint>
#include <cstdio>

#include <unicode/utf8.h>

#include "platform/gbk.h"

namespace tovi::cli {

// The backslash escape that quoted arguments and JSON strings share for `c`, or nullptr.
const char* backslashEscape(UChar32 c) {
    switch (c) {
        case '\n':
            return "\\n";
        case '\r':
            return "\\r";
        case '\t':
            return "\\t";
        case '\\':
            return "\\\\";
        default:
            return nullptr;
    }
}

namespace {
// Length of the well-formed UTF-8 sequence at `pos`, or 0 when the bytes there are not one.
std::size_t utf8SequenceLength(std::string_view s, std::size_t pos) {
    const unsigned char c = static_cast<unsigned char>(s[pos]);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (c < 0x80) return 1;
    if (c >= 0xC2 && c <= 0xDF)
        length = 2;
    else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        if (c == 0xE0) low = 0xA0;
        if (c == 0xED) high = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        if (c == 0xF0) low = 0x90;
        if (c == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (pos + length > s.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char t = static_cast<unsigned char>(s[pos + i]);
        if (t < (i == 1 ? low : 0x80) || t > (i == 1 ? high : 0xBF)) return 0;
    }
    return length;
}
}  // namespace

namespace {
// One ASCII character inside a JSON string.
void appendJsonAscii(std::string& out, unsigned char c) {
    if (const char* escape = backslashEscape(c)) {
        out += escape;
    } else if (c == '"') {
        out += "\\\"";
    } else if (c < 0x20) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "\\u%04x", c);
        out += buf;
    } else {
        out += char(c);
    }
}
}  // namespace

std::string jsonString(std::string_view utf8) {
    std::string out = "\"";
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::size_t length = utf8SequenceLength(utf8, pos);
        if (length == 0) {
            out += "\\ufffd";  // a byte that is not UTF-8
            ++pos;
            continue;
        }
        if (length > 1) {
            out.append(utf8.substr(pos, length));
            pos += length;
            continue;
        }
        appendJsonAscii(out, static_cast<unsigned char>(utf8[pos++]));
    }
    return out + "\"";
}

void appendJsonFromGbk(std::string& out, std::string_view gbkText) {
    const std::size_t mark = out.size();
    out += '"';
    for (std::size_t pos = 0; pos < gbkText.size();) {
        const auto first = static_cast<unsigned char>(gbkText[pos]);
        if (first < 0x80) {
            appendJsonAscii(out, first);
            ++pos;
            continue;
        }
        const char16_t c =
            validCharLengthAt(gbkText, pos) == 2
                ? unicodeOfGbkCode(first, static_cast<unsigned char>(gbkText[pos + 1]))
                : 0;
        if (c == 0) {  // not GBK: the whole text as it is shown, with U+FFFD
            out.resize(mark);
            out += jsonString(utf8FromGbkLenient(gbkText));
            return;
        }
        char bytes[3];
        std::int32_t length = 0;
        U8_APPEND_UNSAFE(bytes, length, c);
        out.append(bytes, std::size_t(length));
        pos += 2;
    }
    out += '"';
}

std::string jsonStringFromGbk(std::string_view gbkText) {
    std::string out;
    appendJsonFromGbk(out, gbkText);
    return out;
}

}  // namespace tovi::cli
