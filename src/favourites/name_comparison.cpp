/*
 * Turns a few favourites into a table of text, one value per name in each row. compareFavourites
 * first scores each favourite through scoreRequestOf and then builds the rows from those
 * summaries, so a name is scored once however many rows read it. Favourites and summaries are
 * matched by index, and the order of the row calls is the order of the table.
 */
#include "favourites/name_comparison.h"

#include "platform/gbk.h"
#include "scoring/birth_fields.h"
#include "scoring/numerology.h"
#include "scoring/score_summary.h"

namespace tovi {

// The birthplace longitude, summer time and a minute other than zero appear only when given, so
// plain birth data gives a short text.
std::string favouriteBirthText(const Favourite& f) {
    // The leap mark needs both flags: month 4 reads "闰4月" when lunar and leap are set, and "4月"
    // when leap is set on a solar date.
    std::string text = f.yearText + gbk("年") + (f.lunar && f.leap ? gbk("闰") : "") + f.monthText +
                       gbk("月") + f.dayText + gbk("日 ");
    if (f.hourUnknown) {
        text += gbk("时辰不详");
    } else {
        // The minute is written as stored: "05" gives "9时05分", while "", "0" and "00" add nothing.
        text += f.hourText + gbk("时");
        // No minute and minute 0 are the same moment and read the same ("9时").
        if (f.minuteText.find_first_not_of(" 0") != std::string::npos)
            text += f.minuteText + gbk("分");
    }
    text += gbk("（") + (f.lunar ? gbk("阴历") : gbk("阳历"));
    if (!f.longitudeText.empty()) text += gbk("，经度") + f.longitudeText + gbk("，真太阳时");
    if (f.summerTime) text += gbk("，夏令时");
    return text + gbk("）");
}

ScoreRequest scoreRequestOf(const Favourite& f) {
    ScoreRequest r;
    r.surname = f.surname;
    r.givenName = f.givenName;
    copyBirthFields(f, r);
    return r;
}

std::vector<ComparisonRow> compareFavourites(const CharacterTables& t,
                                             const std::vector<Favourite>& favourites) {
    // The lower limit also guarantees that summaries[0], read further down, exists.
    if (favourites.size() < kMinCompared || favourites.size() > kMaxCompared) return {};
    std::vector<ScoreSummary> summaries;
    for (const Favourite& f : favourites) {
        const auto summary = summarizeScore(t, scoreRequestOf(f));
        // A favourite whose stored birth data does not read (a CSV date the calendar lacks) has
        // no column to show: the comparison is refused.
        if (!summary) return {};
        // Nothing is skipped in this loop, so summaries[i] belongs to favourites[i].
        summaries.push_back(*summary);
    }
    std::vector<ComparisonRow> rows;
    // Runs valueOf on each favourite with its own summary, so every row has exactly one value per
    // favourite. ComparisonWindow takes its column count from the first row and relies on this.
    auto row = [&](const std::string& label, auto valueOf) {
        ComparisonRow r{label, {}};
        for (std::size_t i = 0; i < favourites.size(); ++i)
            r.values.push_back(valueOf(favourites[i], summaries[i]));
        rows.push_back(std::move(r));
    };
    using F = const Favourite&;
    using S = const ScoreSummary&;
    // The names must stay the first row: ComparisonWindow uses it for the column headings.
    row(gbk("姓名"), [](F f, S) { return f.fullName(); });
    row(gbk("出生"), [](F f, S) { return favouriteBirthText(f); });
    row(gbk("总评分"),
        [](F, S s) { return std::to_string(s.parts.score) + gbk("分（") + s.band + gbk("）"); });
    // Labels come from the first summary, and the same index is read in the others, so the
    // summaries must list the same parts in the same order.
    for (std::size_t p = 0; p < summaries[0].scoreParts.size(); ++p) {
        row(summaries[0].scoreParts[p].label, [p](F, S s) {
            const ScorePart& part = s.scoreParts[p];
            return formatPoints(part.points()) + "/" + formatPoints(part.maximum());
        });
    }
    row(gbk("八字喜用神"),
        [](F, S s) { return s.parts.favourable.empty() ? gbk("无") : s.parts.favourable; });
    row(gbk("名字用字"), [](F, S s) { return givenElementsText(s); });
    row(gbk("名字寓意"), [](F, S s) { return givenMeaningsText(s); });
    row(gbk("八字五行"), [](F, S s) { return chartElementsText(s); });
    const std::pair<const char*, int FiveGrids::*> grids[] = {
        {"天格", &FiveGrids::heaven}, {"人格", &FiveGrids::person}, {"地格", &FiveGrids::earth},
        {"总格", &FiveGrids::total},  {"外格", &FiveGrids::outer},
    };
    // The member pointer picks one grid out of each summary, so one lambda serves the whole list;
    // a value of 24 shows as "24（", its element and "）".
    for (const auto& entry : grids) {
        const auto grid = entry.second;  // a structured binding cannot be captured before C++20
        row(gbk(entry.first), [grid](F, S s) {
            const int n = s.parts.grids.*grid;
            return std::to_string(n) + gbk("（") + gridElement(n) + gbk("）");
        });
    }
    row(gbk("三才"), [](F, S s) { return threeTalentsText(s); });
    row(gbk("名字体检"), [](F, S s) { return nameCheckText(s); });
    // What the published reports say of the name; "" where they say nothing.
    row(gbk("名字热度"), [](F, S s) { return popularityText(s.popularity); });
    // The comma is added only after a first mark: both give "爸爸喜欢，妈妈喜欢", the mother alone "妈妈喜欢",
    // neither an empty cell.
    row(gbk("爸爸、妈妈"), [](F f, S) {
        std::string marks;
        if (f.fatherMark) marks += gbk("爸爸喜欢");
        if (f.motherMark) marks += (marks.empty() ? "" : gbk("，")) + gbk("妈妈喜欢");
        return marks;
    });
    row(gbk("备注"), [](F f, S) { return f.note; });
    return rows;
}

}  // namespace tovi
