#include "chart/chart_report.h"

#include "chart/birth_chart.h"
#include "chart/birth_input.h"
#include "platform/dates.h"
#include "platform/gbk.h"

namespace tovi {
namespace {

struct ReportWords {
    std::string solar, hourSuffix, lunar, hourPeriod, pillars, elements, directions, nayin, zodiac,
        favourable;
};

const ReportWords& words() {
    static const ReportWords w{gbk("     公历："), gbk("点"),
                               gbk("     农历："), gbk("时"),
                               gbk("     八字："), gbk("     五行："),
                               gbk("     方位："), gbk("     纳音："),
                               gbk("     属相："), gbk("     八字喜用神：")};
    return w;
}

}  // namespace

std::string birthChartReport(std::string_view yearText, std::string_view monthText,
                             std::string_view dayText, std::string_view hourText, bool lunar) {
    const BirthInput input = readBirthInput(yearText, monthText, dayText, hourText, lunar);
    const Date solar = input.solarDate;
    const BirthChart chart = computeBirthChart(solar, input.hour);
    const ReportWords& w = words();
    const std::string crlf = "\r\n";
    std::string out = crlf;
    out.append(w.solar).append(dateToText(solar)).append(" ").append(hourText).append(w.hourSuffix);
    out.append(crlf);
    out.append(w.lunar).append(chart.lunarDateText).append(" ").append(chart.hourBranch);
    out.append(w.hourPeriod).append(crlf);
    out.append(w.pillars).append(chart.pillarText).append(crlf);
    out.append(w.elements).append(chart.elementText).append(crlf);
    out.append(w.directions).append(chart.directionText).append(crlf);
    out.append(w.nayin).append(chart.nayinText).append(crlf);
    out.append(w.zodiac).append(chart.zodiacText).append(crlf);
    out.append(w.favourable).append(chart.favourable);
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
