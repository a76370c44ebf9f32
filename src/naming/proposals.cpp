#include "naming/proposals.h"

#include <algorithm>
#include <unordered_set>

namespace tovi {

void dropRepeatedNames(std::vector<Proposal>& proposals) {
    std::unordered_set<std::string> seen;
    seen.reserve(proposals.size());
    std::erase_if(proposals,
                  [&seen](const Proposal& p) { return !seen.insert(p.fullName()).second; });
}

void sortByScore(std::vector<Proposal>& proposals) {
    std::stable_sort(proposals.begin(), proposals.end(), [](const Proposal& a, const Proposal& b) {
        if (!a.score || !b.score) return a.score.has_value() && !b.score.has_value();
        return *a.score > *b.score;
    });
}

std::string plainNameRun(const std::vector<Proposal>& proposals) {
    std::string text;
    std::size_t size = 0;
    for (const auto& p : proposals) size += p.surname.size() + p.givenName.size() + 2;
    text.reserve(size);
    for (const auto& p : proposals) {
        text.append(p.surname).append(p.givenName);
        for (const auto& mark : p.marks) text.append(mark);
        text.append("  ");
    }
    return text;
}

}  // namespace tovi
