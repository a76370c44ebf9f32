#include "chart/chart_schools.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "calendar/sexagenary.h"
#include "chart/birth_chart.h"
#include "platform/gbk.h"

namespace tovi {
namespace {

std::string u8(std::string_view gbkText) {
    return utf8FromGbkLenient(gbkText);
}

// The stems of a table cell as UTF-8 text: "丙癸".
std::string stemsText(int dayStem, int monthBranch) {
    std::string out;
    for (int s : seasonStemsOf(dayStem, monthBranch)) out += u8(heavenlyStem(s));
    return out;
}

const char* const kStems[10] = {"甲", "乙", "丙", "丁", "戊", "己", "庚", "辛", "壬", "癸"};

// The committed file, read as a parent or reviewer reads it: ten rows of twelve cells from 寅 on.
TEST(SeasonTable, FileNamesItsSourceAndHoldsTenRowsOfTwelveMonths) {
    std::ifstream in(std::filesystem::path(TOVI_SOURCE_DIR) / "data/chart/tiaohou.txt");
    std::stringstream whole;
    whole << in.rdbuf();
    const std::string text = whole.str();
    EXPECT_NE(text.find("《穷通宝鉴》"), std::string::npos);
    std::istringstream lines(text);
    std::string line;
    int rows = 0;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> cells;
        std::stringstream fields(line);
        for (std::string cell; std::getline(fields, cell, '\t');) cells.push_back(cell);
        ASSERT_EQ(cells.size(), 13u) << line;
        ASSERT_LT(rows, 10);
        EXPECT_EQ(cells[0], kStems[rows]) << "rows in stem order";
        for (int column = 0; column < 12; ++column) {
            const int branch = (column + 2) % 12;  // 寅 first
            // The built-in table is exactly the file.
            EXPECT_EQ(stemsText(rows, branch), cells[std::size_t(column) + 1])
                << kStems[rows] << " " << u8(earthlyBranch(branch));
        }
        ++rows;
    }
    EXPECT_EQ(rows, 10);
}

TEST(SeasonTable, EveryCellNamesOneToFiveDifferentStems) {
    for (int day = 0; day < 10; ++day) {
        for (int month = 0; month < 12; ++month) {
            const auto stems = seasonStemsOf(day, month);
            EXPECT_GE(stems.size(), 1u);
            EXPECT_LE(stems.size(), 5u);
            for (std::size_t i = 0; i < stems.size(); ++i)
                for (std::size_t j = i + 1; j < stems.size(); ++j) EXPECT_NE(stems[i], stems[j]);
        }
    }
}

// What the tradition says of the seasons, checked over the whole table: in the three winter
// months every day stem but fire's own needs fire (丙 or 丁) to warm it; in 午, the height of
// summer, every one needs water (壬 or 癸).
TEST(SeasonTable, WinterNeedsFireAndMidsummerWater) {
    for (int day = 0; day < 10; ++day) {
        const std::string& element = stemElement(heavenlyStem(day));
        for (int month : {11, 0, 1}) {  // 亥 子 丑
            if (u8(element) == "火") continue;
            const std::string cell = stemsText(day, month);
            EXPECT_TRUE(cell.find("丙") != std::string::npos ||
                        cell.find("丁") != std::string::npos)
                << kStems[day] << " " << u8(earthlyBranch(month)) << ": " << cell;
        }
        const std::string summer = stemsText(day, 6);  // 午
        EXPECT_TRUE(summer.find("壬") != std::string::npos ||
                    summer.find("癸") != std::string::npos)
            << kStems[day] << ": " << summer;
    }
}

// Entries the book states in so many words.
TEST(SeasonTable, EntriesTheClassicStatesOutright) {
    struct Case {
        int day, month;
        const char* stems;
    };
    const Case cases[] = {
        {0, 2, "丙癸"},    // 正月甲木：初春尚有余寒，先丙后癸
        {0, 0, "丁庚丙"},  // 三冬甲木：木性生寒，丁先庚后，丙火佐之
        {0, 1, "丁庚丙"}, {2, 6, "壬庚"},  // 五月丙火：炎威愈烈，专用壬水，庚金为佐
        {1, 0, "丙"},                      // 十一月乙木：木寒宜丙
        {8, 8, "戊丁"},                    // 七月壬水：取戊土为先，丁火佐之
    };
    for (const Case& c : cases) {
        EXPECT_EQ(stemsText(c.day, c.month), c.stems)
            << kStems[c.day] << " " << u8(earthlyBranch(c.month));
    }
}

TEST(Schools, SupportAndSeasonSideBySideWithReasons) {
    // 2024-02-10 12:00: 甲 day in a 寅 month. 扶抑 says 水; 调候 warms the early spring with 丙.
    const BirthChart c = computeBirthChart({2024, 2, 10}, 12);
    const std::vector<SchoolReading> r = schoolReadings(c);
    ASSERT_GE(r.size(), 2u);
    EXPECT_EQ(u8(r[0].school), "扶抑");
    EXPECT_EQ(u8(r[0].favourable), u8(c.favourable));
    EXPECT_EQ(u8(r[0].favourable), "水");
    EXPECT_EQ(u8(r[0].reason),
              "日主木，生扶（木水）3个，克泄耗（金火土）5个，身弱：取生扶日主的水");
    EXPECT_EQ(u8(r[1].school), "调候");
    EXPECT_EQ(u8(r[1].favourable), "火水");
    EXPECT_EQ(u8(r[1].reason), "甲木生于寅月（孟春），《穷通宝鉴》取丙、癸：丙火为先，癸水为佐");
    EXPECT_EQ(u8(favourableBy(c, FavourableMethod::Season)), "火水");
    // 综合: the first of 调候's elements that 扶抑 names too.
    EXPECT_EQ(u8(favourableBy(c, FavourableMethod::Combined)), "水");
    EXPECT_EQ(u8(favourableMethodLine(c, FavourableMethod::Combined)), "喜用神取法：综合，水");
    EXPECT_EQ(u8(favourableMethodLine(c, FavourableMethod::Support)), "喜用神取法：扶抑，水");
}

TEST(Schools, CombinedFallsBackToSupportWhenTheyShareNothing) {
    // Over a year of noons some chart has 扶抑 and 调候 with no element in common.
    int found = 0;
    for (int d = 0; d < 366 && found == 0; ++d) {
        const Date date = dateFromEpochDays(epochDays({2024, 1, 1}) + d);
        const BirthChart c = computeBirthChart(date, 12);
        const std::string season = favourableBy(c, FavourableMethod::Season);
        bool shared = false;
        for (int s : seasonStemsOf(c.pillarNumbers[2] % 10, c.pillarNumbers[1] % 12))
            shared = shared || containsGbk(c.favourable, stemElement(heavenlyStem(s)));
        if (shared) continue;
        ++found;
        EXPECT_EQ(favourableBy(c, FavourableMethod::Combined), c.favourable);
        EXPECT_NE(
            u8(favourableMethodLine(c, FavourableMethod::Combined)).find("无共同之选，按扶抑"),
            std::string::npos);
    }
    EXPECT_EQ(found, 1);
}

TEST(Schools, BridgeOnlyWhereTwoElementsClash) {
    // 庚申 甲寅 庚寅 乙卯: 金3, 木5; 金克木, and water passes between them (金生水，水生木).
    const BirthChart clash = chartOfPillarNumbers(
        {2024, 1, 1}, {cycleIndex(6, 8), cycleIndex(0, 2), cycleIndex(6, 2), cycleIndex(1, 3)});
    const std::vector<SchoolReading> r = schoolReadings(clash);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(u8(r[2].school), "通关");
    EXPECT_EQ(u8(r[2].favourable), "水");
    EXPECT_EQ(u8(r[2].reason), "金3个、木5个，金克木相战，取水通关（金生水，水生木）");
    // 木5 火1 土2: 木 overcomes 土, but 土 is too few to fight back.
    const BirthChart calm = computeBirthChart({2024, 3, 15}, 9);  // 木5 火1 土2
    for (const SchoolReading& s : schoolReadings(calm)) EXPECT_NE(u8(s.school), "通关");
}

TEST(Schools, MethodNames) {
    EXPECT_EQ(favourableMethodOf(gbk("扶抑")), FavourableMethod::Support);
    EXPECT_EQ(favourableMethodOf(gbk("调候")), FavourableMethod::Season);
    EXPECT_EQ(favourableMethodOf(gbk("综合")), FavourableMethod::Combined);
    EXPECT_EQ(favourableMethodOf("tiaohou"), FavourableMethod::Season);
    EXPECT_EQ(favourableMethodOf(gbk("格局")), std::nullopt);
    EXPECT_EQ(favourableMethodOf(""), std::nullopt);
}

}  // namespace
}  // namespace tovi
