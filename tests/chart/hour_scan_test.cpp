#include "chart/hour_scan.h"

#include <gtest/gtest.h>

#include "calendar/sexagenary.h"
#include "platform/gbk.h"

namespace tovi {
namespace {

std::string u8(std::string_view gbkText) {
    return utf8FromGbkLenient(gbkText);
}

BirthInput unknownHour(Date date) {
    BirthInput in;
    in.solarDate = date;
    in.hourKnown = false;
    return in;
}

TEST(HourScan, TwelveHoursEachWithItsBranchAndTheChartOfThatHour) {
    const HourScan scan = scanHours(unknownHour({2024, 3, 15}));
    for (int b = 0; b < 12; ++b) {
        const HourRow& row = scan.rows[std::size_t(b)];
        EXPECT_EQ(row.branch, b);
        EXPECT_EQ(row.chart.hourBranch, earthlyBranch(b));
        // The same chart as a known hour at the middle of the period.
        const BirthChart known = computeBirthChart({2024, 3, 15}, middleHourOf(b));
        EXPECT_EQ(row.chart.pillarText, known.pillarText);
        EXPECT_EQ(row.support, known.favourable);
        EXPECT_EQ(row.chosen, known.favourable);  // the default method is 扶抑
    }
    // 扶抑 changes with the hour on this day (火 mostly, 金水 from 辰 to 未); the month and day do
    // not.
    ASSERT_EQ(scan.findings.size(), 5u);
    EXPECT_EQ(
        u8(scan.findings[0]),
        "扶抑喜用神：随时辰而变，火（子、丑、寅、卯、申、酉、戌、亥时）；金水（辰、巳、午、未时）");
    EXPECT_EQ(u8(scan.findings[1]), "调候喜用神：十二个时辰都是火木");
    EXPECT_EQ(u8(scan.findings[2]), "年柱、月柱：十二个时辰都是甲辰 丁卯");
    EXPECT_EQ(u8(scan.findings[3]), "日柱：十二个时辰都是戊寅");
    EXPECT_EQ(u8(scan.findings[4]), "属相：龙（按春节，不随时辰而变）");
}

TEST(HourScan, ATermOnTheBirthDayChangesYearAndMonthWithinIt) {
    // 立春 2024 fell at 16:27 Beijing time on 4 February: the morning is still 癸卯年 乙丑月.
    const HourScan scan = scanHours(unknownHour({2024, 2, 4}));
    EXPECT_EQ(u8(scan.rows[0].chart.pillars[0]), "癸卯");
    EXPECT_EQ(u8(scan.rows[11].chart.pillars[0]), "甲辰");
    EXPECT_NE(u8(scan.findings[2]).find("随时辰而变"), std::string::npos);
}

TEST(HourScan, HoursByTrueSolarTimeAtTheBirthplace) {
    // At 87.6° E (乌鲁木齐) each hour is the middle of its period by the Sun there, so every row
    // still has its own branch, while Beijing time runs more than two hours ahead.
    BirthInput in = unknownHour({2024, 3, 15});
    in.longitude = 87.6;
    const HourScan scan = scanHours(in);
    for (int b = 0; b < 12; ++b)
        EXPECT_EQ(scan.rows[std::size_t(b)].chart.hourBranch, earthlyBranch(b));
}

TEST(HourScan, ReportLines) {
    const std::string text = u8(hourScanText(scanHours(unknownHour({2024, 3, 15}))));
    EXPECT_EQ(
        text.rfind("     十二时辰：\r\n       子时 甲辰 丁卯 戊寅 壬子：扶抑 火，调候 火木", 0),
        0u);
    int rows = 0;
    for (std::size_t at = text.find("时 甲辰"); at != std::string::npos;
         at = text.find("时 甲辰", at + 1))
        ++rows;
    EXPECT_EQ(rows, 12);
    EXPECT_NE(text.find("     各时辰：\r\n       扶抑喜用神："), std::string::npos);
}

}  // namespace
}  // namespace tovi
