/*
 * Scores a name, builds a share card from the result and checks both the card's fields and the
 * text rendered from it. Each test fills a request, passes it through summarizeScore and hands the
 * summary together with that same request to shareCardOf. The final flag of shareCardOf decides
 * whether the birth data goes into the card. The resulting cards are then rendered one at a time
 * by shareCardText or as a numbered list by shortlistText.
 */
#include "scoring/share_card.h"

#include <gtest/gtest.h>

#include "platform/gbk.h"
#include "support/text_literals.h"

namespace tovi {
namespace {

using testing_text::g;
using testing_text::u;

ScoreRequest wangZihan() {
    ScoreRequest r;
    r.surname = g("王");
    r.givenName = g("子涵");
    r.yearText = "2024";
    r.monthText = "3";
    r.dayText = "15";
    r.hourText = "9";
    return r;
}

TEST(ShareCard, HoldsWhatTheFamilyReadsAndTheBirthOnlyWhenAsked) {
    const ScoreRequest request = wangZihan();
    auto summary = summarizeScore(characterTables(), request);
    ASSERT_TRUE(summary);
    // Fixes the verse by hand, so the 出处 piece expected in the text below does not depend on which
    // verse the tables would give.
    summary->verse = g("青青子衿，悠悠我心。——《诗经·郑风·子衿》");
    const ShareCard card = shareCardOf(*summary, request, false);
    EXPECT_EQ(u(card.fullName), "王子涵");
    EXPECT_EQ(u(card.pinyin), "wáng zǐ hán");
    ASSERT_EQ(card.meanings.size(), 2u);
    EXPECT_EQ(u(card.meanings[0].first), "子");
    EXPECT_EQ(card.meanings[1].second, summary->given[1].meaning);
    EXPECT_EQ(card.score, summary->parts.score);
    EXPECT_EQ(card.band, scoreBand(card.score));
    // Every part of the score with its points, then the base.
    ASSERT_EQ(card.parts.size(), summary->scoreParts.size() + 1);
    EXPECT_EQ(card.parts[0].first, summary->scoreParts[0].label);
    EXPECT_EQ(u(card.parts.back().first), "基础分");
    EXPECT_EQ(u(card.verdict), "未发现读音、用字方面的问题");
    EXPECT_TRUE(card.checkPassed);
    EXPECT_TRUE(card.birth.empty()) << "the birth data identifies the child: off by default";

    const std::string text = u(shareCardText(card));
    for (const char* piece : {"王子涵（wáng zǐ hán）", "评分：", "寓意：子——", "出处：青青子衿",
                              "名字体检：未发现", "基础分 8"})
        EXPECT_NE(text.find(piece), std::string::npos) << piece << "\n" << text;
    // The flag was false, so even the label of the birth line must be absent, not just its value.
    EXPECT_EQ(text.find("出生"), std::string::npos);

    const ShareCard withBirth = shareCardOf(*summary, request, true);
    EXPECT_EQ(u(withBirth.birth), "公历2024年3月15日 9点");
    EXPECT_NE(u(shareCardText(withBirth)).find("出生：公历2024年3月15日 9点"), std::string::npos);

    ScoreRequest lunar = request;
    lunar.lunar = true;
    lunar.leap = true;
    lunar.yearText = "2023";
    lunar.monthText = "2";
    // hourText still holds "9" from wangZihan(); the unknown flag must win, giving 时辰不详 instead of
    // 9点.
    lunar.hourUnknown = true;
    const auto leapSummary = summarizeScore(characterTables(), lunar);
    ASSERT_TRUE(leapSummary) << "2023 has a leap second month";
    EXPECT_EQ(u(shareCardOf(*leapSummary, lunar, true).birth), "农历2023年闰2月15日 时辰不详");
}

TEST(ShareCard, AWarnedNameSaysSoAndAShortlistNumbersItsNames) {
    ScoreRequest request = wangZihan();
    auto first = summarizeScore(characterTables(), request);
    request.surname = g("吴");
    request.givenName = g("仁耀");  // read together like 无人要
    auto second = summarizeScore(characterTables(), request);
    ASSERT_TRUE(first && second);
    const ShareCard warned = shareCardOf(*second, request, false);
    EXPECT_FALSE(warned.checkPassed);
    EXPECT_NE(u(warned.verdict).find("【"), std::string::npos) << u(warned.verdict);
    // request now holds the second name, so the first card needs a fresh wangZihan() to match its
    // summary.
    const std::string list = u(shortlistText({shareCardOf(*first, wangZihan(), false), warned}));
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(list.rfind("候选名字（2个）", 0), 0u);
    EXPECT_NE(list.find("1. 王子涵"), std::string::npos);
    EXPECT_NE(list.find("2. 吴仁耀"), std::string::npos);
}

}  // namespace
}  // namespace tovi
