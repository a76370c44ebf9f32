/*
 * Checks what a number is worth to the name scorer: its score, the element of its last digit, its
 * luck categories and its explanatory text. The functions are called directly and need no order.
 * Scores stop at 1 to 81, while the element depends on the last digit and sign at any size. Text
 * lookup takes the whole table as an argument, so a small fixture can replace the built-in one.
 */
#include "scoring/numerology.h"

#include <gtest/gtest.h>

#include "platform/gbk.h"
#include "support/text_literals.h"

namespace tovi {
namespace {

using testing_text::g;
using testing_text::u;

TEST(NumerologyScore, TableValuesAndOutOfRange) {
    struct Case {
        int n, score;
    } cases[] = {{1, 90},  {2, 45},  {9, 50},  {10, 40}, {17, 78}, {31, 90}, {32, 90}, {37, 88},
                 {54, 38}, {63, 80}, {72, 63}, {81, 90}, {0, 0},   {82, 0},  {-1, 0},  {1000, 0}};
    for (const auto& c : cases) EXPECT_EQ(numerologyScore(c.n), c.score) << c.n;
    int highest = 0, lowest = 100;
    for (int n = 1; n <= 81; ++n) {
        highest = std::max(highest, numerologyScore(n));
        lowest = std::min(lowest, numerologyScore(n));
    }
    // The 90 is the divisor behind gridScore's percentages: 54 scores 38 here, and 38 * 100 / 90
    // truncates to the 42 expected there.
    EXPECT_EQ(highest, 90);
    EXPECT_EQ(lowest, 38);
}

TEST(GridElement, ByLastDigitWithTheSignOfTheNumber) {
    // The remainder keeps the sign of the number: -13 leaves -3, which has no element, while -10
    // leaves 0 and gets 水 as 10 does.
    struct Case {
        int n;
        const char* element;
    } cases[] = {{0, "水"}, {10, "水"}, {90, "水"}, {81, "木"},  {1, "木"}, {2, "木"},
                 {3, "火"}, {4, "火"},  {5, "土"},  {6, "土"},   {7, "金"}, {8, "金"},
                 {9, "水"}, {15, "土"}, {-1, ""},   {-10, "水"}, {-13, ""}};
    for (const auto& c : cases) EXPECT_EQ(u(gridElement(c.n)), c.element) << c.n;
}

TEST(LuckCategories, ConcatenatedInCategoryOrder) {
    EXPECT_EQ(u(luckCategories(3)),
              " 吉祥运（健全、幸福、名誉等）"
              " 首领运（兼备智、仁、勇三德，具有立于上位，统率众人之能力）"
              " 女德运（具有妇德、品性温良、助夫、爱子）");
    EXPECT_EQ(u(luckCategories(10)),
              " 凶数运（逆境、浮沉、薄弱、病难、困难、多灾等）"
              " 孤独运（即妻凌夫或夫克妻之意）");
    EXPECT_EQ(u(luckCategories(12)), " 孤独运（即妻凌夫或夫克妻之意）");
    EXPECT_NE(u(luckCategories(24)).find(" 财富运（多钱财、富贵、白手可获巨财 ，即24数"),
              std::string::npos);
    for (int n : {0, 82, 90, -5}) EXPECT_EQ(luckCategories(n), "") << n;
}

// A small text in the built-in format: blank lines (one entry with a space before them)
// between entries, each closed by "|"; a heading-like mention inside an entry is not a heading.
TEST(NumerologyText, CutsEntriesAtTheirSeparators) {
    const std::string fixture =
        gbk("1数理、（甲）：一。（吉）\r\n 基业：见11数理、之说\r\n含义：一的含义|"
            " \r\n\r\n"
            "2数理、（乙）：二。（凶）\r\n含义：二的含义|"
            "\r\n\r\n"
            "11数理、（丙）：十一。（吉）\r\n含义：十一的含义|\r\n");
    EXPECT_EQ(u(numerologyText(fixture, 1)),
              "1数理、（甲）：一。（吉）\r\n 基业：见11数理、之说\r\n含义：一的含义");
    EXPECT_EQ(u(numerologyText(fixture, 2)), "2数理、（乙）：二。（凶）\r\n含义：二的含义");
    // Entry 1 mentions 11数理、 before the real entry, so a plain search for the number would stop
    // there.
    EXPECT_EQ(u(numerologyText(fixture, 11)), "11数理、（丙）：十一。（吉）\r\n含义：十一的含义");
    EXPECT_EQ(numerologyText(fixture, 3), "");
    EXPECT_EQ(numerologyText(fixture, 0), "");
    EXPECT_EQ(numerologyText("", 1), "");
}

}  // namespace
}  // namespace tovi
