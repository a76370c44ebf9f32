// tovi-cli score, score --explain, score --batch, names, report score
#include <iostream>

#include "characters/character_tables.h"
#include "chart/birth_chart.h"
#include "chart/chart_schools.h"
#include "cli/birth_options.h"
#include "cli/cli_check.h"
#include "cli/cli_family.h"
#include "cli/cli_verse.h"
#include "cli/commands.h"
#include "naming/generate_names.h"
#include "naming/name_constraints.h"
#include "platform/dates.h"
#include "platform/gbk.h"
#include "scoring/name_score.h"
#include "scoring/score_report.h"
#include "scoring/score_summary.h"

namespace tovi::cli {
namespace {

// DATE and HOUR as the item texts a tab would hold; false after a usage error. The date is
// checked as every command checks it (a lunar date must exist); the tab gets the numbers back in
// their plain decimal form and converts a lunar date itself.
bool readItemTexts(const std::string& dateText, const std::string& hourText, bool lunar,
                   std::string& year, std::string& month, std::string& day, std::string& hour) {
    Date solar;
    int y = 0, m = 0, d = 0, h = 0;
    if (!readCliDate(dateText, lunar, solar) || !readHour(hourText, h)) return false;
    if (!splitDateNumbers(dateText, y, m, d))
        return usageError(quoteArg(dateText) + " is not a date"), false;
    year = std::to_string(y);
    month = std::to_string(m);
    day = std::to_string(d);
    hour = std::to_string(h);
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

// The summary above the score report as JSON.
std::string explainJson(const ScoreSummary& s) {
    // A blocked name carries the check's verdict and the band 不宜取用; the parts and
    // checkedScore are those the summary shows, after the check.
    const std::string verdict = blockedVerdictText(s);
    std::string out = "{\"score\":" + std::to_string(s.parts.score) +
                      ",\"checkedScore\":" + std::to_string(s.checkedScore) +
                      ",\"blocked\":" + (s.blocked ? "true" : "false") + ",\"verdict\":" +
                      (verdict.empty() ? std::string("null") : jsonStringFromGbk(verdict)) +
                      ",\"band\":" + jsonStringFromGbk(s.band) +
                      ",\"favourable\":" + jsonStringFromGbk(s.parts.favourable) + ",\"parts\":[";
    for (std::size_t i = 0; i < s.scoreParts.size(); ++i) {
        const ScorePart& p = s.scoreParts[i];
        if (i > 0) out += ",";
        out += "{\"label\":" + jsonStringFromGbk(p.label) +
               ",\"value\":" + std::to_string(p.value) + ",\"points\":" + formatPoints(p.points()) +
               ",\"maximum\":" + formatPoints(p.maximum()) + "}";
    }
    out += "],\"base\":8,\"characters\":[";
    for (std::size_t i = 0; i < s.given.size(); ++i) {
        const CharacterElement& c = s.given[i];
        if (i > 0) out += ",";
        out += "{\"character\":" + jsonStringFromGbk(c.character) +
               ",\"element\":" + jsonStringFromGbk(c.element) +
               ",\"favourable\":" + (c.favourable ? "true" : "false") + "}";
    }
    out += "],\"chartElements\":{";
    const auto& elements = elementChars();
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (i > 0) out += ",";
        out += jsonStringFromGbk(elements[i]) + ":" + std::to_string(s.elementCounts[i]);
    }
    out += "},\"lacking\":[";
    for (std::size_t i = 0; i < s.lacking.size(); ++i) {
        if (i > 0) out += ",";
        out += jsonStringFromGbk(s.lacking[i]);
    }
    out += "],\"threeTalents\":{\"heaven\":" + jsonStringFromGbk(s.threeTalents[0]) +
           ",\"person\":" + jsonStringFromGbk(s.threeTalents[1]) +
           ",\"earth\":" + jsonStringFromGbk(s.threeTalents[2]) + ",\"relations\":[" +
           jsonStringFromGbk(s.talentRelationTexts[0]) + "," +
           jsonStringFromGbk(s.talentRelationTexts[1]) + "]}";
    // The schools side by side and the setting that chose the score's element.
    out += ",\"schools\":[";
    for (std::size_t i = 0; i < s.schools.size(); ++i) {
        if (i > 0) out += ",";
        out += "{\"school\":" + jsonStringFromGbk(s.schools[i].school) +
               ",\"favourable\":" + jsonStringFromGbk(s.schools[i].favourable) +
               ",\"reason\":" + jsonStringFromGbk(s.schools[i].reason) + "}";
    }
    out += "],\"method\":" + jsonStringFromGbk(s.methodLine) + ",\"pillarGods\":[";
    for (std::size_t i = 0; i < s.pillarGods.size(); ++i) {
        if (i > 0) out += ",";
        out += jsonStringFromGbk(s.pillarGods[i]);
    }
    // The whole-name check, or null when the names are not Chinese text.
    out +=
        "],\"check\":" + (s.check ? nameCheckJson(*s.check, s.popularity) : std::string("null")) +
        "}";
    return out;
}

// One SURNAME GIVEN line of the batch: the score's JSON, or an error object that echoes the line.
std::string batchAnswer(const std::string& line, const std::string& favourable, bool& bad) {
    std::string surnameText, givenText, surname, given, error;
    if (!splitTwoFields(line, surnameText, givenText)) {
        error = "expected 'SURNAME GIVEN'";
    } else if (parseName("surname", surnameText, surname, error) &&
               parseName("given name", givenText, given, error)) {
        return scoreJson(scoreName(characterTables(), surname, given, favourable));
    }
    bad = true;
    return lineError(line, error);
}

int runScore(const Args& original) {
    Args args = original;
    const bool lunar = takeFlag(args, "--lunar");
    const bool batch = takeFlag(args, "--batch");
    const bool explain = takeFlag(args, "--explain");
    std::string city, school;
    BirthInput birth;
    const bool hasCity = takeOption(args, "--city", city);
    const bool hasSchool = takeOption(args, "--school", school);
    if (!noOptionsLeft(args)) return 2;
    if (batch && explain) return usageError("--explain scores one name, not a batch");
    if (hasSchool && !readSchool(school, birth.method)) return 2;
    if (hasCity && !readCity(city, birth)) return 2;
    // The chart of DATE and HOUR, at the birthplace when one is given.
    const auto chartOf = [&](const Date& date, int hour) {
        if (!hasCity) return computeBirthChart(date, hour);
        birth.solarDate = date;
        birth.hour = hour;
        return computeBirthChart(birth);
    };
    if (batch) {
        if (args.size() != 2)
            return usageError(
                "usage: score --batch DATE HOUR [--lunar] [--city NAME] [--school S]");
        Date date;
        int hour = 0;
        if (!readCliDate(args[0], lunar, date) || !readHour(args[1], hour)) return 2;
        const std::string favourable = favourableBy(chartOf(date, hour), birth.method);
        // Every input line gets exactly one output line, in order.
        return answerEachLine([&favourable](const std::string& line, bool& bad) {
            return batchAnswer(line, favourable, bad);
        });
    }
    if (args.size() != 4)
        return usageError(
            "usage: score SURNAME GIVEN DATE HOUR [--lunar] [--explain] [--city NAME] "
            "[--school 扶抑|调候|综合]");
    std::string surname, given;
    if (!readWindowName(NamePart::Surname, args[0], surname) ||
        !readWindowName(NamePart::GivenName, args[1], given)) {
        return 2;
    }
    Date date;
    int hour = 0;
    if (!readCliDate(args[2], lunar, date) || !readHour(args[3], hour)) return 2;
    if (explain) {
        std::cout << explainJson(summarizeScore(characterTables(), surname, given,
                                                chartOf(date, hour), birth.method))
                  << "\n";
        return 0;
    }
    std::cout << scoreJson(scoreName(characterTables(), surname, given,
                                     favourableBy(chartOf(date, hour), birth.method)))
              << "\n";
    return 0;
}

const std::string namesUsage =
    "names SURNAME --sex 男|女 --length 二字|三字 [--min N --date DATE --hour H [--lunar]] "
    "[--fixed CHAR [--place 1|2]] [--avoid CHARS] [--element 金|木|水|火|土] [--level1] "
    "[--allow-surname-char] [--source 诗经|楚辞|唐诗|宋词|all [--meaning WORDS]] "
    "[--char CHAR [--place any|1|2]] "
    "[--tones 平平|平仄|仄平|仄仄|避免同声调] [--strokes MIN-MAX] [--total-strokes MIN-MAX] "
    "[--neutral] [--sibling GIVEN | --twins] [--city NAME] [--school 扶抑|调候|综合] "
    "[--hour unknown [--most-hours]] [--avoid-popular]";

int runNames(const Args& original) {
    Args args = original;
    NamingRequest request;
    std::string sex, length, minimum, date, hour, source;
    request.lunar = takeFlag(args, "--lunar");
    request.avoidPopular = takeFlag(args, "--avoid-popular");
    const bool levelOneOnly = takeFlag(args, "--level1");
    const bool allowSurnameChar = takeFlag(args, "--allow-surname-char");
    const bool hasSource = takeOption(args, "--source", source);
    std::string meaning;
    const bool hasMeaning = takeOption(args, "--meaning", meaning);
    const bool hasSex = takeOption(args, "--sex", sex);
    const bool hasLength = takeOption(args, "--length", length);
    const bool hasMin = takeOption(args, "--min", minimum);
    const bool hasDate = takeOption(args, "--date", date);
    const bool hasHour = takeOption(args, "--hour", hour);
    std::string fixed, place, avoided, element;
    takeOption(args, "--fixed", fixed);
    const bool hasPlace = takeOption(args, "--place", place);
    takeOption(args, "--avoid", avoided);
    takeOption(args, "--element", element);
    FamilyOptions family;
    if (!takeFamilyOptions(args, family)) return 2;
    std::string city, school;
    const bool hasCity = takeOption(args, "--city", city);
    const bool hasSchool = takeOption(args, "--school", school);
    request.mostHours = takeFlag(args, "--most-hours");
    if (!noOptionsLeft(args)) return 2;
    if (!hasSex || !hasLength || args.size() != 1) return usageError("usage: " + namesUsage);
    if (hasSchool && !readSchool(school, request.method)) return 2;
    if (hasCity && !readCityText(city, request.placeText)) return 2;
    if ((hasCity || hasSchool || request.mostHours) && !hasMin)
        return usageError("--city, --school and --most-hours go with --min");
    if (request.mostHours && hour != "unknown")
        return usageError("--most-hours goes with --hour unknown");
    // --place says where the one character asked for goes: the fixed one or the wanted one.
    if (hasPlace && !fixed.empty() && family.hasChar)
        return usageError("--place goes with --fixed or with --char, not both");
    if (hasPlace && fixed.empty() && !family.hasChar)
        return usageError("--place goes with --fixed or --char");
    if (hasPlace && place != "1" && place != "2" && !(family.hasChar && place == "any"))
        return usageError(family.hasChar ? "--place is any, 1 or 2" : "--place is 1 or 2");
    const std::string refused =
        readConstraints(fixed, place == "2" ? 1 : 0, avoided, element, request.constraints);
    if (!refused.empty()) return usageError(utf8FromGbkLenient(refused));
    request.constraints.levelOneOnly = levelOneOnly;
    request.constraints.allowSurnameChar = allowSurnameChar;
    if (hasSource && request.avoidPopular)
        return usageError("--avoid-popular does not go with --source");
    if (hasSource && request.constraints.any())
        return usageError("--fixed, --avoid, --element and --level1 do not go with --source");
    if (!readFamilyFilters(family, place, request.filters)) return 2;
    // The birth date only matters to the score filter: without --min it would be ignored.
    if (!hasMin && (hasDate || hasHour || request.lunar))
        return usageError("--date, --hour and --lunar go with --min");
    if (!readWindowName(NamePart::Surname, args[0], request.surname)) return 2;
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
        if (!hasDate || !hasHour) return usageError("--min needs --date and --hour");
        request.hourUnknown = hour == "unknown";
        if (!readItemTexts(date, request.hourUnknown ? "0" : hour, request.lunar, request.yearText,
                           request.monthText, request.dayText, request.hourText)) {
            return 2;
        }
    }
    if (hasMeaning && !hasSource) return usageError("--meaning goes with --source");
    if (family.sibling || family.twins) return printFamilyNames(request, family, hasSource, source);
    if (hasSource) return printVerseNames(request, source, hasMeaning ? &meaning : nullptr);
    const NamingResult result = generateNames(characterTables(), request);
    if (result.surnameMissing) return failure(utf8FromGbkLenient(gbk("请填写姓氏")));
    if (!result.message.empty()) return failure(utf8FromGbkLenient(result.message));
    if (!result.scored) {
        std::cout << utf8FromGbkLenient(result.text);
        return 0;
    }
    // Scored names: one per line with its mark and score, highest first.
    if (!result.note.empty()) std::cerr << utf8FromGbkLenient(result.note) << "\n";
    std::string out;
    for (const Proposal& p : result.proposals) {
        out += utf8FromGbkLenient(p.fullName());
        for (const auto& mark : p.marks) out += utf8FromGbkLenient(mark);
        out += ' ';
        out += std::to_string(*p.score);
        out += '\n';
    }
    std::cout << out;
    return 0;
}

int runReportScore(const Args& original) {
    Args args = original;
    ScoreRequest request;
    request.lunar = takeFlag(args, "--lunar");
    if (!noOptionsLeft(args)) return 2;
    if (args.size() != 4)
        return usageError("usage: report score SURNAME GIVEN DATE HOUR [--lunar]");
    if (!readWindowName(NamePart::Surname, args[0], request.surname) ||
        !readWindowName(NamePart::GivenName, args[1], request.givenName) ||
        !readItemTexts(args[2], args[3], request.lunar, request.yearText, request.monthText,
                       request.dayText, request.hourText)) {
        return 2;
    }
    const auto report = buildScoreReport(characterTables(), request);
    if (!report) return failure(utf8FromGbkLenient(gbk("请将相关信息填写")));
    std::cout << utf8FromGbkLenient(*report);
    return 0;
}

const CommandRegistration scoreRegistration(
    {"score",
     "score SURNAME GIVEN DATE HOUR [--lunar] [--explain] | score --batch DATE HOUR [--lunar]",
     runScore});
const CommandRegistration namesRegistration({"names", namesUsage, runNames});
const CommandRegistration reportRegistration({"report score",
                                              "report score SURNAME GIVEN DATE HOUR [--lunar]",
                                              runReportScore});

}  // namespace
}  // namespace tovi::cli
