#include "naming/verse_names.h"

#include <gtest/gtest.h>

#include <algorithm>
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
        if (u(poem.title) == "周南·关雎") {
            guanju = true;
            EXPECT_EQ(u(poem.lines[1]), "窈窕淑女，君子好逑。");
        }
    }
    EXPECT_EQ(order, verseCollections());
    EXPECT_EQ(shijing, 305u);
    EXPECT_TRUE(guanju);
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

TEST(VerseNames, TwoCharactersOfOneLineInOrderEachOnce) {
    const VerseCorpus corpus = parseVerseCorpus(smallTable());
    const VersePool pool = smallPool();
    const auto result = verseNames(characterTables(), corpus, pool, verseRequest("王", 0, 1));
    // 子衿 (adjacent), 子宁 (apart, second line), 明松, 明清 ... in corpus order; 明明 never, as
    // 明 stands once in each line; 明月 is not a boy's pair (月 is a girl's character).
    EXPECT_EQ(givenNames(result),
              (std::vector<std::string>{"子衿", "子宁", "明松", "明清", "明泉", "明石", "松清",
                                        "松泉", "松石", "清泉", "清石", "泉石"}));
    for (const auto& name : result.names) {
        const std::string_view line = verseLine(name);
        EXPECT_EQ(line.substr(name.at[0], 2), std::string_view(name.given).substr(0, 2));
        EXPECT_EQ(line.substr(name.at[1], 2), std::string_view(name.given).substr(2, 2));
        EXPECT_LT(name.at[0], name.at[1]);
    }
    EXPECT_EQ(u(result.names[1].poem->title), "甲");
    EXPECT_EQ(result.names[1].lineIndex, 1u);
}

TEST(VerseNames, ParticlesPairOnlyWithAWordAndRepeatsStay) {
    const std::string table = g("sj1\t诗经\t桃夭\t佚名\t先秦\t桃之夭夭，灼灼其华。\n");
    const VerseCorpus corpus = parseVerseCorpus(table);
    const VersePool pool = buildVersePool(CharacterTables{}, g("女\t桃之灼其华\n"));
    const auto result = verseNames(characterTables(), corpus, pool, verseRequest("王", 1, 1));
    // 其 opens a name (其华) but never closes one (灼其); 之 may close one (桃之).
    EXPECT_EQ(givenNames(result), (std::vector<std::string>{"桃之", "桃灼", "桃华", "之灼", "之华",
                                                            "灼灼", "灼华", "其华"}));
    // A particle is never a one-character name.
    const auto single = verseNames(characterTables(), corpus, pool, verseRequest("王", 1, 0));
    EXPECT_EQ(givenNames(single), (std::vector<std::string>{"桃", "灼", "华"}));
}

TEST(VerseNames, OneCharacterNamesCollectionsAndSurname) {
    const VerseCorpus corpus = parseVerseCorpus(smallTable());
    const VersePool pool = smallPool();
    const auto& t = characterTables();
    struct Case {
        const char* surname;
        int sex;
        const char* collection;
        std::vector<std::string> names;
    } cases[] = {
        {"王", 1, "", {"青", "悠", "心", "宁", "音", "月", "石"}},
        {"王", 1, "诗经", {"青", "悠", "心", "宁", "音"}},
        {"王", 1, "唐诗", {"月", "石", "心"}},
        {"石", 1, "唐诗", {"月", "心"}},  // a surname's character is never a given one
        {"欧阳", 1, "楚辞", {}},          // a collection without a candidate
        {"王", 0, "唐诗", {"明", "松", "清", "泉", "石"}},
    };
    for (const auto& c : cases) {
        const auto result =
            verseNames(t, corpus, pool, verseRequest(c.surname, c.sex, 0, c.collection));
        EXPECT_EQ(givenNames(result), c.names) << c.surname << " " << c.collection;
    }
}

TEST(VerseNames, BadRequests) {
    const VerseCorpus corpus = parseVerseCorpus(smallTable());
    const VersePool pool = smallPool();
    const auto& t = characterTables();
    EXPECT_TRUE(verseNames(t, corpus, pool, verseRequest("", 0, 1)).surnameMissing);
    const auto unknown = verseNames(t, corpus, pool, verseRequest("王", 0, 1, "汉赋"));
    EXPECT_TRUE(unknown.unknownCollection);
    EXPECT_TRUE(unknown.names.empty());
    EXPECT_TRUE(verseNames(t, corpus, pool, verseRequest("王", -1, 1)).names.empty());
}

TEST(VerseNames, FilteredNamesAreScoredAboveTheMinimumAndSorted) {
    const VerseCorpus corpus = parseVerseCorpus(smallTable());
    const VersePool pool = smallPool();
    const auto& t = characterTables();
    auto request = verseRequest("王", 0, 1);
    request.naming.filter = true;
    const auto all = verseNames(t, corpus, pool, request);
    ASSERT_EQ(all.names.size(), 12u);  // 评分 keeps every name scoring above 0
    EXPECT_FALSE(all.favourable.empty());
    for (std::size_t i = 0; i < all.names.size(); ++i) {
        const auto& name = all.names[i];
        EXPECT_EQ(name.score, scoreName(t, g("王"), name.given, all.favourable).score);
        if (i > 0) {
            EXPECT_GE(all.names[i - 1].score, name.score);
        }
    }
    request.naming.minimumScoreIndex = 1;  // 90以上
    const auto high = verseNames(t, corpus, pool, request);
    for (const auto& name : high.names) EXPECT_GT(name.score, 90);
    std::size_t above = 0;
    for (const auto& name : all.names) above += name.score > 90;
    EXPECT_EQ(high.names.size(), above);
}

TEST(VerseNames, BuiltInShijingNamesStandInTheirLines) {
    const auto& pool = versePool();
    const auto result =
        verseNames(characterTables(), verseCorpus(), pool, verseRequest("王", 1, 1, "诗经"));
    ASSERT_GT(result.names.size(), 100u);
    std::set<std::string> seen;
    for (const auto& name : result.names) {
        ASSERT_EQ(name.given.size(), 4u);
        EXPECT_TRUE(seen.insert(name.given).second) << u(name.given);
        EXPECT_EQ(u(name.poem->collection), "诗经");
        const std::string_view line = verseLine(name);
        EXPECT_LT(name.at[0], name.at[1]);
        EXPECT_EQ(line.substr(name.at[0], 2), std::string_view(name.given).substr(0, 2));
        EXPECT_EQ(line.substr(name.at[1], 2), std::string_view(name.given).substr(2, 2));
        EXPECT_EQ(name.given.find(g("王")), std::string::npos);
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
    EXPECT_EQ(u(verseCitation(*built)), "窈窕淑女，君子好逑。——《诗经·周南·关雎》");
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
