#include "cli/arguments.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <climits>
#include <cstdint>
#include <cstdio>

#include "calendar/calendar.h"
#include "cli/commands.h"
#include "cli/json_text.h"
#include "platform/gbk.h"
#include "platform/han_text.h"
#include "platform/icu_character_library.h"

namespace tovi::cli {
namespace {
// Whether a character would be invisible or act on the terminal rather than show as itself.
bool needsEscape(UChar32 c) {
    if (c == '\\' || c == '\'') return true;
    const IcuCharacterLibrary& icu = icuCharacterLibrary();
    switch (icu.charType(c)) {
        case U_CONTROL_CHAR:
        case U_FORMAT_CHAR:
        case U_LINE_SEPARATOR:
        case U_PARAGRAPH_SEPARATOR:
        case U_UNASSIGNED:
            return true;
        default:
            return icu.hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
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
        if (const char* escape = backslashEscape(c)) {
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

bool readWindowName(NamePart part, std::string_view utf8, std::string& gbkName) {
    const TypedName typed = readTypedName(utf8, part);
    if (!typed.error.empty()) return usageError(utf8FromGbkLenient(typed.error)), false;
    if (typed.empty())
        return usageError(utf8FromGbkLenient(
                   gbk(part == NamePart::Surname ? "请填写姓氏" : "请将相关信息填写"))),
               false;
    gbkName = typed.gbk;
    return true;
}

}  // namespace tovi::cli
