#include "calendar/calendar.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <map>
#include <thread>
#include <vector>

#include "calendar/calendar_reckoning.h"
#include "calendar/calendar_tables.h"
#include "calendar/solar_terms.h"
#include "platform/gbk.h"

namespace tovi {
namespace {

std::string u8(std::string_view gbkText) {
    return utf8FromGbkLenient(gbkText);
}

std::int64_t beijing(int y, int mo, int d, int h, int mi, int s) {
    return epochSeconds({{y, mo, d}, h, mi, s});
}

// Published moments of some terms (Beijing time, to the minute); ours must be within a minute.
TEST(SolarTerms, MomentsAgreeWithPublishedTimes) {
    const struct {
        int year, term;
        std::int64_t moment;
    } cases[] = {
        {2002, kTermSpringBegins, beijing(2002, 2, 4, 8, 24, 0)},
        {2023, kTermSpringBegins, beijing(2023, 2, 4, 10, 42, 0)},
        {2024, kTermSpringBegins, beijing(2024, 2, 4, 16, 27, 0)},
        {2024, kTermMinorCold, beijing(2024, 1, 6, 4, 49, 0)},
        {2023, kTermMinorCold, beijing(2023, 1, 5, 23, 5, 0)},
        {2024, 4, beijing(2024, 3, 5, 10, 23, 0)},     // 惊蛰
        {2024, 22, beijing(2024, 12, 6, 23, 17, 0)},   // 大雪
        {2023, 23, beijing(2023, 12, 22, 11, 27, 0)},  // 冬至
        {1984, kTermSpringBegins, beijing(1984, 2, 4, 23, 19, 0)},
    };
    for (const auto& c : cases) {
        const std::int64_t ours = solarTermsOf(c.year)[std::size_t(c.term)];
        EXPECT_LE(std::llabs(ours - c.moment), 60)
            << c.year << " " << u8(solarTermName(c.term)) << " off by " << ours - c.moment << " s";
    }
    EXPECT_EQ(u8(solarTermName(kTermSpringBegins)), "立春");
    EXPECT_EQ(solarTermName(24), "");
    EXPECT_EQ(solarTermLongitude(kTermSpringBegins), 315.0);
    EXPECT_EQ(solarTermLongitude(5), 0.0);  // 春分
}

// The tables compiled in at build time must be what the astronomy code gives today: a change to
// that code without regenerating them is caught here. The years: both ends of the tables, leap
// months (2023 闰二月, 2033 闰冬月) and the years dated in Beijing mean time (1912-1928).
TEST(CalendarTables, AgreeWithAFreshReckoning) {
    std::vector<int> years = {kLunarTableFirstYear, kLunarTableLastYear, 2023, 2033};
    for (int year = 1912; year <= 1928; ++year) years.push_back(year);
    std::map<int, TermMoments> fresh;
    const TermsOfYear termsOf = [&fresh](int year) {
        auto [at, added] = fresh.try_emplace(year);
        if (added) at->second = computeSolarTerms(year);
        return at->second;
    };
    for (int year : years) {
        for (int y : {year - 1, year, year + 1}) {
            EXPECT_EQ(solarTermsOf(y), termsOf(y)) << "solar terms of " << y;
        }
        const LunarYear reckoned = lunarYearFrom(year, computeSolsticeYear(year, termsOf),
                                                 computeSolsticeYear(year + 1, termsOf));
        const LunarYear tabulated = unpackLunarYear(year, kLunarTable[year - kLunarTableFirstYear]);
        EXPECT_EQ(tabulated, reckoned) << "lunar months of " << year;
        // And what the calendar answers for the year is what the reckoning says.
        for (int i = 0; i < reckoned.count; ++i) {
            const auto& month = reckoned.months[std::size_t(i)];
            const LunarDate first = lunarDateOf(dateFromEpochDays(month.start));
            EXPECT_EQ(first, (LunarDate{year, month.number, month.leap, 1}))
                << year << " month " << i;
        }
    }
    EXPECT_EQ(leapMonthOf(2023), 2);
    EXPECT_EQ(leapMonthOf(2033), 11);
}

TEST(CalendarTables, PackedFormsRefuseWhatTheyCannotHold) {
    TermMoments terms = solarTermsOf(2002);
    ASSERT_TRUE(packTerms(2002, terms));
    EXPECT_EQ(unpackTerms(2002, *packTerms(2002, terms)), terms);
    EXPECT_FALSE(packTerms(2003, terms));  // the terms of 2002 lie before the start of 2003

    LunarYear year = unpackLunarYear(2023, kLunarTable[2023 - kLunarTableFirstYear]);
    ASSERT_EQ(year.count, 13);
    ASSERT_TRUE(packLunarYear(year));
    LunarYear gap = year;
    gap.end += 2;  // a last month of 31 days
    EXPECT_FALSE(packLunarYear(gap));
    LunarYear twoLeaps = year;
    twoLeaps.months[5].leap = true;
    EXPECT_FALSE(packLunarYear(twoLeaps));
    LunarYear skipped = year;
    skipped.months[7].number += 1;  // numbers must run on
    EXPECT_FALSE(packLunarYear(skipped));
}

TEST(SolarTerms, EveryYearHasIncreasingTermsAboutFifteenDaysApart) {
    for (int year : {1, 2, 500, 1582, 1900, 1901, 2002, 2099, 2100, 3000, 9998, 9999}) {
        const TermMoments terms = solarTermsOf(year);
        // 小寒 stays near January 6th; by the year 9999 the calendar's drift and the growing
        // difference of the clocks bring it into the last days of December.
        const std::int64_t jan6 = epochDays({year, 1, 6});
        EXPECT_LT(std::llabs(terms[0] / 86400 - jan6), 8) << year;
        for (int k = 1; k < kSolarTermCount; ++k) {
            const std::int64_t gap = terms[std::size_t(k)] - terms[std::size_t(k - 1)];
            EXPECT_GT(gap, 14 * 86400) << year << " term " << k;
            EXPECT_LT(gap, 16 * 86400) << year << " term " << k;
        }
    }
    // Years outside the range are clamped, never out of bounds.
    EXPECT_EQ(solarTermsOf(0), solarTermsOf(1));
    EXPECT_EQ(solarTermsOf(INT_MIN), solarTermsOf(1));
    EXPECT_EQ(solarTermsOf(INT_MAX), solarTermsOf(9999));
}

TEST(LunarDates, TextsInChinese) {
    const struct {
        Date solar;
        LunarDate lunar;
        const char* text;  // "%Y年%M%D"
        const char* zodiac;
    } cases[] = {
        {{2002, 8, 8}, {2002, 6, false, 30}, "二〇〇二年六月三十", "马"},
        {{2002, 2, 12}, {2002, 1, false, 1}, "二〇〇二年正月初一", "马"},
        {{2002, 2, 11},
         {2001, 12, false, 30},
         "二〇〇一年腊月三十",
         "蛇"},  // zodiac changes at new year
        {{2002, 2, 4},
         {2001, 12, false, 23},
         "二〇〇一年腊月廿三",
         "蛇"},  // after 立春, before new year
        {{2023, 3, 22}, {2023, 2, true, 1}, "二〇二三年闰二月初一", "兔"},
        {{2023, 4, 19}, {2023, 2, true, 29}, "二〇二三年闰二月廿九", "兔"},
        {{2033, 12, 22}, {2033, 11, true, 1}, "二〇三三年闰冬月初一", "牛"},
        {{2034, 1, 20}, {2033, 12, false, 1}, "二〇三三年腊月初一", "牛"},
        {{2020, 5, 23}, {2020, 4, true, 1}, "二〇二〇年闰四月初一", "鼠"},
        {{1987, 7, 26}, {1987, 6, true, 1}, "一九八七年闰六月初一", "兔"},
        // A new moon a few minutes after midnight, before 1929 dated in Beijing mean time.
        {{1914, 11, 17}, {1914, 10, false, 1}, "一九一四年十月初一", "虎"},
        // A new moon within a minute of midnight: 2057-09-29 00:00 by our reckoning.
        {{2057, 9, 29}, {2057, 9, false, 1}, "二〇五七年九月初一", "牛"},
        {{2012, 8, 17}, {2012, 7, false, 1}, "二〇一二年七月初一", "龙"},
        {{1901, 1, 1}, {1900, 11, false, 11}, "一九〇〇年冬月十一", "鼠"},
        {{2024, 2, 19}, {2024, 1, false, 10}, "二〇二四年正月初十", "龙"},
        {{2024, 3, 1}, {2024, 1, false, 21}, "二〇二四年正月廿一", "龙"},
        {{2024, 2, 29}, {2024, 1, false, 20}, "二〇二四年正月二十", "龙"},
    };
    const std::string pattern = gbk("%Y年%M%D");
    for (const auto& c : cases) {
        EXPECT_EQ(lunarDateOf(c.solar), c.lunar) << isoDateText(c.solar);
        EXPECT_EQ(u8(formatCalendarDate(c.solar, pattern)), c.text) << isoDateText(c.solar);
        EXPECT_EQ(u8(formatCalendarDate(c.solar, "%S")), c.zodiac) << isoDateText(c.solar);
    }
}

TEST(LunarDates, PatternCharactersOtherThanFieldsAreCopied) {
    const Date day{2002, 8, 8};
    EXPECT_EQ(u8(formatCalendarDate(day, gbk("农历%M%D（%S）"))), "农历六月三十（马）");
    EXPECT_EQ(formatCalendarDate(day, "100%%"), "100%");
    EXPECT_EQ(formatCalendarDate(day, "%X%"), "%X%");
    EXPECT_EQ(formatCalendarDate(day, ""), "");
}

TEST(LunarDates, PartTexts) {
    EXPECT_EQ(u8(lunarMonthText(1, false)), "正月");
    EXPECT_EQ(u8(lunarMonthText(11, false)), "冬月");
    EXPECT_EQ(u8(lunarMonthText(12, true)), "闰腊月");
    EXPECT_EQ(lunarMonthText(13, false), "");
    EXPECT_EQ(u8(lunarDayText(10)), "初十");
    EXPECT_EQ(u8(lunarDayText(11)), "十一");
    EXPECT_EQ(u8(lunarDayText(20)), "二十");
    EXPECT_EQ(u8(lunarDayText(25)), "廿五");
    EXPECT_EQ(u8(lunarDayText(30)), "三十");
    EXPECT_EQ(lunarDayText(31), "");
    EXPECT_EQ(u8(lunarYearText(1900)), "一九〇〇");
    EXPECT_EQ(u8(zodiacOf(2002)), "马");
    EXPECT_EQ(u8(zodiacOf(0)), "猴");
    EXPECT_EQ(u8(zodiacOf(-1)), "羊");
}

TEST(LunarToSolar, ConvertsNonLeapMonths) {
    const struct {
        int y, m, d;
        Date solar;
    } cases[] = {
        {2002, 6, 30, {2002, 8, 8}},
        {2002, 1, 1, {2002, 2, 12}},
        {2023, 2, 1, {2023, 2, 20}},  // the ordinary 二月, not the leap one
        {2023, 3, 1, {2023, 4, 20}},
        {2033, 11, 1, {2033, 11, 22}},  // the ordinary 冬月 of a year with a leap 冬月
        {2033, 12, 1, {2034, 1, 20}},
        {1983, 1, 1, {1983, 2, 13}},
        {1914, 10, 1, {1914, 11, 17}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lunarToSolar(c.y, c.m, c.d), c.solar) << c.y << "-" << c.m << "-" << c.d;
    }
}

TEST(LunarToSolar, LunarDatesThatDoNotExistGiveNothing) {
    ASSERT_EQ(lunarMonthLength(2002, 7, false), 29);
    const struct {
        int y, m, d;
    } cases[] = {
        {2002, 7, 30},  // day 30 of a 29-day month
        {2002, 13, 1}, {2002, 0, 1},       {2002, -1, 1},   {2002, 1, 0},    {2002, 1, -5},
        {2002, 1, 31}, {2002, 1, INT_MAX}, {INT_MAX, 1, 1}, {INT_MIN, 1, 1}, {-5, 1, 1},
        {10000, 1, 1}, {0, 1, 1},  // lunar year 0 begins before the year 1
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(lunarToSolar(c.y, c.m, c.d)) << c.y << "-" << c.m << "-" << c.d;
    }
    EXPECT_EQ(lunarMonthLength(2002, 7, true), 0);
    EXPECT_EQ(lunarMonthLength(2023, 2, true), 29);
}

TEST(LunarToSolar, LeapMonthsOfKnownYears) {
    const struct {
        int year, leap;
    } cases[] = {{2023, 2}, {2033, 11}, {2020, 4}, {2025, 6}, {1987, 6},
                 {2002, 0}, {2024, 0},  {1900, 8}, {2099, 2}};
    for (const auto& c : cases) EXPECT_EQ(leapMonthOf(c.year), c.leap) << c.year;
}

// Leap-month dates against the reference library of tools/calendar_reference (leap_months.js
// checks every leap month of 1901-2099 the same way through tovi-cli).
TEST(LunarToSolar, LeapMonthDatesAgreeWithTheReference) {
    const struct {
        int y, m, d;
        Date solar;
    } cases[] = {
        {2023, 2, 1, {2023, 3, 22}},   {2023, 2, 29, {2023, 4, 19}},  {2025, 6, 1, {2025, 7, 25}},
        {2025, 6, 29, {2025, 8, 22}},  {2017, 6, 30, {2017, 8, 21}},  {2020, 4, 1, {2020, 5, 23}},
        {2033, 11, 1, {2033, 12, 22}}, {2033, 11, 29, {2034, 1, 19}}, {1984, 10, 1, {1984, 11, 23}},
        {1903, 5, 1, {1903, 6, 25}},   {2099, 2, 1, {2099, 3, 22}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lunarToSolar(c.y, c.m, c.d, true), c.solar) << c.y << " leap " << c.m;
        // A leap month follows the ordinary month of its number.
        const auto ordinary = lunarToSolar(c.y, c.m, 1, false);
        ASSERT_TRUE(ordinary);
        EXPECT_LT(epochDays(*ordinary) + 28, epochDays(c.solar) - c.d + 1);
    }
    // No leap month of that number, or a day beyond the leap month.
    const struct {
        int y, m, d;
    } missing[] = {{2024, 2, 1}, {2023, 3, 1}, {2023, 2, 30}, {2057, 1, 1}, {2025, 6, 30}};
    for (const auto& c : missing) {
        EXPECT_FALSE(lunarToSolar(c.y, c.m, c.d, true)) << c.y << " leap " << c.m << "-" << c.d;
    }
}

// Walks day by day: each lunar date follows the one before it, months last 29 or 30 days,
// month numbers advance (a leap month repeats the one before it), and lunarToSolar inverts
// lunarDateOf for every day of a non-leap month. The span crosses both ends of the range in
// which the months are computed from ERFA's ephemerides (1900-2100) and ICU takes over.
TEST(LunarDates, SequenceIsConsistentDayByDay) {
    for (auto [from, to] : {std::pair{Date{1890, 1, 1}, Date{1911, 12, 31}},
                            std::pair{Date{2002, 1, 1}, Date{2002, 12, 31}},
                            std::pair{Date{2090, 1, 1}, Date{2110, 12, 31}}}) {
        LunarDate previous = lunarDateOf(from);
        int length = previous.day;
        for (std::int64_t day = epochDays(from) + 1; day <= epochDays(to); ++day) {
            const Date solar = dateFromEpochDays(day);
            const LunarDate lunar = lunarDateOf(solar);
            if (lunar.day == previous.day + 1) {
                EXPECT_EQ(lunar.month, previous.month) << isoDateText(solar);
                EXPECT_EQ(lunar.leap, previous.leap) << isoDateText(solar);
                EXPECT_EQ(lunar.year, previous.year) << isoDateText(solar);
                ++length;
            } else {
                ASSERT_EQ(lunar.day, 1) << isoDateText(solar);
                EXPECT_TRUE(previous.day == 29 || previous.day == 30) << isoDateText(solar);
                if (lunar.leap) {
                    EXPECT_EQ(lunar.month, previous.month) << isoDateText(solar);
                } else {
                    EXPECT_EQ(lunar.month, previous.month % 12 + 1) << isoDateText(solar);
                }
                EXPECT_EQ(lunar.year,
                          lunar.month == 1 && !lunar.leap ? previous.year + 1 : previous.year)
                    << isoDateText(solar);
                length = 1;
            }
            if (!lunar.leap) {
                EXPECT_EQ(lunarToSolar(lunar.year, lunar.month, lunar.day), solar)
                    << isoDateText(solar);
            }
            previous = lunar;
        }
        (void)length;
    }
}

TEST(LunarDates, ExtremeAndImpossibleDatesAreClamped) {
    EXPECT_EQ(lunarDateOf({0, 1, 1}), lunarDateOf({1, 1, 1}));
    EXPECT_EQ(lunarDateOf({INT_MIN, INT_MIN, INT_MIN}), lunarDateOf({1, 1, 1}));
    EXPECT_EQ(lunarDateOf({99999, 1, 1}), lunarDateOf({9999, 12, 31}));
    EXPECT_EQ(lunarDateOf({2002, 2, 30}), lunarDateOf({2002, 3, 2}));
    const LunarDate first = lunarDateOf({1, 1, 1});
    EXPECT_EQ(first.year, 0);
    EXPECT_GE(first.month, 1);
    EXPECT_GE(first.day, 1);
    const LunarDate last = lunarDateOf({9999, 12, 31});
    EXPECT_EQ(last.year, 9999);
    EXPECT_GE(last.day, 1);
}

// The cases that matter for the pillars, checked against an independent calendar library
// (tools/calendar_reference): both sides of 立春 and of other 节, hour 23 at the ends of a
// month and a year, and a 节 shortly after 23:00.
TEST(Pillars, ImportantCases) {
    const struct {
        Date date;
        int hour;
        const char* pillars;
        const char* nayin;
    } cases[] = {
        {{2002, 8, 8}, 0, "壬午 丁未 戊申 壬子", "杨柳木 天河水 大驿土 桑柘木"},  // 立秋 at 00:39
        {{2002, 8, 8}, 1, "壬午 戊申 戊申 癸丑", "杨柳木 大驿土 大驿土 桑柘木"},
        {{2002, 2, 4}, 8, "辛巳 辛丑 癸卯 丙辰", "白蜡金 壁上土 金箔金 沙中土"},  // 立春 at 08:24
        {{2002, 2, 4}, 9, "壬午 壬寅 癸卯 丁巳", "杨柳木 金箔金 金箔金 沙中土"},
        {{1984, 2, 4}, 23, "癸亥 乙丑 己巳 甲子", "大海水 海中金 大林木 海中金"},  // 立春 at 23:19
        {{1984, 2, 5}, 0, "甲子 丙寅 己巳 甲子", "海中金 炉中火 大林木 海中金"},
        {{2024, 3, 5}, 10, "甲辰 丙寅 戊辰 丁巳", "覆灯火 炉中火 大林木 沙中土"},  // 惊蛰 at 10:23
        {{2024, 3, 5}, 11, "甲辰 丁卯 戊辰 戊午", "覆灯火 炉中火 大林木 天上火"},
        {{2024, 1, 6}, 4, "癸卯 甲子 己巳 丙寅", "金箔金 海中金 大林木 炉中火"},  // 小寒 at 04:49
        {{2024, 1, 6}, 5, "癸卯 乙丑 己巳 丁卯", "金箔金 海中金 大林木 炉中火"},
        {{2023, 1, 5}, 23, "壬寅 壬子 甲子 甲子", "金箔金 桑柘木 海中金 海中金"},  // 小寒 at 23:05
        {{2023, 1, 6}, 0, "壬寅 癸丑 甲子 甲子", "金箔金 桑柘木 海中金 海中金"},
        {{2024, 12, 6}, 23, "甲辰 乙亥 乙巳 丙子", "覆灯火 山头火 覆灯火 涧下水"},  // 大雪 at 23:17
        {{2024, 12, 7}, 0, "甲辰 丙子 乙巳 丙子", "覆灯火 涧下水 覆灯火 涧下水"},
        {{2002, 1, 31}, 23, "辛巳 辛丑 庚子 丙子", "白蜡金 壁上土 壁上土 涧下水"},
        {{2002, 12, 31}, 23, "壬午 壬子 甲戌 甲子", "杨柳木 桑柘木 山头火 海中金"},
        {{1999, 12, 31}, 23, "己卯 丙子 戊午 壬子", "城头土 涧下水 天上火 桑柘木"},
        {{2023, 3, 22}, 12, "癸卯 乙卯 己卯 庚午", "金箔金 大溪水 城头土 路旁土"},
        {{1901, 1, 1}, 0, "庚子 戊子 己卯 甲子", "壁上土 霹雳火 城头土 海中金"},
        {{2099, 12, 31}, 23, "己未 丙子 癸卯 壬子", "天上火 涧下水 金箔金 桑柘木"},
    };
    for (const auto& c : cases) {
        const DateTime moment{c.date, c.hour, 0, 0};
        const auto pillars = pillarsOf(moment);
        const auto numbers = pillarNumbersOf(moment);
        std::string pillarText, nayinText;
        for (std::size_t i = 0; i < 4; ++i) {
            if (i > 0) {
                pillarText += ' ';
                nayinText += ' ';
            }
            EXPECT_EQ(pillars[i], cycleNameOf(numbers[i]));
            pillarText += u8(pillars[i]);
            nayinText += u8(nayinOf(cycleNameOf(numbers[i])));
        }
        EXPECT_EQ(pillarText, c.pillars) << isoDateText(c.date) << " " << c.hour;
        EXPECT_EQ(nayinText, c.nayin) << isoDateText(c.date) << " " << c.hour;
    }
}

TEST(Pillars, MonthChangesAtTheSecondOfTheTerm) {
    // 立春 2002 as we compute it; one second before is still the 丑 month of 辛巳.
    const std::int64_t term = solarTermsOf(2002)[kTermSpringBegins];
    const std::int64_t day = term / 86400;
    const int second = int(term - day * 86400);
    const Date date = dateFromEpochDays(day);
    const auto before = pillarsOf({date, 0, 0, second - 1});
    const auto at = pillarsOf({date, 0, 0, second});
    EXPECT_EQ(u8(before[0] + before[1]), "辛巳辛丑");
    EXPECT_EQ(u8(at[0] + at[1]), "壬午壬寅");
}

TEST(Pillars, HoursOutsideTheDayCarryIntoNeighbouringDays) {
    const Date day{2002, 8, 8};
    EXPECT_EQ(pillarsOf({day, 24, 0, 0}), pillarsOf({{2002, 8, 9}, 0, 0, 0}));
    EXPECT_EQ(pillarsOf({day, -1, 0, 0}), pillarsOf({{2002, 8, 7}, 23, 0, 0}));
    EXPECT_EQ(pillarsOf({day, 48, 0, 0}), pillarsOf({{2002, 8, 10}, 0, 0, 0}));
    EXPECT_EQ(pillarsOf({{2002, 2, 30}, 5, 0, 0}), pillarsOf({{2002, 3, 2}, 5, 0, 0}));
    // Moments beyond the range are clamped to its ends.
    EXPECT_EQ(pillarsOf({day, INT_MAX, 0, 0}), pillarsOf({{9999, 12, 31}, 23, 59, 59}));
    EXPECT_EQ(pillarsOf({day, INT_MIN, 0, 0}), pillarsOf({{1, 1, 1}, 0, 0, 0}));
    EXPECT_EQ(pillarsOf({{INT_MAX, INT_MAX, INT_MAX}, INT_MAX, INT_MAX, INT_MAX}),
              pillarsOf({{9999, 12, 31}, 23, 59, 59}));
}

TEST(Pillars, EveryPillarIsAStemAndABranch) {
    for (const Date date : {Date{1, 1, 1}, Date{1582, 10, 10}, Date{9999, 12, 31}, Date{0, 0, 0}}) {
        for (int hour : {0, 11, 23}) {
            for (const std::string& p : pillarsOf({date, hour, 0, 0})) {
                ASSERT_EQ(p.size(), 4u);
                EXPECT_FALSE(nayinOf(p).empty()) << u8(p);
            }
        }
    }
}

TEST(Cycle, NamesAndNayin) {
    EXPECT_EQ(u8(cycleNameOf(0)), "甲子");
    EXPECT_EQ(u8(cycleNameOf(59)), "癸亥");
    EXPECT_EQ(u8(cycleNameOf(60)), "甲子");
    EXPECT_EQ(u8(cycleNameOf(-1)), "癸亥");
    EXPECT_EQ(u8(cycleNameOf(INT_MIN)), u8(cycleNameOf(int(((long long)INT_MIN % 60 + 60) % 60))));
    const struct {
        const char* name;
        const char* nayin;
    } cases[] = {{"甲子", "海中金"}, {"乙丑", "海中金"}, {"丙寅", "炉中火"},
                 {"壬午", "杨柳木"}, {"甲午", "沙中金"}, {"甲辰", "覆灯火"},
                 {"戊申", "大驿土"}, {"壬子", "桑柘木"}, {"癸亥", "大海水"}};
    for (const auto& c : cases) EXPECT_EQ(u8(nayinOf(gbk(c.name))), c.nayin) << c.name;
    for (const char* bad : {"", "甲", "甲丑", "子甲", "甲子甲", "ab"}) {
        EXPECT_EQ(nayinOf(gbk(bad)), "") << bad;
    }
    // Every name has a nayin, and each nayin covers exactly two neighbouring names.
    for (int i = 0; i < 60; i += 2) {
        EXPECT_FALSE(nayinOf(cycleNameOf(i)).empty());
        EXPECT_EQ(nayinOf(cycleNameOf(i)), nayinOf(cycleNameOf(i + 1)));
        EXPECT_NE(nayinOf(cycleNameOf(i)), nayinOf(cycleNameOf(i + 2))) << i;
    }
    for (int i : {-61, -1, 0, 1, 30, 59, 60, 119, INT_MIN, INT_MAX}) {
        EXPECT_EQ(nayinOfCycle(i), nayinOf(cycleNameOf(i))) << i;
    }
}

// The caches are filled on demand; threads asking for the same fresh years must see the same
// results as a single thread.
TEST(Caches, ConcurrentFirstUseAgreesWithSequentialUse) {
    const std::vector<Date> dates = {{1702, 3, 1}, {1703, 6, 15}, {1704, 2, 4}, {1705, 12, 31}};
    std::vector<std::vector<std::array<std::string, 4>>> seen(4);
    std::vector<std::vector<LunarDate>> lunar(4);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (const Date& d : dates) {
                seen[std::size_t(t)].push_back(pillarsOf({d, 12, 0, 0}));
                lunar[std::size_t(t)].push_back(lunarDateOf(d));
            }
        });
    }
    for (auto& th : threads) th.join();
    for (std::size_t i = 0; i < dates.size(); ++i) {
        for (std::size_t t = 0; t < 4; ++t) {
            EXPECT_EQ(seen[t][i], pillarsOf({dates[i], 12, 0, 0}));
            EXPECT_EQ(lunar[t][i], lunarDateOf(dates[i]));
        }
    }
}

}  // namespace
}  // namespace tovi
