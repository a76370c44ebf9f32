#pragma once
// The Chinese-calendar component: lunar dates and their texts and lunar-to-solar conversion.
// The four pillars of a moment are in pillars.h, the sexagenary names and nayin in
// sexagenary.h; this header brings in both, so that the whole component is one include.
//
// Sources: the solar terms come from solar_terms.h. The lunar months (first days, lengths,
// leap months) of the lunar years 1900-2100 are reckoned from ERFA's new moons and the 中气 by
// the calendar's own rule (calendar_reckoning.h) when the program is built, and compiled in as
// tables (calendar_tables.h); ICU's built-in approximations would misplace a month's first day
// or a leap month eleven times in 1901-2099 (new moons or 中气 near midnight). The months of
// all other years come from ICU's Chinese calendar, read once per year on first use. All
// moments are Beijing time (UTC+8); only the lunar months of 1912-1928 are dated, as they
// officially were, in Beijing's local mean time (UTC+7:45:40).
//
// Text forms (GBK):
//   lunar year    its number in Chinese digits: "二〇〇二";
//   lunar month   "正月", "二月", ..., "十月", "冬月", "腊月"; a leap month is prefixed "闰":
//                 "闰四月";
//   lunar day     "初一".."初十", "十一".."十九", "二十", "廿一".."廿九", "三十";
//   zodiac        the animal of the lunar year, which changes at the lunar new year: "马".
// So formatCalendarDate(2002-08-08, "%Y年%M%D") is "二〇〇二年六月三十" and "%S" gives "马".
//
// Range: dates are normalised as epochDays does and then clamped to 0001-01-01 .. 9999-12-31;
// the operations never fail and never throw. The astronomy is most accurate for 1900-2100 and
// degrades gracefully outside it.
#include <optional>
#include <string>
#include <string_view>

#include "calendar/pillars.h"
#include "calendar/sexagenary.h"
#include "platform/dates.h"

namespace tovi {

struct LunarDate {
    int year = 0;       // the Gregorian year in which this lunar year begins
    int month = 0;      // 1..12
    bool leap = false;  // a leap month repeats the number of the month before it
    int day = 0;        // 1..30
    friend bool operator==(const LunarDate&, const LunarDate&) = default;
};

// The lunar date of a solar day (normalised and clamped as above).
LunarDate lunarDateOf(const Date& solar);

// lunarToSolar: the solar date of a lunar date, in the ordinary month or, with `leap`, in the
// leap month of that number. A lunar date that does not exist gives nullopt: month outside
// 1..12, a leap month the year does not have, day 0 or below, a day beyond the month's length
// (day 30 of a 29-day month), or a result outside the valid years.
std::optional<Date> lunarToSolar(int lunarYear, int lunarMonth, int lunarDay, bool leap = false);

// Days in lunar month `month` (leap or not) of lunar year `year`; 0 when there is no such month.
int lunarMonthLength(int year, int month, bool leap);
// The leap month of a lunar year (1..12), or 0 when it has none.
int leapMonthOf(int lunarYear);

// formatCalendarDate: the lunar date of a solar day, through a pattern (GBK). "%Y" is the lunar
// year, "%M" the month, "%D" the day, "%S" the zodiac animal and "%%" a percent sign; every
// other character is copied.
std::string formatCalendarDate(const Date& solar, std::string_view pattern);
// The same for a lunar date already looked up: formatCalendarDate(solar, pattern) is
// formatLunarDate(lunarDateOf(solar), pattern).
std::string formatLunarDate(const LunarDate& lunar, std::string_view pattern);

// Texts of the parts of a lunar date, as described above.
std::string lunarYearText(int year);
std::string lunarMonthText(int month, bool leap);
std::string lunarDayText(int day);

}  // namespace tovi
