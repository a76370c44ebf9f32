#include "scoring/score_summary.h"

#include <gtest/gtest.h>

#include <numeric>

#include "characters/name_meanings.h"
#include "chart/birth_chart.h"
#include "support/text_literals.h"

namespace tovi {
namespace {

using testing_text::g;
using testing_text::u;

TEST(ScoreSummary, BandsFollowTheGuidesTable) {
    const std::vector<std::pair<int, const char*>> cases = {
        {107, "十全十美"}, {100, "十全十美"}, {99, "很合"}, {90, "很合"}, {89, "合"},
        {80, "合"},        {79, "一般"},      {60, "一般"}, {59, "不合"}, {20, "不合"},
    };
    for (const auto& [score, band] : cases) EXPECT_EQ(u(scoreBand(score)), band) << score;
}

TEST(ScoreSummary, RelationsBetweenElements) {
    using R = ElementRelation;
    const std::vector<std::tuple<const char*, const char*, R>> cases = {
        {"土", "金", R::Generates},  {"金", "土", R::GeneratedBy}, {"金", "木", R::Overcomes},
        {"木", "金", R::OvercomeBy}, {"水", "水", R::Same},        {"水", "木", R::Generates},
        {"火", "金", R::Overcomes},  {"", "金", R::None},          {"金", "", R::None},
        {"人", "人", R::None},
    };
    for (const auto& [a, b, relation] : cases) {
        EXPECT_EQ(relationOf(g(a), g(b)), relation) << a << " " << b;
    }
}

// The scoring tab's worked example: 王小明, 2002-08-08 at hour 0, favourable element 火.
TEST(ScoreSummary, WorkedExample) {
    const CharacterTables& t = characterTables();
    const BirthChart chart = computeBirthChart(Date{2002, 8, 8}, 0);
    const ScoreSummary s = summarizeScore(t, g("王"), g("小明"), chart);
    EXPECT_EQ(s.parts.score, scoreName(t, g("王"), g("小明"), g("火")).score);
    EXPECT_EQ(s.band, scoreBand(s.parts.score));

    // The parts add up to the total: their points plus the base of 8, truncated.
    ASSERT_EQ(s.scoreParts.size(), 8u);
    const double sum = std::accumulate(s.scoreParts.begin(), s.scoreParts.end(), 8.0,
                                       [](double a, const ScorePart& p) { return a + p.points(); });
    EXPECT_EQ(int(sum), s.parts.score);
    const double maximum =
        std::accumulate(s.scoreParts.begin(), s.scoreParts.end(), 8.0,
                        [](double a, const ScorePart& p) { return a + p.maximum(); });
    EXPECT_NEAR(maximum, 107, 1e-9);
    EXPECT_EQ(u(s.scoreParts[0].label), "五行配合");
    EXPECT_EQ(s.scoreParts[0].value, s.parts.elementFit);

    ASSERT_EQ(s.given.size(), 2u);
    EXPECT_EQ(u(s.given[1].character), "明");
    EXPECT_EQ(u(s.given[1].element), "水");
    EXPECT_FALSE(s.given[1].favourable);

    // The chart's eight elements, each counted.
    EXPECT_EQ(std::accumulate(s.elementCounts.begin(), s.elementCounts.end(), 0), 8);
    EXPECT_EQ(u(chart.elementText), "水火 火土 土金 水水");
    EXPECT_EQ(s.elementCounts, (std::array<int, 5>{1, 0, 3, 2, 2}));  // 金 木 水 火 土
    ASSERT_EQ(s.lacking.size(), 1u);
    EXPECT_EQ(u(s.lacking[0]), "木");

    // 天格5 土, 人格7 金, 地格11 木: earth generates metal, metal overcomes wood.
    EXPECT_EQ(u(s.threeTalents[0] + s.threeTalents[1] + s.threeTalents[2]), "土金木");
    EXPECT_EQ(u(s.talentRelationTexts[0]), "天格生人格");
    EXPECT_EQ(u(s.talentRelationTexts[1]), "人格克地格");

    const std::string text = u(scoreSummaryText(s));
    EXPECT_EQ(text.rfind("-------------------评分摘要--------------------\r\n总评分：" +
                             std::to_string(s.parts.score) + "分（" + u(s.band),
                         0),
              0u)
        << text;
    EXPECT_NE(text.find("各项得分：五行配合 "), std::string::npos);
    EXPECT_NE(text.find("/60，读音 "), std::string::npos);
    EXPECT_NE(text.find("外格数理 "), std::string::npos);
    EXPECT_NE(text.find("名字用字（八字喜用神：火）：小属"), std::string::npos);
    EXPECT_NE(text.find("明属水，不合喜用神\r\n"), std::string::npos);
    EXPECT_NE(text.find("八字五行：金1 木0 水3 火2 土2，缺木\r\n"), std::string::npos);
    EXPECT_NE(text.find("三才：天格土、人格金、地格木；天格生人格，人格克地格\r\n名字体检：未发现"
                        "读音、用字方面的问题\r\n\r\n"),
              std::string::npos);
}

TEST(ScoreSummary, MeaningsAndVerse) {
    const BirthChart chart = computeBirthChart(Date{2002, 8, 8}, 0);
    ScoreSummary s = summarizeScore(characterTables(), g("王"), g("淑君"), chart);
    ASSERT_EQ(s.given.size(), 2u);
    EXPECT_EQ(s.given[0].meaning, std::string(nameMeaning(g("淑"))));
    EXPECT_FALSE(s.given[1].meaning.empty());
    std::string text = u(scoreSummaryText(s));
    const std::string meanings =
        "名字寓意：淑——" + u(nameMeaning(g("淑"))) + "；君——" + u(nameMeaning(g("君"))) + "\r\n";
    EXPECT_NE(text.find("合喜用神\r\n" + meanings + "八字五行："), std::string::npos) << text;
    EXPECT_EQ(text.find("名字出处"), std::string::npos);

    s.verse = g("窈窕淑女，君子好逑。——《诗经·周南·关雎》");
    text = u(scoreSummaryText(s));
    EXPECT_NE(
        text.find(meanings + "名字出处：窈窕淑女，君子好逑。——《诗经·周南·关雎》\r\n八字五行："),
        std::string::npos)
        << text;

    // A character without a meaning is left out; none at all leaves out the line.
    s = summarizeScore(characterTables(), g("王"), g("的淑"), chart);
    EXPECT_NE(u(scoreSummaryText(s)).find("名字寓意：淑——"), std::string::npos);
    s = summarizeScore(characterTables(), g("王"), g("的"), chart);
    EXPECT_EQ(u(scoreSummaryText(s)).find("名字寓意"), std::string::npos);
}

// What the published reports say of the name stands on a line of its own, and only where they
// say something.
TEST(ScoreSummary, PopularityLineOnlyWhereSomethingIsKnown) {
    const CharacterTables& t = characterTables();
    const BirthChart chart = computeBirthChart(Date{2021, 3, 1}, 8);
    const std::string ruoxi = u(scoreSummaryText(summarizeScore(t, g("王"), g("若汐"), chart)));
    EXPECT_NE(ruoxi.find("\r\n名字热度：2021年全国新生女孩名第1名（约1.8万人）；"),
              std::string::npos)
        << ruoxi;
    const std::string jianguo = u(scoreSummaryText(summarizeScore(t, g("王"), g("建国"), chart)));
    EXPECT_NE(jianguo.find("年代感较强"), std::string::npos) << jianguo;
    const std::string heming = u(scoreSummaryText(summarizeScore(t, g("王"), g("鹤鸣"), chart)));
    EXPECT_EQ(heming.find("名字热度"), std::string::npos) << heming;
}

// The whole-name check's findings stand in the summary, each with its tag, in the check's order.
TEST(ScoreSummary, NameCheckFindings) {
    const CharacterTables& t = characterTables();
    const BirthChart chart = computeBirthChart(Date{2002, 8, 8}, 0);
    const std::vector<std::pair<const char*, bool>> names = {
        {"小明", false}, {"丹", false}, {"文革", true}, {"行", true}};
    for (const auto& [given, findings] : names) {
        SCOPED_TRACE(given);
        const ScoreSummary s = summarizeScore(t, g("王"), g(given), chart);
        ASSERT_TRUE(s.check.has_value());
        const NameCheckResult expected = checkName(g("王"), g(given));
        ASSERT_EQ(s.check->findings.size(), expected.findings.size());
        EXPECT_EQ(!expected.findings.empty(), findings);
        const std::string text = u(scoreSummaryText(s));
        const std::size_t line = text.find("名字体检：");
        ASSERT_NE(line, std::string::npos) << text;
        if (!findings) continue;
        std::size_t at = line;
        for (const NameFinding& f : expected.findings) {
            const std::string tag = f.level == CheckLevel::Block  ? "【不宜】"
                                    : f.level == CheckLevel::Warn ? "【注意】"
                                                                  : "【提示】";
            at = text.find(tag + u(f.explanation), at);
            ASSERT_NE(at, std::string::npos) << u(f.explanation);
        }
        EXPECT_LT(at, text.find("\r\n", line)) << "the findings share one line";
    }
}

// 王屎 scores 106 by the score's rules; the check blocks it, so the summary warns first, gives
// no praising band, and its meaning and lucky-character parts count the unfit character as such.
TEST(ScoreSummary, ABlockedNameIsNeverPraised) {
    const CharacterTables& t = characterTables();
    const BirthChart chart = computeBirthChart(Date{2024, 3, 15}, 9);
    const ScoreSummary s = summarizeScore(t, g("王"), g("屎"), chart);
    ASSERT_TRUE(s.check);
    EXPECT_TRUE(s.blocked);
    EXPECT_EQ(s.parts.score, 106);
    EXPECT_EQ(u(s.band), "不宜取用");
    EXPECT_EQ(u(blockedVerdictText(s)), "名字体检不通过：名字里的「屎」字不宜用于人名（不宜取用）");
    EXPECT_EQ(s.scoreParts[2].value, 0);  // 字义
    EXPECT_EQ(s.scoreParts[3].value, 0);  // 吉祥用字
    EXPECT_LT(s.checkedScore, s.parts.score);
    const std::string text = u(scoreSummaryText(s));
    EXPECT_EQ(text.rfind(u(blockedVerdictText(s)) + "\r\n", 0), 0u) << text;
    for (const char* praise : {"十全十美", "很合", "（合", "一般"})
        EXPECT_EQ(text.find(praise), std::string::npos) << praise;
    // The number stands only after the warning.
    EXPECT_GT(text.find("106"), text.find("不宜取用"));
    EXPECT_NE(text.find("字义 0/10"), std::string::npos) << text;
    // A name without findings keeps the score's own parts and total.
    const ScoreSummary plain = summarizeScore(t, g("王"), g("子涵"), chart);
    EXPECT_FALSE(plain.blocked);
    EXPECT_EQ(plain.checkedScore, plain.parts.score);
    EXPECT_EQ(u(blockedVerdictText(plain)), "");
}

TEST(ScoreSummary, SoundAndMeaningPartsFollowTheCheck) {
    const auto finding = [](CheckLevel level, const char* kind) {
        NameCheckResult r;
        r.findings.push_back({level, kind, "", ""});
        return r;
    };
    const struct {
        CheckLevel level;
        const char* kind;
        int sound, meaning;  // from 100 and 100
    } cases[] = {
        {CheckLevel::Block, "sound", 0, 50},      {CheckLevel::Warn, "sound", 50, 100},
        {CheckLevel::Note, "tones", 80, 100},     {CheckLevel::Block, "character", 100, 0},
        {CheckLevel::Note, "namesake", 100, 100}, {CheckLevel::Warn, "standard", 100, 100},
    };
    for (const auto& c : cases) {
        const NameCheckResult check = finding(c.level, c.kind);
        EXPECT_EQ(soundAfterCheck(100, check), c.sound) << c.kind;
        EXPECT_EQ(meaningAfterCheck(100, check), c.meaning) << c.kind;
    }
    // The check only lowers a part: the score's own 50 stays 50.
    EXPECT_EQ(soundAfterCheck(50, finding(CheckLevel::Note, "tones")), 50);
    EXPECT_EQ(meaningAfterCheck(50, finding(CheckLevel::Block, "sound")), 50);
}

TEST(ScoreSummary, UnknownCharactersAndEmptyInputs) {
    const CharacterTables& t = characterTables();
    const BirthChart chart = computeBirthChart(Date{2002, 8, 8}, 0);
    // A character no table knows has no element; a Latin letter counts as one character.
    const ScoreSummary s = summarizeScore(t, g("王"), g("a") + g("明"), chart);
    ASSERT_EQ(s.given.size(), 2u);
    EXPECT_EQ(s.given[0].character, "a");
    EXPECT_EQ(s.given[0].element, "");
    EXPECT_NE(u(scoreSummaryText(s)).find("a属？（字表无此字），不合喜用神"), std::string::npos);
    // Latin letters are not checked: the summary says so instead of giving a clean bill.
    EXPECT_FALSE(s.check.has_value());
    EXPECT_NE(u(scoreSummaryText(s)).find("名字体检：姓和名须是汉字，未作名字体检"),
              std::string::npos);

    ScoreRequest request;
    request.surname = g("王");
    request.yearText = "2002", request.monthText = "8", request.dayText = "8";
    request.hourText = "0";
    EXPECT_FALSE(summarizeScore(t, request).has_value());
    request.givenName = g("小明");
    const auto byRequest = summarizeScore(t, request);
    ASSERT_TRUE(byRequest.has_value());
    EXPECT_EQ(scoreSummaryText(*byRequest),
              scoreSummaryText(summarizeScore(t, g("王"), g("小明"), chart)));
    // A day the month lacks: no summary, as the report has no chart.
    request.monthText = "2";
    request.dayText = "31";
    EXPECT_FALSE(summarizeScore(t, request).has_value());
}

TEST(ScoreSummary, PointsAreWrittenShort) {
    EXPECT_EQ(formatPoints(48), "48");
    EXPECT_EQ(formatPoints(2.5), "2.5");
    EXPECT_EQ(formatPoints(61 * 0.01), "0.61");
    EXPECT_EQ(formatPoints(0), "0");
    EXPECT_EQ(formatPoints(100 * 0.6), "60");
}

}  // namespace
}  // namespace tovi
