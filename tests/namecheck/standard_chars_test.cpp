/*
 * Checks two lookups made on a single GBK character: its level in the standard list, 1 to 3 with 0
 * for none, and its membership in GB2312. Neither answer follows from the other: 齄 has level 0 yet
 * is in GB2312, while 玥 has level 2 and is not.
 */
#include "namecheck/standard_chars.h"

#include <gtest/gtest.h>

#include "platform/gbk.h"
#include "support/text_literals.h"

namespace tovi {
namespace {

using testing_text::g;

TEST(StandardChars, LevelsAndGb2312) {
    struct Case {
        const char* ch;
        int level;
        bool gb2312;
    } cases[] = {
        {"一", 1, true},  {"明", 1, true},  {"涵", 1, true},  {"啊", 1, true},
        {"赟", 2, false}, {"鑫", 2, true},  {"玥", 2, false}, {"堃", 3, false},
        {"喆", 3, false}, {"淼", 3, true},  {"犇", 3, false}, {"亍", 3, true},
        {"頔", 0, false}, {"鏻", 0, false}, {"齄", 0, true},  {"丂", 0, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(standardLevel(g(c.ch)), c.level) << c.ch;
        EXPECT_EQ(isGb2312Char(g(c.ch)), c.gb2312) << c.ch;
    }
}

TEST(StandardChars, OnlyOneDoubleByteCharacterIsLookedUp) {
    // Length alone is not enough: "ab" fills two bytes as one Chinese character does, yet must
    // give 0 and false.
    for (const std::string& text : {std::string(), std::string("a"), std::string("ab"), g("明明"),
                                    g("明").substr(0, 1), g("，"), std::string("\xD7\xFA")}) {
        EXPECT_EQ(standardLevel(text), 0);
        EXPECT_FALSE(isGb2312Char(text));
    }
}

}  // namespace
}  // namespace tovi
