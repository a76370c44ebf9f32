/*
 * Checks the stems hidden in each branch, the ten-god relation of a stem to the day master, and
 * the report lines that join the two for a chart's pillars. The first two tests cover whole tables
 * by index; the last takes one real chart through to its text.
 */
#include "chart/hidden_stems.h"

#include <gtest/gtest.h>

#include "calendar/sexagenary.h"
#include "platform/gbk.h"

namespace tovi {
namespace {

std::string u8(std::string_view gbkText) {
    return utf8FromGbkLenient(gbkText);
}

TEST(HiddenStems, EachBranchMainStemFirst) {
    // Indexed by branch number from 子 = 0. The stems are compared as one string, so their order
    // counts as well.
    const char* expected[12] = {"癸",   "己癸辛", "甲丙戊", "乙", "戊乙癸", "丙戊庚",
                                "丁己", "己丁乙", "庚壬戊", "辛", "戊辛丁", "壬甲"};
    for (int b = 0; b < 12; ++b) {
        std::string text;
        for (int s : hiddenStemsOf(b)) text += u8(heavenlyStem(s));
        EXPECT_EQ(text, expected[b]) << u8(earthlyBranch(b));
        // The main stem shares the branch's element.
        EXPECT_EQ(stemElement(heavenlyStem(hiddenStemsOf(b)[0])), branchElement(earthlyBranch(b)));
    }
}

TEST(TenGods, EveryStemAgainstTwoDayMasters) {
    const char* ofJia[10] = {"比肩", "劫财", "食神", "伤官", "偏财",
                             "正财", "七杀", "正官", "偏印", "正印"};
    // 辛 (yin metal): the same relations with the polarity turned round.
    const char* ofXin[10] = {"正财", "偏财", "正官", "七杀", "正印",
                             "偏印", "劫财", "比肩", "伤官", "食神"};
    // Day master 0 is 甲 and 7 is 辛; each meets itself as 比肩, at index 0 and index 7.
    for (int s = 0; s < 10; ++s) {
        EXPECT_EQ(u8(tenGodName(tenGodOf(0, s))), ofJia[s]) << u8(heavenlyStem(s));
        EXPECT_EQ(u8(tenGodName(tenGodOf(7, s))), ofXin[s]) << u8(heavenlyStem(s));
    }
}

TEST(PillarGods, LinesOfAChart) {
    // 甲辰 丁卯 戊寅 丁巳, day master 戊土.
    const BirthChart c = computeBirthChart({2024, 3, 15}, 9);
    const auto gods = pillarGodsOf(c);
    EXPECT_EQ(u8(pillarGodsLine(c, gods[0], 0)),
              "年柱 甲辰：天干甲（七杀），藏干戊（比肩）乙（正官）癸（正财）");
    EXPECT_EQ(u8(pillarGodsLine(c, gods[1], 1)), "月柱 丁卯：天干丁（正印），藏干乙（正官）");
    // The day stem is the reference itself and reads 日主, while the same 戊 hidden in the branch is
    // 比肩.
    EXPECT_EQ(u8(pillarGodsLine(c, gods[2], 2)),
              "日柱 戊寅：天干戊（日主），藏干甲（七杀）丙（偏印）戊（比肩）");
    EXPECT_EQ(u8(pillarGodsLine(c, gods[3], 3)),
              "时柱 丁巳：天干丁（正印），藏干丙（偏印）戊（比肩）庚（食神）");
    // Without the hour the hour pillar has none.
    BirthInput noHour;
    noHour.solarDate = {2024, 3, 15};
    noHour.hourKnown = false;
    EXPECT_FALSE(pillarGodsOf(computeBirthChart(noHour))[3].known);
}

}  // namespace
}  // namespace tovi
