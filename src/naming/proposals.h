#pragma once
// A list of proposed names as a window or the command line shows it: one record per name, each
// name once, sorted by score when the names are scored.
#include <optional>
#include <string>
#include <vector>

namespace tovi {

// One proposed name. Texts are GBK.
struct Proposal {
    std::string surname;
    std::string givenName;
    std::optional<int> score;        // absent when the names are not scored
    std::vector<std::string> marks;  // short tags shown beside the name (such as a star)
    std::string extra;               // an optional second line (such as where the name comes from)

    std::string fullName() const { return surname + givenName; }
};

// Keeps the first proposal of each full name and drops the later ones.
void dropRepeatedNames(std::vector<Proposal>& proposals);

// Highest score first; equal scores keep their order, and unscored proposals follow the scored
// ones in their order.
void sortByScore(std::vector<Proposal>& proposals);

// The full names, each followed by its marks and two spaces: the plain run of names.
std::string plainNameRun(const std::vector<Proposal>& proposals);

}  // namespace tovi
