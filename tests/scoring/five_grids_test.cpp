#include "scoring/five_grids.h"

#include <gtest/gtest.h>

#include "platform/gbk.h"

namespace tovi {
namespace {

TEST(FiveGrids, NameShapes) {
    struct Case {
        const char* surname;
        const char* given;
        int heaven, person, earth, total, outer;
    } cases[] = {
        {"王", "小明", 5, 7, 11, 15, 9},    // 4 3 8
        {"张", "伟", 12, 22, 12, 22, 1},    // 11 11: single + single gives outer 1
        {"欧阳", "明", 32, 25, 9, 40, 16},  // 15 17 8
        {"欧阳", "明华", 32, 25, 22, 54, 29},
        {"王", "一", 5, 5, 2, 5, 1},         // 一 counts 1
        {"王", "一鸣", 5, 5, 15, 19, 15},    // 4 1 14
        {"诸葛亮", "明华", 0, 0, 22, 0, 0},  // five characters: no total
        {"王", "", 5, 4, 0, 0, -3},          // empty given name (total of one character is 0)
        {"", "明", 0, 0, 9, 0, 1},
    };
    const auto& t = characterTables();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.surname) + "+" + c.given);
        const FiveGrids g = computeFiveGrids(t, gbk(c.surname), gbk(c.given));
        EXPECT_EQ(g.heaven, c.heaven);
        EXPECT_EQ(g.person, c.person);
        EXPECT_EQ(g.earth, c.earth);
        EXPECT_EQ(g.total, c.total);
        EXPECT_EQ(g.outer, c.outer);
    }
}

// A three-character surname has no heaven or person grid, but a full name of four characters
// still has its total.
TEST(FiveGrids, ThreeCharacterSurname) {
    const auto& t = characterTables();
    const FiveGrids g = computeFiveGrids(t, gbk("诸葛亮"), gbk("明"));
    const int sum = strokeCount(t, gbk("诸")) + strokeCount(t, gbk("葛")) +
                    strokeCount(t, gbk("亮")) + strokeCount(t, gbk("明"));
    EXPECT_GT(sum, 8);
    EXPECT_EQ(g.heaven, 0);
    EXPECT_EQ(g.person, 0);
    EXPECT_EQ(g.earth, 9);
    EXPECT_EQ(g.total, sum);
    EXPECT_EQ(g.outer, sum + 1);
}

TEST(FiveGrids, OddByteLengthsAndAsciiFallUnderOtherLengths) {
    const auto& t = characterTables();
    EXPECT_EQ(heavenGrid(t, "a"), 0);
    EXPECT_EQ(heavenGrid(t, "abc"), 0);
    EXPECT_EQ(heavenGrid(t, gbk("王") + "a"), 0);
    EXPECT_EQ(earthGrid(t, "x"), 0);
    EXPECT_EQ(totalGrid(t, gbk("王") + "a"), 0);
    // Two ASCII bytes read as one "character" no table knows.
    EXPECT_EQ(heavenGrid(t, "ab"), 1);
    EXPECT_EQ(outerGrid("ab", "cd", 10, 4), 7);
    EXPECT_EQ(outerGrid("abcd", "efgh", 10, 4), 6);
}

}  // namespace
}  // namespace tovi
