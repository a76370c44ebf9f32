#include "scoring/name_score.h"

#include <gtest/gtest.h>

#include <random>

#include "chart/birth_chart.h"
#include "platform/gbk.h"
#include "support/text_literals.h"

namespace tovi {
namespace {

using testing_text::g;
using testing_text::u;

TEST(GridScore, TruncatedPercentOfTheBest) {
    struct Case {
        int n, score;
    } cases[] = {{1, 100}, {3, 94}, {2, 50}, {54, 42}, {12, 61}, {0, 0}, {82, 0}, {-4, 0}};
    for (const auto& c : cases) EXPECT_EQ(gridScore(c.n), c.score) << c.n;
}

TEST(ElementRelations, ControllingAndGenerating) {
    const char* elements[] = {"金", "木", "水", "火", "土"};
    const char* controlling[] = {"火", "金", "土", "水", "木"};
    const char* generating[] = {"土", "水", "金", "木", "火"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(controllingElement(g(elements[i])), g(controlling[i])) << elements[i];
        EXPECT_EQ(generatingElement(g(elements[i])), g(generating[i])) << elements[i];
    }
    EXPECT_EQ(controllingElement(""), "");
    EXPECT_EQ(controllingElement(g("明")), "");
}

// The table of element fits when exactly one given character is favourable: rows f (the
// favourable character's element), columns o (the other's).
TEST(ElementFit, SingleFavourableCharacterTable) {
    const char* elements[] = {"金", "木", "水", "火", "土"};
    const int table[5][5] = {{60, 60, 60, 80, 100},
                             {80, 60, 100, 80, 60},
                             {80, 80, 80, 80, 80},
                             {80, 80, 80, 80, 60},
                             {80, 80, 60, 80, 60}};
    for (int f = 0; f < 5; ++f) {
        for (int o = 0; o < 5; ++o) {
            EXPECT_EQ(singleFavourableFit(g(elements[f]), g(elements[o])), table[f][o])
                << elements[f] << " " << elements[o];
        }
        EXPECT_EQ(singleFavourableFit(g(elements[f]), ""), 80) << elements[f];
    }
}

TEST(NameScore, WorkedExamples) {
    const auto& t = characterTables();
    struct Case {
        const char* surname;
        const char* given;
        const char* favourable;
        int score;
    } cases[] = {
        {"张", "伟", "土", 103},  // 60+15+10+5+1.5+0.61+2+1+8 = 103.11
        {"张", "伟", "", 43},    {"张", "伟", "火土", 103},
        {"张", "伟", "金", 43},  {"李", "明华", "金", 41},  // 0+15+10+0+3+0.5+3.76+1+8 = 41.26
    };
    for (const auto& c : cases) {
        EXPECT_EQ(scoreName(t, g(c.surname), g(c.given), g(c.favourable)).score, c.score)
            << c.surname << c.given << " " << c.favourable;
    }
    const NameScoreParts zw = scoreName(t, g("张"), g("伟"), g("土"));
    EXPECT_EQ(zw.elementFit, 100);
    EXPECT_EQ(zw.bonusScore, 100);
    EXPECT_EQ(zw.grids.person, 22);
    EXPECT_EQ(zw.grids.earth, 12);
    EXPECT_EQ(zw.grids.total, 22);
    EXPECT_EQ(zw.grids.outer, 1);
    const NameScoreParts lmh = scoreName(t, g("李"), g("明华"), g("金"));
    EXPECT_EQ(lmh.elementFit, 0);
    EXPECT_EQ(lmh.bonusScore, 0);
    EXPECT_EQ(lmh.grids.person, 15);
    EXPECT_EQ(lmh.grids.earth, 22);
    EXPECT_EQ(lmh.grids.total, 29);
    EXPECT_EQ(lmh.grids.outer, 15);
}

TEST(NameScore, TwoCharacterElementFit) {
    const auto& t = characterTables();
    // 明 and 华 are both 水: with 水 favourable the first decides, 水 row gives 80.
    EXPECT_EQ(scoreName(t, g("李"), g("明华"), g("水")).elementFit, 80);
    // Neither favourable: 30 when one overcomes the other (伟 土 overcomes 明 水), else 0.
    EXPECT_EQ(scoreName(t, g("李"), g("伟明"), g("金")).elementFit, 30);
    EXPECT_EQ(scoreName(t, g("李"), g("明伟"), g("金")).elementFit, 30);
    EXPECT_EQ(scoreName(t, g("李"), g("明华"), g("金")).elementFit, 0);
    // Second character favourable: roles exchanged (f = 土 of 伟, o = 水 of 明: 60).
    EXPECT_EQ(scoreName(t, g("李"), g("明伟"), g("土")).elementFit, 60);
    EXPECT_EQ(scoreName(t, g("李"), g("伟明"), g("土")).elementFit, 60);
    // Characters without an element.
    EXPECT_EQ(scoreName(t, g("李"), "ab", g("金木水火土")).elementFit, 0);
    EXPECT_EQ(scoreName(t, g("李"), g("小明华"), g("水")).elementFit, 0);
}

TEST(NameScore, SoundMeaningAndBonus) {
    const auto& t = characterTables();
    EXPECT_EQ(scoreName(t, g("张"), g("振中"), "").soundScore, 50);     // zh zh zh
    EXPECT_EQ(scoreName(t, g("李"), g("丽丽"), "").soundScore, 50);     // l l l
    EXPECT_EQ(scoreName(t, g("马"), g("明媚"), "").soundScore, 100);    // m m m is not harsh
    EXPECT_EQ(scoreName(t, g("张"), g("振"), "").soundScore, 100);      // one character
    EXPECT_EQ(scoreName(t, g("欧阳"), g("振中"), "").soundScore, 100);  // 阳 y, not zh
    // The surname's initial is that of its surname reading: 查 zhā, not chá.
    EXPECT_EQ(scoreName(t, g("查"), g("振中"), "").soundScore, 50);
    EXPECT_EQ(scoreName(t, g("查"), g("春晨"), "").soundScore, 100);
    // By byte position the last character of "a李" is the trail byte of 李 alone: no initial.
    EXPECT_EQ(scoreName(t, "a" + g("李"), g("丽丽"), "").soundScore, 100);
    EXPECT_EQ(scoreName(t, g("李"), g("无忌"), "").meaningScore, 50);
    EXPECT_EQ(scoreName(t, g("李"), g("凶"), "").meaningScore, 50);
    EXPECT_EQ(scoreName(t, g("李"), g("明华"), "").meaningScore, 100);
    EXPECT_EQ(scoreName(t, g("李"), g("伟杰"), "").bonusScore, 100);
    EXPECT_EQ(scoreName(t, g("李"), g("伟明"), "").bonusScore, 50);
    EXPECT_EQ(scoreName(t, g("李"), g("明伟"), "").bonusScore, 0);
    EXPECT_EQ(scoreName(t, g("李"), g("峰"), "").bonusScore, 100);
    EXPECT_EQ(scoreName(t, g("李"), g("伟明华"), "").bonusScore, 100);  // first character
}

TEST(NameScore, ThreeCharacterGivenName) {
    const NameScoreParts p = scoreName(characterTables(), g("王"), g("小明华"), g("水"));
    EXPECT_EQ(p.elementFit, 0);
    EXPECT_EQ(p.soundScore, 100);
    EXPECT_EQ(p.grids.earth, 0);
}

// The favourable element of a date: nameScore equals scoreName with it.
TEST(NameScore, UsesTheFavourableElementOfTheBirthDate) {
    const Date date{2002, 8, 8};
    EXPECT_EQ(favourableElement(date, 0), g("火"));
    EXPECT_EQ(nameScore(g("张"), g("伟"), date, 0), 43);
    EXPECT_EQ(nameScore(g("王"), g("小明"), date, 0),
              scoreName(characterTables(), g("王"), g("小明"), g("火")).score);
}

// Random GBK names of one and two characters, ASCII and junk bytes: no crash, bounds hold.
TEST(NameScore, FuzzedNamesStayWithinBounds) {
    const auto& t = characterTables();
    std::mt19937 rng(20021208);
    auto randomChar = [&]() {
        std::string ch;
        ch += char(0x81 + rng() % 0x7E);
        unsigned trail = 0x40 + rng() % 0xBF;
        if (trail == 0x7F) trail = 0x80;
        ch += char(trail);
        return ch;
    };
    const char* favourables[] = {"", "金", "木水", "火土", "土"};
    int lowest = 1000, highest = -1000;
    for (int i = 0; i < 5000; ++i) {
        const std::string surname = randomChar();
        std::string given = randomChar();
        if (rng() % 2) given += randomChar();
        const int score = scoreName(t, surname, given, g(favourables[i % 5])).score;
        lowest = std::min(lowest, score);
        highest = std::max(highest, score);
        ASSERT_GE(score, 20) << i;
        ASSERT_LE(score, 107) << i;
    }
    EXPECT_LT(lowest, highest);
    // Arbitrary bytes of any length: defined results, no crash.
    for (int i = 0; i < 2000; ++i) {
        std::string a, b;
        for (unsigned n = rng() % 7; n > 0; --n) a += char(rng() % 256);
        for (unsigned n = rng() % 7; n > 0; --n) b += char(rng() % 256);
        const int score = scoreName(t, a, b, g("金木")).score;
        ASSERT_GE(score, 0);
        ASSERT_LE(score, 107);
    }
}

// The generator's run scorer gives scoreName's score for every listed name, with one- and
// two-character surnames, harsh initials, every kind of favourable text, and odd inputs that
// take the general path.
TEST(NameScore, RunScorerAgreesWithScoreName) {
    const auto& t = characterTables();
    for (const char* surname : {"王", "李", "张", "沈", "欧阳", "司马", "解", "a", "abc"}) {
        for (const char* favourable : {"", "金", "木水", "火土", "水"}) {
            const ScoringRun run = startScoringRun(t, g(surname), g(favourable));
            for (const auto* list : {&t.maleChars, &t.maleNames, &t.femaleChars, &t.femaleNames}) {
                for (const std::string& given : *list) {
                    ASSERT_EQ(scoreInRun(t, run, given),
                              scoreName(t, g(surname), given, g(favourable)).score)
                        << surname << u(given) << favourable;
                }
            }
            for (const std::string& odd :
                 {std::string("ab"), g("明a"), g("一二三"), std::string()}) {
                ASSERT_EQ(scoreInRun(t, run, odd),
                          scoreName(t, g(surname), odd, g(favourable)).score)
                    << surname << favourable;
            }
        }
    }
}

}  // namespace
}  // namespace tovi
