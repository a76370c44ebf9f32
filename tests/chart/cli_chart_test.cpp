// The chart commands of tovi-cli, run as a separate process.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

struct Result {
    int status;
    std::string out;
    std::string err;
};

Result run(const std::string& args, const std::string& input = "") {
    const auto dir = std::filesystem::temp_directory_path();
    const std::string stem = (dir / ("cli_chart_" + std::to_string(::getpid()))).string();
    { std::ofstream(stem + ".in", std::ios::binary) << input; }
    const std::string command = std::string("'") + TOVI_CLI_PATH + "' " + args + " <'" + stem +
                                ".in' >'" + stem + ".out' 2>'" + stem + ".err'";
    const int raw = std::system(command.c_str());
    auto slurp = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };
    Result r{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(stem + ".out"), slurp(stem + ".err")};
    for (const char* ext : {".in", ".out", ".err"}) std::filesystem::remove(stem + ext);
    return r;
}

const char* const kWorkedExampleJson =
    "{\"solarDate\":\"2002-08-08\",\"hour\":0,\"pillars\":[\"壬午\",\"丁未\",\"戊申\",\"壬子\"],"
    "\"pillarText\":\"壬午 丁未 戊申 壬子\",\"hourBranch\":\"子\","
    "\"lunarDateText\":\"二〇〇二年六月三十\",\"zodiacText\":\"马\","
    "\"elementText\":\"水火 火土 土金 水水\",\"directionText\":\"北南 南中 中西 北北\","
    "\"nayinText\":\"杨柳木 天河水 大驿土 桑柘木\",\"dayMaster\":\"土\",\"supportCount\":4,"
    "\"otherCount\":4,\"favourable\":\"火\",\"solarDateText\":\"2002年8月8日\"}\n";

// A single chart: every BirthChart field as in the worked example, then the schools, the method
// and the hidden stems with their ten gods.
const char* const kWorkedExampleExtras =
    ",\"schools\":[{\"school\":\"扶抑\",\"favourable\":\"火\",\"reason\":"
    "\"日主土，生扶（土火）4个，"
    "克泄耗（金木水）4个，中和：取生扶日主的火\"},{\"school\":\"调候\",\"favourable\":\"水火\","
    "\"reason\":\"戊土生于未月（季夏），《穷通宝鉴》取癸、丙、甲：炎热须润，癸水为先，丙火为佐\"}],"
    "\"method\":\"扶抑\",\"methodFavourable\":\"火\",\"hiddenStems\":[[\"丁\",\"己\"],"
    "[\"己\",\"丁\",\"乙\"],[\"庚\",\"壬\",\"戊\"],[\"癸\"]],\"tenGods\":[{\"stem\":\"偏财\","
    "\"hidden\":[\"正印\",\"劫财\"]},{\"stem\":\"正印\",\"hidden\":[\"劫财\",\"正印\",\"正官\"]},"
    "{\"stem\":\"日主\",\"hidden\":[\"食神\",\"偏财\",\"比肩\"]},{\"stem\":\"偏财\","
    "\"hidden\":[\"正财\"]}]}\n";

TEST(CliChart, OneChartAsJson) {
    std::string expected = kWorkedExampleJson;
    expected.resize(expected.size() - 2);  // without "}\n"
    expected += kWorkedExampleExtras;
    const Result r = run("chart 2002-08-08 0");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, expected);
    const Result lunar = run("chart 2002-06-30 0 --lunar");
    EXPECT_EQ(lunar.status, 0) << lunar.err;
    EXPECT_EQ(lunar.out, expected);
}

TEST(CliChart, BadArgumentsGiveOneLineAndExitCode2) {
    for (const char* args : {"chart",
                             "chart 2002-08-08",
                             "chart 2002-02-30 0",
                             "chart 2002-08-08 x",
                             "chart 2002/08/08 0",
                             "chart 2002-07-30 0 --lunar",
                             "chart 2002-08-08 0 extra",
                             "lunar-to-solar 2002 7 30",
                             "lunar-to-solar 2002 13 1",
                             "lunar-to-solar 2002 6",
                             "lunar-to-solar a b c",
                             "report chart 2002 8 8",
                             "chart 2023-02-01 0 --leap",
                             "chart 2024-02-01 0 --lunar --leap",
                             "chart 2002-08-08 0 --minute 60",
                             "chart 2002-08-08 0 --minute x",
                             "chart 2002-08-08 0 --minute",
                             "chart 2002-08-08 0 --longitude 200",
                             "chart 2002-08-08 0 --longitude east",
                             "chart 2002-08-08 unknown --minute 5",
                             "chart 2002-08-08 Unknown",
                             "lunar-to-solar 2024 2 1 --leap"}) {
        const Result r = run(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_EQ(r.out, "") << args;
        ASSERT_FALSE(r.err.empty()) << args;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << args << ": " << r.err;
    }
}

TEST(CliChart, LunarToSolar) {
    EXPECT_EQ(run("lunar-to-solar 2002 6 30").out, "2002-08-08\n");
    EXPECT_EQ(run("lunar-to-solar 2023 2 1").out, "2023-02-20\n");
    EXPECT_EQ(run("lunar-to-solar 2033 11 1").out, "2033-11-22\n");
    EXPECT_EQ(run("lunar-to-solar 2023 2 1 --leap").out, "2023-03-22\n");
    EXPECT_EQ(run("lunar-to-solar 2033 11 1 --leap").out, "2033-12-22\n");
}

TEST(CliChart, LeapMonthMinuteUnknownHourAndLongitude) {
    Result r = run("chart 2023-02-01 12 --lunar --leap");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\"solarDate\":\"2023-03-22\""), std::string::npos) << r.out;

    r = run("chart 2026-02-04 4 --minute 30");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\"pillars\":[\"丙午\",\"庚寅\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"minute\":30"), std::string::npos);
    EXPECT_NE(r.out.find("立春（2026年2月4日 04:02）"), std::string::npos) << r.out;
    EXPECT_NE(run("chart 2026-02-04 4").out.find("\"pillars\":[\"乙巳\",\"己丑\""),
              std::string::npos);

    r = run("chart 2024-06-20 unknown");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\"pillarText\":\"甲辰 庚午 乙卯 不详\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"hourKnown\":false"), std::string::npos);

    r = run("chart 2024-03-15 9 --longitude 87.6");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\"trueSolarTime\":\"真太阳时 06:41\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"hourBranch\":\"卯\""), std::string::npos);

    r = run("chart 1988-07-01 9 --minute 30 --summer-time");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\"hourBranch\":\"辰\""), std::string::npos) << r.out;
}

TEST(CliChart, BatchAnswersEveryLineInOrder) {
    const Result r = run("chart --batch",
                         "2002-08-08 0\n\n2002-02-04 8\r\nnonsense\n2002-02-30 1\n2002-02-04 9\n");
    EXPECT_EQ(r.status, 2);  // some lines were bad
    std::istringstream lines(r.out);
    std::string line;
    std::vector<std::string> all;
    while (std::getline(lines, line)) all.push_back(line);
    ASSERT_EQ(all.size(), 6u) << r.out;
    EXPECT_EQ(all[0] + "\n", kWorkedExampleJson);
    EXPECT_EQ(all[1], "{\"input\":\"\",\"error\":\"expected 'DATE HOUR'\"}");
    EXPECT_NE(all[2].find("\"pillarText\":\"辛巳 辛丑 癸卯 丙辰\""), std::string::npos);
    EXPECT_NE(all[3].find("\"error\""), std::string::npos);
    EXPECT_NE(all[3].find("\"input\":\"nonsense\""), std::string::npos);
    EXPECT_NE(all[4].find("\"error\""), std::string::npos);
    EXPECT_NE(all[5].find("\"pillarText\":\"壬午 壬寅 癸卯 丁巳\""), std::string::npos);

    const Result lunar = run("chart --batch --lunar", "2002-06-30 0\n");
    EXPECT_EQ(lunar.status, 0);
    EXPECT_EQ(lunar.out, kWorkedExampleJson);
    const Result empty = run("chart --batch", "");
    EXPECT_EQ(empty.status, 0);
    EXPECT_EQ(empty.out, "");
}

// A line's two fields are separated by any run of blanks, as a stream reads words; one field or
// three are an error.
TEST(CliChart, BatchFieldsAreSeparatedByAnyBlanks) {
    const Result r = run("chart --batch",
                         "2002-08-08\t0\n  2002-08-08   0  \n\v2002-08-08\f0\t\n2002-08-08\n"
                         "2002-08-08 0 1\n2002-08-08\xC2\xA0"
                         "0\n");
    EXPECT_EQ(r.status, 2);
    std::istringstream lines(r.out);
    std::string line;
    std::vector<std::string> all;
    while (std::getline(lines, line)) all.push_back(line + "\n");
    ASSERT_EQ(all.size(), 6u) << r.out;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(all[std::size_t(i)], kWorkedExampleJson) << i;
    EXPECT_EQ(all[3], "{\"input\":\"2002-08-08\",\"error\":\"expected 'DATE HOUR'\"}\n");
    EXPECT_EQ(all[4], "{\"input\":\"2002-08-08 0 1\",\"error\":\"expected 'DATE HOUR'\"}\n");
    // A no-break space is no blank.
    EXPECT_NE(all[5].find("expected 'DATE HOUR'"), std::string::npos) << all[5];
}

TEST(CliChart, ReportIsTheTabTextWithCrLf) {
    const Result r = run("report chart 2002 8 8 0");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "\r\n     公历：2002年8月8日 0点\r\n     农历：二〇〇二年六月三十 子时\r\n"
              "     八字：壬午 丁未 戊申 壬子\r\n     五行：水火 火土 土金 水水\r\n"
              "     方位：北南 南中 中西 北北\r\n     纳音：杨柳木 天河水 大驿土 桑柘木\r\n"
              "     属相：马\r\n     八字喜用神：火");
    EXPECT_EQ(run("report chart 2002 6 30 0 --lunar").out, r.out);
    // The numbers are read as every command reads them and reach the tab in plain form.
    EXPECT_EQ(run("report chart 2002 08 008 +0").out, r.out);
    EXPECT_EQ(run("report chart abc '' 8 08").status, 2);
}

// Counts of a piece of text in another.
int occurrences(const std::string& text, const std::string& piece) {
    int n = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
        ++n;
    return n;
}

TEST(CliChart, BirthplaceByName) {
    const Result urumqi = run("chart 2024-03-15 9 --city 乌鲁木齐");
    EXPECT_EQ(urumqi.status, 0) << urumqi.err;
    EXPECT_NE(urumqi.out.find("\"hourBranch\":\"卯\""), std::string::npos) << urumqi.out;
    EXPECT_NE(urumqi.out.find("\"trueSolarTime\":\"真太阳时 06:41\""), std::string::npos);
    EXPECT_NE(urumqi.out.find("\"birthplace\":\"乌鲁木齐市（新疆维吾尔自治区），东经87.60°\""),
              std::string::npos);
    const Result winter = run("chart 2024-01-15 9 --city 纽约");
    EXPECT_NE(winter.out.find("\"localTime\":\"当地时间 09:00（纽约，UTC-5）→ 真太阳时 08:54\""),
              std::string::npos)
        << winter.out;
    EXPECT_NE(winter.out.find("\"timeZone\":\"America/New_York\""), std::string::npos);
    const Result summer = run("chart 2024-07-15 9 --city 纽约");
    EXPECT_NE(summer.out.find("UTC-4"), std::string::npos) << summer.out;
    // Nothing found, several found, and the typed longitude beside it.
    const Result none = run("chart 2024-03-15 9 --city 火星");
    EXPECT_EQ(none.status, 2);
    EXPECT_EQ(none.out, "");
    EXPECT_EQ(none.err, "tovi-cli: 未找到该地点: '火星'\n");
    const Result several = run("chart 2024-03-15 9 --city 圣地亚哥");
    EXPECT_EQ(several.status, 2);
    EXPECT_NE(several.err.find("圣地亚哥（美国）, 圣地亚哥（智利）"), std::string::npos);
    EXPECT_EQ(run("chart 2024-03-15 9 --city 纽约 --longitude 87.6").status, 2);
}

TEST(CliChart, SchoolsAndTheUnknownHour) {
    const Result r = run("chart 2024-02-10 12");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("{\"school\":\"扶抑\",\"favourable\":\"水\""), std::string::npos);
    EXPECT_NE(r.out.find("{\"school\":\"调候\",\"favourable\":\"火水\",\"reason\":\"甲木生于寅月"),
              std::string::npos);
    EXPECT_NE(r.out.find("\"methodFavourable\":\"水\""), std::string::npos);
    const Result season = run("chart 2024-02-10 12 --school 调候");
    EXPECT_NE(season.out.find("\"method\":\"调候\",\"methodFavourable\":\"火水\""),
              std::string::npos);
    EXPECT_EQ(run("chart 2024-02-10 12 --school 格局").status, 2);
    const Result unknown = run("chart 2024-03-15 unknown");
    EXPECT_EQ(unknown.status, 0) << unknown.err;
    EXPECT_EQ(occurrences(unknown.out, "{\"hourBranch\":"), 12);
    EXPECT_NE(unknown.out.find("{\"hourBranch\":\"子\",\"hour\":0,\"pillars\":[\"甲辰\",\"丁卯\","
                               "\"戊寅\",\"壬子\"],\"favourable\":\"火\""),
              std::string::npos)
        << unknown.out;
    EXPECT_NE(unknown.out.find("\"hourFindings\":[\"扶抑喜用神：随时辰而变"), std::string::npos);
}

TEST(CliChart, ScoreAndNamesTakeTheSchoolAndTheCity) {
    const Result plain = run("score 王 子涵 2024-02-10 12");
    EXPECT_NE(plain.out.find("\"favourable\":\"水\""), std::string::npos) << plain.out;
    const Result season = run("score 王 子涵 2024-02-10 12 --school 调候");
    EXPECT_NE(season.out.find("\"favourable\":\"火水\""), std::string::npos) << season.out;
    const Result explained = run("score 王 子涵 2024-02-10 12 --school 调候 --explain");
    EXPECT_NE(explained.out.find("\"method\":\"喜用神取法：调候，火水\""), std::string::npos);
    EXPECT_EQ(run("score 王 子涵 2024-02-10 12 --city 火星").status, 2);
    const Result names =
        run("names 王 --sex 男 --length 三字 --min 90 --date 2024-03-15 --hour unknown");
    EXPECT_EQ(names.status, 0) << names.err;
    EXPECT_NE(names.err.find("只保留每个时辰都高于90分的名字"), std::string::npos);
    const Result most = run(
        "names 王 --sex 男 --length 三字 --min 90 --date 2024-03-15 --hour unknown --most-hours");
    EXPECT_GT(occurrences(most.out, "\n"), occurrences(names.out, "\n"));
    const Result nothing =
        run("names 王 --sex 男 --length 三字 --min 90 --date 2024-02-10 --hour unknown");
    EXPECT_EQ(nothing.status, 1);
    EXPECT_NE(nothing.err.find("没有在每个时辰都高于90分的名字"), std::string::npos) << nothing.err;
    EXPECT_EQ(run("names 王 --sex 男 --length 三字 --city 纽约").status, 2);  // needs --min
}

}  // namespace
