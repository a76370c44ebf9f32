#pragma once
// Names for the whole family: a second child's given name that pairs with the elder one's, and
// pairs of names for twins. Two names pair by a listed pair of meanings (思齐 and 思远), the same
// generation character (字辈) in the same place, two clauses of one line of verse, or the same
// radical in the same place; the same element in the same place and the same pattern of tones
// are said beside them. A name is never the sibling's own nor sounds like it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "characters/character_tables.h"
#include "naming/generate_names.h"
#include "naming/name_filters.h"

namespace tovi {

// How two names pair, strongest first; the first five make a pair on their own. A generation
// character (字辈) stands first in the given name; the same second character is a weaker tie.
enum class TieKind { MeaningPair, GenerationChar, SecondChar, Verse, Radical, Element, Tones };

struct SiblingTie {
    TieKind kind = TieKind::Tones;
    std::string text;  // GBK, such as "字辈同为“子”"
};

inline bool makesPair(TieKind kind) {
    return kind <= TieKind::Radical;
}

// One listed pair of names whose meanings answer each other, with where the pair comes from.
struct MeaningPair {
    std::string first, second;  // GBK given names, one or two characters
    std::string source;         // GBK, such as "《论语·里仁》“见贤思齐焉”"
    int sex = -1;               // 0 boys' names, 1 girls', -1 either
};

// Rows: NAME, tab, NAME, tab, 男|女|通, tab, SOURCE; '#' lines are comments. Rows that do not
// have four fields are skipped.
std::vector<MeaningPair> parseMeaningPairs(std::string_view gbkTable);

// The built-in list (data/naming/sibling_pairs.txt), read on first use.
const std::vector<MeaningPair>& meaningPairs();

// The elder child's given name as typed (UTF-8): one or two Chinese characters into `gbkOut`.
// The message for anything else (GBK), or the empty text.
std::string readSiblingName(std::string_view utf8, std::string& gbkOut);

// Whether two given names are the same or sound the same, tones aside (子涵 and 子寒).
bool soundsLikeName(std::string_view a, std::string_view b);

// The ties between two given names (GBK), strongest first; verse ties are not among them (they
// need the line). Names of different lengths tie only by a listed pair.
std::vector<SiblingTie> tiesBetween(std::string_view a, std::string_view b,
                                    const std::vector<MeaningPair>& pairs,
                                    const CharacterTables& tables);

// The ties as one line (GBK): their texts joined by "；".
std::string tiesText(const std::vector<SiblingTie>& ties);

struct FamilyName {
    std::string given;  // GBK
    std::vector<SiblingTie> ties;
    std::optional<int> score;  // when the request filters by score
    bool warned = false;       // the whole-name check has a warning about the full name
};

struct TwinPair {
    FamilyName first, second;
    std::vector<SiblingTie> ties;
};

struct FamilyRequest {
    NamingRequest naming;    // surname, sex, length, score filter, birth texts, conditions and
                             // filters
    std::string sibling;     // GBK: the elder child's given name; empty with `twins`
    bool twins = false;      // pairs for twins instead of names beside a sibling
    bool verses = false;     // names from lines of the classics
    std::string collection;  // GBK: with `verses`, 诗经, 楚辞, 唐诗 or 宋词; empty for all
};

struct FamilyResult {
    bool surnameMissing = false;  // the caller shows "请填写姓氏" and changes nothing
    bool birthInvalid = false;    // the birth texts form no birth moment: `message` says why
    std::string message;          // GBK: why nothing is proposed
    bool scored = false;
    std::string favourable;         // when scored, GBK
    std::vector<FamilyName> names;  // beside a sibling: strongest tie first, then by score
    std::vector<TwinPair> pairs;    // for twins: listed pairs first, then by the two scores
};

// Names that pair with the sibling, or pairs for twins, each name of the request's sex and
// length, under its conditions and filters, through the whole-name check (a blocked one is left
// out, a doubtful one marked) and, with the score filter on, scored for the shared birth data
// and kept when above the minimum. Each name stands in one pair at most.
FamilyResult familyNames(const CharacterTables& tables, const FamilyRequest& request);

}  // namespace tovi
