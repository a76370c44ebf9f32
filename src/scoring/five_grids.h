#pragma once
// The five grids (五格) of stroke-count numerology. Names are GBK texts measured in bytes: 2 bytes
// is one character, 4 bytes two; any other length falls under "other lengths" and yields 0.
#include <string_view>

#include "characters/character_tables.h"

namespace tovi {

struct FiveGrids {
    int heaven = 0;  // 天格
    int person = 0;  // 人格
    int earth = 0;   // 地格
    int outer = 0;   // 外格
    int total = 0;   // 总格
};

int heavenGrid(const CharacterTables& tables, std::string_view surname);
int personGrid(const CharacterTables& tables, std::string_view surname,
               std::string_view firstGivenChar);
int earthGrid(const CharacterTables& tables, std::string_view givenName);
int totalGrid(const CharacterTables& tables, std::string_view fullName);
int outerGrid(std::string_view surname, std::string_view givenName, int total, int person);

// The five grids of a surname and a given name of one or two characters each, from their
// characters' stroke counts (s2 or g2 is 0 where that part has one character).
FiveGrids fiveGridsOfStrokes(int s1, int s2, bool oneCharSurname, int g1, int g2,
                             bool oneCharGiven);

// All five, computed in the order heaven, earth, person, total, outer.
FiveGrids computeFiveGrids(const CharacterTables& tables, std::string_view surname,
                           std::string_view givenName);

}  // namespace tovi
