#include "namecheck/name_popularity.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/text_literals.h"

namespace tovi {
namespace {

using testing_text::g;
using testing_text::u;

std::vector<std::string> factsOf(const char* surname, const char* given) {
    std::vector<std::string> out;
    for (const auto& f : namePopularity(g(surname), g(given)).facts) out.push_back(u(f));
    return out;
}

bool has(const std::vector<std::string>& facts, const std::string& fact) {
    return std::find(facts.begin(), facts.end(), fact) != facts.end();
}

// What the reports state, with its year, and a count only where one is published.
TEST(NamePopularity, NewbornTopNamesWithYearAndCount) {
    const auto ruoxi = factsOf("王", "若汐");
    ASSERT_FALSE(ruoxi.empty());
    EXPECT_EQ(ruoxi.front(), "2021年全国新生女孩名第1名（约1.8万人）");
    EXPECT_TRUE(has(ruoxi, "2021年新生儿名字最常用的50个字之一：若、汐，属常见用字组合"));
    // Newest year first; 2018 was published without counts.
    const auto yinuo = factsOf("陈", "一诺");
    EXPECT_EQ(
        std::vector<std::string>(yinuo.begin(), yinuo.begin() + 4),
        (std::vector<std::string>{
            "2021年全国新生女孩名第2名（约1.7万人）", "2020年全国新生女孩名第1名（约2.5万人）",
            "2019年全国新生女孩名第1名（约2.8万人）", "2018年全国新生女孩名第2名"}));
    const NamePopularity p = namePopularity(g("王"), g("若汐"));
    EXPECT_TRUE(p.popular);
    EXPECT_TRUE(p.commonPair);
    EXPECT_FALSE(p.dated);
    EXPECT_EQ(u(popularityText(p)),
              "2021年全国新生女孩名第1名（约1.8万人）；2021年新生儿名字最常用的50个字之一：若、"
              "汐，属常见用字组合（来源：公安部户政管理研究中心《全国姓名报告》）");
}

TEST(NamePopularity, CityListsOnlyWhereNothingNationalIsKnown) {
    const auto zhiqing = factsOf("李", "芷晴");
    ASSERT_FALSE(zhiqing.empty());
    EXPECT_EQ(zhiqing.front(), "2023年佛山新生女孩名第1名");
    const NamePopularity p = namePopularity(g("李"), g("芷晴"));
    EXPECT_TRUE(p.popular);
    EXPECT_EQ(u(p.sources.front()), "佛山公安");
    // 一诺 is on city lists too, but the national places are what is said.
    for (const auto& f : factsOf("陈", "一诺")) EXPECT_EQ(f.find("无锡"), std::string::npos) << f;
}

TEST(NamePopularity, PopulationListsAndDatedNames) {
    const auto zhangwei = factsOf("张", "伟");
    EXPECT_TRUE(has(zhangwei, "全国最常见的姓名之一（2019年：张伟约29.4万人）"));
    EXPECT_TRUE(has(zhangwei, "全国最常见的单字名之一（2021年：伟约323.6万人）"));
    // A rank without a published count gives no count.
    EXPECT_TRUE(has(factsOf("李", "娜"), "全国最常见的姓名之一（2019年第3名）"));
    EXPECT_TRUE(isPopularName(g("张"), g("伟")));
    EXPECT_FALSE(isPopularName(g("赵"), g("伟")));  // a common given name, not a listed full name

    const NamePopularity jianguo = namePopularity(g("王"), g("建国"));
    EXPECT_TRUE(jianguo.dated);
    EXPECT_FALSE(jianguo.popular);
    EXPECT_EQ(u(jianguo.datedText),
              "年代感较强（1950年代及以前、1960年代出生的男性最常用的名字之一）");
    EXPECT_NE(u(popularityText(jianguo)).find("年代感较强"), std::string::npos);
}

TEST(NamePopularity, NothingWhereNothingIsKnown) {
    for (const auto& [surname, given] :
         std::vector<std::pair<std::string, std::string>>{{g("王"), g("鹤鸣")},
                                                          {g("王"), "ab"},
                                                          {"", g("若汐")},
                                                          {g("王"), g("若").substr(0, 1)}}) {
        const NamePopularity p = namePopularity(surname, given);
        EXPECT_FALSE(p.known()) << u(given);
        EXPECT_TRUE(p.facts.empty());
        EXPECT_EQ(popularityText(p), "");
        EXPECT_FALSE(isPopularName(surname, given));
    }
    // One listed character is said; a pair is only marked when both are listed.
    const NamePopularity one = namePopularity(g("王"), g("梓鸣"));
    EXPECT_FALSE(one.commonPair);
    EXPECT_EQ(u(one.facts.front()), "2021年新生儿名字最常用的50个字之一：梓");
}

}  // namespace
}  // namespace tovi
