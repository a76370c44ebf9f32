#pragma once
// A birth whose hour is not known, answered by all twelve hours (时辰): the chart of each, each
// school's favourable element, and what holds whatever the hour. Texts are GBK.
#include <array>
#include <string>
#include <vector>

#include "chart/birth_chart.h"
#include "chart/birth_input.h"
#include "chart/chart_schools.h"

namespace tovi {

struct HourRow {
    int branch = 0;       // 0 子 .. 11 亥
    BirthChart chart;     // four pillars; no lunar date or notes
    std::string support;  // 扶抑's favourable element
    std::string season;   // 调候's
    std::string bridge;   // 通关's, "" when nothing clashes
    std::string chosen;   // the one the input's method gives
};

struct HourScan {
    std::array<HourRow, 12> rows;
    // What holds for every hour and which hours change it, one line each: the favourable element
    // of 扶抑, of 调候 and of the chosen method, the year and month pillars (a 节 or 立春 on the
    // birth day changes them within it) and the day pillar.
    std::vector<std::string> findings;
};

// Each hour is taken at the middle of its period by the birthplace's true solar time when the
// input has a longitude (子 at 0:00, 丑 at 2:00, ..., 亥 at 22:00), by Beijing time otherwise; the
// year and month pillars follow the Beijing-time moment, as for a known hour. The input's hour,
// minute and summer time are ignored.
HourScan scanHours(const BirthInput& input);

// The clock hour at the middle of a branch's period: 0 for 子, 2 for 丑, ..., 22 for 亥.
inline int middleHourOf(int branch) {
    return 2 * branch;
}

// The report lines: "     十二时辰：" then one line per hour ("       子时 甲辰 丁卯 戊寅 甲子：
// 扶抑 火，调候 火水") and "     各时辰：" with the findings. CR LF between lines, none at the end.
std::string hourScanText(const HourScan& scan);

}  // namespace tovi
