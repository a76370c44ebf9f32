// tovi-cli chart DATE HOUR [options] | chart --batch [--lunar]
// | lunar-to-solar YEAR MONTH DAY [--leap] | report chart YEAR MONTH DAY HOUR [--lunar]
#include <cstdint>
#include <iostream>
#include <optional>
#include <string>

#include "calendar/birthplaces.h"
#include "calendar/calendar.h"
#include "chart/birth_chart.h"
#include "chart/birth_input.h"
#include "chart/chart_report.h"
#include "chart/chart_schools.h"
#include "chart/hidden_stems.h"
#include "chart/hour_scan.h"
#include "cli/birth_options.h"
#include "cli/commands.h"
#include "platform/dates.h"
#include "platform/gbk.h"

namespace tovi::cli {
namespace {

constexpr const char* kChartUsage =
    "usage: chart DATE HOUR|unknown [--lunar [--leap]] [--minute M] [--longitude DEGREES | --city "
    "NAME] [--summer-time] [--school 扶抑|调候|综合]";

void appendStringList(std::string& out, const std::vector<std::string>& items) {
    out += "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += ",";
        appendJsonFromGbk(out, items[i]);
    }
    out += "]";
}

// "schools": each school's favourable element with its reason; "hiddenStems" and "tenGods" per
// pillar (the hour pillar left out when the hour is unknown); the method's element.
void appendSchoolsAndGods(std::string& out, const BirthChart& c, FavourableMethod method) {
    out += ",\"schools\":[";
    const std::vector<SchoolReading> schools = schoolReadings(c);
    for (std::size_t i = 0; i < schools.size(); ++i) {
        if (i > 0) out += ",";
        out += "{\"school\":";
        appendJsonFromGbk(out, schools[i].school);
        out += ",\"favourable\":";
        appendJsonFromGbk(out, schools[i].favourable);
        out += ",\"reason\":";
        appendJsonFromGbk(out, schools[i].reason);
        out += "}";
    }
    out += "],\"method\":";
    appendJsonFromGbk(out, favourableMethodName(method));
    out += ",\"methodFavourable\":";
    appendJsonFromGbk(out, favourableBy(c, method));
    const std::array<PillarGods, 4> gods = pillarGodsOf(c);
    std::string hidden = "[", tenGods = "[";
    for (std::size_t i = 0; i < 4; ++i) {
        if (!gods[i].known) continue;
        if (i > 0) hidden += ",", tenGods += ",";
        std::vector<std::string> stems, hiddenGods;
        for (int k = 0; k < gods[i].hiddenCount; ++k) {
            stems.push_back(heavenlyStem(gods[i].hidden[std::size_t(k)].stem));
            hiddenGods.push_back(tenGodName(gods[i].hidden[std::size_t(k)].god));
        }
        appendStringList(hidden, stems);
        tenGods += "{\"stem\":";
        appendJsonFromGbk(tenGods,
                          gods[i].isDayMaster ? gbk("日主") : tenGodName(gods[i].stem.god));
        tenGods += ",\"hidden\":";
        appendStringList(tenGods, hiddenGods);
        tenGods += "}";
    }
    out += ",\"hiddenStems\":" + hidden + "],\"tenGods\":" + tenGods + "]";
}

// "hours": the twelve hours of a birth whose hour is unknown; "hourFindings": what holds.
void appendHours(std::string& out, const BirthInput& input) {
    const HourScan scan = scanHours(input);
    out += ",\"hours\":[";
    for (std::size_t i = 0; i < scan.rows.size(); ++i) {
        const HourRow& r = scan.rows[i];
        if (i > 0) out += ",";
        out += "{\"hourBranch\":";
        appendJsonFromGbk(out, r.chart.hourBranch);
        out += ",\"hour\":" + std::to_string(r.chart.hour) + ",\"pillars\":";
        appendStringList(out, {r.chart.pillars.begin(), r.chart.pillars.end()});
        out += ",\"favourable\":";
        appendJsonFromGbk(out, r.chosen);
        out += ",\"schools\":[{\"school\":";
        appendJsonFromGbk(out, gbk("扶抑"));
        out += ",\"favourable\":";
        appendJsonFromGbk(out, r.support);
        out += "},{\"school\":";
        appendJsonFromGbk(out, gbk("调候"));
        out += ",\"favourable\":";
        appendJsonFromGbk(out, r.season);
        out += "}";
        if (!r.bridge.empty()) {
            out += ",{\"school\":";
            appendJsonFromGbk(out, gbk("通关"));
            out += ",\"favourable\":";
            appendJsonFromGbk(out, r.bridge);
            out += "}";
        }
        out += "]}";
    }
    out += "],\"hourFindings\":";
    appendStringList(out, scan.findings);
}

// Every BirthChart field; a single chart (not the batch) adds the schools, hidden stems and ten
// gods when `method` is given.
std::string chartJson(const BirthChart& c, const FavourableMethod* method = nullptr) {
    std::string out;
    out.reserve(640);
    out += "{\"solarDate\":\"" + isoDateText(c.solarDate) + "\"";
    out += ",\"hour\":" + std::to_string(c.hour);
    out += ",\"pillars\":[";
    for (std::size_t i = 0; i < c.pillars.size(); ++i) {
        if (i > 0) out += ",";
        appendJsonFromGbk(out, c.pillars[i]);
    }
    out += "]";
    const std::pair<const char*, const std::string*> texts[] = {
        {"pillarText", &c.pillarText},       {"hourBranch", &c.hourBranch},
        {"lunarDateText", &c.lunarDateText}, {"zodiacText", &c.zodiacText},
        {"elementText", &c.elementText},     {"directionText", &c.directionText},
        {"nayinText", &c.nayinText},         {"dayMaster", &c.dayMaster}};
    for (const auto& [name, value] : texts) {
        out += ",\"";
        out += name;
        out += "\":";
        appendJsonFromGbk(out, *value);
    }
    out += ",\"supportCount\":" + std::to_string(c.supportCount);
    out += ",\"otherCount\":" + std::to_string(c.otherCount);
    out += ",\"favourable\":";
    appendJsonFromGbk(out, c.favourable);
    out += ",\"solarDateText\":";
    appendJsonFromGbk(out, dateToText(c.solarDate));
    if (method != nullptr) appendSchoolsAndGods(out, c, *method);
    out += "}";
    return out;
}

// The chart of one birth moment with what only such a chart has: minute, hour known, true solar
// time and the notes.
std::string momentJson(const BirthChart& c, const BirthInput& input) {
    std::string out = chartJson(c, &input.method);
    out.pop_back();
    out += ",\"minute\":" + std::to_string(c.minute);
    out += std::string(",\"hourKnown\":") + (c.hourKnown ? "true" : "false");
    out += ",\"trueSolarTime\":";
    appendJsonFromGbk(out, c.trueSolarText);
    out += ",\"notes\":[";
    for (std::size_t i = 0; i < c.notes.size(); ++i) {
        if (i > 0) out += ",";
        appendJsonFromGbk(out, c.notes[i]);
    }
    out += "]";
    if (!c.placeText.empty()) {
        out += ",\"birthplace\":";
        appendJsonFromGbk(out, c.placeText);
        out += ",\"timeZone\":";
        appendJsonFromGbk(out, input.timeZone);
        out += ",\"localTime\":";
        appendJsonFromGbk(out, c.localTimeText);
    }
    if (!input.hourKnown) appendHours(out, input);
    out += "}";
    return out;
}

// One DATE HOUR line of the batch: the chart's JSON, or an error object that echoes the line.
std::string batchAnswer(const std::string& line, bool lunar, bool& bad) {
    std::string dateText, hourText, error;
    int hour = 0;
    std::optional<Date> date;
    if (!splitTwoFields(line, dateText, hourText)) {
        error = "expected 'DATE HOUR'";
    } else if (parseHour(hourText, hour, error)) {
        date = parseCliDate(dateText, lunar, error);
    }
    if (!date) {
        bad = true;
        return lineError(line, error);
    }
    return chartJson(computeBirthChart(*date, hour));
}

int runChart(const Args& argsIn) {
    Args args = argsIn;
    const bool lunar = takeFlag(args, "--lunar");
    if (takeFlag(args, "--batch")) {
        if (!noOptionsLeft(args)) return 2;
        if (!args.empty())
            return usageError("usage: chart --batch [--lunar] (DATE HOUR lines on stdin)");
        // Every input line gets exactly one output line, in order.
        return answerEachLine(
            [lunar](const std::string& line, bool& bad) { return batchAnswer(line, lunar, bad); });
    }
    const bool leap = takeFlag(args, "--leap");
    BirthInput input;
    input.summerTime = takeFlag(args, "--summer-time");
    std::string minuteText, longitudeText, city, school;
    const bool hasMinute = takeOption(args, "--minute", minuteText);
    const bool hasLongitude = takeOption(args, "--longitude", longitudeText);
    const bool hasCity = takeOption(args, "--city", city);
    const bool hasSchool = takeOption(args, "--school", school);
    if (!noOptionsLeft(args)) return 2;
    if (hasLongitude && hasCity) return usageError("--longitude and --city exclude each other");
    if (hasSchool && !readSchool(school, input.method)) return 2;
    if (args.size() != 2) return usageError(kChartUsage);
    if (leap && !lunar) return usageError("--leap needs --lunar");
    if (!readCliDate(args[0], lunar, input.solarDate, leap)) return 2;
    if (args[1] == "unknown") {
        if (hasMinute || input.summerTime)
            return usageError("--minute and --summer-time need a known hour");
        input.hourKnown = false;
    } else if (!readHour(args[1], input.hour)) {
        return 2;
    }
    if (hasMinute &&
        (!parseInt(minuteText, input.minute) || input.minute < 0 || input.minute > 59)) {
        return usageError(quoteArg(minuteText) + " is not a minute (a whole number from 0 to 59)");
    }
    if (hasLongitude) {
        BirthTexts texts;
        texts.year = "2000", texts.month = "1", texts.day = "1", texts.hour = "0";
        texts.longitude = longitudeText;
        const BirthReading reading = readBirthTexts(texts);
        if (!reading.input) {
            return usageError(quoteArg(longitudeText) +
                              " is not a longitude (degrees from -180 to 180, east positive)");
        }
        input.longitude = reading.input->longitude;
    }
    if (hasCity && !readCity(city, input)) return 2;
    if (!input.timeZone.empty()) input.summerTime = false;  // a clock abroad has its own zone
    // Without any of the options the answer stays the plain chart of DATE and HOUR.
    if (!hasMinute && !hasLongitude && !hasCity && !input.summerTime && input.hourKnown && !leap) {
        std::cout << chartJson(computeBirthChart(input.solarDate, input.hour), &input.method)
                  << "\n";
    } else {
        std::cout << momentJson(computeBirthChart(input), input) << "\n";
    }
    return 0;
}

int runLunarToSolar(const Args& argsIn) {
    Args args = argsIn;
    const bool leap = takeFlag(args, "--leap");
    int numbers[3];
    if (!noOptionsLeft(args)) return 2;
    if (args.size() != 3 || !parseInt(args[0], numbers[0]) || !parseInt(args[1], numbers[1]) ||
        !parseInt(args[2], numbers[2])) {
        return usageError("usage: lunar-to-solar YEAR MONTH DAY [--leap] (whole numbers)");
    }
    Date date;
    if (!readCliDate(isoDateText(Date{numbers[0], numbers[1], numbers[2]}), true, date, leap))
        return 2;
    std::cout << isoDateText(date) << "\n";
    return 0;
}

// YEAR MONTH DAY HOUR as the tab's item texts. The numbers are checked as every command checks
// them, and the tab gets them back in their plain decimal form.
int runReportChart(const Args& argsIn) {
    Args args = argsIn;
    const bool lunar = takeFlag(args, "--lunar");
    if (!noOptionsLeft(args)) return 2;
    if (args.size() != 4) return usageError("usage: report chart YEAR MONTH DAY HOUR [--lunar]");
    int numbers[3];
    for (std::size_t i = 0; i < 3; ++i) {
        if (!parseInt(args[i], numbers[i]))
            return usageError(quoteArg(args[i]) + " is not a whole number");
    }
    // The date must exist, read exactly as the other commands read theirs.
    Date date;
    if (!readCliDate(isoDateText(Date{numbers[0], numbers[1], numbers[2]}), lunar, date)) return 2;
    int hour = 0;
    if (!readHour(args[3], hour)) return 2;
    std::cout << utf8FromGbkLenient(
        birthChartReport(std::to_string(numbers[0]), std::to_string(numbers[1]),
                         std::to_string(numbers[2]), std::to_string(hour), lunar));
    return 0;
}

const CommandRegistration chartRegistration(
    {"chart", std::string(kChartUsage).substr(7) + " | chart --batch [--lunar]", runChart});
const CommandRegistration lunarRegistration({"lunar-to-solar",
                                             "lunar-to-solar YEAR MONTH DAY [--leap]",
                                             runLunarToSolar});
const CommandRegistration reportRegistration({"report chart",
                                              "report chart YEAR MONTH DAY HOUR [--lunar]",
                                              runReportChart});

}  // namespace
}  // namespace tovi::cli
