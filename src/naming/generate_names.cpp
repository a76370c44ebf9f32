#include "naming/generate_names.h"

#include <algorithm>
#include <array>
#include <functional>
#include <numeric>

#include "chart/birth_chart.h"
#include "chart/birth_input.h"
#include "chart/chart_schools.h"
#include "chart/hour_scan.h"
#include "namecheck/name_check.h"
#include "namecheck/name_check_report.h"
#include "namecheck/name_popularity.h"
#include "platform/gbk.h"
#include "scoring/name_score.h"

namespace tovi {
namespace {

// One favourable element of an unknown hour's twelve and how many hours give it.
struct HourElement {
    std::string favourable;
    int hours = 0;
};

std::vector<HourElement> hourElementsOf(const BirthInput& input) {
    std::vector<HourElement> out;
    for (const HourRow& row : scanHours(input).rows) {
        auto it = std::find_if(out.begin(), out.end(),
                               [&](const HourElement& h) { return h.favourable == row.chosen; });
        if (it == out.end()) {
            out.push_back({row.chosen, 1});
        } else {
            ++it->hours;
        }
    }
    return out;
}

}  // namespace

int minimumScore(int index) {
    switch (index) {
        case 1:
            return 90;
        case 2:
            return 80;
        case 3:
            return 70;
        case 4:
            return 60;
        default:
            return 0;
    }
}

namespace {

// Whether a given name repeats a character of the surname, the fixed generation character aside
// (a family may share it with its surname).
bool repeatsSurnameChar(std::string_view surname, std::string_view given,
                        std::string_view fixedChar) {
    for (std::size_t at = 0; at < given.size(); at += charLengthAt(given, at)) {
        const std::string_view ch = given.substr(at, charLengthAt(given, at));
        if (ch.size() != 2 || ch == fixedChar) continue;
        for (std::size_t s = 0; s + 1 < surname.size(); s += charLengthAt(surname, s)) {
            if (surname.substr(s, charLengthAt(surname, s)) == ch) return true;
        }
    }
    return false;
}

// Why a run proposes nothing, when its conditions or its score filter left no name.
std::string emptyListReason(const NamingRequest& request, const std::string& favourable,
                            int minimum) {
    const std::string& wanted = request.constraints.wantedElement;
    if (!request.filter) return gbk("没有符合这些条件的名字，请放宽条件再试");
    const std::string above = std::to_string(minimum) + gbk("分以上");
    if (!wanted.empty() && !favourable.empty() && !containsGbk(favourable, wanted)) {
        std::string choices;
        for (std::size_t at = 0; at < favourable.size(); at += charLengthAt(favourable, at)) {
            if (!choices.empty()) choices += gbk("或");
            choices += favourable.substr(at, charLengthAt(favourable, at));
        }
        return gbk("喜用神为") + favourable + gbk("，没有五行属") + wanted + gbk("的名字") +
               (minimum > 0 ? gbk("评分在") + above : std::string()) +
               gbk("；可把“想要的五行”改为") + choices + gbk("或不限") +
               (minimum > 0 ? gbk("，或选低一些的评分") : std::string());
    }
    if (minimum > 0)
        return gbk("没有评分在") + above + gbk("的名字，请选低一些的评分或放宽条件再试");
    return gbk("没有符合这些条件的名字，请放宽条件再试");
}

}  // namespace

const std::vector<std::string>& candidateNames(const CharacterTables& t, int sexIndex,
                                               int lengthIndex) {
    static const std::vector<std::string> none;
    if (sexIndex == 0) return lengthIndex == 0 ? t.maleChars : t.maleNames;
    if (sexIndex == 1) return lengthIndex == 0 ? t.femaleChars : t.femaleNames;
    return none;
}

NamingResult generateNames(const CharacterTables& t, const NamingRequest& request,
                           const std::function<void()>& onCandidate) {
    NamingResult result;
    if (request.surname.empty()) {
        result.surnameMissing = true;
        return result;
    }
    const std::vector<std::string>* listed =
        &candidateNames(t, request.sexIndex, request.lengthIndex);
    std::vector<std::string> constrained;
    if (request.constraints.any()) {
        if (!request.constraints.fixedChar.empty() && request.lengthIndex == 0) {
            result.message = gbk("固定一个字（字辈）时，名字个数请选“三字”");
            return result;
        }
        constrained = constrainedCandidates(t, *listed, candidateNames(t, request.sexIndex, 0),
                                            request.constraints);
        if (constrained.empty()) {
            // Said plainly when the level-1 condition alone empties the list.
            NamingConstraints anyLevel = request.constraints;
            anyLevel.levelOneOnly = false;
            const bool levelOneEmptied =
                request.constraints.levelOneOnly &&
                !constrainedCandidates(t, *listed, candidateNames(t, request.sexIndex, 0), anyLevel)
                     .empty();
            result.message = levelOneEmptied
                                 ? gbk("只用一级字时没有符合这些条件的名字，请取消“只用一级字”"
                                       "或放宽其他条件再试")
                                 : gbk("没有符合这些条件的名字，请放宽条件再试");
            return result;
        }
        listed = &constrained;
    }
    std::vector<std::string> filtered;
    if (request.filters.any()) {
        const bool two = request.lengthIndex != 0;
        const auto& singles = candidateNames(t, request.sexIndex, 0);
        filtered = filteredCandidates(request.surname, *listed, singles, two, request.filters);
        if (filtered.empty()) {
            result.message =
                whyNoneFiltered(request.surname, *listed, singles, two, request.filters);
            return result;
        }
        listed = &filtered;
    }
    const auto& candidates = *listed;
    std::string favourable;
    int minimum = 0;
    // An unknown hour: the favourable element of each of the twelve hours, once per element.
    std::vector<HourElement> hourElements;
    if (request.filter) {
        const BirthReading reading = readBirthTexts(birthTextsOf(request));
        if (!reading.input) {
            result.birthInvalid = true;
            result.text = reading.error;
            return result;
        }
        favourable = favourableBy(computeBirthChart(*reading.input), reading.input->method);
        minimum = minimumScore(request.minimumScoreIndex);
        if (!reading.input->hourKnown) hourElements = hourElementsOf(*reading.input);
    }
    result.scored = request.filter;
    result.favourable = favourable;
    // Scores first; then each name once (the built-in lists hold a few names twice, and the
    // surname is the same for all), checked as a whole in one pass that reads the surname once;
    // then the kept names in score order.
    const ScoringRun run = startScoringRun(t, request.surname, favourable);
    std::vector<ScoringRun> hourRuns;
    for (const HourElement& h : hourElements)
        hourRuns.push_back(startScoringRun(t, request.surname, h.favourable));
    // Kept for an unknown hour: above the minimum at every hour, or at most of them (7 of 12).
    const int hoursNeeded = request.mostHours ? 7 : 12;
    std::vector<std::string_view> kept;
    std::vector<int> scores;
    kept.reserve(candidates.size());
    if (request.filter) scores.reserve(candidates.size());
    int scored = 0;
    const bool dropRepeats = !request.constraints.allowSurnameChar;
    for (const auto& name : candidates) {
        if (request.avoidPopular && isPopularName(request.surname, name)) continue;
        if (dropRepeats &&
            repeatsSurnameChar(request.surname, name, request.constraints.fixedChar)) {
            continue;
        }
        if (request.filter) {
            if (onCandidate && ++scored % kCandidatesPerCall == 0) onCandidate();
            int score = 0;
            if (hourRuns.empty()) {
                score = scoreInRun(t, run, name);
                if (score <= minimum) continue;
            } else {
                // The score shown is the lowest of the hours that count.
                std::array<int, 12> byHour{};
                int filled = 0;
                for (std::size_t k = 0; k < hourRuns.size(); ++k) {
                    const int s = scoreInRun(t, hourRuns[k], name);
                    for (int c = 0; c < hourElements[k].hours; ++c)
                        byHour[std::size_t(filled++)] = s;
                }
                std::sort(byHour.begin(), byHour.end(), std::greater<int>());
                score = byHour[std::size_t(hoursNeeded - 1)];
                if (score <= minimum) continue;
            }
            scores.push_back(score);
        }
        kept.push_back(name);
    }
    if (!hourElements.empty()) {
        const std::string m = std::to_string(minimum);
        result.note = request.mostHours
                          ? gbk("时辰不详：按十二个时辰逐一评分，保留在多数时辰（至少7个）都高于") +
                                m + gbk("分的名字，分数为这些时辰中最低的")
                          : gbk("时辰不详：按十二个时辰逐一评分，只保留每个时辰都高于") + m +
                                gbk("分的名字，分数为十二个时辰中最低的");
        if (kept.empty()) {
            result.message = request.mostHours
                                 ? gbk("时辰不详：没有在多数时辰都高于") + m +
                                       gbk("分的名字，请降低分数要求再试")
                                 : gbk("时辰不详：没有在每个时辰都高于") + m +
                                       gbk("分的名字，可降低分数要求，或改为按多数时辰筛选");
            return result;
        }
    }
    const std::vector<bool> repeated = laterRepeats(kept);
    const std::vector<NameVerdict> verdicts = nameVerdicts(request.surname, kept);
    std::vector<std::uint32_t> order;
    if (request.filter) {
        order = orderByScore(scores);
    } else {
        order.resize(kept.size());
        std::iota(order.begin(), order.end(), 0u);
    }
    result.proposals.reserve(kept.size());
    for (const std::uint32_t i : order) {
        // A name that reads as something unwanted is never proposed; a doubtful one is marked.
        if (repeated[i] || verdicts[i].level == CheckLevel::Block || verdicts[i].leaveOut) continue;
        Proposal& p = result.proposals.emplace_back();
        p.surname = request.surname;
        p.givenName = kept[i];
        if (request.filter) p.score = scores[i];
        if (verdicts[i].level == CheckLevel::Warn) p.marks.push_back(warnedNameMark());
        if (verdicts[i].namesake) p.marks.push_back(namesakeMark());
    }
    // With conditions set, an empty list says which of them left nothing; without any, the box
    // stays empty as before.
    if (result.proposals.empty() && request.constraints.any())
        result.message = emptyListReason(request, favourable, minimum);
    result.text = plainNameRun(result.proposals);
    return result;
}

}  // namespace tovi
