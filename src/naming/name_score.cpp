/*
 * Rates a full name against the child's favourable elements. scoreName collects separate part
 * scores for element, sound, meaning, bonus characters and four of the grids, then adds them with
 * fixed weights and a constant and cuts the sum to a whole number. The element part weighs most,
 * at 0.6. nameScore is the short way in for a single name: it works out the favourable elements
 * from the birth date and hour first. Names are GBK, and their byte length tells one given
 * character from two.
 */
#include "naming/name_score.h"

#include <array>

#include "characters/pinyin.h"
#include "chart/birth_chart.h"
#include "naming/numerology.h"
#include "platform/gbk.h"

namespace tovi {
namespace {

// `favourable` may hold several elements, so this is a search and not a comparison. A character
// without a known element never counts as favourable.
bool isFavourable(std::string_view favourable, std::string_view element) {
    return !element.empty() && containsGbk(favourable, element);
}

int elementFitOf(const CharacterTables& t, std::string_view given, std::string_view favourable) {
    // Two bytes are one character, which either has a favourable element or not, so there is no
    // value between 0 and 100.
    if (given.size() == 2) {
        std::string copy(given);
        return isFavourable(favourable, elementOfChar(t, copy)) ? 100 : 0;
    }
    if (given.size() != 4) return 0;
    std::string first(bytesAt(given, 1, 2));
    std::string second(bytesAt(given, 3, 2));
    const std::string v = elementOfChar(t, first);
    const std::string w = elementOfChar(t, second);
    // The first character is asked before the second. If both are favourable, the first is taken
    // as the favourable one and the second as its partner, and the order of the characters can
    // affect the result.
    if (isFavourable(favourable, v)) return singleFavourableFit(v, w);
    if (isFavourable(favourable, w)) return singleFavourableFit(w, v);
    // Reached when neither element is favourable. Both directions are tried, since
    // controllingElement names only the element that overcomes its argument: for 金 and 木, the one
    // that overcomes 木 is 金, giving 30.
    if (!v.empty() && !w.empty() && (controllingElement(v) == w || controllingElement(w) == v)) {
        return 30;
    }
    return 0;
}

int soundScoreOf(std::string_view surname, std::string_view given) {
    // The test needs three initials in a row, so a one-character given name gets the full 100.
    if (given.size() != 4) return 100;
    // The surname's last character as a surname reads it (解 xiè, 尉迟 yù chí), where the
    // characters fall on even byte positions; otherwise its reading 1.
    const std::vector<std::string> syllables = surnameReadings(surname);
    // The surname's readings are used only if there is one for each two-byte character; then the
    // last syllable belongs to the last character.
    const std::string a = !syllables.empty() && syllables.size() * 2 == surname.size()
                              ? initialOfSyllable(syllables.back())
                              : initialOf(lastCharByPosition(surname), 1);
    // All three initials must be present and equal. A surname syllable without an initial
    // therefore never lowers the score.
    if (a.empty() || a != initialOf(bytesAt(given, 1, 2), 1) ||
        a != initialOf(bytesAt(given, 3, 2), 1)) {
        return 100;
    }
    static constexpr std::array<std::string_view, 8> kHarsh = {"n", "l",  "z",  "c",
                                                               "s", "zh", "ch", "sh"};
    // Equal initials alone are not enough: three syllables in zh give 50, three in b keep 100.
    for (auto initial : kHarsh) {
        if (a == initial) return 50;
    }
    return 100;
}

int meaningScoreOf(std::string_view given) {
    static const std::array<std::string, 6> kOminous = {gbk("死"), gbk("亡"), gbk("凶"),
                                                        gbk("煞"), gbk("恶"), gbk("无")};
    for (const auto& ch : kOminous) {
        // The first hit settles it, so two such characters cost no more than one.
        if (containsGbk(given, ch)) return 50;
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

int gridScore(int n) {
    // Rescales so that 90 becomes 100, and drops the fraction: 80 gives 88.8 and so 88.
    return truncToInt(numerologyScore(n) / 90.0 * 100.0);
}

std::string controllingElement(std::string_view element) {
    // The indexes below depend on this order of elementChars(). Each line returns the element that
    // overcomes the given one, for example 火 for 金; other text gives the empty string.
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
    // The rise applies only after the drop to 60. 木 with 水 drops because 金 sorts before 水, then
    // rises to 100; 水 with 金 stays at 80 because 土 sorts after 金.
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
    // Parts of 80 for element, 100 for sound, 100 for meaning, 50 for bonus and 60 for each grid
    // add up to 48 + 15 + 10 + 2.5 + 5.4, and the constant 8 makes 88.9, so the score is 88.
    double sum = p.elementFit * 0.6;
    sum += p.soundScore * 0.15;
    sum += p.meaningScore * 0.1;
    sum += p.bonusScore * 0.05;
    sum += p.personScore * 0.03;
    sum += p.earthScore * 0.01;
    sum += p.totalScore * 0.04;
    sum += p.outerScore * 0.01;
    sum += 8;
    p.score = truncToInt(sum);
    return p;
}

int nameScore(std::string_view surname, std::string_view givenName, const Date& solarDate,
              int hour) {
    // The favourable elements are worked out anew at each call. To score many names for one birth,
    // compute them once and call scoreName.
    return scoreName(characterTables(), surname, givenName, favourableElement(solarDate, hour))
        .score;
}

}  // namespace tovi
