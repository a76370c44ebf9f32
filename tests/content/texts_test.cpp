// Checks of the built-in texts as the program loads them: the numerology entries and the
// article library.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "characters/character_tables.h"
#include "content/articles.h"
#include "content/guide_pages.h"
#include "platform/gbk.h"
#include "scoring/five_grids.h"
#include "scoring/numerology.h"
#include "support/text_literals.h"

namespace tovi {
namespace {

using testing_text::g;
using testing_text::u;

// Titles of 1..81 and the verdicts that are not plain 吉.
const char* kTitles[81] = {
    "宇宙起源", "一身孤节", "吉祥",     "凶变",     "种竹成林", "安稳",     "精悍",     "坚刚",
    "破舟进海", "零暗",     "旱苗逢雨", "掘井无泉", "春日牡丹", "破兆",     "福寿",     "厚重",
    "刚强",     "铁镜重磨", "多难",     "屋下藏金", "明月中天", "秋草逢霜", "壮丽",     "掘藏得金",
    "英俊",     "变怪",     "增长",     "阔水浮萍", "不平",     "非运",     "春日花开", "宝马金鞍",
    "升天",     "破家",     "高楼望月", "波澜重叠", "猛虎出林", "磨铁成针", "富贵",     "退安",
    "有德",     "寒蝉在柳", "散财",     "烦闷",     "顺风",     "浪里淘金", "点石成金", "青松立鹤",
    "转变",     "小舟入海", "沉浮",     "达眼",     "曲卷难星", "石上栽花", "善恶",     "浪里行舟",
    "日照青松", "晚行遇月", "寒蝉悲风", "无谋",     "牡丹芙蓉", "衰败",     "舟归平海", "非命",
    "巨流归海", "岩头步马", "通达",     "顺风扬帆", "非业",     "残菊逢霜", "石上金花", "劳苦",
    "无勇",     "残花经霜", "退守",     "离散",     "半吉",     "晚苦",     "云头望月", "遁吉",
    "万物回春"};

std::map<int, std::string> expectedVerdicts() {
    std::map<int, std::string> v;
    for (int n = 1; n <= 81; ++n) v[n] = "吉";
    for (int n : {17, 18, 25, 29, 39, 73}) v[n] = "半吉";
    for (int n : {26, 38, 57, 58}) v[n] = "凶带吉";
    for (int n : {27, 30, 40, 42, 43, 50, 51, 53, 55, 61, 71, 75, 77, 78, 80}) v[n] = "吉带凶";
    for (int n : {2,  4,  9,  10, 12, 14, 19, 20, 22, 28, 34, 36, 44, 46,
                  49, 54, 56, 59, 60, 62, 64, 66, 69, 70, 72, 74, 76, 79}) {
        v[n] = "凶";
    }
    return v;
}

TEST(NumerologyTexts, EveryEntryHasItsTitleVerdictAndFourLabelledLines) {
    const std::string& all = characterTables().numerologyTexts;
    const auto verdicts = expectedVerdicts();
    std::size_t totalSize = all.size();
    EXPECT_GT(totalSize, 27000u);
    EXPECT_LT(totalSize, 33000u);
    for (int n = 1; n <= 81; ++n) {
        SCOPED_TRACE(n);
        const std::string entry = u(numerologyText(all, n));
        const std::string heading = std::to_string(n) + "数理、（" + kTitles[n - 1] + "）：";
        ASSERT_EQ(entry.rfind(heading, 0), 0u) << entry.substr(0, 80);
        const std::size_t firstBreak = entry.find("\r\n");
        ASSERT_NE(firstBreak, std::string::npos);
        const std::string headLine = entry.substr(0, firstBreak);
        const std::string verdictTail = "（" + verdicts.at(n) + "）";
        EXPECT_TRUE(headLine.size() > verdictTail.size() &&
                    headLine.compare(headLine.size() - verdictTail.size(), verdictTail.size(),
                                     verdictTail) == 0)
            << headLine;
        std::size_t at = firstBreak;
        for (const char* label : {"基业：", "家庭：", "健康：", "含义："}) {
            at = entry.find(std::string("\r\n") + label, at);
            ASSERT_NE(at, std::string::npos) << label;
            at += 2;
        }
        // The meaning line is the last: nothing but its own text follows.
        EXPECT_EQ(entry.find("\r\n", at), std::string::npos);
        EXPECT_EQ(entry.find('|'), std::string::npos);
    }
}

TEST(NumerologyTexts, EntriesEndAtTheirOwnSeparator) {
    const std::string& all = characterTables().numerologyTexts;
    const std::string t31 = u(numerologyText(all, 31));
    const std::string t32 = u(numerologyText(all, 32));
    EXPECT_EQ(t32.rfind("32数理、（宝马金鞍）", 0), 0u);
    EXPECT_NE(t31.rfind("含义："), std::string::npos);
    EXPECT_EQ(t31.find("32数理"), std::string::npos);
    EXPECT_EQ(numerologyText(all, 0), "");
    EXPECT_EQ(numerologyText(all, 82), "");
    EXPECT_EQ(numerologyText(all, -3), "");
}

// Names and figures that the entries cite, worked out by the program itself. In every example
// the grid named is the entry's own number.
TEST(NumerologyTexts, CitedGridsAndScoresAgreeWithTheProgram) {
    const CharacterTables& tables = characterTables();
    const std::string& all = tables.numerologyTexts;
    struct Example {
        int entry;
        const char* cited;
        const char* surname;
        const char* given;
        int FiveGrids::*grid;
    };
    const Example examples[] = {
        {1, "单姓配单名时，外格定为1", "张", "伟", &FiveGrids::outer},
        {5, "如王姓，天格就是5", "王", "小明", &FiveGrids::heaven},
        {32, "复姓欧阳的天格正是32", "欧阳", "明", &FiveGrids::heaven},
    };
    for (const Example& e : examples) {
        SCOPED_TRACE(e.cited);
        EXPECT_NE(u(numerologyText(all, e.entry)).find(e.cited), std::string::npos);
        EXPECT_EQ(computeFiveGrids(tables, g(e.surname), g(e.given)).*e.grid, e.entry);
    }
    // The entries stand in every child's report: none quotes a worked example's full name.
    for (int n = 1; n <= 81; ++n) {
        const std::string text = u(numerologyText(all, n));
        for (const char* name : {"王小明", "张伟", "欧阳明", "李明华", "张振中"}) {
            EXPECT_EQ(text.find(name), std::string::npos) << n << " quotes " << name;
        }
    }

    EXPECT_NE(u(numerologyText(all, 1)).find("“一”字与多数书一样按1画计"), std::string::npos);
    EXPECT_EQ(strokeCount(tables, g("一")), 1);
    EXPECT_NE(u(numerologyText(all, 54)).find("数理评分是38，为八十一数中最低"), std::string::npos);
    for (int n = 1; n <= 81; ++n) {
        if (n != 54) {
            EXPECT_GT(numerologyScore(n), numerologyScore(54)) << n;
        }
    }
    EXPECT_EQ(numerologyScore(54), 38);
    EXPECT_NE(u(numerologyText(all, 81))
                  .find("超过八十一的格数，本程序不作折算，没有数理说明，数理评分为0"),
              std::string::npos);
    EXPECT_EQ(numerologyScore(82), 0);
    EXPECT_EQ(numerologyText(all, 82), "");
}

// The article sizes listed for the library, in GBK bytes.
constexpr int kArticleSizes[kArticleCount] = {
    1896, 1346, 614,  1860, 498,   2469, 1481, 998,  1631, 12712, 1182, 11613, 1734,
    4592, 868,  1510, 3576, 11718, 1977, 516,  1408, 1021, 1357,  1265, 12193, 422};

TEST(Articles, TwentySixTextsOfTheirSizeWithCrLfBreaks) {
    const auto texts = loadArticleTexts();
    ASSERT_EQ(articleTitles().size(), 26u);
    EXPECT_EQ(u(articleTitles()[11]), "阴阳五行");
    EXPECT_EQ(u(articleTitles()[24]), "八字命理基础教程");
    for (int i = 0; i < kArticleCount; ++i) {
        SCOPED_TRACE(i);
        const std::string& text = texts[std::size_t(i)];
        ASSERT_FALSE(text.empty());
        EXPECT_TRUE(utf8FromGbk(text).has_value());
        EXPECT_NEAR(double(text.size()), kArticleSizes[i], kArticleSizes[i] * 0.10);
        for (std::size_t p = text.find('\n'); p != std::string::npos; p = text.find('\n', p + 1)) {
            ASSERT_TRUE(p > 0 && text[p - 1] == '\r') << "bare line feed at byte " << p;
        }
    }
}

TEST(Articles, ContentThatMustAgreeWithTheProgram) {
    const auto texts = loadArticleTexts();
    const std::string course = u(texts[24]);
    for (const char* needle : {"壬午", "丁未", "戊申", "壬子", "立春", "23", "子时"}) {
        EXPECT_NE(course.find(needle), std::string::npos) << needle;
    }
    const std::string grids = u(texts[15]);
    for (const char* needle : {"天格", "人格", "地格", "总格", "外格"}) {
        EXPECT_NE(grids.find(needle), std::string::npos) << needle;
    }
    // The stroke count of 一 as the grids article states it.
    EXPECT_NE(grids.find("王一鸣的人格为5，地格为15，总格为19"), std::string::npos);
    const FiveGrids wang = computeFiveGrids(characterTables(), g("王"), g("一鸣"));
    EXPECT_EQ(wang.person, 5);
    EXPECT_EQ(wang.earth, 15);
    EXPECT_EQ(wang.total, 19);
    EXPECT_NE(grids.find("“骉”按“驫”计30画"), std::string::npos);
    EXPECT_EQ(strokeCount(characterTables(), g("骉")), 30);
}

// Characters whose element the articles quote from the program's own table: the examples of
// characters that sort against their radical, and the lists of name characters by element.
TEST(Articles, QuotedCharacterElementsAgreeWithTheTable) {
    const CharacterTables& tables = characterTables();
    const auto texts = loadArticleTexts();
    struct Quote {
        int article;
        const char* cited;
        const char* characters;
        const char* elements;
    };
    const Quote quotes[] = {
        {11, "明、晨、景都带“日”旁，本程序分别归为水、金、木", "明晨景", "水金木"},
        {11, "墨字以“土”为底，本程序归水", "墨", "水"},
        {20, "“旭”属木、“琳”属木、“秀”属金", "旭琳秀", "木木金"},
        {20, "木：林、松、梓、桐、楠", "林松梓桐楠", "木木木木木"},
        {20, "火：炎、炜、煜、灿", "炎炜煜灿", "火火火火"},
        {20, "土：坤、城、培、均", "坤城培均", "土土土土"},
        {20, "金：铭、钰、锦、鑫", "铭钰锦鑫", "金金金金"},
        {20, "水：江、涵、泽、浩", "江涵泽浩", "水水水水"},
    };
    for (const Quote& q : quotes) {
        SCOPED_TRACE(q.cited);
        EXPECT_NE(u(texts[std::size_t(q.article)]).find(q.cited), std::string::npos);
        const std::string chars = g(q.characters);
        const std::string elements = g(q.elements);
        ASSERT_EQ(chars.size(), elements.size());
        for (std::size_t i = 0; i < chars.size(); i += 2) {
            std::string one = chars.substr(i, 2);
            EXPECT_EQ(u(elementOfChar(tables, one)), u(elements.substr(i, 2))) << u(one);
        }
    }
}

// The user guide's text as GBK lines, every page in turn: tags removed, a line break after every
// block.
std::string guideText() {
    std::string text;
    for (const std::string& page : guide::pageNames()) {
        const std::string html = guide::readFile(guide::guideDir() / page);
        for (std::size_t pos = 0; pos < html.size();) {
            if (html[pos] != '<') {
                // Line breaks inside the source are only layout: a block ends a line.
                const char c = html[pos++];
                text += c == '\n' || c == '\r' ? ' ' : c;
                continue;
            }
            const std::size_t end = html.find('>', pos);
            if (end == std::string::npos) break;
            const std::string tag = html.substr(pos, end - pos + 1);
            for (const char* block : {"</p>", "</li>", "</td>", "</th>", "</h", "<br", "</div>",
                                      "</dd>", "</dt>", "</pre>"}) {
                if (tag.rfind(block, 0) == 0) {
                    text += "\r\n";
                    break;
                }
            }
            pos = end + 1;
        }
        text += "\r\n";
    }
    return g(text);
}

TEST(Guide, ExplainsEveryTab) {
    const std::string guide = u(guideText());
    ASSERT_FALSE(guide.empty());
    for (const char* tab : {"宝宝取名", "生辰八字", "名字评分", "汉字五行", "取名知识",
                            "installation.ini", "config.ini", "喜用神", "五格", "快速上手",
                            "分数怎么看", "复姓", "多音字", "出生时辰", "超过100"}) {
        EXPECT_NE(guide.find(tab), std::string::npos) << tab;
    }
}

// The built-in texts as GBK, each with a name for messages: the 26 articles and the
// numerology entries.
std::vector<std::pair<std::string, std::string>> builtInTexts() {
    std::vector<std::pair<std::string, std::string>> sources;
    const auto texts = loadArticleTexts();
    for (int i = 0; i < kArticleCount; ++i) {
        sources.emplace_back("article " + std::to_string(i), texts[std::size_t(i)]);
    }
    sources.emplace_back("numerology", characterTables().numerologyTexts);
    return sources;
}

// The lines of a GBK text as UTF-8, without indentation and the entry separator.
std::vector<std::string> proseLines(const std::string& gbkText) {
    std::vector<std::string> lines;
    std::istringstream in(u(gbkText));
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        for (;;) {
            if (line.rfind("　", 0) == 0) {
                line.erase(0, std::string("　").size());
            } else if (!line.empty() && (line.front() == ' ' || line.front() == '|')) {
                line.erase(0, 1);
            } else {
                break;
            }
        }
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

// Attributions like "旧说" belong once at the head of a passage, not at the start of line
// after line; nor do paragraphs follow one another as 首先, 其次, 再次. In the numerology
// entries a line's text starts after its label.
TEST(Texts, FewLinesOpenWithTheSameHedge) {
    const char* hedges[] = {"旧说", "旧称",     "旧时",     "传统", "按传统", "按照传统", "古人",
                            "民间", "一般认为", "通常认为", "据说", "相传",   "有人认为", "向来"};
    constexpr int kAtMost = 3;
    for (const auto& [name, text] : builtInTexts()) {
        std::map<std::string, int> openings;
        int ordinals = 0;
        for (std::string line : proseLines(text)) {
            if (name == "numerology") {
                const std::size_t colon = line.find("：");
                if (colon != std::string::npos) line.erase(0, colon + std::string("：").size());
            }
            for (const char* hedge : hedges) {
                if (line.rfind(hedge, 0) == 0) ++openings[hedge];
            }
            for (const char* ordinal : {"首先", "其次", "再次"}) {
                if (line.rfind(ordinal, 0) == 0) ++ordinals;
            }
        }
        for (const auto& [hedge, count] : openings) {
            EXPECT_LE(count, kAtMost) << name << ": " << count << " lines open with " << hedge;
        }
        EXPECT_LE(ordinals, 1) << name << " counts its paragraphs off with 首先, 其次, 再次";
    }
}

// One spelling of each term over the built-in texts and the user guide: the program calls
// itself 本程序, a chart whose two sides are equal is 平衡, and numbered items read "1."
// ("中和" before 睦, 谐, 气, 美 or 乐, as in 家中和睦, is not the term).
TEST(Texts, OneSpellingOfEachTerm) {
    struct Term {
        const char* used;
        const char* other;
        const char* exceptBefore;
    };
    const Term terms[] = {
        {"本程序", "本软件", ""}, {"本程序", "本系统", ""}, {"平衡", "中和", "睦谐气美乐"}};
    auto sources = builtInTexts();
    sources.emplace_back("user guide", guideText());
    for (const auto& [name, text] : sources) {
        const std::string prose = u(text);
        for (const Term& term : terms) {
            const std::string other = term.other;
            const std::string except = term.exceptBefore;
            for (std::size_t at = prose.find(other); at != std::string::npos;
                 at = prose.find(other, at + 1)) {
                const std::string next = prose.substr(at + other.size(), std::string("睦").size());
                if (!next.empty() && except.find(next) != std::string::npos) continue;
                ADD_FAILURE() << name << " writes " << other << " where the texts write "
                              << term.used << ": " << prose.substr(at, 60);
            }
        }
        for (const std::string& line : proseLines(text)) {
            const std::size_t digits = line.find_first_not_of("0123456789");
            EXPECT_FALSE(digits > 0 && digits != std::string::npos &&
                         line.compare(digits, std::string("．").size(), "．") == 0)
                << name << " numbers an item with a full-width point: " << line.substr(0, 40);
        }
    }
}

// Paragraphs (lines) of 40 characters or more, over every built-in text and the user guide.
TEST(Texts, NoLongParagraphAppearsTwice) {
    auto sources = builtInTexts();
    sources.emplace_back("user guide", guideText());
    std::map<std::string, std::string> seen;
    for (const auto& [name, text] : sources) {
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find("\r\n", start);
            if (end == std::string::npos) end = text.size();
            std::string line = text.substr(start, end - start);
            start = end + 2;
            // Ignore indentation and the entry separator.
            const std::string fullSpace = gbk("　");
            while (line.rfind(fullSpace, 0) == 0) line.erase(0, fullSpace.size());
            while (!line.empty() && (line.front() == ' ' || line.front() == '|')) line.erase(0, 1);
            while (!line.empty() && line.back() == ' ') line.pop_back();
            if (charCount(line) < 40) continue;
            auto [it, inserted] = seen.emplace(line, name);
            EXPECT_TRUE(inserted) << "in " << name << " and " << it->second << ": " << u(line);
        }
    }
}

}  // namespace
}  // namespace tovi
