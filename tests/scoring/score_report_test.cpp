/*
 * Runs typed name and birth texts through buildScoreReport and compares the finished report,
 * converted with u, against literal text or against the functions that supply its sections. A
 * result without a value means an empty surname or given name; a bad birth date or hour still
 * yields a report, which holds just the error message. Otherwise the chart comes first, then the
 * name line and grids with their explanations, the score line and the name check. The fuzz test at
 * the end sends random input down all three paths.
 */
#include "scoring/score_report.h"

#include <gtest/gtest.h>

#include <random>

#include "chart/birth_chart.h"
#include "chart/chart_report.h"
#include "namecheck/name_check_report.h"
#include "platform/gbk.h"
#include "scoring/name_score.h"
#include "scoring/numerology.h"
#include "support/text_literals.h"

namespace tovi {
namespace {

using testing_text::g;
using testing_text::u;

// The default birth moment is chosen for its edges: hour 0 on 8 August 2002 lies 39 minutes before
// 立秋 and inside the hour that spans midnight, so a full report carries both notes. Minute, unknown
// hour and leap month keep the defaults of ScoreRequest until a test sets them.
ScoreRequest request(const char* surname, const char* given, bool lunar = false) {
    ScoreRequest r;
    r.surname = g(surname);
    r.givenName = g(given);
    r.yearText = "2002";
    r.monthText = "8";
    r.dayText = "8";
    r.hourText = "0";
    r.lunar = lunar;
    return r;
}

TEST(ScoreReport, WholeReportOfAWorkedExample) {
    const auto& t = characterTables();
    const auto report = buildScoreReport(t, request("王", "小明"));
    ASSERT_TRUE(report);
    // The long texts come from the same lookups the report draws on, so this test fixes their
    // place and order, not their wording.
    auto entry = [&](int n) { return u(numerologyText(t.numerologyTexts, n)); };
    auto hints = [&](int n) { return u(luckCategories(n)); };
    // The grids follow from the strokes 4, 3 and 8: 4+1=5, 4+3=7, 3+8=11, 4+3+8=15 and 15-7+1=9.
    // The bracketed element goes by the last digit, so 11 is 木 and 15 is 土. The first grid gets an
    // explanation but no line of hints.
    const std::string expected =
        "---------------------八字----------------------\r\n"
        "公历：2002年8月8日 0点\r\n"
        "农历：二〇〇二年六月三十 子时\r\n"
        "八字：壬午 丁未 戊申 壬子\r\n"
        "五行：水火 火土 土金 水水\r\n"
        "方位：北南 南中 中西 北北\r\n"
        "纳音：杨柳木 天河水 大驿土 桑柘木\r\n"
        "属相：马\r\n"
        "八字喜用神：火\r\n"
        "注：出生时刻距立秋（2002年8月8日 00:39）不到两小时，八字以交节时刻为界：若出生在交节之后，"
        "月柱为戊申。\r\n"
        "注：出生在23:00至01:00之间（子时）：日柱在2002年8月7日 23:00换日，此前为丁未日 辛亥时；"
        "以0:00换日的算法，23点出生用当日的日柱。\r\n\r\n"
        "-------------------五行数理--------------------\r\n"
        "王（4） 小（3） 明（8） 拼音：wáng xiǎo míng\r\n\r\n"
        "天格：5（土） 人格：7（金） 地格：11（木） 总格：15（土） 外格：9（水）\r\n\r\n"
        "天格：5的解析：" +
        entry(5) +
        "\r\n\r\n"
        "人格：7的解析：" +
        entry(7) +
        "\r\n\r\n"
        "地格：11的解析：" +
        entry(11) +
        "\r\n\r\n"
        "总格：15的解析：" +
        entry(15) +
        "\r\n\r\n"
        "外格：9的解析：" +
        entry(9) +
        "\r\n\r\n\r\n"
        "人格7有以下数理暗示：" +
        hints(7) +
        "\r\n\r\n"
        "地格11有以下数理暗示：" +
        hints(11) +
        "\r\n\r\n"
        "总格15有以下数理暗示：" +
        hints(15) +
        "\r\n\r\n"
        "外格9有以下数理暗示：" +
        hints(9) + "\r\n\r\n" + std::string(47, '=') +
        "\r\n\r\n"
        "☆☆☆☆☆☆☆☆  总评分为：41  ☆☆☆☆☆☆☆☆\r\n" +
        u(nameCheckSection(g("王"), g("小明")));
    EXPECT_EQ(u(*report), expected);
    // Without this, a lookup that returned nothing would leave both sides equally empty and the
    // comparison would still pass.
    EXPECT_FALSE(entry(5).empty());
}

// The report ends with the whole-name check after its unchanged score line.
TEST(ScoreReport, EndsWithTheNameCheck) {
    const std::string report = u(*buildScoreReport(characterTables(), request("杨", "伟")));
    const std::string section =
        "\r\n-------------------名字体检--------------------\r\n"
        "【不宜】「杨伟」读作 yang wei，与「阳痿」同音（涉及色情的词），容易被取笑\r\n"
        "护照拼写：YANG WEI\r\n"
        "（体检比对的是本程序收录的不雅词、常用词语和名人名单，方言谐音和新出现的说法未必都能查"
        "出。）\r\n";
    // Must stop the test here: with a shorter report the unsigned subtraction below would wrap and
    // substr would throw.
    ASSERT_GE(report.size(), section.size());
    EXPECT_EQ(report.substr(report.size() - section.size()), section);
    EXPECT_NE(report.find("  ☆☆☆☆☆☆☆☆\r\n" + section), std::string::npos);

    const std::string clean = u(nameCheckSection(g("张"), g("嘉怡")));
    EXPECT_NE(clean.find("\r\n未发现读音、用字方面的问题。\r\n护照拼写：ZHANG JIAYI\r\n"),
              std::string::npos);
    // A name that is not Chinese gets the report as before and a section that checks nothing.
    const std::string latin = u(*buildScoreReport(characterTables(), request("Li", "伟")));
    EXPECT_NE(latin.find("总评分为："), std::string::npos);
    EXPECT_NE(latin.find("姓和名须是一个或多个汉字，未作名字体检。\r\n"), std::string::npos);
    EXPECT_EQ(latin.find("护照"), std::string::npos);
}

// The chart lines repeat the birth-chart tab's lines without their five leading spaces.
TEST(ScoreReport, ChartLinesMatchTheBirthChartTab) {
    for (bool lunar : {false, true}) {
        const std::string score =
            u(*buildScoreReport(characterTables(), request("王", "小明", lunar)));
        std::string chart = u(birthChartReport("2002", "8", "8", "0", lunar));
        std::string stripped;
        // The final line may lack a line break; end then becomes the text's size, and pos = end +
        // 2 ends the loop.
        for (std::size_t pos = 2; pos < chart.size();) {  // skip the leading empty line
            std::size_t end = chart.find("\r\n", pos);
            if (end == std::string::npos) end = chart.size();
            // Assumes a line holds at least its five spaces; on a shorter one the length would
            // wrap and the rest of the text would be copied.
            stripped += chart.substr(pos + 5, end - pos - 5) + "\r\n";
            pos = end + 2;
        }
        // The score report opens with its own heading line, so the comparison starts after the
        // first line break.
        EXPECT_EQ(score.substr(score.find("\r\n") + 2, stripped.size()), stripped) << lunar;
    }
}

TEST(ScoreReport, NameLineShapes) {
    const auto& t = characterTables();
    // Returns the line right below the 五行数理 heading, without its line break.
    auto nameLine = [&](const char* surname, const char* given) {
        const std::string r = u(*buildScoreReport(t, request(surname, given)));
        const std::size_t rule = r.find("五行数理--------------------\r\n");
        const std::size_t start = r.find("\r\n", rule) + 2;
        return r.substr(start, r.find("\r\n", start) - start);
    };
    // A given name of exactly two bytes is one character and gets one entry; other lengths show
    // the first and the last character, as the cases below do. A two-character surname shows the
    // sum of its strokes, 32 for 欧阳.
    EXPECT_EQ(nameLine("张", "伟"), "张（11） 伟（11） 拼音：zhāng wěi");
    EXPECT_EQ(nameLine("欧阳", "明华"), "欧阳（32） 明（8） 华（14） 拼音：ōu yáng míng huá");
    EXPECT_EQ(nameLine("诸葛亮", "明"), "诸葛亮（0） 明（8） 拼音：zhū míng");
    // Surnames read as surnames: compound and single.
    EXPECT_EQ(nameLine("尉迟", "恭"), "尉迟（30） 恭（10） 拼音：yù chí gōng");
    EXPECT_EQ(nameLine("单于", "明"), "单于（15） 明（8） 拼音：chán yú míng");
    // The same character takes its surname reading in front and its ordinary reading in the given
    // name.
    EXPECT_EQ(nameLine("华", "华"), "华（14） 华（14） 拼音：huà huá");
    EXPECT_EQ(nameLine("王", "小明华"), "王（4） 小（3） 华（14） 拼音：wáng xiǎo");
    // Characters are taken by byte position: the last of "明a" is the lone "a".
    EXPECT_EQ(nameLine("王", "明a"), "王（4） 明（8） a（0） 拼音：wáng míng");
    // A single byte is both first and last, so it appears twice. Its reading is empty, which
    // leaves the space after wáng.
    EXPECT_EQ(nameLine("王", "a"), "王（4） a（0） a（0） 拼音：wáng ");
    const std::string grids = u(*buildScoreReport(t, request("诸葛亮", "明")));
    // A surname of three characters has no first or second grid. The 0 still prints 水, because
    // gridElement maps a last digit of 0 to it.
    EXPECT_NE(grids.find("天格：0（水） 人格：0（水） 地格：9（水）"), std::string::npos);
}

TEST(ScoreReport, EmptyNamesAreRefusedButSpacesPass) {
    const auto& t = characterTables();
    EXPECT_FALSE(buildScoreReport(t, request("", "明")));
    EXPECT_FALSE(buildScoreReport(t, request("王", "")));
    EXPECT_TRUE(buildScoreReport(t, request(" ", "明")));
}

TEST(ScoreReport, DatesThatDoNotExistGiveTheMessageAndNoScore) {
    // The two lunar cases ask for day 30 in months that have 29 days. The case with an empty year
    // also has day 8, which is why the hour test below looks at the year too.
    const struct {
        const char *y, *m, *d, *h;
        bool lunar;
    } cases[] = {{"2002", "2", "31", "0", false}, {"", "8", "8", "0", false},
                 {"2002", "8", "8", "x", false},  {"2002", "8", "8", "24", false},
                 {"2023", "1", "30", "0", true},  {"2002", "7", "30", "0", true}};
    for (const auto& c : cases) {
        ScoreRequest r = request("王", "小明", c.lunar);
        r.yearText = c.y, r.monthText = c.m, r.dayText = c.d, r.hourText = c.h;
        const auto report = buildScoreReport(characterTables(), r);
        ASSERT_TRUE(report);
        // A real day with a wrong hour says that the hour is wrong.
        const bool hourWrong = std::string(c.d) == "8" && std::string(c.y) == "2002";
        EXPECT_EQ(u(*report),
                  hourWrong ? "出生时间有误：小时请填0到23之间的整数" : "日期有误，请检查出生日期")
            << c.y << "/" << c.m << "/" << c.d << " " << c.h;
    }
}

TEST(ScoreReport, MinuteUnknownHourAndLeapMonthReachTheChartAndTheScore) {
    const auto& t = characterTables();
    ScoreRequest r = request("王", "小明");
    // At 4:30 the term 立春 has already passed, so the year and month pillars are the new ones, 丙午
    // and 庚寅.
    r.yearText = "2026", r.monthText = "2", r.dayText = "4", r.hourText = "4";
    r.minuteText = "30";
    std::string text = u(*buildScoreReport(t, r));
    EXPECT_NE(text.find("公历：2026年2月4日 4点30分\r\n"), std::string::npos);
    EXPECT_NE(text.find("八字：丙午 庚寅 "), std::string::npos);
    EXPECT_NE(text.find("注：出生时刻距立春"), std::string::npos);

    r = request("王", "小明");
    // The request still holds hour text 0, which the flag overrides. With no hour to set against
    // 立秋, the month pillar is 戊申 instead of the 丁未 of hour 0, and the element line has three
    // pairs.
    r.hourUnknown = true;
    text = u(*buildScoreReport(t, r));
    EXPECT_NE(text.find("公历：2002年8月8日 时辰不详\r\n"), std::string::npos);
    EXPECT_NE(text.find("八字：壬午 戊申 戊申 不详\r\n"), std::string::npos);
    EXPECT_NE(text.find("五行：水火 土金 土金\r\n"), std::string::npos);
    // The score rests on the favourable element of the three pillars.
    const std::string favourable = favourableFromElementText(g("水火 土金 土金"));
    EXPECT_NE(text.find("八字喜用神：" + u(favourable) + "\r\n"), std::string::npos);
    // The space after the number keeps a score from matching as the beginning of a longer one,
    // such as 4 in 41.
    EXPECT_NE(text.find("总评分为：" +
                        std::to_string(scoreName(t, g("王"), g("小明"), favourable).score) + " "),
              std::string::npos);

    r = request("王", "小明", true);
    r.yearText = "2023", r.monthText = "2", r.dayText = "1", r.hourText = "12";
    // Selects the second of two months numbered 2 in lunar 2023; without the flag the date would
    // fall a lunar month earlier.
    r.leap = true;
    EXPECT_NE(u(*buildScoreReport(t, r)).find("公历：2023年3月22日 12点"), std::string::npos);
}

// Random GBK names and typed texts: every report is complete and ends with its score line.
TEST(ScoreReport, FuzzedInputs) {
    const auto& t = characterTables();
    // The fixed seed repeats the same inputs on each run, so a failure can be reproduced.
    std::mt19937 rng(88);
    auto randomText = [&](int maxChars) {
        std::string s;
        for (int n = int(rng() % unsigned(maxChars + 1)); n > 0; --n) {
            if (rng() % 5 == 0) {
                s += char(0x20 + rng() % 0x5F);
            } else {
                // Lead bytes run from 0x81 to 0xFE and trail bytes from 0x40 to 0x7E. The trail
                // bytes are thus ASCII values too, which would expose code that searches the text
                // without regard to character boundaries.
                s += char(0x81 + rng() % 0x7E);
                s += char(0x40 + rng() % 0x3F);
            }
        }
        return s;
    };
    for (int i = 0; i < 2000; ++i) {
        ScoreRequest r;
        r.surname = randomText(3);
        r.givenName = randomText(3);
        // The ranges overshoot on purpose: months -1 to 13, days -1 to 32, hours -3 to 26. The
        // casts to int come before the subtraction, since an unsigned 0 - 1 would wrap to a huge
        // number.
        r.yearText = std::to_string(int(rng() % 300) + 1850);
        r.monthText = std::to_string(int(rng() % 15) - 1);
        r.dayText = std::to_string(int(rng() % 34) - 1);
        r.hourText = std::to_string(int(rng() % 30) - 3);
        r.lunar = rng() % 2;
        const auto report = buildScoreReport(t, r);
        // Empty names are refused before the date counts, so this check has to precede the one on
        // the birth texts.
        if (r.surname.empty() || r.givenName.empty()) {
            EXPECT_FALSE(report);
            continue;
        }
        ASSERT_TRUE(report);
        BirthTexts birth;
        birth.year = r.yearText, birth.month = r.monthText, birth.day = r.dayText;
        birth.hour = r.hourText, birth.lunar = r.lunar;
        // The reader of birth texts decides which outcome is due: if it gives no input, the report
        // must be its error message byte for byte, with nothing added.
        if (const BirthReading reading = readBirthTexts(birth); !reading.input) {
            EXPECT_EQ(*report, reading.error);
            continue;
        }
        ASSERT_NE(report->rfind(g("  ☆☆☆☆☆☆☆☆\r\n")), std::string::npos);
        const std::string chart =
            birthChartReport(r.yearText, r.monthText, r.dayText, r.hourText, r.lunar);
        ASSERT_FALSE(chart.empty());
    }
}

}  // namespace
}  // namespace tovi
