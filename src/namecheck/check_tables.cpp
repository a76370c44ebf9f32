/*
 * Parses the embedded word and people lists into lookup structures, once, on the first call of
 * checkData(). Unwanted words of several syllables become runs of syllable ids in two tries, one
 * by exact sound and one by near sound; single characters go into a table indexed by their two
 * bytes. Each KeyTable is filled first and then frozen. Ordinary words get no structure and are
 * searched in the text itself.
 */
#include "namecheck/check_tables.h"

#include "platform/embedded_data.h"
#include "platform/gbk.h"

namespace tovi::namecheck {
namespace {

// Calls f(line) for each line of an embedded text that is neither empty nor a comment.
template <typename F>
void forEachDataLine(std::string_view text, F f) {
    // A last line without a newline ends at the text's end, and pos then passes the size and stops
    // the loop.
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty() && line[0] != '#') f(line);
        pos = end + 1;
    }
}

// Empty fields are kept, so "a", two tabs and "b" give three fields, and an empty line gives one.
// The callers' field counts rely on this.
std::vector<std::string_view> splitAt(std::string_view line, char separator) {
    std::vector<std::string_view> fields;
    for (;;) {
        const std::size_t at = line.find(separator);
        fields.push_back(line.substr(0, at));
        if (at == std::string_view::npos) return fields;
        line.remove_prefix(at + 1);
    }
}

// Characters whose readings lead to different names: the check says which one it assumed, and
// weighs what the other readings sound like as no more than a warning.
constexpr const char* kPolyphones = "乐长朝行重传和觉强藏便率种参少调弹大都奇曲晟茜莘蔚柏";

WordWeight weightOf(std::string_view category) {
    static const std::string pun = gbk("贬义"), teasing = gbk("调侃"), animal = gbk("动物");
    if (category == pun) return WordWeight::Pun;
    if (category == teasing || category == animal) return WordWeight::Mild;
    // A category not named above gets the strongest weight.
    return WordWeight::Strong;
}

// A trie of run keys being built, with the whole runs it holds so far and their groups.
struct TrieBuilder {
    KeyTable& trie;
    std::vector<std::pair<std::uint64_t, std::int32_t>> wholes;
};

// Inserts every prefix of a run key into a trie; the whole run maps to its group of entries
// (entries that share a reading share a group).
void addRun(CheckData& d, TrieBuilder& b, const std::vector<std::uint16_t>& ids,
            std::int32_t entry) {
    // Each id takes the next 10 bits: ids 3 and 5 insert the prefix 3, then the whole run 3 * 1024
    // + 5 = 3077. As ids start at 1, runs of different lengths never share a key. The ids must not
    // be empty.
    std::uint64_t key = 0;
    for (std::size_t i = 0; i + 1 < ids.size(); ++i) {
        key = key << kSyllableBits | ids[i];
        b.trie.insert(key, kPrefixOnly);
    }
    key = key << kSyllableBits | ids.back();
    // In the near trie, words with different exact syllables can meet in one group here.
    for (const auto& [whole, group] : b.wholes) {
        if (whole == key) {
            d.groups[std::size_t(group)].push_back(entry);
            return;
        }
    }
    const auto group = std::int32_t(d.groups.size());
    d.groups.push_back({entry});
    b.wholes.emplace_back(key, group);
    b.trie.insert(key, group);
}

void addUnwanted(CheckData& d) {
    d.unwantedChar.assign(65536, 0);
    TrieBuilder exactRuns{d.exactTrie, {}}, nearRuns{d.nearTrie, {}};
    forEachDataLine(embedded::find("naming/unwanted_words.txt"), [&](std::string_view line) {
        const auto fields = splitAt(line, '\t');
        if (fields.size() != 3) return;
        // The index the word will have if it is kept. A rejected line returns before push_back, so
        // indexes have no gaps.
        const auto entry = std::int32_t(d.unwanted.size());
        UnwantedWord w;
        w.word = std::string(fields[0]);
        w.category = std::string(fields[2]);
        w.weight = weightOf(fields[2]);
        if (fields[0].size() == 2) {
            d.unwanted.push_back(std::move(w));
            // Stored plus one, because 0 means the character is not unwanted.
            d.unwantedChar[keyOf(fields[0])] = std::int16_t(entry + 1);
            return;
        }
        std::vector<std::uint16_t> exact, near;
        for (std::string_view syllable : splitAt(fields[1], ' ')) {
            int tone = 0;
            if (!syllable.empty() && syllable.back() >= '0' && syllable.back() <= '4') {
                tone = syllable.back() - '0';
                syllable.remove_suffix(1);
            }
            const std::uint16_t id = syllableId(syllable);
            // One unknown syllable, or one too many, drops the whole line; nothing has been added
            // to the tries yet.
            if (id == 0 || exact.size() >= std::size_t(kMaxRunSyllables)) return;
            w.tones[exact.size()] = std::uint8_t(tone);
            w.syllables[exact.size()] = id;
            if (!w.reading.empty()) w.reading += ' ';
            w.reading += syllable;
            exact.push_back(id);
            near.push_back(nearIdOf(id));
        }
        if (exact.size() < 2) return;
        w.length = std::uint8_t(exact.size());
        d.unwanted.push_back(std::move(w));
        addRun(d, exactRuns, exact, entry);
        addRun(d, nearRuns, near, entry);
    });
    d.exactTrie.freeze();
    d.nearTrie.freeze();
}

PersonKind personKind(std::string_view kind) {
    static const std::string fictional = gbk("虚构"), notorious = gbk("反面");
    if (kind == notorious) return PersonKind::Notorious;
    if (kind == fictional) return PersonKind::Fictional;
    return PersonKind::Famous;
}

}  // namespace

void KeyTable::freeze() {
    // At least two slots per entry, so a probe always reaches an empty one. 20 entries give 64
    // slots, a mask of 63 and a shift of 58.
    std::size_t size = 16;
    int bits = 4;
    while (size < entries_.size() * 2) {
        size *= 2;
        ++bits;
    }
    mask_ = size - 1;
    shift_ = 64 - bits;
    slots_.assign(size, {0, 0});
    for (const auto& [key, value] : entries_) {
        for (std::size_t i = slot(key);; i = (i + 1) & mask_) {
            // Key 0 marks an empty slot, so it must not be used as a real key.
            if (slots_[i].first == 0) {
                slots_[i] = {key, value};
                break;
            }
            if (slots_[i].first == key) {
                // A run can be both a whole word and the start of a longer one. Only a negative
                // value is replaced, so a group number survives whichever was inserted first, and
                // of two people with the same name the first is kept.
                if (slots_[i].second < 0) slots_[i].second = value;
                break;
            }
        }
    }
    entries_.clear();
    entries_.shrink_to_fit();
}

// Packs the first byte highest: "AB" gives 0x4142000000000000. Bytes after the eighth are ignored,
// so longer texts would share a key with their first eight.
std::uint64_t textKey(std::string_view gbkText) {
    std::uint64_t key = 0;
    for (std::size_t i = 0; i < gbkText.size() && i < 8; ++i)
        key |= std::uint64_t(static_cast<unsigned char>(gbkText[i])) << (56 - 8 * i);
    return key;
}

CheckData loadCheckData() {
    CheckData d;
    addUnwanted(d);
    forEachDataLine(embedded::find("naming/famous_people.txt"), [&](std::string_view line) {
        const auto fields = splitAt(line, '\t');
        // 4 to 8 bytes is two to four two-byte characters, which is what textKey can hold in full.
        if (fields.size() != 3 || fields[0].size() < 4 || fields[0].size() > 8) return;
        d.namesakes.insert(textKey(fields[0]), std::int32_t(d.people.size()));
        d.people.push_back({std::string(fields[0]), std::string(fields[1]), personKind(fields[2])});
    });
    d.namesakes.freeze();
    d.polyphone.assign(65536, false);
    const std::string polyphones = gbk(kPolyphones);
    for (std::size_t pos = 0; pos + 1 < polyphones.size(); pos += 2)
        d.polyphone[keyOf(std::string_view(polyphones).substr(pos, 2))] = true;
    return d;
}

const CheckData& checkData() {
    // C++ initialises a local static once even when several threads arrive together; later calls
    // return the same data.
    static const CheckData data = loadCheckData();
    return data;
}

bool isOrdinaryWord(std::string_view word) {
    // The lines are sorted by their bytes (tools/namecheck/gen_words.py): a binary search over
    // the text itself, which needs no table.
    static const std::string_view text = embedded::find("naming/words.txt");
    std::size_t lo = 0, hi = text.size();  // lo is a line start; the lines in [lo, hi) remain
    while (lo < hi) {
        // Steps back from the middle to the start of its line, and never before lo.
        std::size_t start = lo + (hi - lo) / 2;
        while (start > lo && text[start - 1] != '\n') --start;
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos || end > hi) end = hi;
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line == word) return true;
        // Both strings compare as unsigned bytes, matching the file's order. Either branch leaves
        // out the line just read, so the range shrinks on each turn.
        if (line < word)
            lo = end + 1;
        else
            hi = start;
    }
    return false;
}

}  // namespace tovi::namecheck
