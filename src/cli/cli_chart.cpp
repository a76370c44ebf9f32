// tovi-cli chart DATE HOUR [--lunar] | chart --batch [--lunar] | lunar-to-solar YEAR MONTH DAY
// | report chart YEAR MONTH DAY HOUR [--lunar]
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "calendar/calendar.h"
#include "chart/birth_chart.h"
#include "chart/chart_report.h"
#include "cli/commands.h"
#include "platform/dates.h"
#include "platform/gbk.h"

namespace tovi::cli {
namespace {

std::string chartJson(const BirthChart& c) {
    std::string out = "{\"solarDate\":\"" + isoDateText(c.solarDate) + "\"";
    out += ",\"hour\":" + std::to_string(c.hour);
    out += ",\"pillars\":[";
    for (std::size_t i = 0; i < c.pillars.size(); ++i) {
        if (i > 0) out += ",";
        out += jsonStringFromGbk(c.pillars[i]);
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
        out += "\":" + jsonStringFromGbk(*value);
    }
    out += ",\"supportCount\":" + std::to_string(c.supportCount);
    out += ",\"otherCount\":" + std::to_string(c.otherCount);
    out += ",\"favourable\":" + jsonStringFromGbk(c.favourable);
    out += ",\"solarDateText\":" + jsonStringFromGbk(dateToText(c.solarDate));
    out += "}";
    return out;
}

int runBatch(bool lunar) {
    std::string line;
    int status = 0;
    std::istream& in = std::cin;
    while (true) {
        if (in.rdbuf()->in_avail() <= 0) std::cout.flush();  // answer before waiting for more
        if (!std::getline(in, line)) break;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream fields(line);
        std::string dateText, hourText, extra;
        if (!(fields >> dateText)) continue;  // blank line
        std::string error;
        int hour = 0;
        if (!(fields >> hourText) || (fields >> extra) || !parseInt(hourText, hour)) {
            error = "expected 'DATE HOUR'";
        }
        std::optional<Date> date;
        if (error.empty()) date = parseCliDate(dateText, lunar, error);
        if (!date) {
            std::cout << "{\"input\":" << jsonString(line) << ",\"error\":" << jsonString(error)
                      << "}\n";
            status = 2;
            continue;
        }
        std::cout << chartJson(computeBirthChart(*date, hour)) << '\n';
    }
    std::cout.flush();
    return status;
}

int runChart(const Args& argsIn) {
    Args args = argsIn;
    const bool lunar = takeFlag(args, "--lunar");
    if (takeFlag(args, "--batch")) {
        if (!args.empty())
            return usageError("usage: chart --batch [--lunar] (DATE HOUR lines on stdin)");
        return runBatch(lunar);
    }
    if (args.size() != 2) return usageError("usage: chart DATE HOUR [--lunar]");
    int hour = 0;
    if (!parseInt(args[1], hour)) return usageError("'" + args[1] + "' is not a whole hour");
    std::string error;
    const auto date = parseCliDate(args[0], lunar, error);
    if (!date) return usageError(error);
    std::cout << chartJson(computeBirthChart(*date, hour)) << "\n";
    return 0;
}

int runLunarToSolar(const Args& args) {
    int numbers[3];
    if (args.size() != 3 || !parseInt(args[0], numbers[0]) || !parseInt(args[1], numbers[1]) ||
        !parseInt(args[2], numbers[2])) {
        return usageError("usage: lunar-to-solar YEAR MONTH DAY (whole numbers)");
    }
    const auto date = lunarToSolar(numbers[0], numbers[1], numbers[2]);
    if (!date) {
        return usageError("there is no lunar date " + args[0] + "-" + args[1] + "-" + args[2] +
                          " (month 1-12, not leap; day within the month)");
    }
    std::cout << isoDateText(*date) << "\n";
    return 0;
}

int runReportChart(const Args& argsIn) {
    Args args = argsIn;
    const bool lunar = takeFlag(args, "--lunar");
    if (args.size() != 4) return usageError("usage: report chart YEAR MONTH DAY HOUR [--lunar]");
    std::string texts[4];
    for (std::size_t i = 0; i < 4; ++i) {
        if (!argToGbk(args[i], texts[i])) return 2;
    }
    std::cout << utf8FromGbkLenient(
        birthChartReport(texts[0], texts[1], texts[2], texts[3], lunar));
    return 0;
}

const CommandRegistration chartRegistration({"chart",
                                             "chart DATE HOUR [--lunar] | chart --batch [--lunar]",
                                             runChart});
const CommandRegistration lunarRegistration({"lunar-to-solar", "lunar-to-solar YEAR MONTH DAY",
                                             runLunarToSolar});
const CommandRegistration reportRegistration({"report chart",
                                              "report chart YEAR MONTH DAY HOUR [--lunar]",
                                              runReportChart});

}  // namespace
}  // namespace tovi::cli
