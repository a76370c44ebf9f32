// A surname or given name as typed into a window: trimmed, Chinese only, at most two characters.
#include <gtest/gtest.h>

#include "characters/name_input.h"
#include "platform/gbk.h"

namespace tovi {
namespace {

std::string u(const std::string& gbkText) {
    return utf8FromGbkLenient(gbkText);
}

TEST(TypedName, TakesTrimmedChineseAndRefusesTheRestWithItsMessage) {
    struct Case {
        const char* typed;
        NamePart part;
        const char* name;   // UTF-8 of the name taken, "" when none
        const char* error;  // "" when taken or empty
    } cases[] = {
        {"王", NamePart::Surname, "王", ""},
        {"欧阳", NamePart::Surname, "欧阳", ""},
        {"  王 ", NamePart::Surname, "王", ""},
        {"\xE3\x80\x80王\xE3\x80\x80", NamePart::Surname, "王", ""},  // full-width blanks
        {"\t子涵\n", NamePart::GivenName, "子涵", ""},
        {"", NamePart::Surname, "", ""},
        {"   \xE3\x80\x80", NamePart::GivenName, "", ""},
        {"Wang", NamePart::Surname, "", "姓氏只能填写汉字"},
        {"王 力", NamePart::Surname, "", "姓氏只能填写汉字"},
        {"王1", NamePart::Surname, "", "姓氏只能填写汉字"},
        {"王，", NamePart::Surname, "", "姓氏只能填写汉字"},
        {"Lily", NamePart::GivenName, "", "名字只能填写汉字"},
        {"小 明", NamePart::GivenName, "", "名字只能填写汉字"},
        {"王王王", NamePart::Surname, "", "姓氏最多两个字"},
        {"司马相", NamePart::Surname, "", "姓氏最多两个字"},
        {"小明明", NamePart::GivenName, "", "名字最多两个字"},
        {"\xF0\xA0\x80\x80", NamePart::Surname, "", "姓氏里有一个字，字库中没有这个字"},  // 𠀀
        {"子\xE3\x90\x80", NamePart::GivenName, "", "名字里有一个字，字库中没有这个字"},  // 㐀
        {"\xFF", NamePart::Surname, "", "姓氏只能填写汉字"},  // no UTF-8 at all
    };
    for (const Case& c : cases) {
        const TypedName typed = readTypedName(c.typed, c.part);
        EXPECT_EQ(u(typed.gbk), c.name) << c.typed;
        EXPECT_EQ(u(typed.error), c.error) << c.typed;
        EXPECT_EQ(typed.empty(), *c.name == 0 && *c.error == 0) << c.typed;
    }
}

TEST(TypedName, TrimsOnlyTheEnds) {
    EXPECT_EQ(trimNameBlanks("  a b  "), "a b");
    EXPECT_EQ(trimNameBlanks("\xE3\x80\x80 x\xE3\x80\x80"), "x");
    EXPECT_EQ(trimNameBlanks(""), "");
    EXPECT_EQ(trimNameBlanks("   "), "");
}

}  // namespace
}  // namespace tovi
