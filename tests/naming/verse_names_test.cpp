#include "naming/verse_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "characters/name_meanings.h"
#include "namecheck/name_check.h"
#include "namecheck/name_check_report.h"
#include "platform/gbk.h"
#include "scoring/name_score.h"
#include "support/text_literals.h"

namespace tovi {
namespace {

using testing_text::g;
using testing_text::u;

// A small table in the built-in format: a comment, a CR LF row, rows that are skipped (five
// fields, no line), and poems of two collections.
const std::string& smallTable() {
    static const std::string text =
        g("# comment\n"
          "sj1\t诗经\t甲\t佚名\t先秦\t青青子衿，悠悠我心。/纵我不往，子宁不嗣音？\r\n"
          "bad\t诗经\t乙\t佚名\t先秦\n"
          "none\t诗经\t丙\t佚名\t先秦\t//\n"
          "\n"
          "ts1\t唐诗\t丁\t李白\t唐\t明月松间照，清泉石上流。/心如明月。\n");
    return text;
}

VersePool smallPool() {
    CharacterTables t;
    t.maleChars = {g("明"), g("清")};
    t.maleNames = {g("子衿")};
    t.femaleChars = {g("月")};
    t.femaleNames = {g("悠心")};
    return buildVersePool(t, g("# comment\n男\t泉松\n女\t青音\n男女\t宁石\n"));
}

VerseNamingRequest verseRequest(const char* surname, int sex, int length,
                                const char* collection = "") {
    VerseNamingRequest r;
    r.naming.surname = g(surname);
    r.naming.sexIndex = sex;
    r.naming.lengthIndex = length;
    r.naming.yearText = "2002";
    r.naming.monthText = "8";
    r.naming.dayText = "8";
    r.naming.hourText = "0";
    r.collection = g(collection);
    return r;
}

std::vector<std::string> givenNames(const VerseNamingResult& result) {
    std::vector<std::string> out;
    for (const auto& name : result.names) out.push_back(u(name.given));
    return out;
}

TEST(VerseCorpus, ReadsRecordsAndSkipsBrokenOnes) {
    const VerseCorpus corpus = parseVerseCorpus(smallTable());
    ASSERT_EQ(corpus.poems.size(), 2u);
    const Poem& first = corpus.poems[0];
    EXPECT_EQ(first.id, "sj1");
    EXPECT_EQ(u(first.collection), "诗经");
    EXPECT_EQ(u(first.title), "甲");
    EXPECT_EQ(u(first.author), "佚名");
    EXPECT_EQ(u(first.dynasty), "先秦");
    ASSERT_EQ(first.lines.size(), 2u);
    EXPECT_EQ(u(first.lines[1]), "纵我不往，子宁不嗣音？");  // the CR is not part of the line
    EXPECT_EQ(u(corpus.poems[1].author), "李白");
}

TEST(VerseCorpus, BuiltInTableHoldsTheFourCollectionsInOrder) {
    const VerseCorpus& corpus = verseCorpus();
    std::vector<std::string> order;
    std::set<std::string_view> ids;
    std::size_t shijing = 0;
    bool guanju = false;
    for (const Poem& poem : corpus.poems) {
        const std::string collection(poem.collection);
        if (order.empty() || order.back() != collection) order.push_back(collection);
        EXPECT_TRUE(ids.insert(poem.id).second) << poem.id;
        EXPECT_FALSE(poem.lines.empty());
        if (u(poem.collection) == "诗经") ++shijing;
        if (u(poem.title) == "国风·周南·关雎") {
            guanju = true;
            EXPECT_EQ(u(poem.lines[1]), "窈窕淑女，君子好逑。");
        }
    }
    EXPECT_EQ(order, verseCollections());
    EXPECT_EQ(shijing, 305u);
    EXPECT_TRUE(guanju);
}

TEST(VerseCorpus, BuiltInLinesAreVerseAndLabelsWhole) {
    std::map<std::string, std::string> titles;  // a few poems' labels and first lines
    bool known = false, unknown = false;
    for (const Poem& poem : verseCorpus().poems) {
        if (u(poem.collection) == "诗经") {
            EXPECT_EQ(poem.title.find(g("之什")), std::string_view::npos) << u(poem.title);
        }
        known = known || poem.known;
        unknown = unknown || !poem.known;
        for (const auto line : poem.lines) {
            for (const char* note : {"全唐诗", "按：", "（", "["})
                EXPECT_EQ(findGbk(line, g(note)), std::string_view::npos) << u(line);
        }
        const std::string title = u(poem.title);
        if (title == "鲁颂·閟宫" || title == "大雅·皇矣" || title == "江雪" || title == "商颂·那")
            titles[title] = u(poem.lines[0]);
    }
    EXPECT_TRUE(known && unknown);
    EXPECT_EQ(titles.size(), 4u);
    EXPECT_EQ(titles["江雪"], "千山鸟飞绝，万径人踪灭。");  // 迳 in today's form 径
    const auto shefu = findVerse(verseCorpus(), g("射覆"));
    ASSERT_TRUE(shefu);  // 覆 that means overturn stays 覆
    EXPECT_EQ(u(verseLine(*shefu)), "隔座送钩春酒暖，分曹射覆蜡灯红。");
}

// Small lists in the built-in form.
VerseContext smallContext() {
    return parseVerseContext(
        g("# omens\n死\t死亡\t句\n愁\t哀怨\t分句\n泪水\t哀怨\t分句\n坏行\t哀怨\t\n"),
        g("哀怨\t诗经\t甲\n丧葬\t题含\t哭\nbad\n"),
        g("淑女\t称谓\t\n千金\t不雅\t男\n窈窕\t联绵词\t\n敬之\t虚字收尾\t\n"
          "长安\t成词\t\n"),
        g("明月\t366\n"));
}

TEST(VerseContext, ClausesAreJudgedByTheirWordsAndPoemsByTheirTitles) {
    const VerseContext c = smallContext();
    struct Case {
        const char* line;
        std::vector<std::pair<const char*, bool>> clauses;  // each clause and whether usable
    } cases[] = {
        {"窈窕淑女，君子好逑。", {{"窈窕淑女", true}, {"君子好逑", true}}},
        {"春愁如海，明月在天！", {{"春愁如海", false}, {"明月在天", true}}},
        {"宛其死矣，他人是愉。", {{"宛其死矣", false}, {"他人是愉", false}}},  // the line goes
        {"泪下水流、泪水长流", {{"泪下水流", true}, {"泪水长流", false}}},  // a word side by side
        {"一：二；三？四", {{"一", true}, {"二", true}, {"三", true}, {"四", true}}},
        {"坏行无妨。", {{"坏行无妨", true}}},  // a row without a scope is no entry
    };
    std::vector<VerseClause> clauses;
    for (const auto& k : cases) {
        const std::string line = g(k.line);
        lineClauses(c, line, clauses);
        ASSERT_EQ(clauses.size(), k.clauses.size()) << k.line;
        for (std::size_t i = 0; i < clauses.size(); ++i) {
            EXPECT_EQ(u(line.substr(clauses[i].begin, clauses[i].end - clauses[i].begin)),
                      k.clauses[i].first);
            EXPECT_EQ(clauses[i].usable, k.clauses[i].second) << k.clauses[i].first;
        }
    }
    const std::string a = g("甲"), b = g("乙"), cry = g("哭友人"), sj = g("诗经"), ts = g("唐诗");
    EXPECT_TRUE(poemLeftOut(c, Poem{"1", sj, a, {}, {}, {}, false}));
    EXPECT_FALSE(poemLeftOut(c, Poem{"2", ts, a, {}, {}, {}, false}));  // another collection's
    EXPECT_FALSE(poemLeftOut(c, Poem{"3", sj, b, {}, {}, {}, false}));
    EXPECT_TRUE(poemLeftOut(c, Poem{"4", ts, cry, {}, {}, {}, false}));
    auto code = [](const char* ch) { return gbkCode(g(ch)); };
    EXPECT_TRUE(isNoNameWord(c, code("淑"), code("女"), 0));
    EXPECT_TRUE(isNoNameWord(c, code("千"), code("金"), 0));
    EXPECT_FALSE(isNoNameWord(c, code("千"), code("金"), 1));  // for a girl 千金 is fine
    EXPECT_FALSE(isNoNameWord(c, code("女"), code("淑"), 0));
}

TEST(VersePool, NameListsAndExtrasGoToTheirSex) {
    const VersePool pool = smallPool();
    auto has = [&pool](int sex, const char* ch) {
        return pool.sexes[sex].slotOfCode[static_cast<unsigned char>(g(ch)[0]) << 8 |
                                          static_cast<unsigned char>(g(ch)[1])] != 0;
    };
    struct Case {
        const char* ch;
        bool boy, girl;
    } cases[] = {{"明", true, false}, {"衿", true, false}, {"泉", true, false},
                 {"月", false, true}, {"悠", false, true}, {"音", false, true},
                 {"宁", true, true},  {"石", true, true},  {"我", false, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(has(0, c.ch), c.boy) << c.ch;
        EXPECT_EQ(has(1, c.ch), c.girl) << c.ch;
    }
    EXPECT_EQ(pool.sexes[0].chars.size(), 8u);  // 明 清 子 衿 泉 松 宁 石
    EXPECT_EQ(pool.sexes[1].chars.size(), 7u);  // 月 悠 心 青 音 宁 石
}

TEST(VersePool, LeavesOutUnwantedAndNonStandardCharacters) {
    CharacterTables t;
    t.maleChars = {g("明鬼")};    // 鬼 is on the unwanted-word list as a character
    t.femaleNames = {g("頔月")};  // 頔 is outside the general standard list
    const VersePool pool = buildVersePool(t, g("男女\t死清\n女\t尸喆\n"));
    auto chars = [&pool](int sex) {
        std::string all;
        for (const auto& ch : pool.sexes[sex].chars) all += ch;
        return u(all);
    };
    EXPECT_EQ(chars(0), "明清");
    EXPECT_EQ(chars(1), "月清喆");  // 喆 is level 3: rare, yet in the list
    for (const char* left : {"鬼", "死", "頔", "尸"}) {
        const std::string ch = g(left);
        for (const auto& sex : pool.sexes) {
            EXPECT_EQ(sex.slotOfCode[static_cast<unsigned char>(ch[0]) << 8 |
                                     static_cast<unsigned char>(ch[1])],
                      0)
                << left;
        }
    }
}

TEST(VerseNames, BlockedNamesAreLeftOutAndDoubtfulOnesMarked) {
    const std::string table = g("ts1\t唐诗\t甲\t李白\t唐\t金明伟。\n");
    const VerseCorpus corpus = parseVerseCorpus(table);
    CharacterTables pt;
    pt.maleChars = {g("金明伟")};
    const VersePool pool = buildVersePool(pt, "");
    struct Case {
        const char* surname;
        bool filter;
        std::vector<std::string> names;  // in corpus order, or by score when filtered
        std::vector<std::string> warned;
    } cases[] = {
        // 杨伟 sounds as 阳痿: never proposed, with or without the score filter.
        {"杨", false, {"金", "明"}, {}},
        {"杨", true, {"明", "金"}, {}},
        // 殷金 is 阴茎 where -n and -ng merge: kept and marked.
        {"殷", false, {"金", "明", "伟"}, {"金"}},
    };
    for (const auto& c : cases) {
        auto request = verseRequest(c.surname, 0, 0);
        request.naming.filter = c.filter;
        const auto result = verseNames(characterTables(), corpus, pool, request);
        std::vector<std::string> warned;
        for (const auto& name : result.names) {
            EXPECT_EQ(name.warned, nameCheckVerdict(g(c.surname), name.given) == CheckLevel::Warn);
            if (name.warned) warned.push_back(u(name.given));
        }
        auto names = givenNames(result);
        auto expected = c.names;
        if (c.filter) {  // the order is the scores'
            std::sort(names.begin(), names.end());
            std::sort(expected.begin(), expected.end());
        }
        EXPECT_EQ(names, expected) << c.surname;
        EXPECT_EQ(warned, c.warned) << c.surname;
    }
}

TEST(VerseNames, TwoCharactersOfOneClauseInOrderEachOnce) {
    const VerseCorpus corpus = parseVerseCorpus(smallTable());
    const VersePool pool = smallPool();
    const VerseContext none = parseVerseContext("", "", "");
    const auto result = verseNames(characterTables(), corpus, pool, none, verseRequest("王", 0, 1));
    // Never two characters of two clauses (衿清, 明泉); 子 opens only a listed name (子衿, not
    // 子宁). By quality: the listed 子衿 first, then 清泉 (a list character and an extra one side
    // by side), then the rest in corpus order.
    EXPECT_EQ(givenNames(result),
              (std::vector<std::string>{"子衿", "清泉", "明松", "清石", "泉石"}))
        << "got " << testing::PrintToString(givenNames(result));
    for (const auto& name : result.names) {
        const std::string_view line = verseLine(name);
        EXPECT_EQ(line.substr(name.at[0], 2), std::string_view(name.given).substr(0, 2));
        EXPECT_EQ(line.substr(name.at[1], 2), std::string_view(name.given).substr(2, 2));
        EXPECT_LT(name.at[0], name.at[1]);
        EXPECT_EQ(findGbk(line.substr(name.at[0], name.at[1] - name.at[0]), g("，")),
                  std::string_view::npos);
    }
}

TEST(VerseNames, ParticlesListsAndWordsOfOmenLeaveNamesOut) {
    const std::string table =
        g("sj1\t诗经\t桃夭\t佚名\t先秦\t桃之夭夭，灼灼其华。/敬之敬之，天维显思。\t1\n"
          "sj2\t诗经\t甲\t佚名\t先秦\t华灼其天。\t1\n"
          "sj3\t诗经\t乙\t佚名\t先秦\t窈窕淑女。/宛其死矣，明华。/春愁明月，天华明月。\t1\n"
          "ts1\t唐诗\t哭华\t李白\t唐\t天华。\t0\n");
    const VerseCorpus corpus = parseVerseCorpus(table);
    const VersePool pool =
        buildVersePool(CharacterTables{}, g("女\t桃之灼其华敬天窈窕淑女宛明月春\n"));
    const auto result =
        verseNames(characterTables(), corpus, pool, smallContext(), verseRequest("王", 1, 1));
    // 桃之: a particle closes only a name the lists give (敬之); 其 opens none and closes none;
    // 甲 is left out, as is every poem whose title holds 哭; 窈 and 淑 go with no other character
    // than their word's (窈窕, a 联绵词, stays; 淑女 is a title, not a name); a clause of 愁 and a
    // line of 死 give nothing; 明 and 月 of 明月 stay together, and 明月 is a name only where the
    // lists give it, as are 灼灼 and every doubled character; 敬 is doubled nowhere side by side,
    // and 之敬 of 敬之敬之 reads across the repeated phrase.
    std::vector<std::string> names = givenNames(result);
    std::sort(names.begin(), names.end());
    std::vector<std::string> expected = {"灼华", "敬之", "窈窕", "天华"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected) << testing::PrintToString(givenNames(result));
    // A particle is never a one-character name.
    const auto single =
        verseNames(characterTables(), corpus, pool, smallContext(), verseRequest("王", 1, 0));
    names = givenNames(single);
    std::sort(names.begin(), names.end());
    expected = {"桃", "灼", "华", "敬", "天"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected) << testing::PrintToString(givenNames(single));
}

TEST(VerseNames, QualityOrdersTheListBeforeTheScore) {
    // 明 and 心 are listed characters, 月 an extra one; 明心 is a listed name; 不 says "not".
    const std::string table =
        g("ts1\t唐诗\t甲\t李白\t唐\t月明。/心不月。/明心。\t0\n"
          "ts2\t唐诗\t乙\t李白\t唐\t心月。\t1\n");
    const VerseCorpus corpus = parseVerseCorpus(table);
    CharacterTables t;
    t.femaleNames = {g("明心")};
    const VersePool pool = buildVersePool(t, g("女\t月\n"));
    const VerseContext none = parseVerseContext("", "", "");
    auto request = verseRequest("王", 1, 1);
    const auto plain = verseNames(characterTables(), corpus, pool, none, request);
    // 明心: listed (+4), side by side (+1); 心月 from a known poem (+2) side by side; 月明 side by
    // side; 心月 of 心不月 would read against its line, and 心月 is taken once, from 乙.
    EXPECT_EQ(givenNames(plain), (std::vector<std::string>{"明心", "心月", "月明"}));
    std::vector<int> qualities;
    for (const auto& name : plain.names) qualities.push_back(name.quality);
    EXPECT_EQ(qualities, (std::vector<int>{2 + 2 + 1 + 4, 2 + 1 + 2 + 1, 1 + 2 + 1}));
    request.naming.filter = true;
    const auto scored = verseNames(characterTables(), corpus, pool, none, request);
    EXPECT_EQ(givenNames(scored), givenNames(plain));  // the quality counts first
}

TEST(VerseNames, SearchByMeaningKeepsNamesWhoseLineOrMeaningsHoldEveryWord) {
    struct Case {
        const char* text;
        std::optional<std::vector<std::string>> words;
        const char* bad;
    } cases[] = {
        {"光 明", std::vector<std::string>{"光", "明"}, ""},
        {"  光明　远 ", std::vector<std::string>{"光明", "远"}, ""},
        {"", std::vector<std::string>{}, ""},
        {"光 abc", std::nullopt, "abc"},
        {"光1", std::nullopt, "光1"},
        {"，", std::nullopt, "，"},
    };
    for (const auto& c : cases) {
        std::string bad;
        const auto words = readMeaningWords(g(c.text), bad);
        ASSERT_EQ(words.has_value(), c.words.has_value()) << c.text;
        if (words) {
            std::vector<std::string> read;
            for (const auto& w : *words) read.push_back(u(w));
            EXPECT_EQ(read, *c.words) << c.text;
        } else {
            EXPECT_EQ(u(bad), c.bad);
        }
    }
    const auto& pool = versePool();
    VerseNamingRequest request = verseRequest("王", 1, 1, "诗经");
    request.meanings = {g("明")};
    const auto found = verseNames(characterTables(), verseCorpus(), pool, request);
    ASSERT_GT(found.names.size(), 10u);
    for (const auto& name : found.names) EXPECT_TRUE(verseNameHolds(name, g("明")));
    request.meanings = {g("明"), g("月")};
    const auto both = verseNames(characterTables(), verseCorpus(), pool, request);
    EXPECT_LT(both.names.size(), found.names.size());
    for (const auto& name : both.names) {
        EXPECT_TRUE(verseNameHolds(name, g("明")) && verseNameHolds(name, g("月")));
    }
    request.meanings = {g("鼹鼠")};
    EXPECT_TRUE(verseNames(characterTables(), verseCorpus(), pool, request).names.empty());
}

TEST(VerseNames, TheCitedPoemIsFoundAndShownWhole) {
    const VerseCorpus corpus = parseVerseCorpus(smallTable());
    const auto ts = findVerse(corpus, g("清泉"));
    ASSERT_TRUE(ts);
    const std::string citation = verseCitation(*ts);
    const auto cited = findCitedVerse(corpus, g("清泉"), citation);
    ASSERT_TRUE(cited);
    EXPECT_EQ(cited->poem, ts->poem);
    EXPECT_EQ(cited->lineIndex, 0u);
    EXPECT_EQ(cited->at, ts->at);
    EXPECT_FALSE(findCitedVerse(corpus, g("清泉"), g("明月松间照，清泉石上流。——杜甫《丁》")));
    EXPECT_FALSE(findCitedVerse(corpus, g("清泉"), g("没有破折号")));
    EXPECT_FALSE(findCitedVerse(corpus, g("泉清"), citation));
    EXPECT_EQ(u(versePoemText(*cited)),
              "《唐诗·丁》（唐·李白）\r\n→ 明月松间照，清泉石上流。\r\n   心如明月。\r\n");
    const auto sj = findVerse(corpus, g("子宁"));
    ASSERT_TRUE(sj);
    EXPECT_EQ(u(versePoemText(*sj)),
              "《诗经·甲》（先秦）\r\n   青青子衿，悠悠我心。\r\n→ 纵我不往，子宁不嗣音？\r\n");
}

TEST(VerseNames, FilteredNamesAreScoredAboveTheMinimumAndSorted) {
    const VerseCorpus corpus = parseVerseCorpus(smallTable());
    const VersePool pool = smallPool();
    const auto& t = characterTables();
    auto request = verseRequest("王", 0, 1);
    request.naming.filter = true;
    const VerseContext none = parseVerseContext("", "", "");
    const auto all = verseNames(t, corpus, pool, none, request);
    ASSERT_EQ(all.names.size(), 5u);  // 评分 keeps every name scoring above 0
    EXPECT_FALSE(all.favourable.empty());
    for (std::size_t i = 0; i < all.names.size(); ++i) {
        const auto& name = all.names[i];
        EXPECT_EQ(name.score, scoreName(t, g("王"), name.given, all.favourable).score);
        if (i > 0) {
            const auto& before = all.names[i - 1];
            EXPECT_GE(before.quality, name.quality);
            if (before.quality == name.quality) {
                EXPECT_GE(before.score, name.score);
            }
        }
    }
    request.naming.minimumScoreIndex = 1;  // 90以上
    const auto high = verseNames(t, corpus, pool, none, request);
    for (const auto& name : high.names) EXPECT_GT(name.score, 90);
    std::size_t above = 0;
    for (const auto& name : all.names) above += name.score > 90;
    EXPECT_EQ(high.names.size(), above);
}

TEST(VerseNames, BuiltInNamesComeFromOneUsableClauseOfAKeptPoem) {
    const auto& pool = versePool();
    const VerseContext& context = verseContext();
    std::vector<VerseClause> clauses;
    for (const char* collection : {"诗经", "楚辞", "唐诗", "宋词"}) {
        for (const auto& [surname, sex] : {std::pair{"王", 1}, std::pair{"李", 0}}) {
            const auto result = verseNames(characterTables(), verseCorpus(), pool,
                                           verseRequest(surname, sex, 1, collection));
            ASSERT_GT(result.names.size(), 100u) << collection;
            std::set<std::string> seen;
            for (std::size_t i = 0; i < result.names.size(); ++i) {
                const auto& name = result.names[i];
                SCOPED_TRACE(u(name.given));
                ASSERT_EQ(name.given.size(), 4u);
                EXPECT_TRUE(seen.insert(name.given).second);
                EXPECT_EQ(u(name.poem->collection), collection);
                EXPECT_FALSE(poemLeftOut(context, *name.poem));
                const std::string_view line = verseLine(name);
                EXPECT_LT(name.at[0], name.at[1]);
                EXPECT_EQ(line.substr(name.at[0], 2), std::string_view(name.given).substr(0, 2));
                EXPECT_EQ(line.substr(name.at[1], 2), std::string_view(name.given).substr(2, 2));
                EXPECT_EQ(name.given.find(g(surname)), std::string::npos);
                if (i >= 60) continue;  // the first screen, checked in full
                lineClauses(context, line, clauses);
                const auto clause = std::find_if(clauses.begin(), clauses.end(), [&](auto& c) {
                    return c.begin <= name.at[0] && name.at[1] + 2 <= c.end;
                });
                ASSERT_NE(clause, clauses.end()) << u(line);
                EXPECT_TRUE(clause->usable) << u(line);
                for (const char* particle : {"之", "兮", "其", "以", "尔", "亦", "予", "乎", "矣"})
                    EXPECT_NE(name.given.substr(0, 2), g(particle));
            }
        }
    }
}

TEST(VerseNames, FindVerseGivesTheFirstLineHoldingTheNameInOrder) {
    const VerseCorpus corpus = parseVerseCorpus(smallTable());
    struct Case {
        const char* given;
        const char* collection;
        const char* citation;  // empty: none found
    } cases[] = {
        {"子宁", "", "纵我不往，子宁不嗣音？——《诗经·甲》"},
        {"青心", "", "青青子衿，悠悠我心。——《诗经·甲》"},
        {"明", "", "明月松间照，清泉石上流。——李白《丁》"},
        {"明", "诗经", ""},
        {"心明", "", "心如明月。——李白《丁》"},
        {"月明", "", ""},  // the order counts: every line holds 明 before 月
        {"宁子", "", ""},
        {"", "", ""},
        {"青青子", "", ""},
    };
    for (const auto& c : cases) {
        const auto found = findVerse(corpus, g(c.given), g(c.collection));
        EXPECT_EQ(found ? u(verseCitation(*found)) : "", c.citation) << c.given;
        if (found) {
            EXPECT_EQ(found->given, g(c.given));
        }
    }
    const auto built = findVerse(verseCorpus(), g("淑君"));
    ASSERT_TRUE(built);
    EXPECT_EQ(u(verseCitation(*built)), "窈窕淑女，君子好逑。——《诗经·国风·周南·关雎》");
}

TEST(VerseNames, ProposalsCarryTheirSourceAndMark) {
    const VerseCorpus corpus = parseVerseCorpus(smallTable());
    const auto sj = findVerse(corpus, g("子宁"));
    const auto ts = findVerse(corpus, g("明"));
    ASSERT_TRUE(sj && ts);
    EXPECT_EQ(u(verseSource(*sj->poem)), "诗经《甲》");  // an unknown poet is not named
    EXPECT_EQ(u(verseSource(*ts->poem)), "唐诗·李白《丁》");

    VerseName name = *sj;
    name.score = 93;
    Proposal p = verseProposal(g("王"), name, true);
    EXPECT_EQ(u(p.fullName()), "王子宁");
    EXPECT_EQ(p.score, 93);
    EXPECT_TRUE(p.marks.empty());
    EXPECT_EQ(u(p.extra), "纵我不往，子宁不嗣音？——《诗经·甲》");
    name.warned = true;
    p = verseProposal(g("王"), name, false);
    EXPECT_FALSE(p.score.has_value());
    EXPECT_EQ(p.marks, std::vector<std::string>{warnedNameMark()});
}

TEST(VerseNames, FilterWithAnUnreadableBirthGivesTheReasonAndNoNames) {
    const VerseCorpus corpus = parseVerseCorpus(smallTable());
    auto request = verseRequest("王", 0, 1);
    request.naming.filter = true;
    request.naming.monthText = "2";
    request.naming.dayText = "31";
    const auto result = verseNames(characterTables(), corpus, smallPool(), request);
    EXPECT_TRUE(result.birthInvalid);
    EXPECT_FALSE(result.message.empty());
    EXPECT_TRUE(result.names.empty());
}

TEST(NameMeanings, EveryPoolCharacterHasOne) {
    const auto& pool = versePool();
    for (const auto& sex : pool.sexes) {
        for (const auto& ch : sex.chars) {
            const std::string_view meaning = nameMeaning(ch);
            EXPECT_FALSE(meaning.empty()) << u(ch);
            EXPECT_TRUE(isValidGbk(meaning));
            EXPECT_EQ(meaning.find('\t'), std::string_view::npos);
        }
    }
    EXPECT_EQ(u(nameMeaning(g("兰"))), "如兰花高洁清雅");
    EXPECT_TRUE(nameMeaning(g("的")).empty());
    EXPECT_TRUE(nameMeaning(g("兰花")).empty());
    EXPECT_TRUE(nameMeaning("a").empty());
    EXPECT_TRUE(nameMeaning("").empty());
    EXPECT_EQ(u(nameMeaningLines(g("兰的心"))),
              "兰：如兰花高洁清雅\r\n心：" + u(nameMeaning(g("心"))) + "\r\n");
}

}  // namespace
}  // namespace tovi
