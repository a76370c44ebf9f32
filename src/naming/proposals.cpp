#include "naming/proposals.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <numeric>
#include <string_view>
#include <unordered_set>
#include <utility>

namespace tovi {
namespace {

// A full name of at most eight bytes (every generated name) packed into one number, so that
// finding repeats sorts numbers rather than texts.
struct PackedName {
    std::uint64_t bytes = 0;
    std::uint32_t length = 0;
    std::uint32_t index = 0;
    auto operator<=>(const PackedName&) const = default;
};

bool packName(const Proposal& p, std::uint32_t index, PackedName& packed) {
    const std::size_t length = p.surname.size() + p.givenName.size();
    if (length > 8) return false;
    packed = {0, std::uint32_t(length), index};
    for (std::size_t k = 0; k < length; ++k) {
        const char c = k < p.surname.size() ? p.surname[k] : p.givenName[k - p.surname.size()];
        packed.bytes = packed.bytes << 8 | static_cast<unsigned char>(c);
    }
    return true;
}

}  // namespace

void dropRepeatedNames(std::vector<Proposal>& proposals) {
    std::vector<PackedName> names(proposals.size());
    bool packed = true;
    for (std::uint32_t i = 0; packed && i < proposals.size(); ++i) {
        packed = packName(proposals[i], i, names[i]);
    }
    std::vector<bool> repeated(proposals.size());
    if (packed) {
        // Ordered by name, the earlier first among equal names: each later one goes.
        std::sort(names.begin(), names.end());
        for (std::size_t i = 1; i < names.size(); ++i) {
            if (names[i].bytes == names[i - 1].bytes && names[i].length == names[i - 1].length) {
                repeated[names[i].index] = true;
            }
        }
    } else {
        std::unordered_set<std::string> seen;
        seen.reserve(proposals.size());
        for (std::size_t i = 0; i < proposals.size(); ++i) {
            repeated[i] = !seen.insert(proposals[i].fullName()).second;
        }
    }
    std::size_t at = 0;
    std::erase_if(proposals, [&](const Proposal&) { return repeated[at++]; });
}

void sortByScore(std::vector<Proposal>& proposals) {
    // Scored names first, highest score first, equal scores in list order; the proposals are
    // moved once, to their places, after their keys are sorted.
    std::vector<std::pair<long long, std::uint32_t>> keys(proposals.size());
    for (std::uint32_t i = 0; i < proposals.size(); ++i) {
        const auto& score = proposals[i].score;
        keys[i] = {score ? -static_cast<long long>(*score) : LLONG_MAX, i};
    }
    std::sort(keys.begin(), keys.end());
    std::vector<Proposal> sorted;
    sorted.reserve(proposals.size());
    for (const auto& key : keys) sorted.push_back(std::move(proposals[key.second]));
    proposals = std::move(sorted);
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
