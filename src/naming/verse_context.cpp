/*
 * Reads four tab-separated GBK word lists into lookup tables, then uses those tables to rule out
 * poems by title and clauses by the words they hold. parseVerseContext gathers words in hash maps,
 * because later rows may add to or depend on earlier ones, and packs them into sorted PairTables
 * at the end. verseContext keeps one such result for the whole program, and the scanning functions
 * only read it. Every table indexed by a single character has a slot for each 16-bit code, so
 * lookups need no range check.
 */
#include "naming/verse_context.h"

#include <algorithm>

#include "platform/embedded_data.h"
#include "platform/gbk.h"

namespace tovi {
namespace {

// The rows of a list: comments and blank lines skipped, each row cut at its tabs. The tab and the
// line feed lie below 0x40, so no GBK trail byte can be mistaken for them.
template <typename F>
void forEachRow(std::string_view text, F f) {
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view row = text.substr(0, end);
        // The last row may lack a line feed: substr then takes all that is left, and emptying the
        // text ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
        if (row.empty() || row.front() == '#') continue;
        // Empty fields are kept, so a row with two tabs always gives three fields; the callbacks
        // tell valid rows by that count.
        std::vector<std::string_view> fields;
        while (true) {
            const std::size_t tab = row.find('\t');
            fields.push_back(row.substr(0, tab));
            if (tab == std::string_view::npos) break;
            row.remove_prefix(tab + 1);
        }
        f(fields);
    }
}

// A text of one or two GBK characters, as codes; false for anything else.
bool codesOf(std::string_view word, std::uint16_t& first, std::uint16_t& second) {
    if (word.size() != 2 && word.size() != 4) return false;
    for (std::size_t at = 0; at < word.size(); at += 2) {
        if (charLengthAt(word, at) != 2) return false;
    }
    first = gbkCode(word);
    // A second code of 0 tells callers the word has one character. On false both outputs are left
    // as they were.
    second = word.size() == 4 ? gbkCode(word.substr(2)) : 0;
    return true;
}

bool isClauseEnd(std::uint16_t code) {
    static const std::vector<char> marks = [] {
        std::vector<char> out(65536, 0);
        for (const char* mark : {"，", "。", "；", "！", "？", "、", "："})
            out[gbkCode(gbk(mark))] = 1;
        return out;
    }();
    return marks[code] != 0;
}

}  // namespace

// Words end up grouped by first character, with start_ holding where each group begins. With two
// words under code 5 and one under code 7, the counts are start_[6] = 2 and start_[8] = 1; the
// running sum makes start_[5] = 0, start_[6] = 2, start_[7] = 2 and start_[8] = 3, so get(7, x)
// reads only index 2.
void PairTable::assign(const std::unordered_map<std::uint32_t, std::uint8_t>& words) {
    std::vector<std::pair<std::uint32_t, std::uint8_t>> sorted;
    for (const auto& entry : words) {
        if (entry.second != 0) sorted.push_back(entry);
    }
    std::sort(sorted.begin(), sorted.end());
    // One entry more than there are codes, so that the group of 0xFFFF also has an end to read.
    start_.assign(65537, 0);
    seconds_.clear();
    values_.clear();
    for (const auto& [key, value] : sorted) {
        ++start_[(key >> 16) + 1];
        seconds_.push_back(std::uint16_t(key & 0xFFFF));
        values_.push_back(value);
    }
    for (std::size_t i = 1; i < start_.size(); ++i) start_[i] += start_[i - 1];
}

VerseContext parseVerseContext(std::string_view omenWords, std::string_view leftOutPoems,
                               std::string_view nameWords, std::string_view frequentPairs) {
    VerseContext c;
    c.omenChar.assign(65536, 0);
    c.omenFirst.assign(65536, 0);
    c.titleChar.assign(65536, 0);
    std::unordered_map<std::uint32_t, std::uint8_t> omenWord, noName, binomes, listedOnly,
        particleNames;
    const std::string line = gbk("句"), clause = gbk("分句");
    forEachRow(omenWords, [&](const std::vector<std::string_view>& f) {
        std::uint16_t a = 0, b = 0;
        // The field count is tested first, since the later tests read f[0] and f[2].
        if (f.size() != 3 || !codesOf(f[0], a, b) || (f[2] != line && f[2] != clause)) return;
        const std::uint8_t scope = f[2] == line ? 2 : 1;
        if (b == 0) {
            // A character listed with both scopes keeps the wider one, whatever the order of the
            // rows.
            c.omenChar[a] = std::max(c.omenChar[a], scope);
        } else {
            omenWord[pairCode(a, b)] = scope;
            c.omenFirst[a] = 1;
        }
    });
    const std::string titleWord = gbk("题含");
    forEachRow(leftOutPoems, [&](const std::vector<std::string_view>& f) {
        if (f.size() != 3 || f[1].empty() || f[2].empty()) return;
        std::uint16_t a = 0, b = 0;
        if (f[1] == titleWord && codesOf(f[2], a, b) && b == 0) {
            c.titleChar[a] = 1;
        } else if (f[1] == titleWord) {
            if (f[2].size() < 4 || charLengthAt(f[2], 0) != 2) return;
            std::uint8_t& start = c.titleChar[gbkCode(f[2])];
            // A mark of 1 already rules out each title with this character, so it must not be
            // weakened to 2.
            if (start == 0) start = 2;
            c.titleWords.emplace_back(f[2]);
        } else {
            auto group = std::find_if(c.leftOutPoems.begin(), c.leftOutPoems.end(),
                                      [&](const auto& g) { return g.first == f[1]; });
            if (group == c.leftOutPoems.end())
                group = c.leftOutPoems.insert(group, {std::string(f[1]), {}});
            group->second.emplace_back(f[2]);
        }
    });
    const std::string binome = gbk("联绵词"), particleName = gbk("虚字收尾"), word = gbk("成词"),
                      boy = gbk("男"), girl = gbk("女");
    forEachRow(nameWords, [&](const std::vector<std::string_view>& f) {
        std::uint16_t a = 0, b = 0;
        if (f.size() < 2 || f.size() > 3 || !codesOf(f[0], a, b) || b == 0) return;
        // Without a third field this view is empty and matches neither sex, so the word is barred
        // for both (value 3). Separate rows for 男 and 女 add up to the same: 1 | 2 = 3.
        const std::string_view forWhom = f.size() == 3 ? f[2] : std::string_view();
        const std::uint32_t pair = pairCode(a, b);
        // Returning here keeps these pairs out of binomes, so they are not treated as words that
        // can't be parted on account of this row.
        if (f[1] == particleName) {
            particleNames[pair] = 1;
            return;
        }
        binomes[pair] = 1;
        if (f[1] == word) listedOnly[pair] = 1;
        if (f[1] == word || f[1] == binome) return;
        // A word that is no name: where it stands in a clause, neither of its characters goes
        // into a name with a character of another word either (念君 of 言念君子).
        noName[pair] |= forWhom == boy ? 1 : forWhom == girl ? 2 : 3;
    });
    // The most frequent words are one word each, as 成词 entries are; the lists' own entries,
    // read first, keep their category.
    forEachRow(frequentPairs, [&](const std::vector<std::string_view>& f) {
        std::uint16_t a = 0, b = 0;
        if (f.size() != 2 || !codesOf(f[0], a, b) || b == 0) return;
        const std::uint32_t pair = pairCode(a, b);
        if (binomes.count(pair) != 0) return;
        listedOnly[pair] = 1;
        binomes[pair] = 1;
    });
    c.omenWord.assign(omenWord);
    c.noNameWords.assign(noName);
    c.binomes.assign(binomes);
    c.listedOnly.assign(listedOnly);
    c.particleNames.assign(particleNames);
    return c;
}

const VerseContext& verseContext() {
    // The words are copied into codes and strings while parsing, so the context doesn't hold on to
    // the embedded text.
    static const VerseContext context = parseVerseContext(
        embedded::find("poetry/omen_words.txt"), embedded::find("poetry/left_out_poems.txt"),
        embedded::find("poetry/name_words.txt"), embedded::find("poetry/frequent_pairs.txt"));
    return context;
}

// One pass over the title's characters settles the one-character words and tells whether a longer
// word could start anywhere; the substring searches run only if so. Titles listed by collection
// must match in full.
bool poemLeftOut(const VerseContext& c, const Poem& poem) {
    bool longer = false;  // a character that starts a longer title word
    for (std::size_t pos = 0; pos < poem.title.size();) {
        const std::size_t len = charLengthAt(poem.title, pos);
        const std::uint8_t mark = len == 2 ? c.titleChar[gbkCode(poem.title.substr(pos, 2))] : 0;
        if (mark == 1) return true;
        longer = longer || mark == 2;
        pos += len;
    }
    for (const auto& word : c.titleWords) {
        if (longer && containsGbk(poem.title, word)) return true;
    }
    for (const auto& [collection, titles] : c.leftOutPoems) {
        if (poem.collection != collection) continue;
        for (const auto& title : titles) {
            if (poem.title == title) return true;
        }
    }
    return false;
}

// For two characters, a comma, two characters and a full stop, the comma at byte 4 closes clause
// [0, 4) with characters [0, 2), and the stop at byte 10 closes [6, 10) with characters [2, 4).
// The final close at 12 finds nothing after the stop and adds no clause.
void scanLine(const VerseContext& c, std::string_view line, std::vector<VerseChar>& chars,
              std::vector<VerseClause>& out) {
    out.clear();
    chars.clear();
    VerseClause current;
    bool lineOut = false;
    std::uint16_t previous = 0;
    auto close = [&](std::size_t end) {
        current.end = end;
        current.last = std::uint32_t(chars.size());
        if (current.end > current.begin) out.push_back(current);
    };
    for (std::size_t pos = 0; pos < line.size();) {
        // A lead byte and a trail byte make a character; anything else is a single byte.
        if (!isGbkLeadByte(static_cast<unsigned char>(line[pos])) || pos + 1 >= line.size()) {
            ++pos;
            // A single byte stays inside the clause but parts its neighbours: they are not linked
            // as left and right, and no omen word is matched across it.
            previous = 0;
            continue;
        }
        const std::uint16_t code = gbkCode(line.substr(pos, 2));
        if (isClauseEnd(code)) {
            close(pos);
            current = VerseClause{pos + 2, pos + 2, true, std::uint32_t(chars.size()), 0};
            // Forgetting the last character keeps words from being matched across punctuation.
            previous = 0;
        } else {
            std::uint8_t scope = c.omenChar[code];
            if (previous != 0) {
                // A two-character word is found on reaching its second character; omenFirst spares
                // the table lookup for most others.
                if (c.omenFirst[previous]) scope = std::max(scope, c.omenWord.get(previous, code));
                // A nonzero previous means the last step added a character, so chars is not empty
                // here.
                chars.back().right = code;
            }
            if (scope != 0) current.usable = false;
            if (scope == 2) lineOut = true;
            // The offset is kept in 16 bits, which holds for lines shorter than 65536 bytes.
            chars.push_back({code, std::uint16_t(pos), previous, 0});
            previous = code;
        }
        pos += 2;
    }
    close(line.size());
    // Clauses before the omen word are already in the list, so the whole line can be ruled out
    // only after the scan.
    if (lineOut) {
        for (auto& clause : out) clause.usable = false;
    }
}

// Allocates a character list on each call; a loop over many lines can call scanLine and reuse its
// own.
void lineClauses(const VerseContext& c, std::string_view line, std::vector<VerseClause>& out) {
    std::vector<VerseChar> chars;
    scanLine(c, line, chars, out);
}

}  // namespace tovi
