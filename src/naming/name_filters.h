#pragma once
// Filters on the proposed names that parents ask for besides the 更多条件 of characters: a wanted
// character in any place of the given name, a pattern of level (平) and oblique (仄) tones,
// stroke ranges for writing by hand, and names that read as neither clearly male nor female.
#include <string>
#include <string_view>
#include <vector>

#include "characters/character_tables.h"

namespace tovi {

// Tones of the given name by their class: 平 is the first and second tone, 仄 the third and
// fourth. A one-character given name is read with the surname's last character before it.
enum class TonePattern { Any, LevelLevel, LevelOblique, ObliqueLevel, ObliqueOblique, NoRepeat };

// An inclusive range of strokes; 0 on either side leaves that side open.
struct StrokeRange {
    int min = 0;
    int max = 0;
    bool any() const { return min > 0 || max > 0; }
    bool holds(int strokes) const {
        return strokes > 0 && (min == 0 || strokes >= min) && (max == 0 || strokes <= max);
    }
};

struct NameFilters {
    std::string wantedChar;  // GBK, one character, or empty for none
    int wantedPlace = 0;     // 0 any place of the given name, 1 its first character, 2 its second
    TonePattern tones = TonePattern::Any;
    StrokeRange charStrokes;  // each character of the given name, as written (writtenStrokes)
    StrokeRange nameStrokes;  // the whole name, surname included
    bool neutral = false;     // no character of the gendered list (isGenderedChar)

    bool any() const {
        return !wantedChar.empty() || tones != TonePattern::Any || charStrokes.any() ||
               nameStrokes.any() || neutral;
    }
};

// The patterns as the window and the command line name them: "平平", "平仄", "仄平", "仄仄",
// "避免同声调" (UTF-8); Any for "" and "不限". False for any other text.
bool readTonePattern(std::string_view utf8, TonePattern& out);

// "MIN-MAX", "MIN-" or "-MAX" with whole numbers from 1 to 60 (UTF-8 digits); false otherwise.
bool readStrokeRange(std::string_view text, StrokeRange& out);

// The wanted character as typed (one Chinese character or nothing) and its place (0 any, 1, 2)
// into `out`; the message for bad input (GBK), or the empty text.
std::string readWantedChar(std::string_view utf8, int place, NameFilters& out);

// The tone (1-4) of reading 1 of a GBK character, or of a GBK pinyin syllable with tone marks;
// 0 for the neutral tone or no reading.
int toneOfSyllable(std::string_view gbkPinyin);
int toneOfChar(std::string_view gbkChar);

// Whether the gendered-character list names this GBK character as reading clearly male or
// clearly female (data/naming/gendered_chars.txt).
bool isGenderedChar(std::string_view gbkChar);

// The sex (0 male, 1 female) that the list gives a character; -1 when it gives none. Rows of
// `table` are 男 or 女, a tab, then characters; '#' lines are comments.
int genderOfChar(std::string_view table, std::string_view gbkChar);

// Whether a given name (GBK) with this surname passes every filter.
bool passesFilters(std::string_view surname, std::string_view given, const NameFilters& filters);

// The candidates under the filters: those of `names` that pass, in list order; with a wanted
// character in a place of a two-character given name, also that character joined with each of
// `singles` in the other place, as a 字辈 is (after the listed names, each name once). With a
// one-character given name the wanted character is the name.
std::vector<std::string> filteredCandidates(std::string_view surname,
                                            const std::vector<std::string>& names,
                                            const std::vector<std::string>& singles,
                                            bool twoCharacters, const NameFilters& filters);

// Why the filters leave no name (GBK): the first filter that alone leaves none, else that they
// leave none together. `candidates` are the names before filtering.
std::string whyNoneFiltered(std::string_view surname, const std::vector<std::string>& names,
                            const std::vector<std::string>& singles, bool twoCharacters,
                            const NameFilters& filters);

}  // namespace tovi
