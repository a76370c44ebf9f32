// The built-in character tables: sizes, telling rows and the facts the rest of the program
// relies on, checked against the tables as the program loads them.
#include "characters/character_tables.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/gbk.h"
#include "support/text_literals.h"

namespace tovi {
namespace {

using testing_text::g;
using testing_text::u;

const CharacterTables& tables() {
    return characterTables();
}

std::vector<std::string> splitUtf8(std::string_view commaList) {
    std::vector<std::string> out;
    const std::string comma = "，";
    std::size_t start = 0;
    for (;;) {
        std::size_t at = commaList.find(comma, start);
        out.emplace_back(
            commaList.substr(start, at == std::string_view::npos ? commaList.npos : at - start));
        if (at == std::string_view::npos) return out;
        start = at + comma.size();
    }
}

void expectBeginsWith(const std::vector<std::string>& list, std::string_view tellingRow) {
    const auto row = splitUtf8(tellingRow);
    ASSERT_GE(list.size(), row.size());
    for (std::size_t i = 0; i < row.size(); ++i) EXPECT_EQ(u(list[i]), row[i]) << i;
}

std::size_t distinct(const std::vector<std::string>& list) {
    return std::set<std::string>(list.begin(), list.end()).size();
}

TEST(CharacterTables, GivenNameListsHaveTheirSizesAndTellingRows) {
    EXPECT_EQ(tables().maleChars.size(), 581u);
    EXPECT_EQ(distinct(tables().maleChars), 581u);
    EXPECT_EQ(tables().maleNames.size(), 1918u);
    EXPECT_EQ(distinct(tables().maleNames), 1891u);
    EXPECT_EQ(tables().femaleChars.size(), 317u);
    EXPECT_EQ(distinct(tables().femaleChars), 317u);
    EXPECT_EQ(tables().femaleNames.size(), 1305u);
    EXPECT_EQ(distinct(tables().femaleNames), 1261u);
    expectBeginsWith(tables().maleChars, "力，才，凡，文，化，介，井，仁，友，元，月，冬");
    expectBeginsWith(tables().maleNames, "龙德，玉砂，启明，羽明，依祥，乐杉，天旭，千枝，月华");
    expectBeginsWith(tables().femaleChars, "凡，尹，月，冬，弘，可，仙，玉，冰，帆，妃，圭");
    expectBeginsWith(tables().femaleNames, "凤笛，凌薇，幼萱，雅琳，冬灵，忆翠，月媚，丹桂");
    for (const auto* list : {&tables().maleChars, &tables().femaleChars}) {
        for (const auto& entry : *list) EXPECT_EQ(entry.size(), 2u) << u(entry);
    }
    for (const auto* list : {&tables().maleNames, &tables().femaleNames}) {
        for (const auto& entry : *list) EXPECT_EQ(entry.size(), 4u) << u(entry);
    }
}

// The lists open with their telling rows; every character stands in one list, 鷩 in two.
TEST(CharacterTables, ElementListsBeginWithTheirTellingRows) {
    struct Case {
        int list;
        const char* row;
    } cases[] = {{0, "匕，刀，人，入，厶，才，亍，川，寸，千"},
                 {1, "干，工，弓，丌，及，孑，巾，久，口"},
                 {2, "勹，卜，乜，凡，亡，下，子，巴"},
                 {3, "刁，丁，二，力，了，彳，大，孓，女"},
                 {4, "一，乙，又，己，山，土，丸，兀"}};
    std::map<std::string, int> seen;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        const std::string& text = tables().elementLists[std::size_t(c.list)];
        EXPECT_EQ(u(text).rfind(c.row, 0), 0u);
        std::vector<std::string> entries = splitUtf8(u(text));
        for (const auto& e : entries) {
            EXPECT_EQ(e.size(), 3u) << e;  // one character in UTF-8
            auto [it, fresh] = seen.emplace(e, c.list);
            if (!fresh) {
                EXPECT_EQ(e, "鷩") << "in lists " << it->second << " and " << c.list;
            }
        }
    }
    EXPECT_EQ(seen.count("鷩"), 1u);
}

// Every GBK character of U+4E00..U+9FA5 has a count, from the one-stroke table to those of more
// than 28 strokes (骉 is 驫, 30).
TEST(CharacterTables, StrokeTablesCoverGbkAndBeginWithTheirFixedTexts) {
    auto table = [](int count) { return u(tables().strokeTables[std::size_t(count - 1)]); };
    EXPECT_EQ(kFirstStrokeCount, 1);
    EXPECT_EQ(table(1), "一丨丶丿乀乁乙乚乛亅");
    EXPECT_EQ(table(2).rfind("刁丁二力了又勹卜乜匕刀人入厶", 0), 0u);
    EXPECT_EQ(table(28).rfind("魑轹跞鹦齼滟戅笾戆棂", 0), 0u);
    EXPECT_NE(table(30).find("骉"), std::string::npos);
    std::size_t total = 0;
    for (const auto& table : tables().strokeTables) total += charCount(table);
    std::size_t counted = 0, gbk = 0;
    for (char32_t cp = 0x4E00; cp <= 0x9FA5; ++cp) {
        std::string utf8;
        utf8 += char(0xE0 | (cp >> 12));
        utf8 += char(0x80 | ((cp >> 6) & 0x3F));
        utf8 += char(0x80 | (cp & 0x3F));
        const auto ch = gbkFromUtf8(utf8);
        if (!ch) continue;
        ++gbk;
        if (strokeCount(tables(), *ch) > 0) ++counted;
    }
    EXPECT_EQ(gbk, 20902u);
    EXPECT_EQ(counted, gbk);
    EXPECT_EQ(total, counted + 21);  // and the 21 compatibility ideographs GBK holds
}

TEST(CharacterTables, BonusListBeginsWithItsTellingRow) {
    EXPECT_EQ(u(tables().bonusChars).rfind("丂丄丅丆丌丏丑丒丗丠両丢丣亐亓亖亗亙亜亞", 0), 0u);
    EXPECT_NEAR(double(charCount(tables().bonusChars)), 6275.0, 6275 * 0.05);
}

TEST(Lookups, ElementOfChar) {
    struct Case {
        const char* in;
        const char* element;
        const char* after;  // the caller's text after the call
    } cases[] = {
        {"鷩", "木", "鷩"},
        {"龍", "火", "龙"},
        {"龙", "火", "龙"},
        {"伟", "土", "伟"},
        {"明", "水", "明"},
        {"华", "水", "华"},
        {"華", "水", "华"},
        {"川", "金", "川"},
        {"千", "金", "千"},
        {"子", "水", "子"},
        {"张三", "", "张三"},
        {"", "", ""},
        // stems and branches keep their own elements; 乙 stays in the 土 telling row
        {"丙", "火", "丙"},
        {"庚", "金", "庚"},
        {"壬", "水", "壬"},
        {"癸", "水", "癸"},
        {"乙", "土", "乙"},
        {"午", "火", "午"},
        {"寅", "木", "寅"},
        {"丑", "土", "丑"},
        {"酉", "金", "酉"},
        // the traditional naming table that parents meet elsewhere
        {"红", "水", "红"},
        {"兰", "木", "兰"},
        {"蘭", "木", "兰"},
        {"志", "火", "志"},
        {"欣", "木", "欣"},
        {"月", "木", "月"},
        {"珍", "火", "珍"},
        {"俊", "火", "俊"},
        {"琳", "木", "琳"},
        {"宝", "火", "宝"},
        {"春", "金", "春"},
        {"冬", "火", "冬"},
        {"雪", "水", "雪"},
        {"露", "水", "露"},
        {"磊", "土", "磊"},
        {"宇", "土", "宇"},
        {"日", "火", "日"},
        {"垚", "土", "垚"},
        {"燚", "火", "燚"},
        {"犇", "水", "犇"},
        {"娡", "金", "娡"},
        {"骉", "水", "骉"},
        {"a", "", "a"},
        {"ab", "", "ab"},
        {"，", "", "，"},
    };
    for (const auto& c : cases) {
        std::string text = g(c.in);
        EXPECT_EQ(u(elementOfChar(tables(), text)), c.element) << c.in;
        EXPECT_EQ(u(text), c.after) << c.in;
    }
    // Odd byte lengths and a lone lead byte are not characters.
    std::string odd = g("明") + "x";
    EXPECT_EQ(elementOfChar(tables(), odd), "");
    std::string lead = "\xC3";
    EXPECT_EQ(elementOfChar(tables(), lead), "");
}

TEST(Lookups, StrokeCountOfTheTraditionalForm) {
    struct Case {
        const char* ch;
        int strokes;
    } cases[] = {{"湾", 26},
                 {"宝", 20},
                 {"龙", 16},
                 {"华", 14},
                 {"杨", 13},
                 {"张", 11},
                 {"明", 8},
                 {"王", 4},
                 {"金", 8},
                 {"伟", 11},
                 {"小", 3},
                 {"李", 7},
                 {"一", 1},
                 {"乙", 1},
                 {"丨", 1},
                 {"龍", 16},
                 {"刁", 2},
                 {"棂", 28},
                 {"", 0},
                 {"a", 0},
                 {"张三", 0},
                 // the residual one short, the total decides
                 {"露", 21},
                 {"兴", 16},
                 {"斌", 12},
                 {"政", 9},
                 {"致", 10},
                 {"紫", 12},
                 {"璐", 18},
                 {"鹭", 24},
                 {"興", 16},
                 // the Kangxi form of a component longer than the modern glyph
                 {"成", 7},
                 {"建", 9},
                 {"延", 7},
                 // surname forms; characters parents use outside the name lists
                 {"钟", 17},
                 {"涂", 11},
                 {"党", 10},
                 {"垚", 9},
                 {"燚", 16},
                 {"犇", 12},
                 {"翀", 10},
                 {"玹", 10},
                 {"禛", 15},
                 {"婳", 15},
                 {"娡", 10},
                 // more than 28: the traditional form's count
                 {"骉", 30},
                 {"驫", 30},
                 {"鸾", 30},
                 {"骊", 29},
                 {"鹳", 29},
                 {"龘", 48}};
    for (const auto& c : cases) EXPECT_EQ(strokeCount(tables(), g(c.ch)), c.strokes) << c.ch;
}

TEST(Lookups, BonusMembership) {
    for (const char* in : {"伟", "杰", "峰", "娜", "丂"}) EXPECT_TRUE(isBonusChar(tables(), g(in)));
    for (const char* out : {"明", "华", "文", "丽", "", "a"}) {
        EXPECT_FALSE(isBonusChar(tables(), g(out))) << out;
    }
}

// The indexes are written at build time; for every GBK character they give what a search of the
// texts in their fixed orders finds first.
TEST(Lookups, IndexesAgreeWithASearchOfTheTexts) {
    const auto& t = tables();
    // The position of each character's first occurrence in each text.
    const auto firstOccurrences = [](std::string_view text) {
        std::map<std::string, std::size_t> first;
        for (std::size_t pos = 0; pos < text.size(); pos += charLengthAt(text, pos))
            first.emplace(std::string(text.substr(pos, charLengthAt(text, pos))), pos);
        return first;
    };
    std::vector<std::map<std::string, std::size_t>> elements, strokes;
    for (const std::string& list : t.elementLists) elements.push_back(firstOccurrences(list));
    for (const std::string& row : t.strokeTables) strokes.push_back(firstOccurrences(row));
    const auto bonus = firstOccurrences(t.bonusChars);
    int found = 0;
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
        for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
            if (trail == 0x7F) continue;
            const std::string ch{char(lead), char(trail)};
            const std::size_t key = lead << 8 | trail;
            int element = 0;
            for (int i = 0; i < 5 && element == 0 && ch != g("，"); ++i)
                if (elements[std::size_t(i)].count(ch)) element = i + 1;
            int strokeCount = 0;
            for (std::size_t i = 0; i < strokes.size() && strokeCount == 0; ++i)
                if (strokes[i].count(ch)) strokeCount = kFirstStrokeCount + int(i);
            ASSERT_EQ(t.elementIndex[key], element) << u(ch);
            ASSERT_EQ(t.strokeIndex[key], strokeCount) << u(ch);
            ASSERT_EQ(t.bonusIndex.test(key), bonus.count(ch) == 1) << u(ch);
            found += element != 0;
        }
    }
    EXPECT_GT(found, 5000);
}

TEST(Lookups, EveryNameCharacterHasStrokesAndAnElement) {
    for (const auto* list :
         {&tables().maleChars, &tables().maleNames, &tables().femaleChars, &tables().femaleNames}) {
        for (const auto& entry : *list) {
            for (std::size_t pos = 0; pos + 1 < entry.size(); pos += 2) {
                std::string ch = entry.substr(pos, 2);
                EXPECT_GT(strokeCount(tables(), ch), 0) << u(ch);
                EXPECT_NE(elementOfChar(tables(), ch), "") << u(ch);
            }
        }
    }
}

TEST(Lookups, ElementPositionAgreesWithElementOfChar) {
    // Every character of the element lists and of the name lists, plus traditional forms, text
    // that is no single two-byte character, and characters without an element.
    std::vector<std::string> probes = {g("龍"), g("鳳"), g("華"), "", "a", g("王子"), "\x81"};
    for (const auto* list : {&tables().maleChars, &tables().femaleChars}) {
        probes.insert(probes.end(), list->begin(), list->end());
    }
    for (const auto& elements : tables().elementLists) {
        for (std::size_t pos = 0; pos + 1 < elements.size(); pos += 2) {
            probes.push_back(elements.substr(pos, 2));
        }
    }
    for (const auto& probe : probes) {
        std::string text = probe;
        const std::string element = elementOfChar(tables(), text);
        const int position = elementPositionOf(tables(), probe);
        EXPECT_EQ(position < 0 ? std::string() : elementChars()[std::size_t(position)], element)
            << u(probe);
    }
}

}  // namespace
}  // namespace tovi
