#include <gtest/gtest.h>

#include "characters/character_query.h"
#include "characters/name_meanings.h"
#include "support/text_literals.h"

namespace tovi {
namespace {

using testing_text::g;
using testing_text::u;

TEST(MeaningQuery, AMeaningLineFollowsTheLineOfEachNameCharacter) {
    const auto& t = characterTables();
    // 龍 is found as 龙; 湾 has no name meaning; 张三 reads as 张 and 三, each with its meaning.
    EXPECT_EQ(u(queryCharacterElements(t, g("龍 湾 明 张三"), true)),
              "龙------属 火   拼音： lóng   笔画： 16\r\n"
              "　　寓意：" +
                  u(nameMeaning(g("龙"))) + "\r\n" + u(queryCharacterElements(t, g("湾"))) +
                  "明------属 水   拼音： míng   笔画： 8\r\n"
                  "　　寓意：聪明睿智，光明磊落\r\n" +
                  u(queryCharacterElements(t, g("张 三"), true)));
    EXPECT_EQ(
        queryCharacterElements(t, g("龍 明")),
        g("龙------属 火   拼音： lóng   笔画： 16\r\n明------属 水   拼音： míng   笔画： 8\r\n"));
}

}  // namespace
}  // namespace tovi
