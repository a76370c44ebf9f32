#include "platform/dates.h"

#include <gtest/gtest.h>

#include <climits>

#include "platform/gbk.h"

namespace tovi {
namespace {

TEST(DateFromText, ReadsYearMonthDayItems) {
    const struct {
        const char* text;
        Date expected;
    } cases[] = {
        {"2002/8/8", {2002, 8, 8}},    {"2002/08/08", {2002, 8, 8}},
        {"1983/2/27", {1983, 2, 27}},  {" 2002 / 8 / 8 ", {2002, 8, 8}},
        {"2000/2/29", {2000, 2, 29}},  // leap year by the 400 rule
        {"1/1/1", {1, 1, 1}},          {"9999/12/31", {9999, 12, 31}},
        {"0002002/8/8", {2002, 8, 8}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dateFromText(c.text), c.expected) << c.text;
        EXPECT_TRUE(parseDateText(c.text)) << c.text;
    }
}

TEST(DateFromText, InvalidTextsGiveTheUnreadableDate) {
    const char* cases[] = {
        "",           // empty
        "//",         // empty items
        "abc",        // letters
        "2002/8/8a",  // trailing letter
        "2002/八/8",  // Chinese digit
        "2002/2/30",  // a day February lacks
        "1900/2/29",  // not a leap year (divisible by 100)
        "2002/13/1",  // month 13
        "2002/0/1",   // month 0
        "2002/1/0",   // day 0
        "0/1/1",      // year 0
        "99999/1/1",  // year beyond 9999
        "-2002/8/8",  // negative number
        "2002/-8/8",
        "+2002/8/8",                 // signs are not digits
        "2002/8",                    // missing item
        "2002/8/8/8",                // extra item
        "2002-8-8",                  // other separator
        "99999999999999999999/1/1",  // overflow
        "2002/8/99999999999",
        "2002/ 8 8/8",  // space inside an item
        "2002/8.5/8",
    };
    for (const char* text : cases) {
        EXPECT_FALSE(parseDateText(text)) << text;
        EXPECT_EQ(dateFromText(text), kUnreadableDate) << text;
    }
    // GBK bytes, including a trail byte that reads as '/' in ASCII (0x2F is never a trail byte,
    // but make sure arbitrary high bytes do not confuse the parser).
    EXPECT_EQ(dateFromText(gbk("二〇〇二年八月八日")), kUnreadableDate);
    EXPECT_EQ(dateFromText(std::string("2002/8/8\0", 9)), kUnreadableDate);
}

TEST(DateToText, WritesChineseDateWithoutLeadingZeros) {
    EXPECT_EQ(dateToText({2002, 8, 8}), gbk("2002年8月8日"));
    EXPECT_EQ(dateToText({1983, 12, 27}), gbk("1983年12月27日"));
    EXPECT_EQ(dateToText(kUnreadableDate), gbk("1900年1月1日"));
    EXPECT_EQ(isoDateText({2002, 8, 8}), "2002-08-08");
    EXPECT_EQ(isoDateText({1, 1, 1}), "0001-01-01");
}

TEST(ParseIsoDate, StrictForm) {
    EXPECT_EQ(parseIsoDate("2002-08-08"), (Date{2002, 8, 8}));
    EXPECT_EQ(parseIsoDate("2002-8-8"), (Date{2002, 8, 8}));
    for (const char* bad : {"", "2002/08/08", "2002-02-30", "2002-08", "2002-08-08 ", "x-1-1",
                            "0-1-1", "10000-1-1"}) {
        EXPECT_FALSE(parseIsoDate(bad)) << bad;
    }
}

TEST(ToWholeNumber, LeadingNumberOrZero) {
    const struct {
        const char* text;
        int expected;
    } cases[] = {
        {"08", 8},
        {"0", 0},
        {"23", 23},
        {"  7", 7},
        {"-1", -1},
        {"+5", 5},
        {"12abc", 12},
        {"8.9", 8},
        {"-0.5", 0},
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {" ", 0},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-99999999999999999999", INT_MIN},
        {"99999999999999999999999999", INT_MAX},
    };
    for (const auto& c : cases) EXPECT_EQ(toWholeNumber(c.text), c.expected) << c.text;
    EXPECT_EQ(toWholeNumber(gbk("八")), 0);
}

TEST(EpochDays, CarriesFieldsOutOfRange) {
    EXPECT_EQ(epochDays({1970, 1, 1}), 0);
    EXPECT_EQ(epochDays({2002, 8, 8}), 11907);
    EXPECT_EQ(epochDays({2002, 2, 30}), epochDays({2002, 3, 2}));
    EXPECT_EQ(epochDays({2002, 13, 1}), epochDays({2003, 1, 1}));
    EXPECT_EQ(epochDays({2002, 0, 1}), epochDays({2001, 12, 1}));
    EXPECT_EQ(epochDays({2002, 3, 0}), epochDays({2002, 2, 28}));
    EXPECT_EQ(epochDays({2002, -11, 1}), epochDays({2001, 1, 1}));
    EXPECT_EQ(dateFromEpochDays(11907), (Date{2002, 8, 8}));
    EXPECT_EQ(dateFromEpochDays(epochDays({1, 1, 1})), (Date{1, 1, 1}));
    EXPECT_EQ(dateFromEpochDays(epochDays({9999, 12, 31})), (Date{9999, 12, 31}));
    EXPECT_EQ(epochSeconds({{2002, 8, 8}, 24, 0, 0}), epochSeconds({{2002, 8, 9}, 0, 0, 0}));
    EXPECT_EQ(epochSeconds({{2002, 8, 8}, -1, 0, 0}), epochSeconds({{2002, 8, 7}, 23, 0, 0}));
    // Extreme numbers neither overflow nor crash.
    (void)epochDays({INT_MAX, INT_MAX, INT_MAX});
    (void)epochDays({INT_MIN, INT_MIN, INT_MIN});
    (void)epochSeconds({{INT_MIN, INT_MIN, INT_MIN}, INT_MIN, INT_MIN, INT_MIN});
    (void)dateFromEpochDays(INT64_MAX);
}

}  // namespace
}  // namespace tovi
