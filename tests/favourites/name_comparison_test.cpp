/*
 * The tests build favourites in memory, turn them into comparison rows and look up cells by row
 * label and column index, where a column's index is the favourite's place in the input list.
 * Several expected cells are computed again with summarizeScore from the same favourite's
 * scoreRequestOf, so the table must agree with the summary of that single name; the others are
 * fixed texts that pin the wording. The last test feeds hand-made text and rows to the HTML
 * functions, so it does not depend on scoring.
 */
#include "favourites/name_comparison.h"

#include <gtest/gtest.h>

#include "characters/name_meanings.h"
#include "scoring/printable.h"
#include "scoring/score_summary.h"
#include "support/text_literals.h"

namespace tovi {
namespace {

using testing_text::g;
using testing_text::u;

// No score is set, because the expected totals come from summarizeScore and not from the stored
// field.
Favourite favourite(const char* given, const char* day, bool lunar = false) {
    Favourite f;
    f.surname = g("王");
    f.givenName = g(given);
    f.yearText = "2002";
    f.monthText = "8";
    f.dayText = day;
    f.hourText = "0";
    f.lunar = lunar;
    return f;
}

// Returns a reference into `rows`, so the vector must outlive it. A missing label is recorded as a
// test failure; the row returned then is static so that the reference stays valid after the call.
const ComparisonRow& rowOf(const std::vector<ComparisonRow>& rows, const char* label) {
    for (const auto& row : rows) {
        if (u(row.label) == label) return row;
    }
    static const ComparisonRow none;
    ADD_FAILURE() << "no row " << label;
    return none;
}

TEST(NameComparison, TwoToFourNamesEachForItsOwnBirthData) {
    const CharacterTables& t = characterTables();
    std::vector<Favourite> list = {favourite("小明", "8"), favourite("子涵", "9", true),
                                   favourite("丹", "8")};
    list[1].motherMark = true;
    list[1].note = g("妈妈喜欢");
    // One name is too few and five are too many: both give no rows at all, not a shortened table.
    EXPECT_TRUE(compareFavourites(t, {list[0]}).empty());
    EXPECT_TRUE(compareFavourites(t, {list[0], list[1], list[0], list[1], list[0]}).empty());

    const auto rows = compareFavourites(t, list);
    ASSERT_FALSE(rows.empty());
    for (const auto& row : rows) EXPECT_EQ(row.values.size(), 3u) << u(row.label);
    EXPECT_EQ(u(rows[0].values[0]), "王小明");
    EXPECT_EQ(u(rowOf(rows, "出生").values[1]), "2002年8月9日 0时（阴历）");
    // Each column is the summary of that name for its own birth data.
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto summary = summarizeScore(t, scoreRequestOf(list[i]));
        ASSERT_TRUE(summary);
        EXPECT_EQ(u(rowOf(rows, "总评分").values[i]),
                  std::to_string(summary->parts.score) + "分（" + u(summary->band) + "）");
        EXPECT_EQ(rowOf(rows, "三才").values[i], threeTalentsText(*summary));
        EXPECT_EQ(rowOf(rows, "八字五行").values[i], chartElementsText(*summary));
        EXPECT_EQ(rowOf(rows, "名字寓意").values[i], givenMeaningsText(*summary));
    }
    // Only the "/60" is checked, so different points would still pass.
    EXPECT_NE(u(rowOf(rows, "五行配合").values[0]).find("/60"), std::string::npos);
    EXPECT_EQ(u(rowOf(rows, "名字寓意").values[2]), "丹——" + u(nameMeaning(g("丹"))));
    // 王 has 4 strokes, and 4 + 1 = 5. The total for 王小明 is 4 + 3 + 8 = 15. Both end in 5, which
    // counts as 土.
    EXPECT_EQ(u(rowOf(rows, "天格").values[0]), "5（土）");
    EXPECT_EQ(u(rowOf(rows, "总格").values[0]), "15（土）");
    // The name check's findings: none for 王小明, nor for 王丹 (完蛋 only in other tones and
    // with an accent's merged sounds).
    EXPECT_EQ(u(rowOf(rows, "名字体检").values[0]), "未发现读音、用字方面的问题");
    EXPECT_EQ(u(rowOf(rows, "名字体检").values[2]), "未发现读音、用字方面的问题");
    // What the published reports say; nothing where they say nothing.
    EXPECT_NE(u(rowOf(rows, "名字热度").values[1]).find("常见用字组合"), std::string::npos)
        << u(rowOf(rows, "名字热度").values[1]);
    EXPECT_EQ(u(rowOf(rows, "名字热度").values[2]), "");
    // This text comes from motherMark, while the 备注 row shows the note, which was given the same
    // words.
    EXPECT_EQ(u(rowOf(rows, "爸爸、妈妈").values[1]), "妈妈喜欢");
    EXPECT_EQ(u(rowOf(rows, "备注").values[1]), "妈妈喜欢");
}

// The further birth choices are shown with the birth and scored: a column is the name for its
// whole birth input.
TEST(NameComparison, TheWholeBirthInputCounts) {
    Favourite plain = favourite("子涵", "8");
    Favourite refined = plain;
    refined.minuteText = "30";
    refined.longitudeText = "87.6";
    refined.summerTime = true;
    Favourite unknownHour = plain;
    unknownHour.hourUnknown = true;
    // 2020 has a leap fourth lunar month, so this is a real date; the leap flag is set together
    // with lunar.
    Favourite leap = favourite("子涵", "8", true);
    leap.yearText = "2020";
    leap.monthText = "4";
    leap.leap = true;
    EXPECT_EQ(u(favouriteBirthText(refined)),
              "2002年8月8日 0时30分（阳历，经度87.6，真太阳时，夏令时）");
    // hourText is still "0" here, but hourUnknown takes precedence and no hour is shown.
    EXPECT_EQ(u(favouriteBirthText(unknownHour)), "2002年8月8日 时辰不详（阳历）");
    EXPECT_EQ(u(favouriteBirthText(leap)), "2020年闰4月8日 0时（阴历）");
    const ScoreRequest r = scoreRequestOf(refined);
    EXPECT_EQ(r.minuteText, "30");
    EXPECT_EQ(r.longitudeText, "87.6");
    EXPECT_TRUE(r.summerTime);
    EXPECT_TRUE(scoreRequestOf(unknownHour).hourUnknown);
    EXPECT_TRUE(scoreRequestOf(leap).leap);
    const auto rows = compareFavourites(characterTables(), {plain, refined, leap});
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(u(rowOf(rows, "出生").values[1]), u(favouriteBirthText(refined)));
}

TEST(Printable, PagesKeepTheirTextAndEscapeMarkup) {
    // Each character is escaped once: the & of a produced &lt; must not turn into &amp;lt;.
    EXPECT_EQ(htmlEscape("a<b>&\"c\""), "a&lt;b&gt;&amp;&quot;c&quot;");
    const std::string page = reportHtml("王<小明>", g("摘要\r\n第二行"), g("报告 & 详情\r\n"));
    EXPECT_NE(page.find("<title>王&lt;小明&gt;</title>"), std::string::npos);
    EXPECT_NE(page.find("<pre>摘要\n第二行</pre><pre>报告 &amp; 详情\n</pre>"), std::string::npos);
    EXPECT_EQ(page.find('\r'), std::string::npos);

    const std::vector<ComparisonRow> rows = {{g("姓名"), {g("王小明"), g("王子涵")}},
                                             {g("备注"), {g("<b>"), ""}}};
    const std::string table = comparisonHtml("名字对比", rows);
    // The first row becomes the header, with th cells throughout. In later rows only the label is
    // a th, and an empty value still gets its td, which keeps the columns aligned.
    EXPECT_NE(table.find("<tr><th>姓名</th><th>王小明</th><th>王子涵</th></tr>"),
              std::string::npos);
    EXPECT_NE(table.find("<tr><th>备注</th><td>&lt;b&gt;</td><td></td></tr>"), std::string::npos);
}

}  // namespace
}  // namespace tovi
