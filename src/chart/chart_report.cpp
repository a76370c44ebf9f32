#include "chart/chart_report.h"

#include "chart/birth_chart.h"
#include "chart/birth_input.h"
#include "chart/chart_schools.h"
#include "chart/hidden_stems.h"
#include "chart/hour_scan.h"
#include "platform/dates.h"
#include "platform/gbk.h"

namespace tovi {
namespace {

// The day stem with its element: "戊土".
std::string heavenlyStemOf(const BirthChart& chart) {
    return chart.pillars[2].substr(0, 2) + chart.dayMaster;
}

struct ReportWords {
    std::string solar, hourSuffix, minuteSuffix, lunar, hourPeriod, hourUnknown, pillars, elements,
        directions, nayin, zodiac, favourable, note, open, close;
};

const ReportWords& words() {
    static const ReportWords w{gbk("     公历："), gbk("点"),          gbk("分"),
                               gbk("     农历："), gbk("时"),          gbk("时辰不详"),
                               gbk("     八字："), gbk("     五行："), gbk("     方位："),
                               gbk("     纳音："), gbk("     属相："), gbk("     八字喜用神："),
                               gbk("     注："),   gbk("（"),          gbk("）")};
    return w;
}

// The report lines of a chart; `timeText` follows the solar date on the first line.
std::string reportOf(const BirthChart& chart, const std::string& timeText) {
    const ReportWords& w = words();
    const std::string crlf = "\r\n";
    std::string out = crlf;
    out.append(w.solar).append(dateToText(chart.solarDate)).append(" ").append(timeText);
    if (!chart.trueSolarText.empty())
        out.append(w.open).append(chart.trueSolarText).append(w.close);
    out.append(crlf);
    out.append(w.lunar).append(chart.lunarDateText).append(" ");
    if (chart.hourKnown) {
        out.append(chart.hourBranch).append(w.hourPeriod);
    } else {
        out.append(w.hourUnknown);
    }
    out.append(crlf);
    out.append(w.pillars).append(chart.pillarText).append(crlf);
    out.append(w.elements).append(chart.elementText).append(crlf);
    out.append(w.directions).append(chart.directionText).append(crlf);
    out.append(w.nayin).append(chart.nayinText).append(crlf);
    out.append(w.zodiac).append(chart.zodiacText).append(crlf);
    out.append(w.favourable).append(chart.favourable);
    for (const std::string& note : chart.notes) out.append(crlf).append(w.note).append(note);
    return out;
}

}  // namespace

std::string birthChartReport(std::string_view yearText, std::string_view monthText,
                             std::string_view dayText, std::string_view hourText, bool lunar) {
    const BirthInput input = readBirthInput(yearText, monthText, dayText, hourText, lunar);
    return reportOf(computeBirthChart(input.solarDate, input.hour),
                    std::string(hourText) + words().hourSuffix);
}

std::string birthTimeText(const BirthTexts& texts, const BirthInput& input) {
    const ReportWords& w = words();
    if (!input.hourKnown) return w.hourUnknown;
    std::string text = texts.hour + w.hourSuffix;
    if (input.minute != 0) text += std::to_string(input.minute) + w.minuteSuffix;
    return text;
}

BirthChartResult birthChartReport(const BirthTexts& texts) {
    const BirthReading reading = readBirthTexts(texts);
    if (!reading.input) return {false, reading.error};
    const BirthChart chart = computeBirthChart(*reading.input);
    return {true, reportOf(chart, birthTimeText(texts, *reading.input)) +
                      chartDetailsText(chart, *reading.input)};
}

std::string chartDetailsText(const BirthChart& chart, const BirthInput& input) {
    const std::string crlf = "\r\n";
    std::string out;
    if (!chart.placeText.empty()) {
        out += crlf + gbk("     出生地：") + chart.placeText;
        if (!chart.localTimeText.empty()) out += gbk("；") + chart.localTimeText;
    }
    out += crlf + gbk("     藏干与十神（日主") + heavenlyStemOf(chart) + gbk("）：");
    const std::array<PillarGods, 4> gods = pillarGodsOf(chart);
    for (int i = 0; i < 4; ++i) {
        if (!gods[std::size_t(i)].known) continue;
        out += crlf + gbk("       ") + pillarGodsLine(chart, gods[std::size_t(i)], i);
    }
    out += crlf + gbk("     各家喜用神：");
    for (const SchoolReading& r : schoolReadings(chart)) {
        out += crlf + gbk("       ") + r.school + " " + r.favourable + gbk("——") + r.reason;
    }
    out += crlf + gbk("     ") + favourableMethodLine(chart, input.method);
    if (!input.hourKnown) out += crlf + hourScanText(scanHours(input));
    return out;
}

const std::string& birthChartIntroduction() {
    static const std::string text = gbk(
        "    生辰八字或者说八字，其实是周易术语四柱的另一种说法。四柱是指人出生的时间、即年、月、"
        "日、时。在人用天干和地支各出一字相配合分别来表示年、月、日、时，如甲子年、丙申月、辛丑日、"
        "壬寅时等，包含了一个人出生时的天体运行的基本状态。每柱两字，四柱共八字，所以算命又称“测"
        "八字”。依照天干、地支沂涵阴阳五行属性之相生、相克的关系，推测人的体咎祸福。");
    return text;
}

}  // namespace tovi
