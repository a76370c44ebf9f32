/*
 * Sums the stroke counts of a name's characters into five numbers. computeFiveGrids sends names of
 * one or two characters a side through fiveGridsOfStrokes, which needs only the counts; other
 * lengths go through the single-grid functions, where outerGrid needs total and person first. Both
 * ways hold the same formulas and have to change together.
 */
#include "scoring/five_grids.h"

#include <string>

#include "platform/gbk.h"

namespace tovi {

int heavenGrid(const CharacterTables& t, std::string_view surname) {
    // A lone character is paired with a fixed 1, so 7 strokes give 8.
    if (surname.size() == 2) return strokeCount(t, surname) + 1;
    if (surname.size() == 4) {
        return strokeCount(t, bytesAt(surname, 1, 2)) + strokeCount(t, bytesAt(surname, 3, 2));
    }
    return 0;
}

int personGrid(const CharacterTables& t, std::string_view surname,
               std::string_view firstGivenChar) {
    if (surname.size() == 2) return strokeCount(t, surname) + strokeCount(t, firstGivenChar);
    if (surname.size() == 4) {
        // Only the surname's last character counts here; bytesAt takes positions from 1, so it
        // starts at 3.
        return strokeCount(t, bytesAt(surname, 3, 2)) + strokeCount(t, firstGivenChar);
    }
    return 0;
}

int earthGrid(const CharacterTables& t, std::string_view givenName) {
    if (givenName.size() == 2) return strokeCount(t, givenName) + 1;
    if (givenName.size() == 4) {
        return strokeCount(t, bytesAt(givenName, 1, 2)) + strokeCount(t, bytesAt(givenName, 3, 2));
    }
    return 0;
}

int totalGrid(const CharacterTables& t, std::string_view fullName) {
    if (fullName.size() != 4 && fullName.size() != 6 && fullName.size() != 8) return 0;
    int sum = 0;
    for (std::size_t pos = 1; pos <= fullName.size(); pos += 2) {
        sum += strokeCount(t, bytesAt(fullName, pos, 2));
    }
    return sum;
}

int outerGrid(std::string_view surname, std::string_view givenName, int total, int person) {
    // The 1 is added once even when both parts have one character: total then equals person, and
    // the result is 1.
    return total - person + (surname.size() == 2 || givenName.size() == 2 ? 1 : 0);
}

FiveGrids fiveGridsOfStrokes(int s1, int s2, bool oneCharSurname, int g1, int g2,
                             bool oneCharGiven) {
    FiveGrids g;
    g.heaven = oneCharSurname ? s1 + 1 : s1 + s2;
    g.earth = oneCharGiven ? g1 + 1 : g1 + g2;
    g.person = (oneCharSurname ? s1 : s2) + g1;
    g.total = s1 + s2 + g1 + g2;
    // With a one-character surname of 7 strokes and given characters of 8 and 5, total is 20 and
    // person 15, so outer is 20 - 15 + 1 = 6.
    g.outer = g.total - g.person + (oneCharSurname || oneCharGiven ? 1 : 0);
    return g;
}

FiveGrids computeFiveGrids(const CharacterTables& t, std::string_view surname,
                           std::string_view givenName) {
    FiveGrids g;
    const bool plainSurname = surname.size() == 2 || surname.size() == 4;
    if (plainSurname && (givenName.size() == 2 || givenName.size() == 4)) {
        // One or two characters on each side: each character's strokes counted once.
        const int s1 = strokeCount(t, surname.substr(0, 2));
        const int s2 = surname.size() == 4 ? strokeCount(t, surname.substr(2, 2)) : 0;
        const int g1 = strokeCount(t, givenName.substr(0, 2));
        const int g2 = givenName.size() == 4 ? strokeCount(t, givenName.substr(2, 2)) : 0;
        return fiveGridsOfStrokes(s1, s2, surname.size() == 2, g1, g2, givenName.size() == 2);
    }
    // A three-character surname with one given character gets 0 for heaven and person, yet
    // totalGrid still sums its 8 bytes, so outer becomes total + 1.
    g.heaven = heavenGrid(t, surname);
    g.earth = earthGrid(t, givenName);
    g.person = personGrid(t, surname, bytesAt(givenName, 1, 2));
    std::string full;
    full.reserve(surname.size() + givenName.size());
    full.append(surname).append(givenName);
    g.total = totalGrid(t, full);
    g.outer = outerGrid(surname, givenName, g.total, g.person);
    return g;
}

}  // namespace tovi
