#pragma once
// The name score: how well a name suits a child, as one whole number from 20 to 107.
#include <array>
#include <string>
#include <string_view>

#include "characters/character_tables.h"
#include "platform/dates.h"
#include "scoring/five_grids.h"

namespace tovi {

// The score and every component it is made of.
struct NameScoreParts {
    std::string favourable;  // the child's favourable element(s), GBK
    int elementFit = 0;      // 0, 30, 60, 80 or 100
    int soundScore = 0;      // 50 or 100
    int meaningScore = 0;    // 50 or 100
    int bonusScore = 0;      // 0, 50 or 100
    FiveGrids grids;         // heaven is computed for display; it takes no part in the score
    int personScore = 0;     // gridScore of each grid
    int earthScore = 0;
    int totalScore = 0;
    int outerScore = 0;
    int score = 0;
};

// The total of the parts as the score weighs them (`score` itself is not read): 0.6 element fit,
// 0.15 sound, 0.1 meaning, 0.05 bonus, 0.03/0.01/0.04/0.01 the person, earth, total and outer
// grids, plus 8, truncated toward zero.
int weightedScore(const NameScoreParts& parts);

// numerologyScore(n) / 90 * 100, truncated toward zero.
int gridScore(int n);

// The element that overcomes the given one (金→火, 木→金, 水→土, 火→水, 土→木), "" otherwise.
std::string controllingElement(std::string_view element);

// elementFit when exactly one given character's element f is favourable and the other's is o.
int singleFavourableFit(std::string_view f, std::string_view o);

// The score of a name for a known favourable element; the favourable element of a birth date
// and hour is the same for every name, so callers scoring many names compute it once.
NameScoreParts scoreName(const CharacterTables& tables, std::string_view surname,
                         std::string_view givenName, std::string_view favourable);

// What scoring many given names with one surname and one favourable element shares, worked
// out once: the surname's strokes and initial and the element fit of every pair of elements.
struct ScoringRun {
    std::string surname;     // GBK
    std::string favourable;  // GBK
    std::string surnameInitial;
    bool harshSurname = false;   // an initial that grates when both given characters share it
    bool plainSurname = false;   // one or two double-byte characters
    bool singleSurname = false;  // one character
    std::array<int, 2> surnameStrokes{};
    // Element fit by element position + 1 (0 for none): of a one-character given name, and of
    // a two-character one by its first and second character.
    std::array<int, 6> singleFit{};
    std::array<std::array<int, 6>, 6> pairFit{};
};

ScoringRun startScoringRun(const CharacterTables& tables, std::string_view surname,
                           std::string_view favourable);

// scoreName(tables, run.surname, givenName, run.favourable).score, without the parts.
int scoreInRun(const CharacterTables& tables, const ScoringRun& run, std::string_view givenName);

// The score of a name for a solar birth date and clock hour.
int nameScore(std::string_view surname, std::string_view givenName, const Date& solarDate,
              int hour);

}  // namespace tovi
