#include "cli/json_text.h"

#include <unicode/utf8.h>

#include <cstddef>
#include <cstdint>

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
// Writes one ASCII character as it stands inside a JSON string (at most six bytes) at `to`;
// returns the end of what it wrote.
char* writeJsonAscii(char* to, unsigned char c) {
    if (const char* escape = backslashEscape(c)) {
        *to++ = escape[0];
        *to++ = escape[1];
    } else if (c == '"') {
        *to++ = '\\';
        *to++ = '"';
    } else if (c < 0x20) {
        static constexpr char kHex[] = "0123456789abcdef";
        for (const char e : {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]}) *to++ = e;
    } else {
        *to++ = char(c);
    }
    return to;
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
        char escaped[6];
        out.append(escaped, writeJsonAscii(escaped, static_cast<unsigned char>(utf8[pos++])));
    }
    return out + "\"";
}

void appendJsonFromGbk(std::string& out, std::string_view gbkText) {
    const std::size_t mark = out.size();
    // Room for the worst case, six bytes for each byte of the text and the quotes; the string is
    // cut to what was written.
    out.resize(mark + 2 + 6 * gbkText.size());
    char* to = out.data() + mark;
    *to++ = '"';
    for (std::size_t pos = 0; pos < gbkText.size();) {
        const auto first = static_cast<unsigned char>(gbkText[pos]);
        if (first < 0x80) {
            to = writeJsonAscii(to, first);
            ++pos;
            continue;
        }
        const char16_t c =
            pos + 1 < gbkText.size()
                ? unicodeOfGbkCode(first, static_cast<unsigned char>(gbkText[pos + 1]))
                : 0;
        if (c == 0) {  // not GBK: the whole text as it is shown, with U+FFFD
            out.resize(mark);
            out += jsonString(utf8FromGbkLenient(gbkText));
            return;
        }
        std::int32_t written = 0;
        U8_APPEND_UNSAFE(to, written, c);
        to += written;
        pos += 2;
    }
    *to++ = '"';
    out.resize(std::size_t(to - out.data()));
}

std::string jsonStringFromGbk(std::string_view gbkText) {
    std::string out;
    appendJsonFromGbk(out, gbkText);
    return out;
}

}  // namespace tovi::cli
