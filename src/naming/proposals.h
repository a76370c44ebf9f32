#pragma once
// A list of proposed names as a window or the command line shows it: one record per name, each
// name once, sorted by score when the names are scored.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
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

// Whether each text repeats an earlier one in the list.
std::vector<bool> laterRepeats(std::span<const std::string_view> texts);

// The positions of the scores, highest score first and equal scores in list order.
std::vector<std::uint32_t> orderByScore(std::span<const int> scores);

// Keeps the first proposal of each full name and drops the later ones.
void dropRepeatedNames(std::vector<Proposal>& proposals);

// Highest score first; equal scores keep their order, and unscored proposals follow the scored
// ones in their order.
void sortByScore(std::vector<Proposal>& proposals);

// The full names, each followed by its marks and two spaces: the plain run of names.
std::string plainNameRun(const std::vector<Proposal>& proposals);

}  // namespace tovi
