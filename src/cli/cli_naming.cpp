// tovi-cli score, score --batch, names, report score
#include <iostream>

#include "characters/character_tables.h"
#include "chart/birth_chart.h"
#include "cli/commands.h"
#include "naming/generate_names.h"
#include "naming/name_score.h"
#include "naming/score_report.h"
#include "platform/dates.h"
#include "platform/gbk.h"

namespace tovi::cli {
namespace {

// DATE HOUR [--lunar] -> the solar date and hour; false after a usage error.
bool readDateAndHour(const std::string& dateText, const std::string& hourText, bool lunar,
                     Date& solar, int& hour) {
    if (!readCliDate(dateText, lunar, solar)) return false;
    if (!parseInt(hourText, hour))
        return usageError("'" + hourText + "' is not a whole hour"), false;
    return true;
}

// DATE and HOUR as the item texts a tab would hold; false after a usage error. A lunar date is
// converted later, exactly as the tab converts it.
bool readItemTexts(const std::string& dateText, const std::string& hourText, bool lunar,
                   std::string& year, std::string& month, std::string& day) {
    int y = 0, m = 0, d = 0, h = 0;
    if (!splitDateNumbers(dateText, y, m, d) || (!lunar && !parseIsoDate(dateText))) {
        return usageError("'" + dateText + "' is not a valid date YYYY-MM-DD"), false;
    }
    if (!parseInt(hourText, h)) return usageError("'" + hourText + "' is not a whole hour"), false;
    year = std::to_string(y);
    month = std::to_string(m);
    day = std::to_string(d);
    return true;
}

std::string gridJson(const char* name, int n, int score) {
    return std::string("\"") + name + "\":{\"number\":" + std::to_string(n) +
           ",\"gridScore\":" + std::to_string(score) + "}";
}

std::string scoreJson(const NameScoreParts& p) {
    std::string out = "{\"score\":" + std::to_string(p.score) +
                      ",\"favourable\":" + jsonStringFromGbk(p.favourable) +
                      ",\"elementFit\":" + std::to_string(p.elementFit) +
                      ",\"soundScore\":" + std::to_string(p.soundScore) +
                      ",\"meaningScore\":" + std::to_string(p.meaningScore) +
                      ",\"bonusScore\":" + std::to_string(p.bonusScore) + ",";
    out += gridJson("heaven", p.grids.heaven, gridScore(p.grids.heaven)) + ",";
    out += gridJson("person", p.grids.person, p.personScore) + ",";
    out += gridJson("earth", p.grids.earth, p.earthScore) + ",";
    out += gridJson("outer", p.grids.outer, p.outerScore) + ",";
    out += gridJson("total", p.grids.total, p.totalScore) + "}";
    return out;
}

int runScore(const Args& original) {
    Args args = original;
    const bool lunar = takeFlag(args, "--lunar");
    const bool batch = takeFlag(args, "--batch");
    const CharacterTables& t = characterTables();
    if (batch) {
        if (args.size() != 2) return usageError("usage: score --batch DATE HOUR [--lunar]");
        Date date;
        int hour = 0;
        if (!readDateAndHour(args[0], args[1], lunar, date, hour)) return 2;
        const std::string favourable = favourableElement(date, hour);
        std::string line;
        int status = 0;
        while (std::getline(std::cin, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty()) continue;
            const std::size_t space = line.find(' ');
            const auto surname = gbkFromUtf8(line.substr(0, space));
            const auto given =
                space == std::string::npos ? std::nullopt : gbkFromUtf8(line.substr(space + 1));
            if (!surname || !given) {
                std::cout << "{\"input\":" << jsonString(line) << ",\"error\":"
                          << jsonString("expected SURNAME GIVEN in characters GBK can hold")
                          << "}\n";
                status = 2;
                continue;
            }
            std::cout << scoreJson(scoreName(t, *surname, *given, favourable)) << "\n";
        }
        return status;
    }
    if (args.size() != 4) return usageError("usage: score SURNAME GIVEN DATE HOUR [--lunar]");
    std::string surname, given;
    if (!argToGbk(args[0], surname) || !argToGbk(args[1], given)) return 2;
    Date date;
    int hour = 0;
    if (!readDateAndHour(args[2], args[3], lunar, date, hour)) return 2;
    std::cout << scoreJson(scoreName(t, surname, given, favourableElement(date, hour))) << "\n";
    return 0;
}

int runNames(const Args& original) {
    Args args = original;
    NamingRequest request;
    std::string sex, length, minimum, date, hour;
    request.lunar = takeFlag(args, "--lunar");
    if (!takeOption(args, "--sex", sex) || !takeOption(args, "--length", length)) {
        return usageError(
            "usage: names SURNAME --sex 男|女 --length 二字|三字 [--min N --date DATE "
            "--hour H [--lunar]]");
    }
    const bool hasMin = takeOption(args, "--min", minimum);
    takeOption(args, "--date", date);
    takeOption(args, "--hour", hour);
    if (args.size() != 1) return usageError("names takes one surname");
    if (!argToGbk(args[0], request.surname)) return 2;
    if (sex == "男")
        request.sexIndex = 0;
    else if (sex == "女")
        request.sexIndex = 1;
    else
        return usageError("--sex is 男 or 女");
    if (length == "二字")
        request.lengthIndex = 0;
    else if (length == "三字")
        request.lengthIndex = 1;
    else
        return usageError("--length is 二字 or 三字");
    if (hasMin) {
        request.filter = true;
        const char* values[] = {"0", "90", "80", "70", "60"};
        request.minimumScoreIndex = -1;
        for (int i = 0; i < 5; ++i) {
            if (minimum == values[i]) request.minimumScoreIndex = i;
        }
        if (request.minimumScoreIndex < 0) return usageError("--min is one of 0, 60, 70, 80, 90");
        if (date.empty() || hour.empty()) return usageError("--min needs --date and --hour");
        if (!readItemTexts(date, hour, request.lunar, request.yearText, request.monthText,
                           request.dayText)) {
            return 2;
        }
        request.hourText = hour;
    }
    const NamingResult result = generateNames(characterTables(), request);
    if (result.surnameMissing) {
        std::cerr << utf8FromGbkLenient(gbk("请填写姓氏")) << "\n";
        return 1;
    }
    std::cout << utf8FromGbkLenient(result.text);
    return 0;
}

int runReportScore(const Args& original) {
    Args args = original;
    ScoreRequest request;
    request.lunar = takeFlag(args, "--lunar");
    if (args.size() != 4)
        return usageError("usage: report score SURNAME GIVEN DATE HOUR [--lunar]");
    if (!argToGbk(args[0], request.surname) || !argToGbk(args[1], request.givenName)) return 2;
    if (!readItemTexts(args[2], args[3], request.lunar, request.yearText, request.monthText,
                       request.dayText)) {
        return 2;
    }
    request.hourText = args[3];
    const auto report = buildScoreReport(characterTables(), request);
    if (!report) {
        std::cerr << utf8FromGbkLenient(gbk("请将相关信息填写")) << "\n";
        return 1;
    }
    std::cout << utf8FromGbkLenient(*report);
    return 0;
}

const CommandRegistration scoreRegistration(
    {"score", "score SURNAME GIVEN DATE HOUR [--lunar] | score --batch DATE HOUR [--lunar]",
     runScore});
const CommandRegistration namesRegistration(
    {"names",
     "names SURNAME --sex 男|女 --length 二字|三字 [--min N --date DATE --hour H [--lunar]]",
     runNames});
const CommandRegistration reportRegistration({"report score",
                                              "report score SURNAME GIVEN DATE HOUR [--lunar]",
                                              runReportScore});

}  // namespace
}  // namespace tovi::cli
