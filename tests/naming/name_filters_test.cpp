/*
 * Checks the name filters from both ends: the readings, strokes and radicals they rest on, the
 * readers that turn typed text into filter values, passesFilters on fixed names, and finally
 * generateNames with the same filters inside a NamingRequest. Chinese literals pass through g
 * before they reach the library, which handles a character as two bytes, and through u when a
 * result is compared with a literal or printed. The generator tests check a property of each
 * proposal, and a key word of the message when the list is empty, so they do not pin the exact
 * lists.
 */
#include "naming/name_filters.h"

#include <gtest/gtest.h>

#include "characters/written_forms.h"
#include "naming/generate_names.h"
#include "platform/gbk.h"
#include "support/text_literals.h"

namespace tovi {
namespace {

using testing_text::g;
using testing_text::u;

TEST(NameFilters, TonesAndStrokesOfSingleCharacters) {
    // Reading 1 and its tone; written strokes are the simplified ones, not the numerology's.
    struct Case {
        const char* ch;
        int tone, strokes;
        const char* radical;
    };
    // Radicals are expected in their full form where the written shape is reduced: 涵 and 浩 give 水,
    // and 王 is filed under 玉. 纹 keeps its simplified 纟, and its 7 strokes are those of that form.
    const Case cases[] = {
        {"安", 1, 6, "宀"},  {"涵", 2, 11, "水"}, {"子", 3, 3, "子"}, {"墨", 4, 15, "黑"},
        {"浩", 4, 10, "水"}, {"纹", 2, 7, "纟"},  {"芳", 1, 7, "艹"}, {"王", 2, 4, "玉"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ch);
        EXPECT_EQ(toneOfChar(g(c.ch)), c.tone);
        EXPECT_EQ(writtenStrokes(g(c.ch)), c.strokes);
        EXPECT_EQ(u(std::string(radicalOf(g(c.ch)))), c.radical);
    }
    // Without a tone mark the syllable gives 0, which lies outside the tones 1 to 4.
    EXPECT_EQ(toneOfSyllable(g("de")), 0);
    // A single byte is not a two-byte character, so there is no count and the answer is 0.
    EXPECT_EQ(writtenStrokes("a"), 0);
    EXPECT_TRUE(radicalOf(g("")).empty());
}

TEST(NameFilters, ReadingTheTypedFilters) {
    // One variable runs through all the reads, so each success has to overwrite the last value.
    // The empty text must bring it back from NoRepeat to Any, not just be accepted.
    TonePattern pattern = TonePattern::Any;
    EXPECT_TRUE(readTonePattern("平仄", pattern));
    EXPECT_EQ(pattern, TonePattern::LevelOblique);
    EXPECT_TRUE(readTonePattern("避免同声调", pattern));
    EXPECT_EQ(pattern, TonePattern::NoRepeat);
    EXPECT_TRUE(readTonePattern("", pattern));
    EXPECT_EQ(pattern, TonePattern::Any);
    EXPECT_FALSE(readTonePattern("平", pattern));

    struct Range {
        const char* text;
        bool ok;
        int min, max;
    };
    // A missing end is stored as 0: "5-" gives 5 and 0, "-12" gives 0 and 12. A typed 0 is
    // refused, as are a lone dash, a number without a dash, ends in the wrong order and 61, which
    // is above the largest count accepted.
    const Range ranges[] = {
        {"5-12", true, 5, 12}, {"5-", true, 5, 0},     {"-12", true, 0, 12}, {"12-5", false, 0, 0},
        {"-", false, 0, 0},    {"0-3", false, 0, 0},   {"3", false, 0, 0},   {"1-61", false, 0, 0},
        {"a-3", false, 0, 0},  {"1-2-3", false, 0, 0},
    };
    for (const Range& r : ranges) {
        SCOPED_TRACE(r.text);
        // No row expects 99, so a value written by the reader cannot be mistaken for the starting
        // one.
        StrokeRange range{99, 99};
        EXPECT_EQ(readStrokeRange(r.text, range), r.ok);
        if (r.ok) {
            EXPECT_EQ(range.min, r.min);
            EXPECT_EQ(range.max, r.max);
        } else {
            EXPECT_EQ(range.min, 99) << "a refused range changes nothing";
        }
    }

    NameFilters f;
    // An empty return means success; otherwise the text is the reason for refusal. Character and
    // place are stored together.
    EXPECT_EQ(readWantedChar("安", 2, f), "");
    EXPECT_EQ(f.wantedChar, g("安"));
    EXPECT_EQ(f.wantedPlace, 2);
    // Two characters, a letter, a blank, and a character that GBK has no code for. Each must leave
    // the filters as they were.
    for (const char* bad : {"安宁", "a", " ", "𠀀"}) {
        NameFilters unchanged;
        EXPECT_NE(readWantedChar(bad, 0, unchanged), "") << bad;
        EXPECT_TRUE(unchanged.wantedChar.empty());
    }
}

TEST(NameFilters, EachFilterOnGivenNames) {
    // Starts from the default filters and changes one thing, so a refusal in the table below can
    // come only from the filter under test.
    auto with = [](auto set) {
        NameFilters f;
        set(f);
        return f;
    };
    const NameFilters levelOblique =
        with([](NameFilters& f) { f.tones = TonePattern::LevelOblique; });
    const NameFilters levelLevel = with([](NameFilters& f) { f.tones = TonePattern::LevelLevel; });
    const NameFilters noRepeat = with([](NameFilters& f) { f.tones = TonePattern::NoRepeat; });
    const NameFilters anyAn = with([](NameFilters& f) { f.wantedChar = g("安"); });
    const NameFilters secondAn = with([](NameFilters& f) {
        f.wantedChar = g("安");
        f.wantedPlace = 2;
    });
    // charStrokes bounds each given character by itself, while nameStrokes bounds the sum with the
    // surname included.
    const NameFilters thin = with([](NameFilters& f) { f.charStrokes = {1, 8}; });
    const NameFilters light = with([](NameFilters& f) { f.nameStrokes = {0, 15}; });
    const NameFilters neutral = with([](NameFilters& f) { f.neutral = true; });
    struct Case {
        const char* given;
        const NameFilters* filters;
        bool passes;
    };
    // With two given characters the pattern is matched against them alone; with one, the surname
    // supplies the first tone. NoRepeat accepts 2 1 2, so a tone may come back after a different
    // one. For neutral, 婷 and 刚 are gendered characters, which is enough to refuse their names.
    const Case cases[] = {
        {"思远", &levelOblique, true},   // sī yuǎn
        {"子涵", &levelOblique, false},  // zǐ hán: 仄平
        {"安宁", &levelLevel, true},     // ān níng
        {"明", &levelLevel, true},       // 王 wáng + 明 míng
        {"浩", &levelLevel, false},      // 王 wáng + 浩 hào
        {"安宁", &noRepeat, true},       // wáng ān níng: 2 1 2
        {"明宁", &noRepeat, false},      // 2 2 2
        {"安然", &anyAn, true},         {"子安", &anyAn, true},
        {"子安", &secondAn, true},      {"安然", &secondAn, false},
        {"子涵", &anyAn, false},        {"子安", &thin, true},  // 3 and 6 strokes
        {"子涵", &thin, false},                                 // 涵 11
        {"子安", &light, true},                                 // 王 4 + 3 + 6 = 13
        {"子涵", &light, false},                                // 4 + 3 + 11 = 18
        {"子涵", &neutral, true},       {"雨婷", &neutral, false},
        {"志刚", &neutral, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        EXPECT_EQ(passesFilters(g("王"), g(c.given), *c.filters), c.passes);
    }
}

TEST(NameFilters, GenderedListReadsItsRows) {
    // A row holds its characters without separators, and 娜 is the second in its row, so the lookup
    // has to go through the whole row. The answers for 女 and 男 are 1 and 0, the numbering sexIndex
    // uses; a character of the 通 row gives -1.
    const std::string table = g("# 注释 婷\n女\t婷娜\n男\t刚\n通\t安\n");
    EXPECT_EQ(genderOfChar(table, g("娜")), 1);
    EXPECT_EQ(genderOfChar(table, g("刚")), 0);
    EXPECT_EQ(genderOfChar(table, g("安")), -1);
    // No table is passed here, so these checks depend on the built-in list.
    EXPECT_TRUE(isGenderedChar(g("婷")));
    EXPECT_TRUE(isGenderedChar(g("刚")));
    for (const char* both : {"文", "明", "安", "子", "涵", "然", "宇"})
        EXPECT_FALSE(isGenderedChar(g(both))) << both;
}

TEST(NameFilters, AWantedCharacterInAnyPlaceWithBothLengths) {
    const CharacterTables& t = characterTables();
    NamingRequest request;
    request.surname = g("王");
    request.sexIndex = 1;
    request.filters.wantedChar = g("安");
    // A one-character given name: the wanted character is the name.
    request.lengthIndex = 0;
    NamingResult one = generateNames(t, request);
    // Stops the test before proposals[0] is read from an empty list.
    ASSERT_EQ(one.proposals.size(), 1u);
    EXPECT_EQ(one.proposals[0].givenName, g("安"));
    // Two characters: listed names holding it, then the character in either place.
    request.lengthIndex = 1;
    NamingResult any = generateNames(t, request);
    ASSERT_GT(any.proposals.size(), 100u);
    bool first = false, second = false;
    // Two characters are four bytes: bytes 0 and 1 are the first place, 2 and 3 the second.
    for (const Proposal& p : any.proposals) {
        ASSERT_EQ(p.givenName.size(), 4u);
        const bool isFirst = p.givenName.substr(0, 2) == g("安");
        const bool isSecond = p.givenName.substr(2, 2) == g("安");
        EXPECT_TRUE(isFirst || isSecond) << u(p.givenName);
        first |= isFirst;
        second |= isSecond;
    }
    // The loop accepts a name with 安 in either place, so only these flags show that both places
    // were really filled.
    EXPECT_TRUE(first && second);
    // Places count from 1. Left at its default above, the place allowed either position.
    request.filters.wantedPlace = 2;
    // Binding the loop to the proposals member keeps the whole returned result alive until the
    // loop ends.
    for (const Proposal& p : generateNames(t, request).proposals)
        EXPECT_EQ(p.givenName.substr(2, 2), g("安")) << u(p.givenName);
    // The second place of a one-character name leaves nothing, and says why.
    request.lengthIndex = 0;
    const NamingResult none = generateNames(t, request);
    EXPECT_TRUE(none.proposals.empty());
    EXPECT_NE(u(none.message).find("第二个字"), std::string::npos);
}

TEST(NameFilters, ToneAndStrokeFiltersOnGeneratedListsAndTheirReasons) {
    const CharacterTables& t = characterTables();
    NamingRequest request;
    request.surname = g("王");
    request.sexIndex = 0;
    request.lengthIndex = 1;
    request.filters.tones = TonePattern::ObliqueLevel;
    const NamingResult two = generateNames(t, request);
    // An empty list would let the loop below pass without checking a single name.
    ASSERT_FALSE(two.proposals.empty());
    for (const Proposal& p : two.proposals)
        EXPECT_TRUE(passesFilters(request.surname, p.givenName, request.filters));
    // 仄平 with one given character: the surname 王 (平) comes first and cannot fit; said so.
    request.lengthIndex = 0;
    const NamingResult one = generateNames(t, request);
    EXPECT_TRUE(one.proposals.empty());
    EXPECT_NE(u(one.message).find("声调"), std::string::npos) << u(one.message);
    request.lengthIndex = 0;
    // The filters are reset before each new condition, so the message can name just one cause.
    request.filters = {};
    request.filters.tones = TonePattern::LevelOblique;  // 王 wáng, then a 仄 character
    const NamingResult oneLevelOblique = generateNames(t, request);
    ASSERT_FALSE(oneLevelOblique.proposals.empty());
    for (const Proposal& p : oneLevelOblique.proposals) {
        const int tone = toneOfChar(p.givenName);
        EXPECT_TRUE(tone == 3 || tone == 4) << u(p.givenName);
    }
    request.filters = {};
    request.filters.charStrokes = {1, 1};
    const NamingResult tooThin = generateNames(t, request);
    EXPECT_TRUE(tooThin.proposals.empty());
    EXPECT_NE(u(tooThin.message).find("笔画"), std::string::npos) << u(tooThin.message);
    request.filters = {};
    // 王 has 4 strokes, which leaves at most 4 for the given character.
    request.filters.nameStrokes = {0, 8};
    for (const Proposal& p : generateNames(t, request).proposals)
        EXPECT_LE(writtenStrokes(g("王")) + writtenStrokes(p.givenName), 8);
}

}  // namespace
}  // namespace tovi
