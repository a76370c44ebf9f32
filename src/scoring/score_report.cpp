#include "scoring/score_report.h"

#include "characters/pinyin.h"
#include "chart/birth_chart.h"
#include "chart/birth_input.h"
#include "chart/chart_report.h"
#include "chart/chart_schools.h"
#include "namecheck/name_check_report.h"
#include "platform/gbk.h"
#include "scoring/five_grids.h"
#include "scoring/name_score.h"
#include "scoring/numerology.h"

namespace tovi {
namespace {

// The pinyin of a surname or given name: both characters for a two-character text, otherwise
// the first character (the first two bytes).
std::string namePinyin(std::string_view name) {
    if (name.size() == 4) {
        return pinyinOf(bytesAt(name, 1, 2), 1) + " " + pinyinOf(bytesAt(name, 3, 2), 1);
    }
    return pinyinOf(bytesAt(name, 1, 2), 1);
}

// The surname's pinyin taken apart the same way, each part read as a surname is (尉迟 yù chí,
// 单 shàn); a text whose characters do not fall on those byte positions reads as namePinyin.
std::string surnameLinePinyin(std::string_view surname) {
    const std::string_view part = surname.size() == 4 ? surname : bytesAt(surname, 1, 2);
    const std::vector<std::string> syllables = surnameReadings(part);
    if (syllables.size() * 2 != part.size()) return namePinyin(surname);
    return surnamePinyin(part);
}

// The stroke count shown beside the surname: a two-character surname shows the sum of its two
// characters, as its heaven grid counts them, rather than a lookup of the pair as one entry.
int surnameStrokes(const CharacterTables& t, std::string_view surname) {
    if (surname.size() == 4) {
        return strokeCount(t, bytesAt(surname, 1, 2)) + strokeCount(t, bytesAt(surname, 3, 2));
    }
    return strokeCount(t, surname);
}

struct Literals {
    std::string crlf = "\r\n";
    std::string chartRule = gbk("---------------------八字----------------------");
    std::string solar = gbk("公历：");
    std::string hourUnit = gbk("点");
    std::string lunar = gbk("农历：");
    std::string hourBranchUnit = gbk("时");
    std::string pillars = gbk("八字：");
    std::string elements = gbk("五行：");
    std::string directions = gbk("方位：");
    std::string nayin = gbk("纳音：");
    std::string zodiac = gbk("属相：");
    std::string favourable = gbk("八字喜用神：");
    std::string note = gbk("注：");
    std::string gridRule = gbk("-------------------五行数理--------------------");
    std::string open = gbk("（");
    std::string closeSpace = gbk("） ");
    std::string close = gbk("）");
    std::string pinyin = gbk("拼音：");
    std::string heaven = gbk("天格：");
    std::string person = gbk("人格：");
    std::string earth = gbk("地格：");
    std::string total = gbk("总格：");
    std::string outer = gbk("外格：");
    std::string analysis = gbk("的解析：");
    std::string hints = gbk("有以下数理暗示：");
    std::string equals = std::string(47, '=');
    std::string scoreOpen = gbk("☆☆☆☆☆☆☆☆  总评分为：");
    std::string scoreClose = gbk("  ☆☆☆☆☆☆☆☆");
};

const Literals& lit() {
    static const Literals l;
    return l;
}

}  // namespace

std::optional<std::string> buildScoreReport(const CharacterTables& t, const ScoreRequest& request) {
    if (request.surname.empty() || request.givenName.empty()) return std::nullopt;
    const Literals& L = lit();
    const std::string& surname = request.surname;
    const std::string& given = request.givenName;
    const BirthTexts texts = birthTextsOf(request);
    const BirthReading reading = readBirthTexts(texts);
    if (!reading.input) return reading.error;
    const BirthInput& birth = *reading.input;
    const BirthChart chart = computeBirthChart(birth);
    const FiveGrids grids = computeFiveGrids(t, surname, given);
    const int score = scoreName(t, surname, given, favourableBy(chart, birth.method)).score;
    const std::string crlf2 = L.crlf + L.crlf;
    auto num = [](int n) { return std::to_string(n); };

    std::string r;
    r.reserve(4096);
    r += L.chartRule + L.crlf;
    r += L.solar + dateToText(birth.solarDate) + " " + birthTimeText(texts, birth);
    if (!chart.trueSolarText.empty()) r += L.open + chart.trueSolarText + L.close;
    r += L.crlf;
    r += L.lunar + chart.lunarDateText + " ";
    r += (chart.hourKnown ? chart.hourBranch + L.hourBranchUnit : birthTimeText(texts, birth));
    r += L.crlf;
    r += L.pillars + chart.pillarText + L.crlf;
    r += L.elements + chart.elementText + L.crlf;
    r += L.directions + chart.directionText + L.crlf;
    r += L.nayin + chart.nayinText + L.crlf;
    r += L.zodiac + chart.zodiacText + L.crlf;
    r += L.favourable + chart.favourable + L.crlf;
    // Another school chosen in "喜用神取法": the element the score used stands beside.
    if (birth.method != FavourableMethod::Support)
        r += favourableMethodLine(chart, birth.method) + gbk("（评分按此）") + L.crlf;
    for (const std::string& note : chart.notes) r += L.note + note + L.crlf;
    r += L.crlf;
    r += L.gridRule + L.crlf;

    // The name line: each character with its stroke count, then the pinyin.
    r += surname + L.open + num(surnameStrokes(t, surname)) + L.closeSpace;
    if (given.size() == 2) {
        r += given + L.open + num(strokeCount(t, given)) + L.closeSpace;
    } else {
        const std::string_view first = bytesAt(given, 1, 2);
        const std::string_view last = lastCharByPosition(given);
        r += std::string(first) + L.open + num(strokeCount(t, first)) + L.closeSpace;
        r += std::string(last) + L.open + num(strokeCount(t, last)) + L.closeSpace;
    }
    r += L.pinyin + surnameLinePinyin(surname) + " " + namePinyin(given) + crlf2;

    auto gridWithElement = [&](const std::string& label, int n) {
        return label + num(n) + L.open + gridElement(n) + L.close;
    };
    r += gridWithElement(L.heaven, grids.heaven) + " " + gridWithElement(L.person, grids.person) +
         " " + gridWithElement(L.earth, grids.earth) + " " + gridWithElement(L.total, grids.total) +
         " " + gridWithElement(L.outer, grids.outer) + crlf2;

    auto analysis = [&](const std::string& label, int n) {
        return label + num(n) + L.analysis + numerologyText(t.numerologyTexts, n);
    };
    r += analysis(L.heaven, grids.heaven) + crlf2;
    r += analysis(L.person, grids.person) + crlf2;
    r += analysis(L.earth, grids.earth) + crlf2;
    r += analysis(L.total, grids.total) + crlf2;
    r += analysis(L.outer, grids.outer) + crlf2 + L.crlf;

    // Hint labels are the grid names without the colon.
    auto hints = [&](const std::string& label, int n) {
        return label.substr(0, 4) + num(n) + L.hints + luckCategories(n);
    };
    r += hints(L.person, grids.person) + crlf2;
    r += hints(L.earth, grids.earth) + crlf2;
    r += hints(L.total, grids.total) + crlf2;
    r += hints(L.outer, grids.outer) + crlf2 + L.equals + crlf2;
    r += L.scoreOpen + num(score) + L.scoreClose + L.crlf;
    r += nameCheckSection(surname, given);
    return r;
}

}  // namespace tovi
