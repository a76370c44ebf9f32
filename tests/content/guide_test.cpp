// Checks of the user guide's pages and its help-file project: every page is compiled into the
// help file and listed in its contents, every link, anchor and screenshot name holds, and the
// rules and worked examples the guide states are the ones the program follows.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <regex>
#include <set>

#include "characters/character_tables.h"
#include "chart/birth_chart.h"
#include "content/articles.h"
#include "content/guide_pages.h"
#include "scoring/name_score.h"
#include "support/text_literals.h"

namespace tovi {
namespace {

using guide::guideDir;
using guide::pageNames;
using guide::readFile;
using testing_text::g;
using testing_text::u;

// The lines of the project's [FILES] section.
std::set<std::string> projectFiles() {
    std::istringstream in(readFile(guideDir() / "guide.hhp"));
    std::set<std::string> files;
    bool inFiles = false;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            inFiles = line == "[FILES]";
        } else if (inFiles) {
            files.insert(line);
        }
    }
    return files;
}

std::vector<std::string> matches(const std::string& text, const std::regex& pattern) {
    std::vector<std::string> found;
    for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it) {
        found.push_back((*it)[1].str());
    }
    return found;
}

// The ids of every page.
std::map<std::string, std::set<std::string>> pageIds() {
    std::map<std::string, std::set<std::string>> ids;
    for (const std::string& page : pageNames()) {
        const auto found =
            matches(readFile(guideDir() / page), std::regex(R"re(\sid="([^"]+)")re"));
        ids[page] = std::set<std::string>(found.begin(), found.end());
    }
    return ids;
}

// Checks a link "page.html#anchor" (or "#anchor" within `from`) against the pages.
void expectLinkHolds(const std::map<std::string, std::set<std::string>>& ids,
                     const std::string& from, const std::string& link) {
    const std::size_t hash = link.find('#');
    const std::string page = hash == 0 ? from : link.substr(0, hash);
    const auto it = ids.find(page);
    ASSERT_NE(it, ids.end()) << from << " links to a missing page: " << link;
    if (hash != std::string::npos) {
        EXPECT_TRUE(it->second.count(link.substr(hash + 1)))
            << from << " links to a missing anchor: " << link;
    }
}

TEST(Guide, EveryPageIsInTheHelpFileAndItsContents) {
    const auto pages = pageNames();
    ASSERT_GE(pages.size(), 10u);
    const auto files = projectFiles();
    const std::string contents = readFile(guideDir() / "guide.hhc");
    for (const std::string& page : pages) {
        EXPECT_TRUE(files.count("guide/" + page)) << page << " is not in guide.hhp";
        EXPECT_NE(contents.find("value=\"guide/" + page + "\""), std::string::npos)
            << page << " is not in guide.hhc";
    }
    EXPECT_TRUE(files.count("guide/style.css"));
    // Everything the project lists under guide/ is there.
    for (const std::string& file : files) {
        if (file.rfind("guide/", 0) == 0) {
            EXPECT_TRUE(std::filesystem::exists(guideDir() / file.substr(6))) << file;
        }
    }
}

TEST(Guide, LinksAndAnchorsHold) {
    const auto ids = pageIds();
    const std::regex href(R"re(href="([^"]+)")re");
    for (const std::string& page : pageNames()) {
        for (const std::string& link : matches(readFile(guideDir() / page), href)) {
            if (link.rfind("http", 0) == 0 || link == "style.css") continue;
            expectLinkHolds(ids, page, link);
        }
    }
    const std::regex local(R"re(name="Local" value="guide/([^"]+)")re");
    for (const char* index : {"guide.hhc", "guide.hhk"}) {
        const auto links = matches(readFile(guideDir() / index), local);
        EXPECT_FALSE(links.empty()) << index;
        for (const std::string& link : links) expectLinkHolds(ids, index, link);
    }
}

TEST(Guide, ShowsEveryScreenshotAndCompilesItIn) {
    const auto files = projectFiles();
    std::set<std::string> shown;
    const std::regex image(R"re(<img src="([^"]+)")re");
    for (const std::string& page : pageNames()) {
        for (const std::string& src : matches(readFile(guideDir() / page), image)) {
            ASSERT_EQ(src.rfind("../screenshots/", 0), 0u) << page << ": " << src;
            const std::string name = src.substr(3);
            EXPECT_TRUE(files.count(name)) << name << " is not in guide.hhp";
            shown.insert(name);
        }
    }
    for (const char* shot : {"naming", "chart", "score", "characters", "articles", "about",
                             "conditions", "verse_names", "verse_score"}) {
        EXPECT_TRUE(shown.count(std::string("screenshots/") + shot + ".png")) << shot;
    }
}

// The text of a page without its tags, for finding the sentences it states.
std::string pageText(const std::string& page) {
    return std::regex_replace(readFile(guideDir() / page), std::regex("<[^>]*>"), "");
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The favourable element as the chart page states its rule, written from that page alone: count
// the eight element characters; the day master's element and the one generating it support, the
// other three drain. Balanced: the generator. Weak: the rarer of the day master's element and
// the generator, the generator on a tie. Strong: any two of the other three with equal counts,
// the last two (in the order 金木水火土) when all three are equal, else the rarest.
std::string favourableAsTheGuideStates(const std::array<int, 8>& chars) {
    static const char* const kNames[5] = {"金", "木", "水", "火", "土"};
    static const int kGenerator[5] = {4, 2, 0, 1, 3};  // 土生金, 水生木, 金生水, 木生火, 火生土
    std::array<int, 5> count{};
    for (int c : chars) ++count[std::size_t(c)];
    const int master = chars[4];
    const int generator = kGenerator[master];
    std::vector<int> others;
    for (int e = 0; e < 5; ++e) {
        if (e != master && e != generator) others.push_back(e);
    }
    const int support = count[std::size_t(master)] + count[std::size_t(generator)];
    int drain = 0;
    for (int e : others) drain += count[std::size_t(e)];
    if (support == drain) return kNames[generator];
    if (support < drain) {
        return kNames[count[std::size_t(master)] < count[std::size_t(generator)] ? master
                                                                                 : generator];
    }
    const int a = count[std::size_t(others[0])];
    const int b = count[std::size_t(others[1])];
    const int c = count[std::size_t(others[2])];
    if (a == b && b == c) return std::string(kNames[others[1]]) + kNames[others[2]];
    if (a == b) return std::string(kNames[others[0]]) + kNames[others[1]];
    if (a == c) return std::string(kNames[others[0]]) + kNames[others[2]];
    if (b == c) return std::string(kNames[others[1]]) + kNames[others[2]];
    const int least = std::min({a, b, c});
    return kNames[least == a ? others[0] : least == b ? others[1] : others[2]];
}

TEST(Guide, FavourableElementRuleIsTheOneTheProgramFollows) {
    const std::string chart = pageText("chart.html");
    EXPECT_TRUE(contains(chart, "不管这两行是最少的还是最多的"));
    EXPECT_TRUE(contains(chart, "按金、木、水、火、土的次序取后两行"));
    EXPECT_TRUE(contains(chart, "三行个数各不相同时，取个数最少的一行"));
    EXPECT_TRUE(contains(chart, "个数较少的一行；一样多时取生日主那一行"));

    // Every element text: eight characters, each one of the five elements.
    static const char* const kNames[5] = {"金", "木", "水", "火", "土"};
    std::array<int, 8> chars{};
    int checked = 0;
    for (int n = 0; n < 5 * 5 * 5 * 5 * 5 * 5 * 5 * 5; ++n) {
        std::string text;
        for (int i = 0, rest = n; i < 8; ++i, rest /= 5) {
            chars[std::size_t(i)] = rest % 5;
            text += kNames[rest % 5];
            if (i % 2 == 1 && i < 7) text += " ";
        }
        const std::string expected = favourableAsTheGuideStates(chars);
        const std::string actual = u(favourableFromElementText(g(text)));
        if (actual != expected) {
            ADD_FAILURE() << text << ": the program gives " << actual << ", the guide " << expected;
            if (++checked > 5) return;
        }
    }
}

TEST(Guide, WorkedChartsAgreeWithTheProgram) {
    struct Example {
        Date date;
        int hour;
        const char* pillars;
        const char* elements;
        const char* favourable;
        const char* stated;  // how the chart page states the result
    };
    const Example examples[] = {
        {{2002, 8, 8}, 0, "壬午 丁未 戊申 壬子", "水火 火土 土金 水水", "火", "八字喜用神：火"},
        {{2024, 3, 3},
         9,
         "甲辰 丙寅 丙寅 癸巳",
         "木土 火木 火木 水火",
         "水土",
         "喜用神是这两行：“水土”"},
    };
    const std::string chart = pageText("chart.html");
    for (const Example& e : examples) {
        SCOPED_TRACE(e.pillars);
        EXPECT_TRUE(contains(chart, e.pillars));
        EXPECT_TRUE(contains(chart, e.elements));
        EXPECT_TRUE(contains(chart, e.stated));
        const BirthChart c = computeBirthChart(e.date, e.hour);
        EXPECT_EQ(u(c.pillarText), e.pillars);
        EXPECT_EQ(u(c.elementText), e.elements);
        EXPECT_EQ(u(c.favourable), e.favourable);
    }
}

TEST(Guide, BonusItemStrokesAndWorkedScoreAgreeWithTheProgram) {
    const CharacterTables& tables = characterTables();
    const std::string appendix = pageText("appendix.html");

    // The bonus list rewards less common characters: single names on it score 100, others 0.
    EXPECT_TRUE(contains(appendix, "明、涵、子、浩 在这一项得0分，伟、喆 得100分"));
    for (const char* name : {"明", "涵", "子", "浩"}) {
        EXPECT_EQ(scoreName(tables, g("王"), g(name), g("土")).bonusScore, 0) << name;
    }
    for (const char* name : {"伟", "喆"}) {
        EXPECT_EQ(scoreName(tables, g("王"), g(name), g("土")).bonusScore, 100) << name;
    }
    EXPECT_EQ(scoreName(tables, g("王"), g("伟明"), g("土")).bonusScore, 50);
    EXPECT_EQ(scoreName(tables, g("王"), g("明伟"), g("土")).bonusScore, 0);

    // Strokes are the Kangxi count of the traditional form, whichever form is typed.
    const std::string score = pageText("score.html");
    EXPECT_TRUE(contains(score, "“一”“乙”按1画"));
    EXPECT_TRUE(contains(score, "“骉”按“驫”计30画"));
    EXPECT_TRUE(contains(score, "输入繁体字（如“龍”）也按它的康熙笔画计（16画）"));
    EXPECT_EQ(strokeCount(tables, g("一")), 1);
    EXPECT_EQ(strokeCount(tables, g("乙")), 1);
    EXPECT_EQ(strokeCount(tables, g("骉")), 30);
    EXPECT_EQ(strokeCount(tables, g("龍")), 16);
    EXPECT_EQ(strokeCount(tables, g("龙")), 16);

    // The worked score of 张伟.
    EXPECT_TRUE(contains(appendix, "总评分为103"));
    EXPECT_TRUE(contains(appendix, "总分就只有43"));
    const NameScoreParts earth = scoreName(tables, g("张"), g("伟"), g("土"));
    EXPECT_EQ(earth.grids.person, 22);
    EXPECT_EQ(earth.grids.earth, 12);
    EXPECT_EQ(earth.grids.total, 22);
    EXPECT_EQ(earth.grids.outer, 1);
    EXPECT_EQ(earth.score, 103);
    EXPECT_EQ(scoreName(tables, g("张"), g("伟"), g("金")).score, 43);
}

TEST(Guide, ArticleCountAndNumbering) {
    const std::string articles = pageText("articles.html");
    EXPECT_TRUE(contains(articles, "共" + std::to_string(kArticleCount) + "篇"));
    EXPECT_TRUE(contains(articles, "第1篇是 tovi-cli text article 0"));
    EXPECT_TRUE(contains(articles, "第" + std::to_string(kArticleCount) +
                                       "篇是 tovi-cli text article " +
                                       std::to_string(kArticleCount - 1)));
}

TEST(Guide, DescribesNoFilesTheBuildLacks) {
    for (const std::string& page : pageNames()) {
        const std::string text = pageText(page);
        for (const char* absent : {".exe", "Windows", "快捷方式"}) {
            EXPECT_FALSE(contains(text, absent)) << page << " mentions " << absent;
        }
    }
}

}  // namespace
}  // namespace tovi
