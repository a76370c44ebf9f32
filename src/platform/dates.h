#pragma once
// Date-time services: the program's date record, its text forms and the conversion of typed
// numbers. Dates are proleptic Gregorian; the program keeps no time zone of its own (the
// calendar works in Beijing time, UTC+8).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tovi {

// A calendar day. Only year, month and day are kept: the time part of a date is midnight.
// A Date may hold numbers that form no real day (2002-2-30, month 13); isValidDate tells.
struct Date {
    int year = 1900;
    int month = 1;
    int day = 1;
    friend bool operator==(const Date&, const Date&) = default;
};

// A date with a clock time, as the calendar takes it. The fields are not limited: an hour of
// 24 is midnight of the next day, an hour of -1 is 23:00 of the previous day (see epochSeconds).
struct DateTime {
    Date date;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// a / b rounded toward minus infinity, and a mod b in 0..b-1 (b > 0).
inline std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}
inline int floorMod(std::int64_t a, int b) {
    const auto r = int(a % b);
    return r < 0 ? r + b : r;
}

// The years every date service handles. A date outside them is not valid.
inline constexpr int kFirstYear = 1;
inline constexpr int kLastYear = 9999;

// The answer of dateFromText for a text that is not a valid date.
inline constexpr Date kUnreadableDate{1900, 1, 1};

bool isLeapYear(int year);
int daysInMonth(int year, int month);  // 0 for a month outside 1..12

// True when the date is a real day of the years kFirstYear..kLastYear.
bool isValidDate(const Date& date);

// Days since 1970-01-01 (negative before). Fields out of range carry over as a date-time
// construction does: month 13 is January of the next year, month 0 December of the previous
// one, day 0 the last day of the previous month, day 31 of a 30-day month the 1st of the next.
std::int64_t epochDays(const Date& date);
// The inverse for any day count within the years kFirstYear..kLastYear (and a little beyond).
Date dateFromEpochDays(std::int64_t days);

// Seconds since 1970-01-01 00:00:00 of the same clock, with the carrying of epochDays applied
// to every field (hour 24 is the next day's 0:00).
std::int64_t epochSeconds(const DateTime& moment);

// "year/month/day" -> Date. Each of the three items is a run of decimal digits, optionally
// surrounded by spaces; leading zeros are fine ("2002/08/08"). Anything else fails: an empty
// text, letters, signs, a missing or extra item, a day that the month lacks ("2002/2/30"),
// a year outside kFirstYear..kLastYear (year 0, 99999), numbers too long for int.
std::optional<Date> parseDateText(std::string_view text);

// The platform's text-to-date-time conversion: parseDateText, or kUnreadableDate when the text
// is not a valid date. Never fails.
Date dateFromText(std::string_view text);

// The text form of a date, GBK: "2002年8月8日" (numbers without leading zeros). A date that is
// not valid is written from its numbers just the same.
std::string dateToText(const Date& date);

// "YYYY-MM-DD" (ASCII), the form used by the command-line tool.
std::string isoDateText(const Date& date);
// Reads "YYYY-MM-DD" (one or more digits per item, no spaces); nullopt when not a valid date.
std::optional<Date> parseIsoDate(std::string_view text);

// The platform's text-to-whole-number conversion, for typed items such as "08": leading spaces
// are skipped, then an optional sign and the decimal digits that follow; the first other
// character ends the number ("12abc" -> 12, "8.9" -> 8). No digit at all gives 0 ("", "abc",
// "-"). A number beyond int is clamped to INT_MIN or INT_MAX.
int toWholeNumber(std::string_view text);

}  // namespace tovi
