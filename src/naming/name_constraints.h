#pragma once
// Conditions on the proposed names beyond sex and length: a fixed generation character (字辈) in
// the first or second place of the given name, characters to avoid together with the characters
// that sound like them (an elder's name), only level-1 characters of the general standard list
// (通用规范汉字表) and a wanted element.
#include <string>
#include <string_view>
#include <vector>

#include "characters/character_tables.h"

namespace tovi {

struct NamingConstraints {
    std::string fixedChar;             // GBK, one character, or empty for none
    int fixedPlace = 0;                // 0: the given name's first character, 1: its second
    std::vector<std::string> avoided;  // GBK characters, each avoided with its homophones
    std::string wantedElement;         // GBK 金 木 水 火 土, or empty for any
    // Only level-1 characters of the general standard list among the proposed characters; a fixed
    // character is the family's own choice and is kept whatever its level.
    bool levelOneOnly = false;
    // A character of the surname may stand in the given name too (欧阳铭阳); by default such
    // names are left out. Not counted by any(): it narrows nothing.
    bool allowSurnameChar = false;

    bool any() const {
        return !fixedChar.empty() || !avoided.empty() || !wantedElement.empty() || levelOneOnly;
    }
};

// Reads the conditions as typed (UTF-8): the fixed character (one Chinese character or nothing),
// the characters to avoid (Chinese characters, blanks and commas between them allowed) and the
// wanted element (an element character or nothing). Returns the message for bad input (GBK), or
// the empty text when `out` holds the conditions.
std::string readConstraints(std::string_view fixedUtf8, int fixedPlace,
                            std::string_view avoidedUtf8, std::string_view wantedElementUtf8,
                            NamingConstraints& out);

// Whether two characters sound alike: the same character, or a reading of `avoided` that, tones
// aside, is the first reading of `character`.
bool soundsAlike(std::string_view character, std::string_view avoided);

// The candidate given names under the conditions: with a fixed character, that character in its
// place and each single-character name of the sex in the other (`singles`); otherwise `names`.
// Then only those that avoid every avoided character and its homophones, whose proposed
// characters are all level 1 when so asked, and, when an element is wanted, that hold a character
// of that element. List order is kept.
std::vector<std::string> constrainedCandidates(const CharacterTables& tables,
                                               const std::vector<std::string>& names,
                                               const std::vector<std::string>& singles,
                                               const NamingConstraints& constraints);

}  // namespace tovi
