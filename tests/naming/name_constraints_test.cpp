/*
 * Follows naming conditions from typed text to proposed names. readConstraints turns the text into
 * a NamingConstraints or returns a message, constrainedCandidates applies the result to the
 * character tables, and generateNames explains in its message when the conditions leave nothing.
 * Expected lists are worked out from the same tables with soundsAlike and standardLevel, so they
 * follow the tables when these change. Characters in the names take two bytes, which is why names
 * are cut with substr at 0 and 2.
 */
#include "naming/name_constraints.h"

#include <gtest/gtest.h>

#include "namecheck/standard_chars.h"
#include "naming/generate_names.h"
#include "platform/gbk.h"
#include "support/text_literals.h"

namespace tovi {
namespace {

using testing_text::g;
using testing_text::u;

TEST(NameConstraints, TypedConditionsAreReadOrRefusedWithAMessage) {
    struct Case {
        const char* fixed;
        int place;
        const char* avoided;
        const char* element;
        const char* message;  // the start of the message; "" when accepted
    };
    const Case cases[] = {
        {"", 0, "", "", ""},
        {"嘉", 1, "明，华、 国", "金", ""},
        {"a", 0, "", "", "字辈"},
        {"嘉嘉", 0, "", "", "字辈"},
        {"😀", 0, "", "", "字辈"},
        {"𠀀", 0, "", "", "字辈"},  // a Chinese character that GBK lacks
        {" ", 0, "", "", "字辈"},
        {"", 0, "明a", "", "要避开的字"},
        {"", 0, "𠀀", "", "要避开的字"},
        {"", 0, "\xFF", "", "要避开的字"},
        {"", 0, "", "石", "想要的五行"},
        {"", 0, "", "金木", "想要的五行"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fixed) + "|" + c.avoided + "|" + c.element);
        NamingConstraints out;
        out.fixedChar = "unchanged";
        const std::string message = u(readConstraints(c.fixed, c.place, c.avoided, c.element, out));
        // An empty expected message is a prefix of any text, so this line proves nothing for
        // accepted input; the branch below checks that the message is empty.
        EXPECT_EQ(message.rfind(c.message, 0), 0u) << message;
        if (*c.message) {
            EXPECT_EQ(out.fixedChar, "unchanged") << "a refused input changes nothing";
        } else {
            EXPECT_TRUE(message.empty());
        }
    }
    NamingConstraints c;
    // The full-width comma and 、 separate the characters, and the spaces at the ends add no empty
    // one.
    ASSERT_EQ(readConstraints("嘉", 1, " 明，华、国 ", "金", c), "");
    EXPECT_EQ(c.fixedChar, g("嘉"));
    EXPECT_EQ(c.fixedPlace, 1);
    EXPECT_EQ(c.avoided, (std::vector<std::string>{g("明"), g("华"), g("国")}));
    EXPECT_EQ(c.wantedElement, g("金"));
    EXPECT_TRUE(c.any());
    // Reading empty fields into the same object must clear the conditions it held from the call
    // before.
    ASSERT_EQ(readConstraints("", 0, "", "", c), "");
    EXPECT_FALSE(c.any());
}

TEST(NameConstraints, HomophonesIgnoreTones) {
    // The order of arguments matters: the first character is heard by its first reading, the
    // avoided one by each of its readings. So 悦 (yuè) matches an avoided 乐, but 乐, first read lè,
    // does not match an avoided 悦.
    const std::vector<std::tuple<const char*, const char*, bool>> cases = {
        {"明", "明", true},  {"鸣", "明", true}, {"名", "明", true},
        {"敏", "明", false}, {"悦", "乐", true},  // 乐 reads lè and yuè
        {"乐", "悦", false},                      // 乐's first reading is lè
        {"华", "花", true},                       // huá and huā
        {"绿", "律", true},                       // lǜ
    };
    for (const auto& [character, avoided, alike] : cases) {
        EXPECT_EQ(soundsAlike(g(character), g(avoided)), alike) << character << " " << avoided;
    }
}

TEST(NameConstraints, FixedCharacterTakesEverySingleNameInTheOtherPlace) {
    const CharacterTables& t = characterTables();
    NamingConstraints c;
    c.fixedChar = g("嘉");
    // With a fixed character the list of ready two-character names plays no part: names are built
    // from the single characters, one each, in their order.
    const auto first = constrainedCandidates(t, t.maleNames, t.maleChars, c);
    ASSERT_EQ(first.size(), t.maleChars.size());
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], g("嘉") + t.maleChars[i]);
    c.fixedPlace = 1;
    const auto second = constrainedCandidates(t, t.femaleNames, t.femaleChars, c);
    ASSERT_EQ(second.size(), t.femaleChars.size());
    EXPECT_EQ(second[0], t.femaleChars[0] + g("嘉"));
}

TEST(NameConstraints, AvoidedSoundsAndWantedElementFilterInListOrder) {
    const CharacterTables& t = characterTables();
    NamingConstraints c;
    c.avoided = {g("明")};
    const auto kept = constrainedCandidates(t, t.maleNames, t.maleChars, c);
    std::vector<std::string> expected;
    for (const auto& name : t.maleNames) {
        // One alike character is enough to drop a name, whichever place it stands in.
        if (!soundsAlike(name.substr(0, 2), g("明")) && !soundsAlike(name.substr(2, 2), g("明")))
            expected.push_back(name);
    }
    EXPECT_EQ(kept, expected);
    EXPECT_LT(kept.size(), t.maleNames.size());

    c.avoided.clear();
    c.wantedElement = g("金");
    // Here one matching character is enough, unlike the avoided sounds, where both must pass. The
    // loop checks that the kept names fit, not that no fitting name is lost.
    for (const auto& name : constrainedCandidates(t, t.maleNames, t.maleChars, c)) {
        std::string a = name.substr(0, 2), b = name.substr(2, 2);
        EXPECT_TRUE(elementOfChar(t, a) == g("金") || elementOfChar(t, b) == g("金")) << u(name);
    }
}

TEST(NameConstraints, LevelOneKeepsOnlyLevelOneProposedCharacters) {
    const CharacterTables& t = characterTables();
    NamingConstraints c;
    c.levelOneOnly = true;
    EXPECT_TRUE(c.any());
    const auto kept = constrainedCandidates(t, t.femaleNames, t.femaleChars, c);
    std::vector<std::string> expected;
    for (const auto& name : t.femaleNames) {
        if (standardLevel(name.substr(0, 2)) == 1 && standardLevel(name.substr(2, 2)) == 1)
            expected.push_back(name);
    }
    EXPECT_EQ(kept, expected);
    EXPECT_LT(kept.size(), t.femaleNames.size());
    EXPECT_GT(kept.size(), t.femaleNames.size() / 2);

    // A fixed character is the family's choice: kept even at level 3 (堃), while the other place
    // takes only level-1 characters.
    c.fixedChar = g("堃");
    c.fixedPlace = 1;
    // 堃 stands second, so the number to expect is that of the level-1 single characters for the
    // first place.
    const auto fixed = constrainedCandidates(t, t.maleNames, t.maleChars, c);
    std::size_t levelOneSingles = 0;
    for (const auto& single : t.maleChars) levelOneSingles += standardLevel(single) == 1;
    ASSERT_EQ(fixed.size(), levelOneSingles);
    for (const auto& name : fixed) {
        EXPECT_EQ(name.substr(2), g("堃"));
        EXPECT_EQ(standardLevel(name.substr(0, 2)), 1) << u(name);
    }
}

NamingRequest conditioned(int length, const char* fixed, const char* avoided) {
    NamingRequest r;
    r.surname = g("王");
    r.lengthIndex = length;
    // EXPECT and not ASSERT, because a failing ASSERT returns without a value and so cannot be
    // used in a function that returns one.
    EXPECT_EQ(readConstraints(fixed, 0, avoided, "", r.constraints), "");
    return r;
}

TEST(NameConstraints, GenerationSaysWhenConditionsLeaveNothing) {
    const CharacterTables& t = characterTables();
    // A fixed character needs a two-character given name.
    const NamingResult two = generateNames(t, conditioned(0, "嘉", ""));
    EXPECT_EQ(u(two.message).rfind("固定", 0), 0u) << u(two.message);
    EXPECT_TRUE(two.proposals.empty());
    EXPECT_EQ(two.text, "");
    // The fixed character is itself avoided: no candidate.
    const NamingResult none = generateNames(t, conditioned(1, "嘉", "佳"));
    // 嘉 and 佳 are both read jiā, so every candidate would hold the avoided sound: a fixed
    // character is exempt from the level condition but not from this one.
    EXPECT_EQ(u(none.message).rfind("没有符合", 0), 0u) << u(none.message);
    EXPECT_TRUE(none.proposals.empty());

    // Only the level-1 condition empties the list: the message names it. Every level-1 earth
    // character of the girls' single names is avoided; a few earth characters of other levels
    // (岚, 瑛) remain.
    NamingRequest levelOne = conditioned(0, "", "忆安羽伊亦艳优佑辰怡依宛咏音容恩婉悠韵意燕");
    levelOne.sexIndex = 1;
    levelOne.constraints.wantedElement = g("土");
    // A run without the level condition proves that the other conditions leave names, so the empty
    // list of the next run is due to level 1 alone.
    const NamingResult anyLevel = generateNames(t, levelOne);
    EXPECT_EQ(anyLevel.message, "");
    EXPECT_FALSE(anyLevel.proposals.empty());
    levelOne.constraints.levelOneOnly = true;
    const NamingResult onlyLevelOne = generateNames(t, levelOne);
    EXPECT_EQ(u(onlyLevelOne.message).rfind("只用一级字时没有符合", 0), 0u)
        << u(onlyLevelOne.message);
    EXPECT_TRUE(onlyLevelOne.proposals.empty());

    NamingRequest scored = conditioned(1, "嘉", "明");
    scored.filter = true;
    scored.minimumScoreIndex = 0;
    scored.yearText = "2002";
    scored.monthText = "8";
    scored.dayText = "8";
    scored.hourText = "0";
    const NamingResult result = generateNames(t, scored);
    EXPECT_EQ(result.message, "");
    ASSERT_FALSE(result.proposals.empty());
    for (std::size_t i = 0; i < result.proposals.size(); ++i) {
        EXPECT_EQ(result.proposals[i].givenName.substr(0, 2), g("嘉"));
        EXPECT_FALSE(soundsAlike(result.proposals[i].givenName.substr(2), g("明")));
        if (i > 0) {
            // Filtering fills in the scores, so they can be dereferenced here; equal neighbours
            // are allowed, a rise is not.
            EXPECT_LE(*result.proposals[i].score, *result.proposals[i - 1].score);
        }
    }
}

}  // namespace
}  // namespace tovi
