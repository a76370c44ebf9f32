#include "chart/chart_report.h"

#include <gtest/gtest.h>

#include "platform/gbk.h"

namespace tovi {
namespace {

std::string report(const char* y, const char* m, const char* d, const char* h, bool lunar) {
    return utf8FromGbkLenient(birthChartReport(gbk(y), gbk(m), gbk(d), gbk(h), lunar));
}

const char* const kWorkedExample =
    "\r\n"
    "     公历：2002年8月8日 0点\r\n"
    "     农历：二〇〇二年六月三十 子时\r\n"
    "     八字：壬午 丁未 戊申 壬子\r\n"
    "     五行：水火 火土 土金 水水\r\n"
    "     方位：北南 南中 中西 北北\r\n"
    "     纳音：杨柳木 天河水 大驿土 桑柘木\r\n"
    "     属相：马\r\n"
    "     八字喜用神：火";

TEST(ChartReport, WorkedExampleLineByLine) {
    EXPECT_EQ(report("2002", "8", "8", "0", false), kWorkedExample);
}

TEST(ChartReport, LunarInputShowsTheConvertedSolarDate) {
    // Lunar 2002-6-30 is solar 2002-08-08: the same report.
    EXPECT_EQ(report("2002", "6", "30", "0", true), kWorkedExample);
    EXPECT_EQ(report("2002", "06", "30", "0", true), kWorkedExample);
}

TEST(ChartReport, HourTextStandsAsTypedWhileTheChartUsesItsNumber) {
    const std::string text = report("2002", "8", "8", "08", false);
    EXPECT_NE(text.find("     公历：2002年8月8日 08点\r\n"), std::string::npos);
    EXPECT_NE(text.find("     农历：二〇〇二年六月三十 辰时\r\n"), std::string::npos);
    // 立秋 2002 fell at 00:39 that morning: by 08:00 the month is 戊申.
    EXPECT_NE(text.find("     八字：壬午 戊申 戊申 丙辰\r\n"), std::string::npos);
}

TEST(ChartReport, UnreadableInputStillGivesAReport) {
    const struct {
        const char *y, *m, *d, *h;
        bool lunar;
        const char* solarLine;
    } cases[] = {
        {"", "", "", "", false, "     公历：1900年1月1日 点\r\n"},
        {"abc", "8", "8", "0", false, "     公历：1900年1月1日 0点\r\n"},
        {"2002", "2", "30", "0", false, "     公历：1900年1月1日 0点\r\n"},
        {"2002", "8", "8", "abc", false, "     公历：2002年8月8日 abc点\r\n"},
        {"2002", "8", "8", "99", false, "     公历：2002年8月8日 99点\r\n"},
        // A lunar date that does not exist keeps the solar reading of the numbers.
        {"2002", "7", "30", "0", true, "     公历：2002年7月30日 0点\r\n"},
        {"2002", "13", "1", "0", true, "     公历：1900年1月1日 0点\r\n"},
        {"abc", "x", "y", "z", true, "     公历：1900年1月1日 z点\r\n"},
    };
    for (const auto& c : cases) {
        const std::string text = report(c.y, c.m, c.d, c.h, c.lunar);
        EXPECT_EQ(text.substr(0, 2), "\r\n");
        EXPECT_NE(text.find(c.solarLine), std::string::npos) << c.y << "/" << c.m << "/" << c.d;
        EXPECT_NE(text.find("     八字喜用神："), std::string::npos);
        EXPECT_NE(text.substr(text.size() - 2), "\r\n");
        // Nine lines: eight line breaks.
        std::size_t breaks = 0;
        for (std::size_t p = text.find("\r\n"); p != std::string::npos;
             p = text.find("\r\n", p + 2)) {
            ++breaks;
        }
        EXPECT_EQ(breaks, 8u);
    }
}

TEST(ChartReport, IntroductionBeginsWithFourSpaces) {
    const std::string intro = utf8FromGbkLenient(birthChartIntroduction());
    EXPECT_EQ(intro.rfind("    生辰八字或者说八字，", 0), 0u);
    EXPECT_NE(intro.find("所以算命又称“测八字”。"), std::string::npos);
    EXPECT_EQ(intro.substr(intro.size() - std::string("推测人的体咎祸福。").size()),
              "推测人的体咎祸福。");
}

}  // namespace
}  // namespace tovi
