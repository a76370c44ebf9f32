/*
 * Tests isChineseText first on chosen strings, where one character outside the Han script, an
 * empty string or broken UTF-8 makes the answer false. It then encodes single code points as UTF-8
 * and compares each answer with ICU's script property.
 */
#include "platform/han_text.h"

#include <gtest/gtest.h>
#include <unicode/uscript.h>
#include <unicode/utf8.h>

#include <string>

namespace tovi {
namespace {

TEST(HanText, ChineseCharactersOnly) {
    struct Case {
        // The last case, E7 8E, is 王 (E7 8E 8B) without its final byte.
        const char* text;
        bool chinese;
    } cases[] = {{"王", true},  {"欧阳", true},  {"龍", true},     {"〇", true},
                 {"𠀀", true},  {"", false},     {"王 伟", false}, {"王a", false},
                 {"１", false}, {"王，", false}, {"ア", false},    {"\xE7\x8E", false}};
    for (const Case& c : cases) EXPECT_EQ(isChineseText(c.text), c.chinese) << c.text;
}

// The Han script is read from ranges written at build time: every code point agrees with ICU.
TEST(HanText, EveryCodePointAsIcuGivesItsScript) {
    int han = 0;
    for (UChar32 c = 1; c <= 0x10FFFF; ++c) {
        if (U_IS_SURROGATE(c)) continue;
        char bytes[4];
        int32_t length = 0;
        U8_APPEND_UNSAFE(bytes, length, c);
        UErrorCode status = U_ZERO_ERROR;
        const bool icu = uscript_getScript(c, &status) == USCRIPT_HAN && U_SUCCESS(status);
        ASSERT_EQ(isChineseText(std::string(bytes, std::size_t(length))), icu) << std::hex << c;
        han += icu;
    }
    // Agreement alone would also hold if both sides always said no.
    EXPECT_GT(han, 80000);
}

}  // namespace
}  // namespace tovi
