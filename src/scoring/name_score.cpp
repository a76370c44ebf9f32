#include "scoring/name_score.h"

#include <array>

#include "characters/pinyin.h"
#include "chart/birth_chart.h"
#include "platform/gbk.h"
#include "scoring/numerology.h"

namespace tovi {
namespace {

bool isDoubleByte(std::string_view text, std::size_t pos) {
    return isGbkLeadByte(static_cast<unsigned char>(text[pos]));
}

// A double-byte character's bytes as lead << 8 | trail.
unsigned charKey(std::string_view text, std::size_t pos) {
    return unsigned(static_cast<unsigned char>(text[pos])) << 8 |
           static_cast<unsigned char>(text[pos + 1]);
}

// The elements as positions in elementChars() (-1 for none), with the relations the fit uses
// worked out once from the element functions.
struct ElementRelations {
    std::array<int, 5> controlling{};  // the element that overcomes each
    std::array<int, 5> generating{};   // the element that generates each
};

int positionOf(std::string_view element) {
    const auto& e = elementChars();
    for (int i = 0; i < 5; ++i) {
        if (element == e[std::size_t(i)]) return i;
    }
    return -1;
}

const ElementRelations& relations() {
    static const ElementRelations r = [] {
        ElementRelations out;
        for (std::size_t i = 0; i < 5; ++i) {
            out.controlling[i] = positionOf(controllingElement(elementChars()[i]));
            out.generating[i] = positionOf(generatingElement(elementChars()[i]));
        }
        return out;
    }();
    return r;
}

// The favourable elements as a set of positions. Scoring asks this for every name with the same
// text, so the last answer is kept.
unsigned favourableSet(std::string_view favourable) {
    thread_local std::string lastText;
    thread_local unsigned lastSet = 0;
    thread_local bool known = false;
    if (!known || favourable != lastText) {
        lastSet = 0;
        for (std::size_t i = 0; i < 5; ++i) {
            if (containsGbk(favourable, elementChars()[i])) lastSet |= 1u << i;
        }
        lastText = std::string(favourable);
        known = true;
    }
    return lastSet;
}

bool isFavourable(unsigned favourable, int element) {
    return element >= 0 && (favourable >> element & 1u);
}

std::string_view elementText(int element) {
    return element >= 0 ? std::string_view(elementChars()[std::size_t(element)])
                        : std::string_view();
}

// singleFavourableFit for positions.
int singleFavourableFitAt(int f, int o) {
    int fit = 80;
    if (elementText(relations().controlling[std::size_t(f)]) < elementText(o)) fit = 60;
    if (fit == 60 && o == relations().generating[std::size_t(f)]) fit = 100;
    return fit;
}

// The element fit of a given name whose characters have element positions v and w (w is -1
// for a one-character name).
int elementFitAt(unsigned set, int v, int w, bool twoChars) {
    if (!twoChars) return isFavourable(set, v) ? 100 : 0;
    if (isFavourable(set, v)) return singleFavourableFitAt(v, w);
    if (isFavourable(set, w)) return singleFavourableFitAt(w, v);
    if (v >= 0 && w >= 0 &&
        (relations().controlling[std::size_t(v)] == w ||
         relations().controlling[std::size_t(w)] == v)) {
        return 30;
    }
    return 0;
}

int elementFitOf(const CharacterTables& t, std::string_view given, std::string_view favourable) {
    const unsigned set = favourableSet(favourable);
    if (given.size() == 2) return elementFitAt(set, elementPositionOf(t, given), -1, false);
    if (given.size() != 4) return 0;
    return elementFitAt(set, elementPositionOf(t, given.substr(0, 2)),
                        elementPositionOf(t, given.substr(2, 2)), true);
}

// The initial of the surname's last character as a surname reads it (解 xiè, 尉迟 yù chí),
// where the characters fall on even byte positions; otherwise that of its reading 1. Scoring
// asks this for every name with the same surname, so the last answer is kept.
const std::string& surnameInitial(std::string_view surname) {
    thread_local std::string lastSurname;
    thread_local std::string lastInitial;
    thread_local bool known = false;
    if (!known || surname != lastSurname) {
        const std::vector<std::string> syllables = surnameReadings(surname);
        lastInitial = !syllables.empty() && syllables.size() * 2 == surname.size()
                          ? initialOfSyllable(syllables.back())
                          : initialOf(lastCharByPosition(surname), 1);
        lastSurname = std::string(surname);
        known = true;
    }
    return lastInitial;
}

// Initials that grate when the surname and both given characters start with them.
bool isHarshInitial(std::string_view initial) {
    static constexpr std::array<std::string_view, 8> kHarsh = {"n", "l",  "z",  "c",
                                                               "s", "zh", "ch", "sh"};
    for (auto harsh : kHarsh) {
        if (initial == harsh) return true;
    }
    return false;
}

// 50 when a harsh surname initial a starts both characters of a two-character given name.
int soundScoreFor(std::string_view a, std::string_view given) {
    if (given.size() != 4) return 100;
    if (a.empty() || a != initialOf(bytesAt(given, 1, 2), 1) ||
        a != initialOf(bytesAt(given, 3, 2), 1)) {
        return 100;
    }
    return isHarshInitial(a) ? 50 : 100;
}

int soundScoreOf(std::string_view surname, std::string_view given) {
    if (given.size() != 4) return 100;
    return soundScoreFor(surnameInitial(surname), given);
}

// 死 亡 凶 煞 恶 无, by their charKey.
bool isOminousKey(unsigned key) {
    static constexpr std::array<unsigned, 6> kOminous = {0xCBC0, 0xCDF6, 0xD0D7,
                                                         0xC9B7, 0xB6F1, 0xCEDE};
    for (const unsigned ominous : kOminous) {
        if (key == ominous) return true;
    }
    return false;
}

int meaningScoreOf(std::string_view given) {
    for (std::size_t pos = 0; pos < given.size();) {
        const std::size_t length = charLengthAt(given, pos);
        if (length == 2 && isOminousKey(charKey(given, pos))) return 50;
        pos += length;
    }
    return 100;
}

int bonusScoreOf(const CharacterTables& t, std::string_view given) {
    if (given.size() == 4) {
        if (!isBonusChar(t, bytesAt(given, 1, 2))) return 0;
        return isBonusChar(t, bytesAt(given, 3, 2)) ? 100 : 50;
    }
    return isBonusChar(t, bytesAt(given, 1, 2)) ? 100 : 0;
}

}  // namespace

int weightedScore(const NameScoreParts& p) {
    double sum = p.elementFit * 0.6;
    sum += p.soundScore * 0.15;
    sum += p.meaningScore * 0.1;
    sum += p.bonusScore * 0.05;
    sum += p.personScore * 0.03;
    sum += p.earthScore * 0.01;
    sum += p.totalScore * 0.04;
    sum += p.outerScore * 0.01;
    sum += 8;
    // Every part is a small whole number, so the sum is finite and the cast truncates it.
    return static_cast<int>(sum);
}

int gridScore(int n) {
    static const std::array<int, 82> scores = [] {
        std::array<int, 82> out{};
        for (int i = 0; i < 82; ++i)
            out[std::size_t(i)] = truncToInt(numerologyScore(i) / 90.0 * 100.0);
        return out;
    }();
    return n >= 0 && n < 82 ? scores[std::size_t(n)]
                            : truncToInt(numerologyScore(n) / 90.0 * 100.0);
}

std::string controllingElement(std::string_view element) {
    const auto& e = elementChars();  // 金 木 水 火 土
    if (element == e[0]) return e[3];
    if (element == e[1]) return e[0];
    if (element == e[2]) return e[4];
    if (element == e[3]) return e[2];
    if (element == e[4]) return e[1];
    return {};
}

// Starts from 80; lowered to 60 when the element that overcomes f sorts (by GBK bytes) before
// o; from 60 it rises to 100 when o generates f.
int singleFavourableFit(std::string_view f, std::string_view o) {
    int fit = 80;
    if (std::string_view(controllingElement(f)) < o) fit = 60;
    if (fit == 60 && o == generatingElement(f)) fit = 100;
    return fit;
}

NameScoreParts scoreName(const CharacterTables& t, std::string_view surname, std::string_view given,
                         std::string_view favourable) {
    NameScoreParts p;
    p.favourable = std::string(favourable);
    p.elementFit = elementFitOf(t, given, favourable);
    p.soundScore = soundScoreOf(surname, given);
    p.meaningScore = meaningScoreOf(given);
    p.bonusScore = bonusScoreOf(t, given);
    p.grids = computeFiveGrids(t, surname, given);
    p.personScore = gridScore(p.grids.person);
    p.earthScore = gridScore(p.grids.earth);
    p.totalScore = gridScore(p.grids.total);
    p.outerScore = gridScore(p.grids.outer);
    p.score = weightedScore(p);
    return p;
}

ScoringRun startScoringRun(const CharacterTables& t, std::string_view surname,
                           std::string_view favourable) {
    ScoringRun run;
    run.surname = std::string(surname);
    run.favourable = std::string(favourable);
    run.surnameInitial = surnameInitial(surname);
    run.harshSurname = isHarshInitial(run.surnameInitial);
    run.plainSurname = (surname.size() == 2 || surname.size() == 4) && isDoubleByte(surname, 0) &&
                       (surname.size() == 2 || isDoubleByte(surname, 2));
    if (run.plainSurname) {
        run.singleSurname = surname.size() == 2;
        run.surnameStrokes[0] = t.strokeIndex[charKey(surname, 0)];
        run.surnameStrokes[1] = run.singleSurname ? 0 : t.strokeIndex[charKey(surname, 2)];
    }
    const unsigned set = favourableSet(favourable);
    for (int v = -1; v < 5; ++v) {
        run.singleFit[std::size_t(v + 1)] = elementFitAt(set, v, -1, false);
        for (int w = -1; w < 5; ++w)
            run.pairFit[std::size_t(v + 1)][std::size_t(w + 1)] = elementFitAt(set, v, w, true);
    }
    return run;
}

int scoreInRun(const CharacterTables& t, const ScoringRun& run, std::string_view given) {
    const bool twoChars = given.size() == 4;
    if (!run.plainSurname || (given.size() != 2 && !twoChars) || !isDoubleByte(given, 0) ||
        (twoChars && !isDoubleByte(given, 2))) {
        return scoreName(t, run.surname, given, run.favourable).score;
    }
    // The same parts as scoreName, read straight from the tables' indexes.
    const unsigned k1 = charKey(given, 0);
    const unsigned k2 = twoChars ? charKey(given, 2) : 0;
    NameScoreParts p;
    const int v = elementPositionOf(t, given.substr(0, 2));
    p.elementFit = twoChars ? run.pairFit[std::size_t(v + 1)]
                                         [std::size_t(elementPositionOf(t, given.substr(2, 2)) + 1)]
                            : run.singleFit[std::size_t(v + 1)];
    p.soundScore = run.harshSurname ? soundScoreFor(run.surnameInitial, given) : 100;
    p.meaningScore = isOminousKey(k1) || (twoChars && isOminousKey(k2)) ? 50 : 100;
    const bool bonus1 = t.bonusIndex.test(k1);
    p.bonusScore =
        twoChars ? (bonus1 ? (t.bonusIndex.test(k2) ? 100 : 50) : 0) : (bonus1 ? 100 : 0);
    const int g1 = t.strokeIndex[k1];
    const int g2 = twoChars ? t.strokeIndex[k2] : 0;
    const FiveGrids g = fiveGridsOfStrokes(run.surnameStrokes[0], run.surnameStrokes[1],
                                           run.singleSurname, g1, g2, !twoChars);
    p.personScore = gridScore(g.person);
    p.earthScore = gridScore(g.earth);
    p.totalScore = gridScore(g.total);
    p.outerScore = gridScore(g.outer);
    return weightedScore(p);
}

int nameScore(std::string_view surname, std::string_view givenName, const Date& solarDate,
              int hour) {
    return scoreName(characterTables(), surname, givenName, favourableElement(solarDate, hour))
        .score;
}

}  // namespace tovi
