#pragma once
// The lists the whole-name check compares a name with, read from the built-in texts once:
// unwanted words (by sound, with tones and categories), unwanted characters, famous namesakes,
// and the ordinary words of the dictionary.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "namecheck/check_syllables.h"

namespace tovi::namecheck {

// The longest run of syllables a sound entry may have: six ids of 10 bits fill a 64-bit key.
inline constexpr int kMaxRunSyllables = 6;

constexpr std::int32_t kPrefixOnly = -1;

// Open addressing from 64-bit keys (never 0) to values.
class KeyTable {
  public:
    void insert(std::uint64_t key, std::int32_t value) { entries_.emplace_back(key, value); }
    // Builds the table. A key inserted twice keeps its first value, except that a value replaces
    // kPrefixOnly (a run that is both a whole entry and the prefix of a longer one).
    void freeze();
    // The value of a key, or nullptr.
    const std::int32_t* find(std::uint64_t key) const {
        for (std::size_t i = slot(key);; i = (i + 1) & mask_) {
            if (slots_[i].first == key) return &slots_[i].second;
            if (slots_[i].first == 0) return nullptr;
        }
    }

  private:
    // The top bits of the product: the low bits of a key of two syllables are few and alike.
    std::size_t slot(std::uint64_t key) const {
        return std::size_t((key * 0x9E3779B97F4A7C15ull) >> shift_) & mask_;
    }
    std::vector<std::pair<std::uint64_t, std::int32_t>> entries_;
    std::vector<std::pair<std::uint64_t, std::int32_t>> slots_{{0, 0}};
    std::size_t mask_ = 0;
    int shift_ = 63;
};

// How much a match with a word of a category can weigh (see data/naming/unwanted_words.txt).
enum class WordWeight : std::uint8_t {
    Strong,  // blocks when syllables and tones match; warns for other tones or near sounds
    Pun,     // a surname with the given name's first character: warns, not proposed
    Mild,    // warns when syllables and tones match, else nothing
};

struct UnwantedWord {
    std::string word;      // GBK
    std::string reading;   // the toneless syllables separated by spaces (ASCII)
    std::string category;  // GBK
    WordWeight weight = WordWeight::Strong;
    std::uint8_t length = 0;                                  // syllables
    std::array<std::uint8_t, kMaxRunSyllables> tones{};       // 1-4, or 0: any tone
    std::array<std::uint16_t, kMaxRunSyllables> syllables{};  // the toneless syllables' ids
};

enum class PersonKind : std::uint8_t { Famous, Fictional, Notorious };

struct Person {
    std::string name, who;  // GBK
    PersonKind kind = PersonKind::Famous;
};

struct CheckData {
    std::vector<UnwantedWord> unwanted;
    // Run keys (and their prefixes) -> a group of unwanted entries with that toneless reading.
    KeyTable exactTrie, nearTrie;
    std::vector<std::vector<std::int32_t>> groups;
    std::vector<std::int16_t> unwantedChar;  // by GBK bytes: unwanted entry + 1, or 0
    KeyTable namesakes;                      // full names (GBK bytes packed) -> person
    std::vector<Person> people;
    std::vector<bool> polyphone;  // by GBK bytes: readings differ in a name
};

// The tables, built on first use.
const CheckData& checkData();
// A fresh build of the tables, for timing.
CheckData loadCheckData();

// The two GBK bytes of a character as one number.
inline std::size_t keyOf(std::string_view ch) {
    return std::size_t(static_cast<unsigned char>(ch[0])) << 8 | static_cast<unsigned char>(ch[1]);
}

// The GBK bytes of a text of up to 8 bytes packed into a key (bytes are never 0).
std::uint64_t textKey(std::string_view gbkText);

// Whether the dictionary of ordinary words holds the GBK text (2 to 4 characters).
bool isOrdinaryWord(std::string_view gbkText);

}  // namespace tovi::namecheck
