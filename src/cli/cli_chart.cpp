// tovi-cli chart DATE HOUR [--lunar] | chart --batch [--lunar] | lunar-to-solar YEAR MONTH DAY
// | report chart YEAR MONTH DAY HOUR [--lunar]
#include <cstdint>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "calendar/calendar.h"
#include "chart/birth_chart.h"
#include "chart/chart_report.h"
#include "cli/commands.h"
#include "cli/streams.h"
#include "platform/dates.h"
#include "platform/gbk.h"

namespace tovi::cli {
namespace {

// A GBK text as a JSON string, as jsonStringFromGbk writes it, but converted character by
// character through a cache: a chart's texts use a few hundred distinct characters, and a batch
// of thousands of charts would otherwise spend most of its time in the converter. GBK is
// stateless, so a valid text converts as its characters do one by one; a text with a byte that
// is not part of a valid character is converted whole instead. tovi-cli runs on one thread.
void appendJsonFromGbk(std::string& out, std::string_view gbkText) {
    // Indexed by the character's bytes (lead << 8 | trail, or the single byte); zeroed storage,
    // so the table costs nothing until a character is first seen.
    struct CharJson {
        std::uint8_t state;  // 0 not converted yet, 1 converted, 2 not valid alone
        std::uint8_t length;
        char bytes[6];  // a BMP character needs at most 3 bytes, an escape "\uXXXX" 6
    };
    static CharJson cache[1 << 16];
    const std::size_t mark = out.size();
    out += '"';
    for (std::size_t pos = 0; pos < gbkText.size();) {
        const std::size_t length = charLengthAt(gbkText, pos);
        const auto first = static_cast<unsigned char>(gbkText[pos]);
        CharJson& entry =
            cache[length == 2 ? first << 8 | static_cast<unsigned char>(gbkText[pos + 1]) : first];
        if (entry.state == 0) {
            const std::string_view piece = gbkText.substr(pos, length);
            const std::string json = utf8FromGbk(piece) ? jsonStringFromGbk(piece) : std::string();
            if (json.size() >= 3 && json.size() - 2 <= sizeof entry.bytes) {
                entry.length = std::uint8_t(json.size() - 2);  // without the quotes
                json.copy(entry.bytes, entry.length, 1);
                entry.state = 1;
            } else {
                entry.state = 2;
            }
        }
        if (entry.state != 1) {
            out.resize(mark);
            out += jsonStringFromGbk(gbkText);
            return;
        }
        out.append(entry.bytes, entry.length);
        pos += length;
    }
    out += '"';
}

std::string chartJson(const BirthChart& c) {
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
    out += "}";
    return out;
}

// One DATE HOUR line of the batch: the chart's JSON, or an error object that echoes the line.
std::string batchAnswer(const std::string& line, bool lunar, bool& bad) {
    std::istringstream fields(line);
    std::string dateText, hourText, extra;
    std::string error;
    int hour = 0;
    std::optional<Date> date;
    if (!(fields >> dateText) || !(fields >> hourText) || (fields >> extra)) {
        error = "expected 'DATE HOUR'";
    } else if (parseHour(hourText, hour, error)) {
        date = parseCliDate(dateText, lunar, error);
    }
    if (!date) {
        bad = true;
        return "{\"input\":" + jsonString(line) + ",\"error\":" + jsonString(error) + "}";
    }
    return chartJson(computeBirthChart(*date, hour));
}

// Every input line gets exactly one output line, in order; a bad or blank line gets an error
// object and makes the exit code 2.
int runBatch(bool lunar) {
    InputLines input(0);
    std::string line;
    bool bad = false;
    while (std::cout && input.next(line)) std::cout << batchAnswer(line, lunar, bad) << '\n';
    if (const int failed = inputFailure(input)) return failed;
    return bad ? 2 : 0;
}

int runChart(const Args& argsIn) {
    Args args = argsIn;
    const bool lunar = takeFlag(args, "--lunar");
    if (takeFlag(args, "--batch")) {
        if (!noOptionsLeft(args)) return 2;
        if (!args.empty())
            return usageError("usage: chart --batch [--lunar] (DATE HOUR lines on stdin)");
        return runBatch(lunar);
    }
    if (!noOptionsLeft(args)) return 2;
    if (args.size() != 2) return usageError("usage: chart DATE HOUR [--lunar]");
    Date date;
    int hour = 0;
    if (!readCliDate(args[0], lunar, date) || !readHour(args[1], hour)) return 2;
    std::cout << chartJson(computeBirthChart(date, hour)) << "\n";
    return 0;
}

int runLunarToSolar(const Args& args) {
    int numbers[3];
    if (!noOptionsLeft(args)) return 2;
    if (args.size() != 3 || !parseInt(args[0], numbers[0]) || !parseInt(args[1], numbers[1]) ||
        !parseInt(args[2], numbers[2])) {
        return usageError("usage: lunar-to-solar YEAR MONTH DAY (whole numbers)");
    }
    Date date;
    if (!readCliDate(isoDateText(Date{numbers[0], numbers[1], numbers[2]}), true, date)) return 2;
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
