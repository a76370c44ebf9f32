#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/character_query.h"
#include "characters/pinyin.h"
#include "platform/converter.h"
#include "platform/gbk.h"
#include "support/text_literals.h"

namespace tovi {
namespace {

using testing_text::g;
using testing_text::u;

TEST(Pinyin, ReadingsWithToneMarksMostCommonFirst) {
    EXPECT_EQ(u(pinyinOf(g("明"), 1)), "míng");
    EXPECT_EQ(readingCount(g("明")), 1);
    EXPECT_GE(readingCount(g("行")), 2);
    EXPECT_EQ(u(pinyinOf(g("行"), 1)), "xíng");
    // Reading 1 is the reading a name uses: surnames, then given-name characters.
    struct Case {
        const char* ch;
        const char* first;
    } names[] = {{"单", "shàn"},  {"曾", "zēng"}, {"仇", "qiú"},  {"查", "zhā"},   {"翟", "zhái"},
                 {"解", "xiè"},   {"区", "ōu"},   {"朴", "pǔ"},   {"覃", "qín"},   {"尉", "wèi"},
                 {"罗", "luó"},   {"缪", "miào"}, {"盖", "gě"},   {"种", "chóng"}, {"子", "zǐ"},
                 {"长", "cháng"}, {"兴", "xīng"}, {"朝", "zhāo"}, {"垚", "yáo"}};
    for (const auto& c : names) EXPECT_EQ(u(pinyinOf(g(c.ch), 1)), c.first) << c.ch;
    // Out of range readings and non-characters.
    EXPECT_EQ(pinyinOf(g("明"), 0), "");
    EXPECT_EQ(pinyinOf(g("明"), 2), "");
    EXPECT_EQ(readingCount(""), 0);
    EXPECT_EQ(readingCount("a"), 0);
    EXPECT_EQ(pinyinOf("\xC3", 1), "");
}

TEST(Pinyin, LongerTextsReadAsTheirCharactersFirstReadings) {
    EXPECT_EQ(readingCount(g("张三")), 1);
    EXPECT_EQ(u(pinyinOf(g("张三"), 1)), "zhāng sān");
    EXPECT_EQ(pinyinOf(g("张三"), 2), "");
}

TEST(Pinyin, Initials) {
    struct Case {
        const char* ch;
        const char* initial;
    } cases[] = {{"张", "zh"}, {"振", "zh"}, {"中", "zh"}, {"李", "l"}, {"丽", "l"},
                 {"明", "m"},  {"伟", ""},   {"安", ""},   {"鱼", ""},  {"春", "ch"},
                 {"书", "sh"}, {"人", "r"},  {"秋", "q"},  {"杰", "j"}, {"", ""}};
    for (const auto& c : cases) EXPECT_EQ(initialOf(g(c.ch), 1), c.initial) << c.ch;
    EXPECT_EQ(initialOfSyllable("zhāng"), "zh");
    EXPECT_EQ(initialOfSyllable("ǎi"), "");
    EXPECT_EQ(initialOfSyllable("yī"), "");
}

TEST(Pinyin, SurnamesReadAsSurnames) {
    struct Case {
        const char* surname;
        std::vector<std::string> syllables;
    } cases[] = {
        // compound surnames by their own reading, not their characters' reading 1
        {"尉迟", {"yù", "chí"}},
        {"单于", {"chán", "yú"}},
        {"万俟", {"mò", "qí"}},
        {"澹台", {"tán", "tái"}},
        {"长孙", {"zhǎng", "sūn"}},
        {"令狐", {"líng", "hú"}},
        {"欧阳", {"ōu", "yáng"}},
        // single surnames whose surname reading is not reading 1, and ordinary ones
        {"华", {"huà"}},
        {"乐", {"yuè"}},
        {"解", {"xiè"}},
        {"查", {"zhā"}},
        {"秘", {"bì"}},
        {"单", {"shàn"}},
        {"王", {"wáng"}},
        // two characters that are no compound surname read one by one, each as a surname
        {"单华", {"shàn", "huà"}},
        {"诸葛亮", {"zhū", "gě", "liàng"}},
        // a character without a reading, and a lone byte, give empty syllables
        {"a华", {"", "huà"}},
        {"", {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> got;
        for (const auto& s : surnameReadings(g(c.surname))) got.push_back(u(s));
        EXPECT_EQ(got, c.syllables) << c.surname;
    }
    EXPECT_EQ(u(surnamePinyin(g("尉迟"))), "yù chí");
    EXPECT_EQ(u(surnamePinyin(g("华"))), "huà");
    EXPECT_EQ(surnamePinyin(""), "");
    // The given-name reading of the same characters stays reading 1.
    EXPECT_EQ(u(pinyinOf(g("华"), 1)), "huá");
    EXPECT_EQ(u(pinyinOf(g("乐"), 1)), "lè");
}

TEST(Converter, TraditionalToSimplifiedWithinGbk) {
    EXPECT_EQ(u(toSimplified(g("龍"))), "龙");
    EXPECT_EQ(u(toSimplified(g("龍華"))), "龙华");
    EXPECT_EQ(u(toSimplified(g("明"))), "明");
    EXPECT_EQ(u(toSimplified(g("a龍 b"))), "a龙 b");
    EXPECT_EQ(toSimplified(""), "");
    EXPECT_EQ(u(toSimplified(g("龍") + std::string(1, '\0') + g("華"))),
              u(g("龙") + std::string(1, '\0') + g("华")));
    EXPECT_EQ(toSimplified("\xC3"), "\xC3");  // not valid GBK: unchanged
    // Repeated single-character lookups give the same answer as the first.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(u(toSimplified(g("灣"))), "湾");
}

// Single characters are read from a table written at build time; every GBK character's entry
// agrees with the converter itself, which a text of more than one character still goes through.
TEST(Converter, SingleCharacterTableAgreesWithTheConverter) {
    int traditional = 0;
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
        for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
            if (trail == 0x7F) continue;
            const std::string ch{char(lead), char(trail)};
            const std::string converted = toSimplified(ch + " ");
            const std::uint16_t key = simplifiedCharKey(std::uint16_t(lead << 8 | trail));
            const std::string fromTable = key == 0 ? converted.substr(0, converted.size() - 1)
                                                   : std::string{char(key >> 8), char(key & 0xFF)};
            ASSERT_EQ(fromTable + " ", converted) << std::hex << (lead << 8 | trail);
            ASSERT_EQ(toSimplified(ch), fromTable) << std::hex << (lead << 8 | trail);
            traditional += fromTable != ch;
        }
    }
    // GBK holds a few thousand traditional characters.
    EXPECT_GT(traditional, 1000);
}

TEST(CharacterQuery, LinesForEachPiece) {
    const auto& t = characterTables();
    const std::string notFound = "------没有找到，如果是多个字，请用空格隔开";
    struct Case {
        const char* input;
        const char* result;
    } cases[] = {
        {"", ""},
        {"   ", ""},
        {"龍 明",
         "龙------属 火   拼音： lóng   笔画： 16\r\n明------属 水   拼音： míng   笔画： 8\r\n"},
        // every reading, reading 1 (the one a name uses) first
        {"子", "子------属 水   拼音： zǐ、zi   笔画： 3\r\n"},
        {"长", "长------属 火   拼音： cháng、zhǎng   笔画： 8\r\n"},
        {"乐", "乐------属 火   拼音： lè、yuè   笔画： 15\r\n"},
        // repeated ASCII spaces are skipped; full-width spaces and ， 、 ； separate too
        {"  明  ", "明------属 水   拼音： míng   笔画： 8\r\n"},
        {"明　华",
         "明------属 水   拼音： míng   笔画： 8\r\n华------属 水   拼音： huá、huà   笔画： "
         "14\r\n"},
        {"明，华、子；明",
         "明------属 水   拼音： míng   笔画： 8\r\n华------属 水   拼音： huá、huà   笔画： 14\r\n"
         "子------属 水   拼音： zǐ、zi   笔画： 3\r\n明------属 水   拼音： míng   笔画： 8\r\n"},
        // several known characters without a space: one line for each
        {"明华",
         "明------属 水   拼音： míng   笔画： 8\r\n华------属 水   拼音： huá、huà   笔画： "
         "14\r\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(u(queryCharacterElements(t, g(c.input))), c.result) << c.input;
    }
    EXPECT_EQ(u(queryCharacterElements(t, g("鷩"))).rfind("鷩------属 木", 0), 0u);
    // A piece without any Chinese character: the not-found text alone, on a line of its own.
    EXPECT_EQ(u(queryCharacterElements(t, "x")), "x" + notFound + "\r\n");
    EXPECT_EQ(u(queryCharacterElements(t, g("abc 明"))),
              "abc" + notFound + "\r\n明------属 水   拼音： míng   笔画： 8\r\n");
    // One the lists do not all hold: the not-found text, then the piece's line.
    EXPECT_EQ(u(queryCharacterElements(t, g("明x"))),
              "明x" + notFound + "明x------属    拼音： míng\r\n");
}

TEST(CharacterQuery, TypedTextNamesCharactersOutsideTheCharacterSet) {
    const auto& t = characterTables();
    // 㐀 and 𠀀 are Chinese characters that GBK lacks: said so, never shown as "?".
    EXPECT_EQ(queryTypedCharacters(t, "㐀 明，𠀀"),
              "㐀------字库中没有这个字\r\n明------属 水   拼音： míng   笔画： 8\r\n"
              "𠀀------字库中没有这个字\r\n");
    EXPECT_EQ(queryTypedCharacters(t, "abc"), "abc------没有找到，如果是多个字，请用空格隔开\r\n");
    EXPECT_EQ(queryTypedCharacters(t, "龍"), u(queryCharacterElements(t, g("龍"))));
    EXPECT_EQ(queryTypedCharacters(t, ""), "");
}

}  // namespace
}  // namespace tovi
