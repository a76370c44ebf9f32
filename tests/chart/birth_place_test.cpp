// The birth chart of a birthplace chosen by name: its longitude gives true solar time, and a
// place abroad its zone, in which the typed hour is the local clock.
#include <gtest/gtest.h>

#include "chart/birth_chart.h"
#include "chart/birth_input.h"
#include "chart/chart_report.h"
#include "platform/gbk.h"

namespace tovi {
namespace {

std::string u8(std::string_view gbkText) {
    return utf8FromGbkLenient(gbkText);
}

BirthTexts at(const char* place, const char* y, const char* m, const char* d, const char* h) {
    BirthTexts t;
    t.year = y, t.month = m, t.day = d, t.hour = h;
    t.place = gbk(place);
    return t;
}

TEST(BirthPlace, UrumqiByNameGivesItsTrueSolarTime) {
    const BirthReading reading = readBirthTexts(at("乌鲁木齐", "2024", "3", "15", "9"));
    ASSERT_TRUE(reading.input) << u8(reading.error);
    EXPECT_EQ(u8(reading.input->placeLabel), "乌鲁木齐市（新疆维吾尔自治区）");
    const BirthChart c = computeBirthChart(*reading.input);
    EXPECT_EQ(u8(c.trueSolarText), "真太阳时 06:41");
    EXPECT_EQ(u8(c.hourBranch), "卯");
    EXPECT_EQ(u8(c.placeText), "乌鲁木齐市（新疆维吾尔自治区），东经87.60°");
    EXPECT_EQ(c.localTimeText, "");  // Beijing time on the mainland
    // The same as the typed longitude.
    BirthTexts typed = at("", "2024", "3", "15", "9");
    typed.longitude = "87.60";
    const BirthChart byDegrees = computeBirthChart(*readBirthTexts(typed).input);
    EXPECT_EQ(byDegrees.pillarText, c.pillarText);
    EXPECT_EQ(byDegrees.trueSolarText, c.trueSolarText);
}

TEST(BirthPlace, NewYorkInSummerAndInWinter) {
    struct Case {
        const char* month;
        const char* local;  // the chart's localTimeText
        int beijingHour;    // the same moment by Beijing's clock, the next day
    };
    const Case cases[] = {
        {"7", "当地时间 09:00（纽约，UTC-4）→ 真太阳时 07:57", 21},
        {"1", "当地时间 09:00（纽约，UTC-5）→ 真太阳时 08:54", 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.month);
        BirthTexts t = at("纽约", "2024", c.month, "15", "9");
        t.summerTime = true;  // China's summer-time box plays no part abroad
        const BirthReading reading = readBirthTexts(t);
        ASSERT_TRUE(reading.input);
        EXPECT_FALSE(reading.input->summerTime);
        EXPECT_EQ(reading.input->timeZone, "America/New_York");
        const BirthChart chart = computeBirthChart(*reading.input);
        EXPECT_EQ(u8(chart.localTimeText), c.local);
        // Year and month follow the Beijing-time moment; day and hour the Sun in New York.
        const BirthChart beijing =
            computeBirthChart(Date{2024, std::stoi(c.month), 15}, c.beijingHour);
        EXPECT_EQ(chart.pillars[0], beijing.pillars[0]);
        EXPECT_EQ(chart.pillars[1], beijing.pillars[1]);
        const BirthChart local = computeBirthChart(Date{2024, std::stoi(c.month), 15}, 8);
        EXPECT_EQ(chart.pillars[2], local.pillars[2]);
        EXPECT_EQ(chart.hourBranch, local.hourBranch);  // 辰 either way at 07:57 or 08:54
    }
}

TEST(BirthPlace, ANameThatFindsNothingOrSeveralPlaces) {
    BirthReading none = readBirthTexts(at("火星", "2024", "3", "15", "9"));
    EXPECT_FALSE(none.input);
    EXPECT_EQ(u8(none.error), "未找到该地点");
    BirthReading several = readBirthTexts(at("圣地亚哥", "2024", "3", "15", "9"));
    EXPECT_FALSE(several.input);
    EXPECT_EQ(u8(several.error),
              "“圣地亚哥”可指多处，请选择其一：圣地亚哥（美国）、圣地亚哥（智利）");
    // The report shows the message and no chart, as for any refused input.
    const BirthChartResult report = birthChartReport(at("火星", "2024", "3", "15", "9"));
    EXPECT_FALSE(report.ok);
    EXPECT_EQ(u8(report.text), "未找到该地点");
}

TEST(BirthPlace, TheReportAddsPlaceHiddenStemsSchoolsAndMethod) {
    BirthTexts t = at("纽约", "2024", "1", "15", "9");
    t.method = FavourableMethod::Season;
    const BirthChartResult report = birthChartReport(t);
    ASSERT_TRUE(report.ok);
    const std::string text = u8(report.text);
    // The nine lines as before, then what is new.
    EXPECT_NE(text.find("     八字喜用神："), std::string::npos);
    EXPECT_NE(text.find("\r\n     出生地：纽约（美国），西经74.01°；当地时间 09:00（纽约，UTC-5）→ "
                        "真太阳时 08:54"),
              std::string::npos);
    EXPECT_NE(text.find("\r\n     藏干与十神（日主戊土）：\r\n       年柱 癸卯："),
              std::string::npos);
    EXPECT_NE(text.find("\r\n     各家喜用神：\r\n       扶抑 "), std::string::npos);
    EXPECT_NE(text.find("\r\n       调候 "), std::string::npos);
    EXPECT_NE(text.find("\r\n     喜用神取法：调候，"), std::string::npos);
    EXPECT_EQ(text.find("十二时辰"), std::string::npos);
    // An unknown hour adds the twelve hours.
    t.hourUnknown = true;
    const std::string unknown = u8(birthChartReport(t).text);
    EXPECT_NE(unknown.find("\r\n     十二时辰：\r\n       子时 "), std::string::npos);
}

}  // namespace
}  // namespace tovi
