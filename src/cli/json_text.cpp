#include "cli/json_text.h"

#include <cstdint>
#include <cstdio>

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
        const unsigned char c = static_cast<unsigned char>(utf8[pos++]);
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
    return out + "\"";
}

void appendJsonFromGbk(std::string& out, std::string_view gbkText) {
    // Indexed by the character's bytes (lead << 8 | trail, or the single byte); zeroed storage,
    // so the table costs nothing until a character is first seen.
    struct CharJson {
        std::uint8_t state;  // 0 not converted yet, 1 converted, 2 not valid alone
        std::uint8_t length;
        char bytes[6];  // a BMP character needs at most 3 bytes, an escape "\uXXXX" 6
    };
    static CharJson cache[1 << 16];
    const std::size_t mark = out.size();
    out += '"';
    for (std::size_t pos = 0; pos < gbkText.size();) {
        const std::size_t length = charLengthAt(gbkText, pos);
        const auto first = static_cast<unsigned char>(gbkText[pos]);
        CharJson& entry =
            cache[length == 2 ? first << 8 | static_cast<unsigned char>(gbkText[pos + 1]) : first];
        if (entry.state == 0) {
            const std::string_view piece = gbkText.substr(pos, length);
            const auto utf8 = utf8FromGbk(piece);
            const std::string json = utf8 ? jsonString(*utf8) : std::string();
            if (json.size() >= 3 && json.size() - 2 <= sizeof entry.bytes) {
                entry.length = std::uint8_t(json.size() - 2);  // without the quotes
                json.copy(entry.bytes, entry.length, 1);
                entry.state = 1;
            } else {
                entry.state = 2;
            }
        }
        if (entry.state != 1) {
            out.resize(mark);
            out += jsonString(utf8FromGbkLenient(gbkText));
            return;
        }
        out.append(entry.bytes, entry.length);
        pos += length;
    }
    out += '"';
}

std::string jsonStringFromGbk(std::string_view gbkText) {
    std::string out;
    appendJsonFromGbk(out, gbkText);
    return out;
}

}  // namespace tovi::cli
