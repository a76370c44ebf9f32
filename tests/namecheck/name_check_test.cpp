#include "namecheck/name_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>

#include "characters/character_tables.h"
#include "namecheck/check_tables.h"
#include "platform/embedded_data.h"
#include "platform/gbk.h"
#include "support/text_literals.h"

namespace tovi {
namespace {

using testing_text::g;
using testing_text::u;

NameCheckResult check(const char* surname, const char* given) {
    return checkName(g(surname), g(given));
}

// The first finding of a kind, or nullptr.
const NameFinding* findingOf(const NameCheckResult& r, const char* kind) {
    for (const NameFinding& f : r.findings) {
        if (f.kind == kind) return &f;
    }
    return nullptr;
}

std::string describe(const NameCheckResult& r) {
    std::string out;
    for (const NameFinding& f : r.findings)
        out += std::string(checkLevelName(f.level)) + " " + f.kind + " " + u(f.explanation) + "\n";
    return out;
}

// Syllables and tones that match a word of the categories that can block: the name is blocked.
// A neutral tone in the word matches any tone (肚子疼, 孙子); a syllable the list leaves without a
// tone is heard whatever its tone (要死, 草泥马).
TEST(NameCheck, BlocksNamesThatSoundLikeUnwantedWords) {
    struct Case {
        const char *surname, *given, *word;
    } cases[] = {
        {"杨", "伟", "阳痿"},     {"史", "珍香", "屎真香"}, {"杜", "子腾", "肚子疼"},
        {"范", "统", "饭桶"},     {"吴", "仁耀", "无人要"}, {"范", "剑", "犯贱"},
        {"夏", "建", "下贱"},     {"吴", "德", "无德"},     {"曹", "尼玛", "草泥马"},
        {"贾", "正经", "假正经"}, {"吴", "良心", "无良心"}, {"姚", "思", "要死"},
        {"孙", "梓", "孙子"},     {"马", "奋", "马粪"},     {"黄", "全", "黄泉"},
        {"夏", "作", "下作"},     {"吴", "厚", "无后"},     {"杨", "炬", "阳具"},
        {"马", "碧", "妈逼"},     {"倪", "玛", "你妈"},     {"黄", "瑟", "黄色"},
    };
    for (const auto& c : cases) {
        const NameCheckResult r = check(c.surname, c.given);
        EXPECT_TRUE(r.blocked()) << c.surname << c.given << "\n" << describe(r);
        const NameFinding* f = findingOf(r, "sound");
        ASSERT_NE(f, nullptr) << c.surname << c.given;
        EXPECT_EQ(f->level, CheckLevel::Block);
        EXPECT_EQ(u(f->trigger), c.word) << c.surname << c.given << "\n" << describe(r);
        EXPECT_EQ(nameCheckVerdict(g(c.surname), g(c.given)), CheckLevel::Block);
    }
}

// Warnings, never blocks: the same syllables in other tones (沈静 shěn jìng, 神经 shén jīng), the
// near sounds with matching tones, animals and mild teasing only where the tones match, another
// reading of a character read several ways (朝 cháo), a notorious namesake, and the surname heard
// as a negating word with the given name's first character.
TEST(NameCheck, WarnsWithoutBlocking) {
    struct Case {
        const char *surname, *given, *kind, *trigger;
    } cases[] = {
        {"沈", "静怡", "sound", "神经"},      {"沈", "静", "sound", "神经"},
        {"蒋", "诗涵", "sound", "僵尸"},      {"胡", "立伟", "sound", "狐狸"},
        {"侯", "梓妍", "sound", "猴子"},      {"高", "朝阳", "sound", "高潮"},
        {"苟", "胜", "sound", "狗剩"},        {"殷", "慧", "sound", "淫秽"},
        {"郭", "世", "sound", "过世"},        {"罗", "国", "sound", "罗锅"},
        {"龚", "静", "sound", "宫颈"},        {"李", "贵", "sound", "李鬼"},
        {"范", "二", "sound", "犯二"},        {"朱", "刚烈", "sound", "猪刚鬣"},
        {"殷", "金", "sound", "阴茎"},        {"吴", "力", "sound", "无力"},
        {"伍", "力", "sound", "无力"},        {"梅", "德", "sound", "没德"},
        {"贾", "意", "sound", "假意"},        {"吴", "才", "sound", "无才"},
        {"吴", "常", "sound", "无常"},        {"谭", "瑜", "sound", "痰盂"},
        {"杜", "琦燕", "sound", "肚脐眼"},    {"孙", "芷", "sound", "孙子"},
        {"秦", "桧", "namesake", "秦桧"},     {"潘", "金莲", "namesake", "潘金莲"},
        {"黄", "世仁", "namesake", "黄世仁"}, {"吴", "亦凡", "namesake", "吴亦凡"},
    };
    for (const auto& c : cases) {
        const NameCheckResult r = check(c.surname, c.given);
        EXPECT_TRUE(r.warned()) << c.surname << c.given << "\n" << describe(r);
        const NameFinding* f = findingOf(r, c.kind);
        ASSERT_NE(f, nullptr) << c.surname << c.given << "\n" << describe(r);
        EXPECT_EQ(f->level, CheckLevel::Warn) << c.surname << c.given;
        EXPECT_EQ(u(f->trigger), c.trigger) << c.surname << c.given << "\n" << describe(r);
        EXPECT_EQ(nameCheckVerdict(g(c.surname), g(c.given)), CheckLevel::Warn);
    }
}

// Names whose letters collide with a word only in other tones and after the near-sound merges,
// or with the mild words in other tones, and readings a name does not take (石 dàn): no finding
// on the sound at all.
TEST(NameCheck, TwoStepsFromAWordIsNoFinding) {
    const char* names[][2] = {{"汤", "雨欣"}, {"王", "丹"},   {"王", "石岩"}, {"尹", "今"},
                              {"石", "诗语"}, {"王", "志伟"}, {"段", "明"},   {"马", "彤"},
                              {"谭", "宇"},   {"高", "超"},   {"孙", "志伟"}, {"史", "诗涵"}};
    for (const auto& n : names) {
        const NameCheckResult r = check(n[0], n[1]);
        EXPECT_EQ(findingOf(r, "sound"), nullptr) << n[0] << n[1] << "\n" << describe(r);
    }
}

// A surname heard as a negating word with the given name's first character is left out of the
// proposals; the same word elsewhere in the name is not such a pun.
TEST(NameCheck, SurnamePunsAreLeftOutOfProposals) {
    const std::vector<std::string> givens = {g("力"), g("心怡"), g("明"), g("德"), g("力强")};
    const std::vector<std::string_view> views(givens.begin(), givens.end());
    const std::vector<NameVerdict> wu = nameVerdicts(g("吴"), views);
    EXPECT_TRUE(wu[0].leaveOut);
    EXPECT_TRUE(wu[1].leaveOut);   // 吴心 无心
    EXPECT_FALSE(wu[2].leaveOut);  // 吴明
    EXPECT_FALSE(wu[3].leaveOut);  // 吴德 无德 blocks instead
    EXPECT_EQ(wu[3].level, CheckLevel::Block);
    EXPECT_TRUE(wu[4].leaveOut);
    EXPECT_FALSE(nameVerdicts(g("王"), views)[0].leaveOut);
    // 无力 after another character of the given name is no surname pun.
    EXPECT_EQ(findingOf(check("王", "吴力"), "sound"), nullptr) << describe(check("王", "吴力"));
}

TEST(NameCheck, UnwantedCharacterInTheGivenNameBlocks) {
    const NameCheckResult r = check("王", "死");
    ASSERT_TRUE(r.blocked()) << describe(r);
    EXPECT_EQ(u(r.findings.front().trigger), "死");
    EXPECT_EQ(r.findings.front().kind, "character");
    // The same character in the surname is the family's, not a choice.
    EXPECT_EQ(findingOf(check("屎", "明"), "character"), nullptr);
}

TEST(NameCheck, CommonGoodNamesPass) {
    const char* names[][2] = {{"王", "子涵"}, {"李", "思雨"}, {"张", "嘉怡"}, {"刘", "浩然"},
                              {"陈", "一诺"}, {"杨", "梓涵"}, {"赵", "欣怡"}, {"黄", "子轩"},
                              {"周", "雨桐"}, {"吴", "俊杰"}, {"王", "伟"},   {"李", "娜"},
                              {"王", "若汐"}, {"吴", "明"},   {"梅", "若兰"}, {"史", "浩然"}};
    for (const auto& n : names) {
        const NameCheckResult r = check(n[0], n[1]);
        EXPECT_FALSE(r.blocked()) << n[0] << n[1] << "\n" << describe(r);
        EXPECT_FALSE(r.warned()) << n[0] << n[1] << "\n" << describe(r);
    }
}

TEST(NameCheck, NotesOnWordsNamesakesReadingsAndTones) {
    struct Case {
        const char *surname, *given, *kind, *trigger;
    } cases[] = {
        {"曾", "经", "word", "曾经"},         {"王", "朝", "word", "王朝"},
        {"杜", "康", "word", "杜康"},         {"杨", "梅", "word", "杨梅"},
        {"高", "明", "word", "高明"},         {"李", "白", "namesake", "李白"},
        {"诸葛", "亮", "namesake", "诸葛亮"}, {"刘", "德华", "namesake", "刘德华"},
        {"李", "乐", "reading", "乐"},        {"王", "长青", "reading", "长"},
        {"张", "嘉欣", "tones", "张嘉欣"},    {"司马", "光", "namesake", "司马光"},
        {"欧阳", "修", "namesake", "欧阳修"}, {"诸葛", "瑾", "namesake", "诸葛瑾"},
        {"欧阳", "锋", "namesake", "欧阳锋"},
    };
    for (const auto& c : cases) {
        const NameCheckResult r = check(c.surname, c.given);
        const NameFinding* f = findingOf(r, c.kind);
        ASSERT_NE(f, nullptr) << c.surname << c.given << " " << c.kind << "\n" << describe(r);
        EXPECT_EQ(f->level, CheckLevel::Note);
        EXPECT_EQ(u(f->trigger), c.trigger);
        EXPECT_FALSE(r.blocked()) << describe(r);
    }
    // The namesake's note says who it is, and the verdict tells name generation of it.
    EXPECT_NE(u(findingOf(check("李", "白"), "namesake")->explanation).find("唐代诗人"),
              std::string::npos);
    const std::string_view bai = "\xB0\xD7";  // 白
    EXPECT_TRUE(nameVerdicts(g("李"), std::span(&bai, 1)).front().namesake);
    EXPECT_FALSE(nameVerdicts(g("王"), std::span(&bai, 1)).front().namesake);
}

TEST(NameCheck, OfficialStandardsAndPassportSpelling) {
    // 頔 is outside the general standard list: a warning; 喆 is level 3 and outside GB2312.
    const NameCheckResult outside = check("王", "頔");
    EXPECT_TRUE(outside.warned()) << describe(outside);
    EXPECT_EQ(findingOf(outside, "standard")->level, CheckLevel::Warn);
    const NameCheckResult rare = check("王", "喆");
    EXPECT_FALSE(rare.warned()) << describe(rare);
    EXPECT_EQ(u(findingOf(rare, "standard")->trigger), "喆");
    EXPECT_EQ(u(findingOf(rare, "gb2312")->trigger), "喆");

    EXPECT_EQ(check("张", "嘉怡").passport, "ZHANG JIAYI");
    EXPECT_EQ(check("欧阳", "明").passport, "OUYANG MING");
    // Surnames are read as surnames; 朴 is piáo as a surname and pǔ in a given name.
    EXPECT_EQ(check("单", "明").passport, "SHAN MING");
    EXPECT_EQ(check("朴", "明").passport, "PIAO MING");
    EXPECT_EQ(check("王", "朴").passport, "WANG PU");
    EXPECT_EQ(check("乐", "明").passport, "YUE MING");
    const NameCheckResult lv = check("吕", "女");
    EXPECT_EQ(lv.passport, "LYU NYU");
    ASSERT_NE(findingOf(lv, "passport"), nullptr);
    EXPECT_EQ(findingOf(check("张", "嘉怡"), "passport"), nullptr);
}

TEST(NameCheck, FindingsAreOrderedByWeight) {
    const NameCheckResult r = check("杨", "頔");  // notes and a warning
    EXPECT_TRUE(std::is_sorted(
        r.findings.begin(), r.findings.end(),
        [](const NameFinding& a, const NameFinding& b) { return a.level < b.level; }));
}

TEST(NameCheck, TextsThatAreNotChineseAreNotChecked) {
    const std::string bad[] = {
        "", "abc", "a", g("王").substr(0, 1), g("，"), g("王a"), std::string("\xFF\xFE")};
    for (const std::string& text : bad) {
        EXPECT_FALSE(isCheckableName(text));
        EXPECT_TRUE(checkName(text, g("伟")).findings.empty());
        EXPECT_TRUE(checkName(g("杨"), text).findings.empty());
        EXPECT_TRUE(checkName(g("杨"), text).passport.empty());
        EXPECT_EQ(nameCheckVerdict(g("杨"), text), CheckLevel::Note);
    }
    EXPECT_TRUE(isCheckableName(g("欧阳")));
}

// Names of any length the check can read are checked whole; a longer one is said not to be
// checked, never reported clean.
TEST(NameCheck, LongNamesAreCheckedOrSaidNotToBe) {
    EXPECT_TRUE(check("欧阳", "死死死死死").blocked());
    EXPECT_EQ(nameCheckVerdict(g("欧阳"), g("死死死死死")), CheckLevel::Block);
    // A word at the end of a long name is heard as well.
    const NameCheckResult tail = check("王", "明明明明明明明明伟");
    EXPECT_EQ(findingOf(tail, "sound"), nullptr) << describe(tail);
    EXPECT_TRUE(check("王", "明明明明明明明明阳伟").blocked());

    std::string longest;
    for (int i = 1; i < kMaxCheckedChars; ++i) longest += g("明");
    EXPECT_EQ(findingOf(checkName(g("王"), longest), "length"), nullptr);
    const NameCheckResult tooLong = checkName(g("王"), longest + g("明"));
    ASSERT_EQ(tooLong.findings.size(), 1u) << describe(tooLong);
    EXPECT_EQ(tooLong.findings.front().kind, "length");
    EXPECT_TRUE(tooLong.warned());
    EXPECT_EQ(nameCheckVerdict(g("王"), longest + g("明")), CheckLevel::Warn);
}

// The quick verdicts that name generation uses, one by one and for a whole list with one
// surname, give what the full check gives; compound surnames and a surname that is not Chinese
// text included.
TEST(NameCheck, VerdictAgreesWithTheFullCheck) {
    const CharacterTables& tables = characterTables();
    for (const char* surname : {"杨", "朱", "吴", "伍", "梅", "贾", "沈", "范", "夏", "史", "王",
                                "秦", "欧阳", "尉迟", "ab"}) {
        for (const auto* list : {&tables.maleChars, &tables.maleNames, &tables.femaleNames}) {
            std::vector<std::string_view> givens(list->begin(), list->end());
            givens.push_back("xy");
            const std::vector<CheckLevel> batch = nameCheckVerdicts(g(surname), givens);
            ASSERT_EQ(batch.size(), givens.size());
            for (std::size_t i = 0; i < givens.size(); ++i) {
                const std::string given(givens[i]);
                const NameCheckResult r = checkName(g(surname), given);
                const CheckLevel expected = r.blocked()  ? CheckLevel::Block
                                            : r.warned() ? CheckLevel::Warn
                                                         : CheckLevel::Note;
                ASSERT_EQ(nameCheckVerdict(g(surname), given), expected)
                    << surname << u(given) << "\n"
                    << describe(r);
                ASSERT_EQ(batch[i], expected) << surname << u(given);
            }
        }
    }
}

// The dictionary of ordinary words is searched in its sorted text: every word of it is found,
// the first and the last included, and texts between its words are not.
TEST(NameCheck, OrdinaryWordsAreFoundInTheirText) {
    const std::string_view text = embedded::find("naming/words.txt");
    ASSERT_FALSE(text.empty());
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view word = text.substr(pos, end - pos);
        ASSERT_TRUE(namecheck::isOrdinaryWord(word)) << u(word);
        ++count;
        pos = end + 1;
    }
    EXPECT_GT(count, 90000u);
    for (const char* notWord : {"王若汐", "汐若", "啊啊啊", "", "a"})
        EXPECT_FALSE(namecheck::isOrdinaryWord(g(notWord))) << notWord;
}

}  // namespace
}  // namespace tovi
