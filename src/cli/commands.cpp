#include "cli/commands.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <sstream>

#include "calendar/calendar.h"
#include "cli/streams.h"
#include "platform/gbk.h"
#include "platform/han_text.h"

namespace tovi::cli {
namespace {
std::vector<Command>& registry() {
    static std::vector<Command> all;
    return all;
}
}  // namespace

CommandRegistration::CommandRegistration(Command command) {
    registry().push_back(std::move(command));
}

const std::vector<Command>& commands() {
    return registry();
}

int usageError(std::string_view message) {
    std::cerr << "tovi-cli: " << message << "\n";
    return 2;
}

int failure(std::string_view message) {
    std::cerr << "tovi-cli: " << message << "\n";
    return 1;
}

namespace {
// The backslash escape that quoted arguments and JSON strings share for `c`, or nullptr.
const char* sharedEscape(UChar32 c) {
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

// Whether a character would be invisible or act on the terminal rather than show as itself.
bool needsEscape(UChar32 c) {
    if (c == '\\' || c == '\'') return true;
    switch (u_charType(c)) {
        case U_CONTROL_CHAR:
        case U_FORMAT_CHAR:
        case U_LINE_SEPARATOR:
        case U_PARAGRAPH_SEPARATOR:
        case U_UNASSIGNED:
            return true;
        default:
            return u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
    }
}
}  // namespace

std::string quoteArg(std::string_view text) {
    std::string out = "'";
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = int32_t(text.size());
    for (int32_t pos = 0; pos < length;) {
        const int32_t start = pos;
        UChar32 c = 0;
        U8_NEXT(bytes, pos, length, c);
        char buf[16];
        if (c < 0) {  // bytes that are not UTF-8: each one as \xHH
            for (int32_t i = start; i < pos; ++i) {
                std::snprintf(buf, sizeof buf, "\\x%02X", unsigned(bytes[i]));
                out += buf;
            }
            continue;
        }
        if (!needsEscape(c)) {
            out.append(text.substr(std::size_t(start), std::size_t(pos - start)));
            continue;
        }
        if (const char* escape = sharedEscape(c)) {
            out += escape;
            continue;
        }
        switch (c) {
            case 0x1B:
                out += "\\e";
                break;
            case '\'':
                out += "\\'";
                break;
            default:
                if (c < 0x80) {
                    std::snprintf(buf, sizeof buf, "\\x%02X", unsigned(c));
                } else {
                    std::snprintf(buf, sizeof buf, "\\u{%04X}", unsigned(c));
                }
                out += buf;
        }
    }
    return out + "'";
}

bool argToGbk(std::string_view utf8, std::string& gbk) {
    auto converted = gbkFromUtf8(utf8);
    if (!converted) {
        usageError(quoteArg(utf8) + " holds a character that GBK cannot represent");
        return false;
    }
    gbk = std::move(*converted);
    return true;
}

namespace {
// One or more decimal digits with an optional sign in front, within int.
bool parseDigits(std::string_view text, bool signAllowed, int& value) {
    bool negative = false;
    if (signAllowed && !text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return false;
    long long magnitude = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > static_cast<long long>(INT_MAX) + 1) return false;
    }
    const long long signedValue = negative ? -magnitude : magnitude;
    if (signedValue > INT_MAX || signedValue < INT_MIN) return false;
    value = int(signedValue);
    return true;
}
}  // namespace

bool parseInt(std::string_view text, int& value) {
    return parseDigits(text, true, value);
}

bool takeOption(Args& args, std::string_view name, std::string& value) {
    for (std::size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == name) {
            value = args[i + 1];
            args.erase(args.begin() + long(i), args.begin() + long(i) + 2);
            return true;
        }
    }
    return false;
}

bool takeFlag(Args& args, std::string_view name) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == name) {
            args.erase(args.begin() + long(i));
            return true;
        }
    }
    return false;
}

bool noOptionsLeft(const Args& args) {
    for (const auto& arg : args) {
        if (arg.starts_with("--")) {
            usageError("the option " + quoteArg(arg) +
                       " is unknown, repeated, missing its value or not used by this command");
            return false;
        }
    }
    return true;
}

bool splitDateNumbers(std::string_view text, int& year, int& month, int& day) {
    int* numbers[3] = {&year, &month, &day};
    std::size_t begin = 0;
    for (int i = 0; i < 3; ++i) {
        const std::size_t end = i < 2 ? text.find('-', begin) : text.size();
        if (end == std::string_view::npos ||
            !parseDigits(text.substr(begin, end - begin), false, *numbers[i])) {
            return false;
        }
        begin = end + 1;
    }
    return true;
}

std::optional<Date> parseCliDate(std::string_view text, bool lunar, std::string& error, bool leap) {
    if (!lunar) {
        auto date = parseIsoDate(text);
        if (!date) error = quoteArg(text) + " is not a valid date YYYY-MM-DD";
        return date;
    }
    int y = 0, m = 0, d = 0;
    if (!splitDateNumbers(text, y, m, d)) {
        error = quoteArg(text) + " is not a lunar date YYYY-MM-DD";
        return std::nullopt;
    }
    auto date = lunarToSolar(y, m, d, leap);
    if (!date && leap) {
        error = "there is no leap lunar date " + quoteArg(text) +
                " (the year has no such leap month, or the day is beyond it)";
    } else if (!date) {
        error = "there is no lunar date " + quoteArg(text) +
                " (month 1-12, not leap; day within the month)";
    }
    return date;
}

bool readCliDate(std::string_view text, bool lunar, Date& date, bool leap) {
    std::string error;
    const auto parsed = parseCliDate(text, lunar, error, leap);
    if (!parsed) return usageError(error), false;
    date = *parsed;
    return true;
}

bool parseHour(std::string_view text, int& hour, std::string& error) {
    if (!parseInt(text, hour) || hour < 0 || hour > 23) {
        error = quoteArg(text) + " is not an hour (a whole number from 0 to 23)";
        return false;
    }
    return true;
}

bool readHour(std::string_view text, int& hour) {
    std::string error;
    if (!parseHour(text, hour, error)) return usageError(error), false;
    return true;
}

bool parseName(std::string_view role, std::string_view utf8, std::string& gbk, std::string& error) {
    std::optional<std::string> converted;
    if (isChineseText(utf8)) converted = gbkFromUtf8(utf8);
    if (!converted) {
        error = "the " + std::string(role) + " " + quoteArg(utf8) +
                " is not a name (one or more Chinese characters that GBK holds)";
        return false;
    }
    gbk = std::move(*converted);
    return true;
}

bool readName(std::string_view role, std::string_view utf8, std::string& gbk) {
    std::string error;
    if (!parseName(role, utf8, gbk, error)) return usageError(error), false;
    return true;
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
        if (const char* escape = sharedEscape(c)) {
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

int answerEachLine(const std::function<std::string(const std::string& line, bool& bad)>& answer) {
    InputLines input(0);
    std::string line;
    bool bad = false;
    while (std::cout && input.next(line)) std::cout << answer(line, bad) << '\n';
    if (const int failed = inputFailure(input)) return failed;
    return bad ? 2 : 0;
}

bool splitTwoFields(const std::string& line, std::string& first, std::string& second) {
    std::istringstream fields(line);
    std::string extra;
    return (fields >> first) && (fields >> second) && !(fields >> extra);
}

std::string lineError(const std::string& line, const std::string& error) {
    return "{\"input\":" + jsonString(line) + ",\"error\":" + jsonString(error) + "}";
}

std::string jsonStringFromGbk(std::string_view gbkText) {
    std::string out;
    appendJsonFromGbk(out, gbkText);
    return out;
}

}  // namespace tovi::cli
