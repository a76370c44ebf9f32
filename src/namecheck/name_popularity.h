#pragma once
// How common a name is, from the published reports (data/naming/popular_names.txt): places on
// the national and city newborn top-10 lists with their year and count, the characters used most
// in newborns' names, the full names and given names most common in the whole population, and
// the names most given in past birth decades. Only what the reports state is said: no count is
// estimated, and a name they do not list gets no line at all.
#include <string>
#include <string_view>
#include <vector>

namespace tovi {

struct NamePopularity {
    // Sentences for parents (GBK), each with its year: "2021年全国新生女孩名第1名（约1.8万人）",
    // "2021年新生儿名字最常用的50个字之一：梓、沐",
    // "全国最常见的姓名之一（2019年：张伟约29.4万人）".
    std::vector<std::string> facts;
    std::vector<std::string> sources;  // who published them (GBK), each once
    bool popular = false;     // a newborn top-10 name (national or a city's), or the full name on
                              // the population lists: what "避开爆款名" leaves out
    bool commonPair = false;  // both given characters among the 2021 top 50: "常见用字组合"
    bool dated = false;       // among the most given names of a birth decade up to the 1980s
    std::string datedText;  // "年代感较强（1960年代出生的男性最常用的名字之一）" (GBK)
    bool known() const { return !facts.empty() || dated; }
};

// What the reports say of the name (GBK texts); nothing for texts that are not names.
NamePopularity namePopularity(std::string_view surname, std::string_view givenName);

// Whether "避开爆款名" leaves the name out: as NamePopularity::popular, without any text.
bool isPopularName(std::string_view surname, std::string_view givenName);

// The facts on one line, "；" between them, the dated mark after them and the sources in
// brackets: "2021年全国新生女孩名第1名（约1.8万人）；…（公安部户政管理研究中心《全国姓名报告》）";
// empty when nothing is known (GBK).
std::string popularityText(const NamePopularity& popularity);

}  // namespace tovi
