/*
 * Checks how names for a younger sibling or for twins are chosen and explained. tiesBetween
 * compares two names and returns ties, each with a kind and a text; familyNames keeps names whose
 * first tie makes a pair, and returns either a ranked list beside one elder child or twin pairs.
 * The tests go from reading the sibling's name and comparing fixed pairs to whole requests, with
 * birth scores, filters and verses added in turn. The last one holds the built-in pair list
 * against its source file.
 */
#include "naming/sibling_names.h"
#include "naming/verse_context.h"
#include "naming/verse_corpus.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "namecheck/standard_chars.h"
#include "platform/gbk.h"
#include "support/text_literals.h"

namespace tovi {
namespace {

using testing_text::g;
using testing_text::u;

// Drops the texts but keeps the order, so comparing the result also checks which tie comes first.
std::vector<TieKind> kinds(const std::vector<SiblingTie>& ties) {
    std::vector<TieKind> out;
    for (const auto& tie : ties) out.push_back(tie.kind);
    return out;
}

TEST(SiblingNames, TheSiblingNameIsOneOrTwoChineseCharacters) {
    for (const char* good : {"涵", "子涵"}) {
        std::string name;
        EXPECT_EQ(readSiblingName(good, name), "") << good;
        EXPECT_EQ(name, g(good));
    }
    // Empty, three characters, letters, a blank or digit among characters, and a character GBK
    // cannot hold: all get the same message, and the output string must keep its old value.
    for (const char* bad : {"", "子涵涵", "Tom", "子 涵", "子1", "𠀀"}) {
        std::string name = "unchanged";
        EXPECT_EQ(u(readSiblingName(bad, name)), "请填写哥哥或姐姐的名字（一至两个汉字）") << bad;
        EXPECT_EQ(name, "unchanged");
    }
}

TEST(SiblingNames, HowTwoNamesPair) {
    const CharacterTables& t = characterTables();
    // The fields are first name, second name, sex and source, parted by tabs. 坏行 has one field and
    // is skipped, which leaves two pairs, and 女 is read as 1.
    const std::vector<MeaningPair> pairs = parseMeaningPairs(
        g("# 注释\n思齐\t思远\t通\t《论语》“见贤思齐”\n坏行\n梅\t兰\t女\t四君子\n"));
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[1].sex, 1);
    struct Case {
        const char* a;
        const char* b;
        std::vector<TieKind> kinds;
    };
    // The kinds are listed in the order the ties must come. 梅 (méi) and 兰 (lán) share the second
    // tone, so Tones is among theirs; 涵 (hán) and 浩 (hào) do not. Two identical names have no tie
    // at all, although everything about them agrees.
    const Case cases[] = {
        // 子 in the first place; 涵 and 墨 differ in radical (水, 黑) but are both 水; 仄平
        // against 仄仄.
        {"子涵", "子墨", {TieKind::GenerationChar, TieKind::Element}},
        // 子 shared, 涵 and 浩 both 水 radical and 水 element; 仄平 and 仄仄 differ.
        {"子涵", "子浩", {TieKind::GenerationChar, TieKind::Radical, TieKind::Element}},
        {"思齐", "思远", {TieKind::MeaningPair, TieKind::GenerationChar}},
        {"梅", "兰", {TieKind::MeaningPair, TieKind::Element, TieKind::Tones}},
        {"涵", "浩", {TieKind::Radical, TieKind::Element}},
        {"涵", "子墨", {}},  // different lengths tie only by a listed pair
        {"子涵", "子涵", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + "/" + c.b);
        const auto ties = tiesBetween(g(c.a), g(c.b), pairs, t);
        EXPECT_EQ(kinds(ties), c.kinds) << u(tiesText(ties));
    }
    // The same second character is a tie of its own, after the generation character.
    const auto second = tiesBetween(g("子涵"), g("孟涵"), pairs, t);
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(second.front().kind, TieKind::SecondChar);
    EXPECT_EQ(u(second.front().text), "第二个字同为“涵”");
    // familyNames asks this of a name's first tie, so a shared second character is enough to
    // propose a name.
    EXPECT_TRUE(makesPair(TieKind::SecondChar));
    const auto ties = tiesBetween(g("子涵"), g("子浩"), pairs, t);
    EXPECT_EQ(u(tiesText(ties)), "字辈同为“子”；第二个字同为“水”部；第二个字同属水");
    // rfind from position 0 can match only at the very start, so this tests the opening and leaves
    // room for the ties that follow, here the shared 思.
    EXPECT_EQ(u(tiesText(tiesBetween(g("思齐"), g("思远"), pairs, t)))
                  .rfind("“思齐”与“思远”意义成对，《论语》“见贤思齐”", 0),
              0u);
}

TEST(SiblingNames, SameNamesAndHomophonesOfTheSibling) {
    // The comparison is by sound over the whole name: 子寒 differs from 子涵 in one character and 紫含
    // in both, yet all read zǐ hán. One shared character, or a different length, is not enough.
    EXPECT_TRUE(soundsLikeName(g("子涵"), g("子涵")));
    EXPECT_TRUE(soundsLikeName(g("子涵"), g("子寒")));
    EXPECT_TRUE(soundsLikeName(g("子涵"), g("紫含")));
    EXPECT_FALSE(soundsLikeName(g("子涵"), g("子墨")));
    EXPECT_FALSE(soundsLikeName(g("子涵"), g("涵")));
}

TEST(SiblingNames, NamesBesideAnElderChildEachSayHowTheyPair) {
    FamilyRequest request;
    request.naming.surname = g("王");
    request.naming.sexIndex = 0;
    request.naming.lengthIndex = 1;
    request.sibling = g("子涵");
    const FamilyResult result = familyNames(characterTables(), request);
    ASSERT_TRUE(result.message.empty()) << u(result.message);
    ASSERT_GT(result.names.size(), 100u);
    bool ziName = false;
    // insert reports false for a name already present, which is how a repeat shows.
    std::set<std::string> seen;
    for (const FamilyName& name : result.names) {
        SCOPED_TRACE(u(name.given));
        EXPECT_TRUE(seen.insert(name.given).second) << "each name once";
        ASSERT_FALSE(name.ties.empty());
        // The first tie decides a name's rank. The order check below compares TieKind values
        // directly, so the enumerators must stay declared from strongest to weakest.
        EXPECT_TRUE(makesPair(name.ties.front().kind));
        EXPECT_FALSE(soundsLikeName(request.sibling, name.given));
        EXPECT_FALSE(namesTheEldest(name.given)) << "孟 and 伯 call a child the eldest";
        ziName |= name.given.substr(0, 2) == g("子");
    }
    EXPECT_TRUE(ziName);
    // Strongest tie first.
    for (std::size_t i = 1; i < result.names.size(); ++i)
        EXPECT_LE(result.names[i - 1].ties.front().kind, result.names[i].ties.front().kind);

    // A listed partner comes first, even though no list holds it.
    request.sibling = g("思齐");
    const FamilyResult partner = familyNames(characterTables(), request);
    ASSERT_FALSE(partner.names.empty());
    // 思远 comes from the built-in pair list here, not from the small one parsed in the earlier
    // test.
    EXPECT_EQ(partner.names.front().given, g("思远"));
    EXPECT_EQ(partner.names.front().ties.front().kind, TieKind::MeaningPair);

    // Scored for the birth data: every name above the minimum.
    request.sibling = g("子涵");
    // From here the birth date counts. The minimum is exclusive: a name scoring exactly 80 is left
    // out.
    request.naming.filter = true;
    request.naming.minimumScoreIndex = 2;  // 80以上
    request.naming.yearText = "2024";
    request.naming.monthText = "3";
    request.naming.dayText = "5";
    request.naming.hourText = "8";
    const FamilyResult scored = familyNames(characterTables(), request);
    ASSERT_TRUE(scored.scored);
    ASSERT_FALSE(scored.names.empty());
    for (const FamilyName& name : scored.names) EXPECT_GT(*name.score, 80);
    // A day that is not a number sets birthInvalid and must not fall back to an unscored list.
    request.naming.dayText = "x";
    const FamilyResult bad = familyNames(characterTables(), request);
    EXPECT_TRUE(bad.birthInvalid);
    EXPECT_TRUE(bad.names.empty());
}

TEST(SiblingNames, ConditionsThatLeaveNothingSayWhy) {
    FamilyRequest request;
    request.naming.surname = g("王");
    request.naming.lengthIndex = 1;
    request.sibling = g("子涵");
    request.naming.filters.charStrokes = {1, 1};
    const FamilyResult result = familyNames(characterTables(), request);
    EXPECT_TRUE(result.names.empty());
    EXPECT_NE(u(result.message).find("笔画"), std::string::npos) << u(result.message);
    // The sibling is cleared too and the stroke filter still stands, yet the missing surname must
    // be reported.
    request.sibling = {};
    request.naming.surname = {};
    EXPECT_TRUE(familyNames(characterTables(), request).surnameMissing);
}

TEST(SiblingNames, TwinsComeInPairsEachNameOnce) {
    for (int length : {0, 1}) {
        SCOPED_TRACE(length);
        FamilyRequest request;
        request.naming.surname = g("王");
        request.naming.sexIndex = 1;
        request.naming.lengthIndex = length;
        request.twins = true;
        const FamilyResult result = familyNames(characterTables(), request);
        ASSERT_FALSE(result.pairs.empty()) << u(result.message);
        // Shared by both sides of all pairs, so a name cannot return as the second of one pair
        // after being the first of another.
        std::set<std::string> used;
        for (const TwinPair& pair : result.pairs) {
            SCOPED_TRACE(u(pair.first.given + "/" + pair.second.given));
            EXPECT_TRUE(used.insert(pair.first.given).second);
            EXPECT_TRUE(used.insert(pair.second.given).second);
            // Twins follow the same rule as siblings: their names may not sound alike.
            EXPECT_FALSE(soundsLikeName(pair.first.given, pair.second.given));
            ASSERT_FALSE(pair.ties.empty());
            EXPECT_TRUE(makesPair(pair.ties.front().kind));
        }
    }
}

TEST(SiblingNames, VersesPairByTwoClausesOfOneLine) {
    FamilyRequest request;
    request.naming.surname = g("王");
    request.naming.sexIndex = 1;
    request.naming.lengthIndex = 1;
    request.verses = true;
    request.collection = g("诗经");
    request.sibling = g("子衿");
    const FamilyResult result = familyNames(characterTables(), request);
    ASSERT_FALSE(result.names.empty()) << u(result.message);
    for (const FamilyName& name : result.names) {
        EXPECT_EQ(name.ties.front().kind, TieKind::Verse);
        EXPECT_NE(u(name.ties.front().text).find("——"), std::string::npos);
    }
    // The best partner for 子衿 must come from the line that holds 子衿 itself.
    EXPECT_NE(u(result.names.front().ties.front().text).find("青青子衿，悠悠我心。"),
              std::string::npos);
    // The same request now asks for twins, so there is no given name to start from and both names
    // come from the verses.
    request.sibling.clear();
    request.twins = true;
    const FamilyResult twins = familyNames(characterTables(), request);
    ASSERT_FALSE(twins.pairs.empty());
    // Never from a poem the verse names leave out (野有死麕 is one), nor from a clause with a
    // word of ill omen.
    std::vector<std::string> leftOut;
    // The closing 》 is stored with each title, and a · is put before it in the search. Together
    // they match a title from its start to its end, so a longer title that merely begins with it
    // does not count.
    for (const Poem& poem : verseCorpus().poems)
        if (poem.collection == request.collection && poemLeftOut(verseContext(), poem))
            leftOut.push_back(u(std::string(poem.title)) + "》");
    // With no title collected, the search in the loop below would prove nothing.
    ASSERT_FALSE(leftOut.empty());
    for (const TwinPair& pair : twins.pairs) {
        EXPECT_EQ(pair.ties.front().kind, TieKind::Verse);
        EXPECT_NE(pair.first.given, pair.second.given);
        const std::string cited = u(pair.ties.front().text);
        for (const std::string& title : leftOut)
            EXPECT_EQ(cited.find("·" + title), std::string::npos) << cited;
        EXPECT_EQ(cited.find("宛其死矣"), std::string::npos) << cited;
    }
}

}  // namespace
}  // namespace tovi

namespace tovi {
namespace {

TEST(SiblingNames, TheBuiltInPairListIsWellFormed) {
    // Every row that is not a comment is a pair: a row the parser skipped would be lost silently.
    std::ifstream in(std::string(TOVI_SOURCE_DIR) + "/data/naming/sibling_pairs.txt");
    int rows = 0;
    // Counts the lines that are neither empty nor comments. If the file cannot be opened the count
    // stays 0, and the comparison with a filled list fails.
    for (std::string line; std::getline(in, line);) rows += !line.empty() && line[0] != '#';
    const auto& pairs = meaningPairs();
    ASSERT_EQ(int(pairs.size()), rows);
    std::set<std::pair<std::string, std::string>> seen;
    for (const MeaningPair& pair : pairs) {
        SCOPED_TRACE(u(pair.first + "/" + pair.second));
        EXPECT_EQ(pair.first.size(), pair.second.size()) << "one character for one, two for two";
        EXPECT_TRUE(pair.first.size() == 2 || pair.first.size() == 4);
        EXPECT_NE(pair.first, pair.second);
        EXPECT_FALSE(soundsLikeName(pair.first, pair.second));
        EXPECT_FALSE(pair.source.empty());
        // The order within a pair counts: the same two names the other way round would be another
        // entry.
        EXPECT_TRUE(seen.insert({pair.first, pair.second}).second);
        // Steps by two bytes, one character at a time, over both names at once, which relies on
        // their equal length. Level 0 means that a character is outside the standard list.
        for (std::size_t at = 0; at < pair.first.size(); at += 2) {
            EXPECT_NE(standardLevel(pair.first.substr(at, 2)), 0);
            EXPECT_NE(standardLevel(pair.second.substr(at, 2)), 0);
        }
    }
}

}  // namespace
}  // namespace tovi
