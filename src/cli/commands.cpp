#include "cli/commands.h"

#include <charconv>
#include <cstdio>
#include <iostream>

#include "calendar/calendar.h"
#include "platform/gbk.h"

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

bool argToGbk(std::string_view utf8, std::string& gbk) {
    auto converted = gbkFromUtf8(utf8);
    if (!converted) {
        usageError("'" + std::string(utf8) + "' holds a character that GBK cannot represent");
        return false;
    }
    gbk = std::move(*converted);
    return true;
}

bool parseInt(std::string_view text, int& value) {
    if (text.empty()) return false;
    const char* begin = text.data();
    if (*begin == '+') ++begin;
    auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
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

bool splitDateNumbers(std::string_view text, int& year, int& month, int& day) {
    int* numbers[3] = {&year, &month, &day};
    std::size_t begin = 0;
    for (int i = 0; i < 3; ++i) {
        const std::size_t end = i < 2 ? text.find('-', begin) : text.size();
        if (end == std::string_view::npos ||
            !parseInt(text.substr(begin, end - begin), *numbers[i])) {
            return false;
        }
        begin = end + 1;
    }
    return true;
}

std::optional<Date> parseCliDate(std::string_view text, bool lunar, std::string& error) {
    const std::string quoted = "'" + std::string(text) + "'";
    if (!lunar) {
        auto date = parseIsoDate(text);
        if (!date) error = quoted + " is not a valid date YYYY-MM-DD";
        return date;
    }
    int y = 0, m = 0, d = 0;
    if (!splitDateNumbers(text, y, m, d)) {
        error = quoted + " is not a lunar date YYYY-MM-DD";
        return std::nullopt;
    }
    auto date = lunarToSolar(y, m, d);
    if (!date) error = "there is no lunar date " + std::string(text);
    return date;
}

bool readCliDate(std::string_view text, bool lunar, Date& date) {
    std::string error;
    const auto parsed = parseCliDate(text, lunar, error);
    if (!parsed) return usageError(error), false;
    date = *parsed;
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
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += char(c);
                }
        }
    }
    return out + "\"";
}

std::string jsonStringFromGbk(std::string_view gbkText) {
    return jsonString(utf8FromGbkLenient(gbkText));
}

}  // namespace tovi::cli
