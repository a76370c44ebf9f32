#pragma once
// The birth-chart report: the text that the birth-chart tab writes into its result box, built
// from the four typed texts and the calendar choice. GBK in, GBK out.
#include <string>
#include <string_view>

#include "chart/birth_chart.h"
#include "chart/birth_input.h"

namespace tovi {

// The report of a query. The typed year, month and day are joined as "year/month/day" and read
// with dateFromText (kUnreadableDate when they form no valid date). With `lunar` set, the three
// texts are read with toWholeNumber and converted with lunarToSolar; a lunar date that does not
// exist leaves the solar reading in place. The chart uses toWholeNumber of the hour text, while
// the solar-date line shows the hour text as typed. Nine lines joined by CR LF, the first one
// empty, no line break after the last.
std::string birthChartReport(std::string_view yearText, std::string_view monthText,
                             std::string_view dayText, std::string_view hourText, bool lunar);

// The report of a checked query: `ok` false and `text` the message (birthDateError or the
// longitude's) when the texts form no birth moment; otherwise the nine lines above, the first
// one showing the minute when it is not 0 ("4点30分"), "时辰不详" for an unknown hour and the
// true solar time in brackets when a longitude is given, followed by one "     注：" line per
// note of the chart.
struct BirthChartResult {
    bool ok = false;
    std::string text;
};
BirthChartResult birthChartReport(const BirthTexts& texts);

// What the checked report adds after those lines and notes (GBK, each line preceded by CR LF):
// the birthplace ("     出生地：…", with the local clock of a place abroad), the hidden stems
// and ten gods of each pillar, the favourable element of each school with its reason, the
// setting "喜用神取法" with the element it gives, and for an unknown hour the twelve hours.

std::string chartDetailsText(const BirthChart& chart, const BirthInput& input);

// The time part of the first line: "9点", "4点30分" or "时辰不详" (GBK).
std::string birthTimeText(const BirthTexts& texts, const BirthInput& input);

// The text the result box holds before the first query.
const std::string& birthChartIntroduction();

}  // namespace tovi
