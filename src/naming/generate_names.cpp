#include "naming/generate_names.h"

#include "chart/birth_chart.h"
#include "chart/birth_input.h"
#include "naming/name_check.h"
#include "naming/name_check_report.h"
#include "naming/name_score.h"

namespace tovi {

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
    const auto& candidates = candidateNames(t, request.sexIndex, request.lengthIndex);
    std::string favourable;
    int minimum = 0;
    if (request.filter) {
        const BirthReading reading =
            readBirthTexts({request.yearText, request.monthText, request.dayText, request.hourText,
                            request.minuteText, request.lunar, request.leap, request.hourUnknown,
                            request.longitudeText, request.summerTime});
        if (!reading.input) {
            result.birthInvalid = true;
            result.text = reading.error;
            return result;
        }
        favourable = computeBirthChart(*reading.input).favourable;
        minimum = minimumScore(request.minimumScoreIndex);
    }
    result.text.reserve(candidates.size() * (request.surname.size() + 6));
    int scored = 0;
    for (const auto& name : candidates) {
        if (request.filter) {
            if (onCandidate && ++scored % kCandidatesPerCall == 0) onCandidate();
            if (scoreName(t, request.surname, name, favourable).score <= minimum) continue;
        }
        // A name that reads as something unwanted is never proposed; a doubtful one is marked.
        const CheckLevel verdict = nameCheckVerdict(request.surname, name);
        if (verdict == CheckLevel::Block) continue;
        result.text.append(request.surname).append(name);
        if (verdict == CheckLevel::Warn) result.text.append(warnedNameMark());
        result.text.append("  ");
    }
    return result;
}

}  // namespace tovi
