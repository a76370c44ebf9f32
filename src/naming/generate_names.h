#pragma once
// Name generation: the naming tab's proposals for a surname, sex and name length, each name once,
// optionally kept only when their score for the baby's birth date and hour exceeds a chosen
// minimum and then sorted by that score. A name that the whole-name check blocks is never
// proposed, nor one whose surname makes a mocking word with it (吴力 无力); one it warns about
// carries a mark, and so does a famous person's name. "避开爆款名" leaves out the names that the
// published reports list among the newborns' top ten, and full names common in the population.
#include <functional>
#include <string>
#include <vector>

#include "characters/character_tables.h"
#include "chart/favourable_method.h"
#include "naming/name_constraints.h"
#include "naming/name_filters.h"
#include "naming/proposals.h"

namespace tovi {

// What the naming tab reads from its controls. Texts are GBK; an index of -1 means no selection.
struct NamingRequest {
    std::string surname;
    int sexIndex = 0;           // 0 boy, 1 girl
    int lengthIndex = 0;        // 0 two-character full name, otherwise three
    int minimumScoreIndex = 0;  // 评分, 90以上, 80以上, 70以上, 60以上
    bool filter = false;        // the 筛选 tick box
    std::string yearText, monthText, dayText, hourText;  // the selected item texts
    bool lunar = false;  // the scoring tab's calendar choice says 阴历
    // Further birth choices (see BirthTexts): leap month, minute, unknown hour, birthplace
    // longitude for true solar time, summer-time clock.
    bool leap = false;
    std::string minuteText;
    bool hourUnknown = false;
    std::string longitudeText;
    bool summerTime = false;
    std::string placeText{};  // a birthplace by name (BirthTexts::place)
    FavourableMethod method = FavourableMethod::Support;  // the setting "喜用神取法"
    bool mostHours = false;         // an unknown hour: keep names above the minimum at most hours
    NamingConstraints constraints;  // the "更多条件"
    NameFilters filters;            // the further filters of 更多条件: wanted character, tones,
                                    // strokes, neutral names
    bool avoidPopular = false;      // the "避开爆款名" tick box
};

struct NamingResult {
    bool surnameMissing = false;      // the caller shows "请填写姓氏" and changes nothing
    bool birthInvalid = false;        // filtering by a birth moment that cannot be read: `text` is
                                      // the message (readBirthTexts) and there is no list
    std::string message;              // GBK: the conditions leave no name; nothing is proposed
    bool scored = false;              // the filter was on: every proposal has its score
    std::string favourable;           // the child's favourable element(s) when scored, GBK
    std::vector<Proposal> proposals;  // list order, or highest score first when scored
    std::string text;                 // the plain run of the proposed full names
    std::string note;  // GBK: how an unknown hour was filtered (all twelve hours scored)
};

// 1 -> 90, 2 -> 80, 3 -> 70, 4 -> 60, anything else -> 0.
int minimumScore(int index);

// The candidate given names for the sex and length selections; empty for an unknown sex.
const std::vector<std::string>& candidateNames(const CharacterTables& tables, int sexIndex,
                                               int lengthIndex);

// `onCandidate`, when given, is called once per kCandidatesPerCall scored candidates, so that a
// window can keep repainting during a long run without paying for it on every candidate.
inline constexpr int kCandidatesPerCall = 256;
NamingResult generateNames(const CharacterTables& tables, const NamingRequest& request,
                           const std::function<void()>& onCandidate = {});

}  // namespace tovi
