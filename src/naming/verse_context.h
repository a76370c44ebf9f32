#pragma once
// What a name from the classics must not come from, or be: the lists of data/poetry/ read into
// lookups. omen_words.txt names words of ill omen, which rule out their clause or their whole
// line; left_out_poems.txt names poems (or words of titles) that no name is taken from;
// name_words.txt names words of verse that are no given name (淑女, 月子) and words of two
// syllables that are never parted (窈窕); frequent_pairs.txt, generated with the table, names the
// words the verses use most (明月, 斜阳), which are never parted either.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "naming/verse_corpus.h"

namespace tovi {

// A table of two-character words, each with a value from 1 to 255, looked up by their two GBK
// codes without hashing: the words are kept sorted by first character, so a lookup reads the
// few words that start with the same character.
class PairTable {
  public:
    // Builds the table from words keyed first << 16 | second; a value of 0 leaves a word out.
    void assign(const std::unordered_map<std::uint32_t, std::uint8_t>& words);
    // The word's value, or 0.
    std::uint8_t get(std::uint16_t first, std::uint16_t second) const {
        if (start_.empty()) return 0;
        for (std::uint32_t i = start_[first]; i < start_[first + 1u]; ++i) {
            if (seconds_[i] == second) return values_[i];
        }
        return 0;
    }
    bool has(std::uint16_t first, std::uint16_t second) const { return get(first, second) != 0; }
    std::size_t size() const { return seconds_.size(); }

  private:
    std::vector<std::uint32_t> start_;  // by first code: where its words begin; 65537 entries
    std::vector<std::uint16_t> seconds_;
    std::vector<std::uint8_t> values_;
};

struct VerseContext {
    // By GBK code of a one-character omen word: 0 none, 1 the clause is out, 2 the line is out.
    std::vector<std::uint8_t> omenChar;
    PairTable omenWord;                   // two-character omen words: 1 or 2 as above
    std::vector<std::uint8_t> omenFirst;  // by code: 1 for the first character of one
    // Words of titles: by code, 1 for a word of that one character, 2 for the first character of
    // a longer one; the longer ones (GBK).
    std::vector<std::uint8_t> titleChar;
    std::vector<std::string> titleWords;
    // The titles of poems left out, by collection (GBK).
    std::vector<std::pair<std::string, std::vector<std::string>>> leftOutPoems;
    // Words that are no given name: bit 0 for boys, bit 1 for girls.
    PairTable noNameWords;
    // Words never parted: the 联绵词, the words that are no given name (淑女), whose characters
    // go with no character of another word, and the words of 成词 and frequent_pairs.txt.
    PairTable binomes;
    // Words that are one word (长安, 依旧): a name only where the sex's lists hold it.
    PairTable listedOnly;
    // Names that end in a particle and still read as names (敬之).
    PairTable particleNames;
};

// Reads the lists (GBK text, '#' lines are comments, fields tab-separated; see the files'
// headers). Rows that do not fit their file's form are skipped.
VerseContext parseVerseContext(std::string_view omenWords, std::string_view leftOutPoems,
                               std::string_view nameWords, std::string_view frequentPairs = {});

// The built-in lists, read on first use.
const VerseContext& verseContext();

// Whether no name is to be taken from `poem` at all.
bool poemLeftOut(const VerseContext& context, const Poem& poem);

// One clause of a line: its bytes [begin, end) without the punctuation that closes it, whether
// names may come from it, and its characters [first, last) in the list scanLine fills.
struct VerseClause {
    std::size_t begin = 0, end = 0;
    bool usable = true;
    std::uint32_t first = 0, last = 0;
};

// One character of a clause: its GBK code, its byte offset in the line, and the codes of the
// characters beside it in the clause (0 at the clause's ends).
struct VerseChar {
    std::uint16_t code = 0;
    std::uint16_t at = 0;
    std::uint16_t left = 0, right = 0;
};

// lineClauses, with every character of the clauses in `chars` (cleared first), in one pass.
void scanLine(const VerseContext& context, std::string_view line, std::vector<VerseChar>& chars,
              std::vector<VerseClause>& clauses);

// Splits a GBK line at ， 。 ； ！ ？ 、 ： and judges each clause by the omen words: a clause
// holding a clause-level word is not usable; a line holding a line-level word has no usable
// clause. `out` is cleared first.
void lineClauses(const VerseContext& context, std::string_view line, std::vector<VerseClause>& out);

inline std::uint16_t gbkCode(std::string_view ch) {
    return std::uint16_t(static_cast<unsigned char>(ch[0]) << 8 |
                         static_cast<unsigned char>(ch[1]));
}

inline std::uint32_t pairCode(std::uint16_t first, std::uint16_t second) {
    return std::uint32_t(first) << 16 | second;
}

// Whether the two characters, in this order, make a word that is no given name for the sex
// (0 boy, 1 girl).
inline bool isNoNameWord(const VerseContext& context, std::uint16_t first, std::uint16_t second,
                         int sex) {
    return (context.noNameWords.get(first, second) >> sex & 1) != 0;
}

}  // namespace tovi
