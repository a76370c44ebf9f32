#pragma once
// The favourable element (喜用神) by three schools, side by side with one-line reasons:
//   扶抑 the strength count of the chart's characters, the rule of the favourableElement field;
//   调候 the element of the season's needs: the stems the traditional table (data/chart/
//        tiaohou.txt) names for the day stem born in the month branch, first ones first;
//   通关 where two elements clash (one overcomes the other, each at least three times among the
//        characters), the element between them that the first generates and that generates the
//        second (金克木: 水).
// Texts are GBK.
#include <span>
#include <string>
#include <vector>

#include "chart/birth_chart.h"
#include "chart/favourable_method.h"

namespace tovi {

struct SchoolReading {
    std::string school;      // "扶抑", "调候" or "通关"
    std::string favourable;  // one or two element characters
    std::string reason;      // one line
};

// 扶抑 and 调候 always (the month pillar is known even without the hour), then 通关 when two
// elements clash.
std::vector<SchoolReading> schoolReadings(const BirthChart& chart);

// 通关's element alone ("" when no two elements clash), without the reasons.
std::string bridgeFavourable(const BirthChart& chart);

// The stems (0 甲 .. 9 癸) the table names for a day stem and month branch (0 子 .. 11 亥).
std::span<const int> seasonStemsOf(int dayStem, int monthBranch);

// The element the chosen method gives: 扶抑 the chart's favourable field; 调候 the first two
// distinct elements of the table's stems; 综合 the first element of the table's stems that 扶抑
// also names, or 扶抑's answer when they share none.
std::string favourableBy(const BirthChart& chart, FavourableMethod method);

// "喜用神取法：调候（…）" for the summaries: which method gave the element the score used, with
// its element.
std::string favourableMethodLine(const BirthChart& chart, FavourableMethod method);

}  // namespace tovi
