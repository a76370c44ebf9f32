#pragma once
// The name-scoring report: birth chart, five grids with their numerology, and the total score.
#include <optional>
#include <string>

#include "characters/character_tables.h"
#include "chart/favourable_method.h"

namespace tovi {

// What the name-scoring tab reads (GBK texts).
struct ScoreRequest {
    std::string surname;
    std::string givenName;
    std::string yearText, monthText, dayText, hourText;
    bool lunar = false;
    // Further birth choices (see BirthTexts): leap month, minute, unknown hour, birthplace
    // longitude for true solar time, summer-time clock.
    bool leap = false;
    std::string minuteText;
    bool hourUnknown = false;
    std::string longitudeText;
    bool summerTime = false;
    std::string placeText{};  // a birthplace by name (BirthTexts::place)
    FavourableMethod method = FavourableMethod::Support;  // the setting "喜用神取法"
};

// The report text (GBK, CR LF line breaks), or nullopt when the surname or the given name is
// empty: the tab then shows "请将相关信息填写" and leaves its report box as it was. When the
// birth texts form no birth moment (readBirthTexts), the text is that message alone: no chart and
// no score.
std::optional<std::string> buildScoreReport(const CharacterTables& tables,
                                            const ScoreRequest& request);

}  // namespace tovi
