#include "chart/birth_chart.h"

#include <gtest/gtest.h>

#include <climits>

#include "calendar/calendar.h"
#include "platform/gbk.h"

namespace tovi {
namespace {

std::string u8(std::string_view gbkText) {
    return utf8FromGbkLenient(gbkText);
}

TEST(BirthChart, WorkedExample) {
    const BirthChart c = computeBirthChart({2002, 8, 8}, 0);
    EXPECT_EQ(c.solarDate, (Date{2002, 8, 8}));
    EXPECT_EQ(c.hour, 0);
    ASSERT_EQ(c.pillars.size(), 4u);
    EXPECT_EQ(u8(c.pillars[0]), "壬午");
    EXPECT_EQ(u8(c.pillars[1]), "丁未");
    EXPECT_EQ(u8(c.pillars[2]), "戊申");
    EXPECT_EQ(u8(c.pillars[3]), "壬子");
    EXPECT_EQ(u8(c.pillarText), "壬午 丁未 戊申 壬子");
    EXPECT_EQ(u8(c.hourBranch), "子");
    EXPECT_EQ(u8(c.lunarDateText), "二〇〇二年六月三十");
    EXPECT_EQ(u8(c.zodiacText), "马");
    EXPECT_EQ(u8(c.elementText), "水火 火土 土金 水水");
    EXPECT_EQ(c.elementText.size(), 19u);
    EXPECT_EQ(u8(c.directionText), "北南 南中 中西 北北");
    EXPECT_EQ(u8(c.nayinText), "杨柳木 天河水 大驿土 桑柘木");
    EXPECT_EQ(u8(c.dayMaster), "土");
    EXPECT_EQ(c.supportCount, 4);
    EXPECT_EQ(c.otherCount, 4);
    EXPECT_EQ(u8(c.favourable), "火");
    EXPECT_EQ(favourableElement({2002, 8, 8}, 0), c.favourable);
}

TEST(HourBranch, ClockHourTable) {
    const struct {
        int hour;
        const char* branch;
    } cases[] = {{23, "子"}, {0, "子"},  {1, "丑"},   {2, "丑"},       {3, "寅"},      {4, "寅"},
                 {5, "卯"},  {6, "卯"},  {7, "辰"},   {8, "辰"},       {9, "巳"},      {10, "巳"},
                 {11, "午"}, {12, "午"}, {13, "未"},  {14, "未"},      {15, "申"},     {16, "申"},
                 {17, "酉"}, {18, "酉"}, {19, "戌"},  {20, "戌"},      {21, "亥"},     {22, "亥"},
                 {24, "子"}, {-1, "子"}, {100, "子"}, {INT_MAX, "子"}, {INT_MIN, "子"}};
    for (const auto& c : cases) EXPECT_EQ(u8(hourBranchOf(c.hour)), c.branch) << c.hour;
}

// The hour branch comes from the clock hour, not from the hour pillar: for hour 24 the pillar
// moment is the next day's midnight, whose pillar branch is 子 as well, but for hour 25 the
// pillar is 丑 while the branch field stays 子.
TEST(BirthChart, HourBranchIsNotReadFromThePillar) {
    const BirthChart c = computeBirthChart({2002, 8, 8}, 25);
    EXPECT_EQ(u8(c.hourBranch), "子");
    EXPECT_EQ(u8(bytesAt(c.pillars[3], 3, 2)), "丑");
}

TEST(BirthChart, LunarDateAndZodiacAreOfTheDateAtMidnight) {
    // 2002-02-11 is 腊月三十 of 辛巳 (蛇); hour 23 moves the day pillar on, not the lunar date.
    const BirthChart c = computeBirthChart({2002, 2, 11}, 23);
    EXPECT_EQ(u8(c.lunarDateText), "二〇〇一年腊月三十");
    EXPECT_EQ(u8(c.zodiacText), "蛇");
    EXPECT_EQ(c.pillars[2], computeBirthChart({2002, 2, 12}, 0).pillars[2]);
    // The zodiac follows the lunar year, not 立春: 2002-02-04 after 立春 is still 蛇.
    const BirthChart afterSpring = computeBirthChart({2002, 2, 4}, 12);
    EXPECT_EQ(u8(afterSpring.pillars[0]), "壬午");
    EXPECT_EQ(u8(afterSpring.zodiacText), "蛇");
}

TEST(BirthChart, LunarInputConvertedByTheCallerRepeatsTheLunarDate) {
    const auto solar = lunarToSolar(2002, 6, 30);
    ASSERT_TRUE(solar);
    EXPECT_EQ(u8(computeBirthChart(*solar, 0).lunarDateText), "二〇〇二年六月三十");
    const auto newYear = lunarToSolar(1983, 1, 1);
    ASSERT_TRUE(newYear);
    EXPECT_EQ(u8(computeBirthChart(*newYear, 5).lunarDateText), "一九八三年正月初一");
}

TEST(ElementTables, StemsAndBranches) {
    const struct {
        const char* character;
        const char* element;
        const char* direction;
        bool stem;
    } cases[] = {
        {"甲", "木", "东", true},  {"乙", "木", "东", true},  {"丙", "火", "南", true},
        {"丁", "火", "南", true},  {"戊", "土", "中", true},  {"己", "土", "中", true},
        {"庚", "金", "西", true},  {"辛", "金", "西", true},  {"壬", "水", "北", true},
        {"癸", "水", "北", true},  {"寅", "木", "东", false}, {"卯", "木", "东", false},
        {"巳", "火", "南", false}, {"午", "火", "南", false}, {"申", "金", "西", false},
        {"酉", "金", "西", false}, {"亥", "水", "北", false}, {"子", "水", "北", false},
        {"辰", "土", "中", false}, {"戌", "土", "中", false}, {"未", "土", "中", false},
        {"丑", "土", "中", false},
    };
    for (const auto& c : cases) {
        const std::string ch = gbk(c.character);
        EXPECT_EQ(u8(c.stem ? stemElement(ch) : branchElement(ch)), c.element) << c.character;
        EXPECT_EQ(u8(c.stem ? stemDirection(ch) : branchDirection(ch)), c.direction) << c.character;
        // A stem is no branch and the other way round.
        EXPECT_EQ(c.stem ? branchElement(ch) : stemElement(ch), "") << c.character;
    }
    for (const char* other : {"", "a", "甲子", "金", "?"}) {
        EXPECT_EQ(stemElement(gbk(other)), "");
        EXPECT_EQ(stemDirection(gbk(other)), "");
        EXPECT_EQ(branchElement(gbk(other)), "");
        EXPECT_EQ(branchDirection(gbk(other)), "");
    }
}

TEST(ElementTables, GeneratingElement) {
    const struct {
        const char* element;
        const char* generator;
    } cases[] = {{"金", "土"}, {"木", "水"}, {"水", "金"}, {"火", "木"}, {"土", "火"},
                 {"", ""},     {"甲", ""},   {"金木", ""}, {"x", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(u8(generatingElement(gbk(c.element))), c.generator) << c.element;
    }
}

TEST(ElementText, ShortensAroundCharactersOutsideTheTables) {
    // Pillars with unknown characters give empty pieces; the day master is then read at its
    // fixed byte position from whatever lies there.
    const std::array<std::string, 4> odd = {gbk("壬午"), gbk("丁未"), "xy", gbk("壬子")};
    EXPECT_EQ(u8(elementTextOf(odd)), "水火 火土  水水");
    EXPECT_EQ(u8(directionTextOf(odd)), "北南 南中  北北");
    const std::string text = elementTextOf(odd);
    EXPECT_EQ(dayMasterOf(text), text.substr(10, 2));  // a space and half a character
    EXPECT_EQ(favourableFromElementText(text), "");
}

TEST(CountElement, PiecesOfTwoBytesWithSpacesRemoved) {
    const std::string text = gbk("水火 火土 土金 水水");
    const struct {
        const char* element;
        int count;
    } cases[] = {{"水", 3}, {"火", 2}, {"土", 2}, {"金", 1}, {"木", 0}, {"", 0}, {"水火", 0}};
    for (const auto& c : cases) EXPECT_EQ(countElement(text, gbk(c.element)), c.count) << c.element;
    EXPECT_EQ(countElement("", gbk("水")), 0);
    EXPECT_EQ(countElement("   ", gbk("水")), 0);
    // An odd last byte is dropped; pieces are taken by position, so a misaligned text counts
    // what its byte pairs happen to be.
    EXPECT_EQ(countElement(gbk("水") + "a", gbk("水")), 1);
    EXPECT_EQ(countElement("a" + gbk("水水"), gbk("水")), 0);
}

TEST(DayMaster, FixedBytePosition) {
    EXPECT_EQ(u8(dayMasterOf(gbk("水火 火土 土金 水水"))), "土");
    EXPECT_EQ(u8(dayMasterOf(gbk("金金 金金 木金 金金"))), "木");
    EXPECT_EQ(dayMasterOf(gbk("水火 火土")), "");  // too short
    EXPECT_EQ(dayMasterOf("0123456789a"), "a");    // clipped to the text
    EXPECT_EQ(dayMasterOf(""), "");
}

TEST(Strength, SupportAndOtherCounts) {
    const struct {
        const char* elementText;
        int support, other;
    } cases[] = {
        {"水火 火土 土金 水水", 4, 4},  // day master 土: 土 2 + 火 2; 金 1, 木 0, 水 3
        {"土土 土土 土土 土土", 8, 0},  // every character carries the day master's element
        {"火火 火火 土火 火火", 8, 0},  // day master 土, all others 火 (its generator)
        {"金金 金金 木金 金金", 1, 7},  // day master 木: 木 1, 水 0; 金 7
    };
    for (const auto& c : cases) {
        const std::string text = gbk(c.elementText);
        const std::string master = dayMasterOf(text);
        EXPECT_EQ(supportCountOf(text, master), c.support) << c.elementText;
        EXPECT_EQ(otherCountOf(text, master), c.other) << c.elementText;
    }
}

// Element texts built so that the day master (bytes 11-12) and the counts are as stated.
TEST(Favourable, RulesAndTieOrder) {
    struct Case {
        const char* elementText;
        const char* favourable;
    };
    const Case exact[] = {
        // Balanced (support == other): the generating element.
        {"水火 火土 土金 水水", "火"},
        // Balanced with the day master's own element the rarer of the two: still the generator.
        // Day master 木 (1), generator 水 (3); others 金 2, 火 1, 土 1.
        {"水水 水金 木金 火土", "水"},
        // Weak, day master 木, 木 and 水 both 1: equal counts give the generator 水.
        {"金金 金金 木水 火土", "水"},
        // Weak, day master 木 with 木 0... impossible (the day stem is 木); 木 1 below 水 2: 木.
        {"金金 金水 木水 火土", "木"},
        // Weak, 木 2 above 水 1: the generator 水.
        {"金金 金木 木水 火土", "水"},
        // Strong 金 (day master), counts 木 1, 水 1, 火 0: pair first+second "木水".
        {"金金 金金 金水 木土", "木水"},
        // Strong 火, counts 金 1, 水 1, 土 0: "金水".
        {"火火 火火 火金 水木", "金水"},
        // Strong 土, counts 金 0, 木 1, 水 2: all differ, smallest 金.
        {"土土 土土 土木 水水", "金"},
        // Strong 水, counts 木 1, 火 1, 土 1: three equal give second+third "火土".
        {"水水 水水 水木 火土", "火土"},
        // Strong 金, counts 木 1, 水 0, 火 1: c1 == c3 gives first+third "木火".
        {"金金 金金 金木 火土", "木火"},
        // Strong 金, counts 木 0, 水 1, 火 1: c2 == c3 gives "水火", though 木 is the rarest.
        {"金金 金金 金水 火土", "水火"},
        // Strong 金, counts 木 0, 水 1, 火 2: all differ, smallest 木.
        {"金金 金土 金水 火火", "木"},
        // Strong 金, counts 木 2, 水 1, 火 0: smallest is the third, 火.
        {"金金 金土 金水 木木", "火"},
        // Strong 金, counts 木 1, 水 0, 火 2: smallest is the second, 水.
        {"金金 金土 金木 火火", "水"},
        // No element character at the day master's position: empty.
        {"水火 火土 xx 水水", ""},
        {"水火 火土 ab 水水", ""},
        {"", ""},
    };
    for (const auto& c : exact) {
        const std::string text = gbk(c.elementText);
        EXPECT_EQ(u8(favourableFromElementText(text)), c.favourable) << c.elementText;
    }
}

// The chart is put together from the pillar numbers; each field must be what the text
// operations make of the pillars.
TEST(BirthChart, FieldsAgreeWithTheTextOperationsForRealDates) {
    const std::string lunarPattern = gbk("%Y年%M%D");
    for (int year = 1901; year <= 2099; year += 1) {
        for (int hour = year % 5; hour < 24; hour += 5) {
            const Date date{year, (year % 12) + 1, (year * 7 % 28) + 1};
            const BirthChart c = computeBirthChart(date, hour);
            EXPECT_EQ(c.pillars, pillarsOf({date, hour, 0, 0}));
            EXPECT_EQ(c.elementText, elementTextOf(c.pillars));
            EXPECT_EQ(c.directionText, directionTextOf(c.pillars));
            std::string nayin;
            for (const std::string& p : c.pillars) nayin += (nayin.empty() ? "" : " ") + nayinOf(p);
            EXPECT_EQ(c.nayinText, nayin);
            EXPECT_EQ(c.dayMaster, dayMasterOf(c.elementText));
            EXPECT_EQ(c.supportCount, supportCountOf(c.elementText, c.dayMaster));
            EXPECT_EQ(c.otherCount, otherCountOf(c.elementText, c.dayMaster));
            EXPECT_EQ(c.lunarDateText, formatCalendarDate(date, lunarPattern));
            EXPECT_EQ(c.zodiacText, formatCalendarDate(date, "%S"));
            EXPECT_EQ(c.supportCount + c.otherCount, 8);
            EXPECT_EQ(c.elementText.size(), 19u);
            EXPECT_EQ(c.directionText.size(), 19u);
            EXPECT_EQ(c.pillarText.size(), 19u);
            EXPECT_EQ(c.dayMaster, stemElement(bytesAt(c.pillars[2], 1, 2)));
            EXPECT_EQ(c.favourable, favourableFromElementText(c.elementText));
            EXPECT_FALSE(c.favourable.empty());
        }
    }
}

TEST(BirthChart, ImpossibleDatesAndHoursGiveDefinedCharts) {
    // Carried over like a date-time construction: 2002-2-30 is 2002-3-2, hour 24 the next day.
    const BirthChart carried = computeBirthChart({2002, 2, 30}, 5);
    const BirthChart real = computeBirthChart({2002, 3, 2}, 5);
    EXPECT_EQ(carried.pillarText, real.pillarText);
    EXPECT_EQ(carried.lunarDateText, real.lunarDateText);
    EXPECT_EQ(carried.solarDate, (Date{2002, 2, 30}));  // the record keeps what it was given
    EXPECT_EQ(computeBirthChart({2002, 8, 8}, 24).pillarText,
              computeBirthChart({2002, 8, 9}, 0).pillarText);
    EXPECT_EQ(computeBirthChart({2002, 8, 8}, -1).pillarText,
              computeBirthChart({2002, 8, 7}, 23).pillarText);
    // Far outside: clamped to the range, every field still well formed.
    for (const Date d : {Date{0, 0, 0}, Date{INT_MIN, INT_MIN, INT_MIN}, Date{INT_MAX, 1, 1},
                         Date{99999, 13, 40}, kUnreadableDate}) {
        for (int hour : {INT_MIN, -1, 0, 23, 24, INT_MAX}) {
            const BirthChart c = computeBirthChart(d, hour);
            EXPECT_EQ(c.pillarText.size(), 19u);
            EXPECT_EQ(c.supportCount + c.otherCount, 8);
            EXPECT_FALSE(c.lunarDateText.empty());
            EXPECT_FALSE(c.zodiacText.empty());
            EXPECT_EQ(c.hour, hour);
        }
    }
}

}  // namespace
}  // namespace tovi
