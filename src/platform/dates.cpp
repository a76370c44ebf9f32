/*
 * Turns typed or ISO date texts into Date records, writes them back as text, and maps dates to day
 * and second counts from 1970. Both parsers share dateFromItems, which splits the text, reads the
 * items through digitsToInt and lets isValidDate decide; they differ in the separator and in
 * allowing spaces. The counting side does not ask isValidDate: epochDays carries months and days
 * that are out of range, and epochSeconds builds on it.
 */
#include "platform/dates.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <climits>
#include <cstdio>

#include "platform/gbk.h"

namespace tovi {
namespace {

namespace chr = std::chrono;

// Years beyond this are clamped before calendar arithmetic; std::chrono holds +-32767.
constexpr std::int64_t kYearClamp = 30000;

std::string_view trimSpaces(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// A run of decimal digits that fits in int; nothing else.
std::optional<int> digitsToInt(std::string_view s) {
    if (s.empty()) return std::nullopt;
    // from_chars alone would accept a leading minus, so "-5" has to be stopped here.
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    int value = 0;
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    // Only digits are left by now, so what fails here is a number too large for int, such as
    // 99999999999.
    if (error != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

std::optional<Date> dateFromItems(std::string_view text, char separator, bool allowSpaces) {
    const std::size_t first = text.find(separator);
    if (first == std::string_view::npos) return std::nullopt;
    const std::size_t second = text.find(separator, first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    // Exactly two separators are required: "2002/8/8" splits at bytes 4 and 6, and a third
    // separator fails the text.
    if (text.find(separator, second + 1) != std::string_view::npos) return std::nullopt;
    std::string_view items[3] = {text.substr(0, first), text.substr(first + 1, second - first - 1),
                                 text.substr(second + 1)};
    int numbers[3];
    for (int i = 0; i < 3; ++i) {
        auto n = digitsToInt(allowSpaces ? trimSpaces(items[i]) : items[i]);
        if (!n) return std::nullopt;
        numbers[i] = *n;
    }
    const Date date{numbers[0], numbers[1], numbers[2]};
    if (!isValidDate(date)) return std::nullopt;
    return date;
}

}  // namespace

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

bool isValidDate(const Date& date) {
    return date.year >= kFirstYear && date.year <= kLastYear && date.month >= 1 &&
           date.month <= 12 && date.day >= 1 && date.day <= daysInMonth(date.year, date.month);
}

std::int64_t epochDays(const Date& date) {
    const std::int64_t monthIndex = std::int64_t(date.month) - 1;
    std::int64_t year = std::int64_t(date.year) + floorDiv(monthIndex, 12);
    // Month 0 gives index -1, which takes one year off and leaves month 12; month 13 gives index
    // 12, which adds a year and leaves month 1.
    const auto month = unsigned(monthIndex - floorDiv(monthIndex, 12) * 12 + 1);
    // Clamped after the carry, since a huge month number alone can move the year far out of range.
    year = std::clamp(year, -kYearClamp, kYearClamp);
    const chr::sys_days first =
        chr::year_month_day{chr::year{int(year)}, chr::month{month}, chr::day{1}};
    // The day is added as a plain count from the 1st, so 2002-4-31 is 30 days after April 1, which
    // is May 1.
    return std::int64_t(first.time_since_epoch().count()) + (std::int64_t(date.day) - 1);
}

Date dateFromEpochDays(std::int64_t days) {
    // Keep the count within what std::chrono's years can express.
    constexpr std::int64_t kLimit = 10000000;
    days = std::clamp(days, -kLimit, kLimit);
    const chr::year_month_day ymd{chr::sys_days{chr::days{days}}};
    return Date{int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day()))};
}

std::int64_t epochSeconds(const DateTime& moment) {
    return epochDays(moment.date) * 86400 + std::int64_t(moment.hour) * 3600 +
           std::int64_t(moment.minute) * 60 + std::int64_t(moment.second);
}

std::optional<Date> parseDateText(std::string_view text) {
    return dateFromItems(text, '/', true);
}

Date dateFromText(std::string_view text) {
    // The fallback is itself a valid date, so the caller cannot tell it from a typed "1900/1/1".
    return parseDateText(text).value_or(kUnreadableDate);
}

std::string dateToText(const Date& date) {
    static const std::string year = gbk("年");
    static const std::string month = gbk("月");
    static const std::string day = gbk("日");
    return std::to_string(date.year) + year + std::to_string(date.month) + month +
           std::to_string(date.day) + day;
}

std::string isoDateText(const Date& date) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", date.year, date.month, date.day);
    return buf;
}

std::optional<Date> parseIsoDate(std::string_view text) {
    return dateFromItems(text, '-', false);
}

int toWholeNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // Capping at every digit keeps value * 10 within 64 bits however long the text is. The cap
        // is one above INT_MAX so that "-2147483648" still reaches INT_MIN; without a minus the
        // final clamp brings it down to 2147483647.
        value = std::min<std::int64_t>(value * 10 + (text[i] - '0'), std::int64_t(INT_MAX) + 1);
    }
    if (negative) value = -value;
    return int(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

}  // namespace tovi
