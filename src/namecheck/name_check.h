#pragma once
// The whole-name check: what a surname and a given name read together may suggest to other
// people, and whether official systems accept their characters. It looks at the sounds of the
// full name against a list of unwanted words and phrases, with their tones, and with the near
// sounds that speakers merge; at the surname heard as a negating word with the given name's first
// character (吴力 无力); unwanted characters, ordinary words, namesakes (famous and notorious),
// characters read more than one way, three syllables of one tone, and the characters' official
// standards.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tovi {

// How much a finding weighs: a blocked name is never proposed; a warned one carries a mark.
enum class CheckLevel { Block, Warn, Note };

struct NameFinding {
    CheckLevel level = CheckLevel::Note;
    std::string kind;         // what was checked: "sound", "character", "word", "namesake",
                              // "reading", "tones", "standard", "gb2312", "passport", or
                              // "length" (a name too long to be checked)
    std::string explanation;  // a short Chinese sentence for parents (GBK)
    std::string trigger;      // the word, character or person behind the finding (GBK)
};

struct NameCheckResult {
    std::vector<NameFinding> findings;  // blocks first, then warnings, then notes
    std::string passport;               // the passport spelling, such as "LYU XIAOMING" (ASCII)
    bool blocked() const;
    bool warned() const;  // a warning and no block
};

// The longest full name the check reads, in characters: longer ones get a single warning that
// they were not checked.
inline constexpr int kMaxCheckedChars = 32;

// "block", "warn" or "note".
const char* checkLevelName(CheckLevel level);

// Whether a text is something the check reads: one or more Chinese characters in GBK.
bool isCheckableName(std::string_view gbkText);

// The findings of a full name (GBK texts). A surname or given name that is not checkable gives
// an empty result: nothing is checked.
NameCheckResult checkName(std::string_view surname, std::string_view givenName);

// Whether the unwanted-word list names this one GBK character as unfit for any given name (such
// as 死 or 鬼): a name holding it is always blocked.
bool isUnwantedNameChar(std::string_view gbkChar);

// The weightiest level that checkName would give, without writing any text: Block, Warn, or
// Note when there is neither (notes included). For checking many candidates quickly.
CheckLevel nameCheckVerdict(std::string_view surname, std::string_view givenName);

// nameCheckVerdict of each given name with one surname: the surname is read once.
std::vector<CheckLevel> nameCheckVerdicts(std::string_view surname,
                                          std::span<const std::string_view> givenNames);

// What name generation needs to know of a candidate, without any text.
struct NameVerdict {
    CheckLevel level = CheckLevel::Note;  // as nameCheckVerdict
    bool leaveOut = false;  // the surname and the given name's first character make a mocking
                            // word (吴力 无力): warned, and not proposed
    bool namesake = false;  // the full name is a famous person's or character's (a note)
};
std::vector<NameVerdict> nameVerdicts(std::string_view surname,
                                      std::span<const std::string_view> givenNames);

}  // namespace tovi
