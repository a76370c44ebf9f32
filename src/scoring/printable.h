#pragma once
// Pages to print or save as PDF: one name's summary and full report, or a comparison table.
// HTML (UTF-8) that a text layout engine sets on A4 paper.
#include <string>
#include <string_view>
#include <vector>

namespace tovi {

// One row of a table printed with one column per name (the favourites' comparison).
struct ComparisonRow {
    std::string label;                // GBK
    std::vector<std::string> values;  // GBK, one per name
};

// `title` (UTF-8), then the summary and the report (GBK, CR LF) with their line breaks kept.
std::string reportHtml(std::string_view title, std::string_view summaryGbk,
                       std::string_view reportGbk);

// The comparison as a table, one column per name.
std::string comparisonHtml(std::string_view title, const std::vector<ComparisonRow>& rows);

// Text made safe inside HTML: & < > " become entities.
std::string htmlEscape(std::string_view utf8);

}  // namespace tovi
