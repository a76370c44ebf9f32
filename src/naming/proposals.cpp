#include "naming/proposals.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string_view>
#include <unordered_set>
#include <utility>

namespace tovi {
namespace {

// A text of at most eight bytes packed into one number. GBK name bytes are never 0, so texts of
// different lengths give different numbers; false for a longer text or one holding a 0 byte.
bool packText(std::string_view text, std::uint64_t& packed) {
    if (text.size() > 8) return false;
    packed = 0;
    for (const char c : text) {
        if (c == 0) return false;
        packed = packed << 8 | static_cast<unsigned char>(c);
    }
    return true;
}

// laterRepeats for texts that all pack: one pass over an open-addressing table of twice the
// list's size. False when some text does not pack.
bool markRepeatsPacked(std::span<const std::string_view> texts, std::vector<bool>& repeated) {
    std::size_t size = 16;
    while (size < texts.size() * 2) size *= 2;
    const std::size_t mask = size - 1;
    std::vector<std::uint64_t> slots(size, 0);
    bool sawEmpty = false;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        std::uint64_t key = 0;
        if (!packText(texts[i], key)) return false;
        if (key == 0) {
            repeated[i] = sawEmpty;
            sawEmpty = true;
            continue;
        }
        for (std::size_t at = std::size_t((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;;
             at = (at + 1) & mask) {
            if (slots[at] == 0) {
                slots[at] = key;
                break;
            }
            if (slots[at] == key) {
                repeated[i] = true;
                break;
            }
        }
    }
    return true;
}

}  // namespace

std::vector<bool> laterRepeats(std::span<const std::string_view> texts) {
    std::vector<bool> repeated(texts.size());
    if (markRepeatsPacked(texts, repeated)) return repeated;
    std::fill(repeated.begin(), repeated.end(), false);
    std::unordered_set<std::string_view> seen;
    seen.reserve(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) repeated[i] = !seen.insert(texts[i]).second;
    return repeated;
}

std::vector<std::uint32_t> orderByScore(std::span<const int> scores) {
    std::vector<std::uint32_t> order(scores.size());
    if (scores.empty()) return order;
    const auto [low, high] = std::minmax_element(scores.begin(), scores.end());
    if (static_cast<long long>(*high) - *low < 4096) {
        // Scores fall in a narrow range: counted out, a stable counting sort. Bucket b holds the
        // score high - b.
        std::vector<std::uint32_t> start(std::size_t(*high - *low) + 2, 0);
        for (const int score : scores) ++start[std::size_t(*high - score) + 1];
        for (std::size_t b = 1; b < start.size(); ++b) start[b] += start[b - 1];
        for (std::uint32_t i = 0; i < scores.size(); ++i)
            order[start[std::size_t(*high - scores[i])]++] = i;
        return order;
    }
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return scores[a] > scores[b]; });
    return order;
}

void dropRepeatedNames(std::vector<Proposal>& proposals) {
    std::vector<std::string> names;
    names.reserve(proposals.size());
    for (const auto& p : proposals) names.push_back(p.fullName());
    const std::vector<std::string_view> views(names.begin(), names.end());
    const std::vector<bool> repeated = laterRepeats(views);
    std::size_t at = 0;
    std::erase_if(proposals, [&](const Proposal&) { return repeated[at++]; });
}

void sortByScore(std::vector<Proposal>& proposals) {
    // Scored names by orderByScore, then the unscored ones in list order; each proposal is
    // moved once, to its place.
    std::vector<int> scores;
    std::vector<std::uint32_t> scoredAt, unscoredAt;
    for (std::uint32_t i = 0; i < proposals.size(); ++i) {
        if (proposals[i].score) {
            scores.push_back(*proposals[i].score);
            scoredAt.push_back(i);
        } else {
            unscoredAt.push_back(i);
        }
    }
    std::vector<Proposal> sorted;
    sorted.reserve(proposals.size());
    for (const std::uint32_t k : orderByScore(scores))
        sorted.push_back(std::move(proposals[scoredAt[k]]));
    for (const std::uint32_t i : unscoredAt) sorted.push_back(std::move(proposals[i]));
    proposals = std::move(sorted);
}

std::string plainNameRun(const std::vector<Proposal>& proposals) {
    std::size_t size = 0;
    for (const auto& p : proposals) {
        size += p.surname.size() + p.givenName.size() + 2;
        for (const auto& mark : p.marks) size += mark.size();
    }
    // Written in place into a text of the final size: one allocation, no growth checks.
    std::string text(size, ' ');
    char* out = text.data();
    auto put = [&](const std::string& part) {
        std::copy(part.begin(), part.end(), out);
        out += part.size();
    };
    for (const auto& p : proposals) {
        put(p.surname);
        put(p.givenName);
        for (const auto& mark : p.marks) put(mark);
        out += 2;  // the two spaces the text was filled with
    }
    return text;
}

}  // namespace tovi
