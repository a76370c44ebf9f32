#include "naming/proposals.h"

#include <gtest/gtest.h>

#include "support/text_literals.h"

namespace tovi {
namespace {

using testing_text::g;

Proposal scored(const char* given, std::optional<int> score) {
    return Proposal{g("王"), g(given), score, {}, {}};
}

std::string order(const std::vector<Proposal>& list) {
    std::string out;
    for (const auto& p : list)
        out += p.givenName + (p.score ? std::to_string(*p.score) : "-") + ",";
    return out;
}

TEST(Proposals, SortByScoreKeepsTiesAndUnscoredInListOrder) {
    struct Case {
        std::vector<Proposal> in;
        std::vector<Proposal> out;
    };
    const std::vector<Case> cases = {
        {{}, {}},
        {{scored("甲", 80)}, {scored("甲", 80)}},
        {{scored("甲", 80), scored("乙", 95), scored("丙", 80), scored("丁", 95)},
         {scored("乙", 95), scored("丁", 95), scored("甲", 80), scored("丙", 80)}},
        {{scored("甲", std::nullopt), scored("乙", 20), scored("丙", std::nullopt),
          scored("丁", 107)},
         {scored("丁", 107), scored("乙", 20), scored("甲", std::nullopt),
          scored("丙", std::nullopt)}},
        // Scores too far apart to be counted out take the general sort, with the same order.
        {{scored("甲", -100000), scored("乙", 100000), scored("丙", -100000), scored("丁", 7)},
         {scored("乙", 100000), scored("丁", 7), scored("甲", -100000), scored("丙", -100000)}},
    };
    for (const auto& c : cases) {
        std::vector<Proposal> list = c.in;
        sortByScore(list);
        EXPECT_EQ(order(list), order(c.out));
    }
}

TEST(Proposals, RepeatsAreDroppedWhereTheyFirstStand) {
    std::vector<Proposal> list = {scored("甲", 80), scored("乙", 90), scored("甲", 80),
                                  scored("乙", 90), scored("丙", 70)};
    // The same given name after another surname is another name.
    list.push_back(Proposal{g("李"), g("甲"), 80, {}, {}});
    dropRepeatedNames(list);
    EXPECT_EQ(order(list),
              order({scored("甲", 80), scored("乙", 90), scored("丙", 70), scored("甲", 80)}));
    EXPECT_EQ(list.back().surname, g("李"));
    EXPECT_EQ(plainNameRun(list), g("王甲  王乙  王丙  李甲  "));
    EXPECT_EQ(plainNameRun({}), "");
}

TEST(Proposals, RepeatsOfLongNamesAndNamesThatShareBytesAreFoundToo) {
    // Names over eight bytes take the slower path. A name that is the start of another is no
    // repeat of it; the same full name split differently between surname and given name is.
    std::vector<Proposal> list = {
        Proposal{g("欧阳"), g("子涵涵"), 90, {}, {}}, Proposal{g("王"), g("子"), 80, {}, {}},
        Proposal{g("王子"), g("涵"), 70, {}, {}},     Proposal{g("欧阳"), g("子涵涵"), 60, {}, {}},
        Proposal{g("王"), g("子涵"), 50, {}, {}},
    };
    dropRepeatedNames(list);
    EXPECT_EQ(plainNameRun(list), g("欧阳子涵涵  王子  王子涵  "));
    std::vector<Proposal> shortOnes = {Proposal{g("王"), g("子"), 80, {}, {}},
                                       Proposal{g("王"), g("子涵"), 70, {}, {}},
                                       Proposal{g("王"), g("子"), 60, {}, {}}};
    dropRepeatedNames(shortOnes);
    ASSERT_EQ(shortOnes.size(), 2u);
    EXPECT_EQ(*shortOnes[1].score, 70);
}

}  // namespace
}  // namespace tovi
