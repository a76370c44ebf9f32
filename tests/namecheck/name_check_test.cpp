#include "namecheck/name_check.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "characters/character_tables.h"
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

TEST(NameCheck, BlocksNamesThatSoundLikeUnwantedWords) {
    struct Case {
        const char *surname, *given, *word;
    } cases[] = {
        {"杨", "伟", "阳痿"},     {"史", "珍香", "屎真香"}, {"朱", "逸群", "猪一群"},
        {"杜", "子腾", "肚子疼"}, {"范", "统", "饭桶"},     {"吴", "仁耀", "无人要"},
        {"沈", "京", "神经"},     {"范", "剑", "犯贱"},     {"夏", "建", "下贱"},
        {"吴", "德", "无德"},     {"朱", "由", "猪油"},     {"沈", "静怡", "神经"},
    };
    for (const auto& c : cases) {
        const NameCheckResult r = check(c.surname, c.given);
        EXPECT_TRUE(r.blocked()) << c.surname << c.given << "\n" << describe(r);
        const NameFinding* f = findingOf(r, "sound");
        ASSERT_NE(f, nullptr) << c.surname << c.given;
        EXPECT_EQ(f->level, CheckLevel::Block);
        EXPECT_EQ(u(f->trigger), c.word) << c.surname << c.given;
        EXPECT_EQ(nameCheckVerdict(g(c.surname), g(c.given)), CheckLevel::Block);
    }
}

TEST(NameCheck, UnwantedCharacterInTheGivenNameBlocks) {
    const NameCheckResult r = check("王", "死");
    ASSERT_TRUE(r.blocked()) << describe(r);
    EXPECT_EQ(u(r.findings.front().trigger), "死");
    EXPECT_EQ(r.findings.front().kind, "character");
    // The same character in the surname is the family's, not a choice.
    EXPECT_EQ(findingOf(check("屎", "明"), "character"), nullptr);
}

TEST(NameCheck, NearSoundsWarn) {
    // 沈金 (shen jin) is 神经 (shen jing) when -n and -ng merge.
    const NameCheckResult r = check("沈", "金");
    EXPECT_FALSE(r.blocked()) << describe(r);
    EXPECT_TRUE(r.warned());
    const NameFinding* f = findingOf(r, "sound");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->level, CheckLevel::Warn);
    EXPECT_EQ(u(f->trigger), "神经");
    EXPECT_EQ(nameCheckVerdict(g("沈"), g("金")), CheckLevel::Warn);
    // z/zh: 早泄 (zao xie) heard in 赵谢 (zhao xie).
    EXPECT_TRUE(check("赵", "谢").warned());
}

TEST(NameCheck, CommonGoodNamesPass) {
    const char* names[][2] = {{"王", "子涵"}, {"李", "思雨"}, {"张", "嘉怡"}, {"刘", "浩然"},
                              {"陈", "一诺"}, {"杨", "梓涵"}, {"赵", "欣怡"}, {"黄", "子轩"},
                              {"周", "雨桐"}, {"吴", "俊杰"}, {"王", "伟"},   {"李", "娜"}};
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
        {"张", "嘉欣", "tones", "张嘉欣"},
    };
    for (const auto& c : cases) {
        const NameCheckResult r = check(c.surname, c.given);
        const NameFinding* f = findingOf(r, c.kind);
        ASSERT_NE(f, nullptr) << c.surname << c.given << " " << c.kind << "\n" << describe(r);
        EXPECT_EQ(f->level, CheckLevel::Note);
        EXPECT_EQ(u(f->trigger), c.trigger);
        EXPECT_FALSE(r.blocked()) << describe(r);
    }
    // The namesake's note says who it is.
    EXPECT_NE(u(findingOf(check("李", "白"), "namesake")->explanation).find("唐代诗人"),
              std::string::npos);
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
    // Surnames are read as surnames.
    EXPECT_EQ(check("单", "明").passport, "SHAN MING");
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
    // More characters than any name has: nothing is checked rather than a part of it.
    EXPECT_TRUE(checkName(g("王"), g("一二三四五六七")).findings.empty());
}

// The quick verdicts that name generation uses, one by one and for a whole list with one
// surname, give what the full check gives; compound surnames and a surname that is not Chinese
// text included.
TEST(NameCheck, VerdictAgreesWithTheFullCheck) {
    const CharacterTables& tables = characterTables();
    for (const char* surname :
         {"杨", "朱", "吴", "沈", "范", "夏", "史", "王", "欧阳", "尉迟", "ab"}) {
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

}  // namespace
}  // namespace tovi
