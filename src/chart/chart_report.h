#pragma once
// The birth-chart report: the text that the birth-chart tab writes into its result box, built
// from the four typed texts and the calendar choice. GBK in, GBK out.
#include <string>
#include <string_view>

namespace tovi {

// The report of a query. The typed year, month and day are joined as "year/month/day" and read
// with dateFromText (kUnreadableDate when they form no valid date). With `lunar` set, the three
// texts are read with toWholeNumber and converted with lunarToSolar; a lunar date that does not
// exist leaves the solar reading in place. The chart uses toWholeNumber of the hour text, while
// the solar-date line shows the hour text as typed. Nine lines joined by CR LF, the first one
// empty, no line break after the last.
std::string birthChartReport(std::string_view yearText, std::string_view monthText,
                             std::string_view dayText, std::string_view hourText, bool lunar);

// The text the result box holds before the first query.
const std::string& birthChartIntroduction();

}  // namespace tovi
