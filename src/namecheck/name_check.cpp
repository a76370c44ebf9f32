#include "namecheck/name_check.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <mutex>
#include <span>
#include <unordered_map>

#include "characters/pinyin.h"
#include "namecheck/standard_chars.h"
#include "platform/embedded_data.h"
#include "platform/gbk.h"

namespace tovi {
namespace {

// ---------------------------------------------------------------------------------------------
// Syllables. A reading becomes a toneless syllable (ü written v) with its tone, and each
// toneless syllable an id; the near form of a syllable (the sounds that speakers merge made
// one) gets an id of its own. Ids fit in 10 bits, so a run of up to six syllables packs into
// one 64-bit key.

constexpr int kSyllableBits = 10;
constexpr int kMaxNameChars = 6;
constexpr int kMaxReadings = 6;

// "zh" -> "z", "ch" -> "c", "sh" -> "s", n -> l, h -> f; "ang", "eng", "ing" lose their "g".
std::string nearForm(std::string s) {
    if (s.size() > 1 && s[1] == 'h' && (s[0] == 'z' || s[0] == 'c' || s[0] == 's')) {
        s.erase(1, 1);
    } else if (!s.empty() && s[0] == 'n' && s != "n" && s != "ng") {
        s[0] = 'l';
    } else if (!s.empty() && s[0] == 'h' && s != "hm" && s != "hng") {
        s[0] = 'f';
    }
    if (s.size() > 3 && s.compare(s.size() - 3, 3, "ang") == 0)
        s.pop_back();
    else if (s.size() > 3 && s.compare(s.size() - 3, 3, "eng") == 0)
        s.pop_back();
    else if (s.size() >= 3 && s.compare(s.size() - 3, 3, "ing") == 0)
        s.pop_back();
    return s;
}

struct Syllable {
    std::uint16_t exact = 0;  // id of the toneless syllable, from 1
    std::uint16_t near = 0;   // id of its near form, from 1
    std::uint8_t tone = 0;    // 1-4, 5 for the neutral tone, 0 unknown
};

struct CharReadings {
    std::uint8_t count = 0;  // distinct toneless readings, reading 1 first
    std::array<Syllable, kMaxReadings> syllables{};
};

class SyllableTable {
  public:
    SyllableTable() {
        static constexpr const char* kMarked[][2] = {
            {"ā", "a1"}, {"á", "a2"}, {"ǎ", "a3"}, {"à", "a4"}, {"ē", "e1"}, {"é", "e2"},
            {"ě", "e3"}, {"è", "e4"}, {"ī", "i1"}, {"í", "i2"}, {"ǐ", "i3"}, {"ì", "i4"},
            {"ō", "o1"}, {"ó", "o2"}, {"ǒ", "o3"}, {"ò", "o4"}, {"ū", "u1"}, {"ú", "u2"},
            {"ǔ", "u3"}, {"ù", "u4"}, {"ǖ", "v1"}, {"ǘ", "v2"}, {"ǚ", "v3"}, {"ǜ", "v4"},
            {"ü", "v5"}, {"ń", "n2"}, {"ň", "n3"}, {"ǹ", "n4"}, {"ê", "e5"}};
        for (const auto& m : kMarked) marks_.emplace_back(gbk(m[0]), m[1]);
    }

    // Toneless ASCII form and tone of a GBK pinyin syllable with tone marks.
    std::pair<std::string, int> parse(std::string_view pinyin) const {
        std::string plain;
        int tone = 5;
        for (std::size_t pos = 0; pos < pinyin.size();) {
            const std::size_t len = charLengthAt(pinyin, pos);
            if (len == 1) {
                plain += char(std::tolower(static_cast<unsigned char>(pinyin[pos])));
            } else {
                const std::string_view ch = pinyin.substr(pos, len);
                for (const auto& [marked, spelled] : marks_) {
                    if (marked == ch) {
                        plain += spelled[0];
                        if (spelled[1] != '5') tone = spelled[1] - '0';
                        break;
                    }
                }
            }
            pos += len;
        }
        return {plain, tone};
    }

    std::uint16_t exactId(const std::string& plain) {
        const std::uint16_t id = intern(exactIds_, plain);
        if (id > texts_.size()) texts_.push_back(plain);
        return id;
    }
    // The toneless syllables by exact id - 1.
    std::vector<std::string> texts() const { return texts_; }
    std::uint16_t nearId(const std::string& plain) { return intern(nearIds_, nearForm(plain)); }

  private:
    static std::uint16_t intern(std::unordered_map<std::string, std::uint16_t>& ids,
                                const std::string& s) {
        const auto [it, added] = ids.emplace(s, std::uint16_t(ids.size() + 1));
        return it->second;
    }

    std::vector<std::pair<std::string, std::string>> marks_;
    std::unordered_map<std::string, std::uint16_t> exactIds_, nearIds_;
    std::vector<std::string> texts_;
};

std::size_t keyOf(std::string_view ch) {
    return std::size_t(static_cast<unsigned char>(ch[0])) << 8 | static_cast<unsigned char>(ch[1]);
}

constexpr std::int32_t kPrefixOnly = -1;

// Open addressing from 64-bit keys to values: the lookups of the sound tries and word lists.
class KeyTable {
  public:
    void insert(std::uint64_t key, std::int32_t value) { entries_.emplace_back(key, value); }
    // Builds the table. A key inserted twice keeps its first value, except that a value replaces
    // kPrefixOnly (a run that is both a whole entry and the prefix of a longer one).
    void freeze() {
        std::size_t size = 16;
        while (size < entries_.size() * 2) size *= 2;
        mask_ = size - 1;
        slots_.assign(size, {0, 0});
        for (const auto& [key, value] : entries_) {
            for (std::size_t i = slot(key);; i = (i + 1) & mask_) {
                if (slots_[i].first == 0) {
                    slots_[i] = {key, value};
                    break;
                }
                if (slots_[i].first == key) {
                    if (slots_[i].second < 0) slots_[i].second = value;
                    break;
                }
            }
        }
        entries_.clear();
        entries_.shrink_to_fit();
    }
    // The value of a key, or nullptr. Key 0 is never stored.
    const std::int32_t* find(std::uint64_t key) const {
        for (std::size_t i = slot(key);; i = (i + 1) & mask_) {
            if (slots_[i].first == key) return &slots_[i].second;
            if (slots_[i].first == 0) return nullptr;
        }
    }

  private:
    std::size_t slot(std::uint64_t key) const {
        return std::size_t((key * 0x9E3779B97F4A7C15ull) >> 20) & mask_;
    }
    std::vector<std::pair<std::uint64_t, std::int32_t>> entries_;
    std::vector<std::pair<std::uint64_t, std::int32_t>> slots_{{0, 0}};
    std::size_t mask_ = 0;
};

// The GBK bytes of a text of 2 to 4 characters packed into a key (bytes are never 0).
std::uint64_t textKey(std::string_view gbkText) {
    std::uint64_t key = 0;
    for (std::size_t i = 0; i < gbkText.size() && i < 8; ++i)
        key |= std::uint64_t(static_cast<unsigned char>(gbkText[i])) << (56 - 8 * i);
    return key;
}

struct UnwantedWord {
    std::string word;      // GBK
    std::string reading;   // ASCII, syllables separated by spaces
    std::string category;  // GBK
};

struct Person {
    std::string name, who;  // GBK
};

// Every table the check reads, built once from the built-in texts.
struct CheckData {
    std::vector<CharReadings> readings;  // by the character's two GBK bytes
    std::vector<std::uint16_t> readingIndex;
    std::vector<UnwantedWord> unwanted;
    KeyTable exactTrie, nearTrie;            // run keys (and their prefixes) -> unwanted entry
    std::vector<std::int16_t> unwantedChar;  // by GBK bytes: unwanted entry + 1, or 0
    KeyTable words;                          // ordinary words
    KeyTable namesakes;                      // full names -> person
    std::vector<Person> people;
    std::vector<bool> polyphone;             // by GBK bytes: readings differ in a name
    std::vector<std::string> syllableTexts;  // toneless syllables (ü as v) by exact id - 1
    std::unordered_map<std::string, Syllable> syllableOfPinyin;  // GBK pinyin with tone marks
};

// Calls f(line) for each line of an embedded text that is neither empty nor a comment.
template <typename F>
void forEachDataLine(std::string_view text, F f) {
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty() && line[0] != '#') f(line);
        pos = end + 1;
    }
}

std::vector<std::string_view> splitTabs(std::string_view line) {
    std::vector<std::string_view> fields;
    for (;;) {
        const std::size_t tab = line.find('\t');
        fields.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos) return fields;
        line.remove_prefix(tab + 1);
    }
}

// Characters whose readings lead to different names: the check says which one it assumed.
constexpr const char* kPolyphones = "乐长朝行重传和觉强藏便率种参少调弹大都奇曲晟茜莘蔚柏";

void addReadings(CheckData& d, SyllableTable& table) {
    d.readingIndex.assign(65536, 0);
    d.readings.emplace_back();  // entry 0: no readings
    std::string ch(2, '\0');
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            if (trail == 0x7F) continue;
            ch[0] = char(lead);
            ch[1] = char(trail);
            const int count = readingCount(ch);
            if (count == 0) continue;
            CharReadings r;
            for (int k = 1; k <= count && r.count < kMaxReadings; ++k) {
                const std::string pinyin = pinyinOf(ch, k);
                const auto [plain, tone] = table.parse(pinyin);
                if (plain.empty()) continue;
                const Syllable syllable{table.exactId(plain), table.nearId(plain),
                                        std::uint8_t(tone)};
                d.syllableOfPinyin.emplace(pinyin, syllable);
                bool seen = false;
                for (int i = 0; i < r.count; ++i)
                    seen = seen || r.syllables[i].exact == syllable.exact;
                if (!seen) r.syllables[r.count++] = syllable;
            }
            if (r.count == 0) continue;
            d.readingIndex[keyOf(ch)] = std::uint16_t(d.readings.size());
            d.readings.push_back(r);
        }
    }
}

// Inserts every prefix of a run key into a trie table; the whole run maps to the entry.
void addRun(KeyTable& trie, const std::vector<std::uint16_t>& ids, std::int32_t entry) {
    std::uint64_t key = 0;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        key = key << kSyllableBits | ids[i];
        trie.insert(key, i + 1 == ids.size() ? entry : kPrefixOnly);
    }
}

void addUnwanted(CheckData& d, SyllableTable& table) {
    d.unwantedChar.assign(65536, 0);
    std::vector<std::pair<std::uint64_t, std::int32_t>> exactRuns, nearRuns;
    forEachDataLine(embedded::find("naming/unwanted_words.txt"), [&](std::string_view line) {
        const auto fields = splitTabs(line);
        if (fields.size() != 3) return;
        const auto entry = std::int32_t(d.unwanted.size());
        d.unwanted.push_back(
            {std::string(fields[0]), std::string(fields[1]), std::string(fields[2])});
        if (fields[0].size() == 2) {
            d.unwantedChar[keyOf(fields[0])] = std::int16_t(entry + 1);
            return;
        }
        std::vector<std::uint16_t> exact, near;
        std::string_view reading = fields[1];
        while (!reading.empty()) {
            const std::size_t space = reading.find(' ');
            const std::string syllable(reading.substr(0, space));
            exact.push_back(table.exactId(syllable));
            near.push_back(table.nearId(syllable));
            if (space == std::string_view::npos) break;
            reading.remove_prefix(space + 1);
        }
        if (exact.size() < 2 || exact.size() > std::size_t(kMaxNameChars)) return;
        addRun(d.exactTrie, exact, entry);
        addRun(d.nearTrie, near, entry);
    });
    d.exactTrie.freeze();
    d.nearTrie.freeze();
}

CheckData loadCheckData() {
    CheckData d;
    SyllableTable table;
    addReadings(d, table);
    addUnwanted(d, table);
    forEachDataLine(embedded::find("naming/words.txt"), [&](std::string_view line) {
        if (line.size() >= 4 && line.size() <= 8) d.words.insert(textKey(line), 0);
    });
    d.words.freeze();
    forEachDataLine(embedded::find("naming/famous_people.txt"), [&](std::string_view line) {
        const auto fields = splitTabs(line);
        if (fields.size() != 2 || fields[0].size() < 4 || fields[0].size() > 8) return;
        d.namesakes.insert(textKey(fields[0]), std::int32_t(d.people.size()));
        d.people.push_back({std::string(fields[0]), std::string(fields[1])});
    });
    d.namesakes.freeze();
    d.syllableTexts = table.texts();
    d.polyphone.assign(65536, false);
    const std::string polyphones = gbk(kPolyphones);
    for (std::size_t pos = 0; pos + 1 < polyphones.size(); pos += 2)
        d.polyphone[keyOf(std::string_view(polyphones).substr(pos, 2))] = true;
    return d;
}

const CheckData& checkData() {
    static const CheckData data = loadCheckData();
    return data;
}

// ---------------------------------------------------------------------------------------------
// The name taken apart.

struct NameChar {
    std::string_view text;  // two GBK bytes
    bool surname = false;
    int count = 0;  // readings considered
    std::array<Syllable, kMaxReadings> syllables{};
};

struct SplitName {
    std::array<NameChar, kMaxNameChars> chars;
    int size = 0;
    int surnameSize = 0;
};

bool isHanChar(std::string_view text, std::size_t pos) {
    if (validCharLengthAt(text, pos) != 2) return false;
    const auto lead = static_cast<unsigned char>(text[pos]);
    const auto trail = static_cast<unsigned char>(text[pos + 1]);
    if (lead <= 0xA0) return true;                      // GBK/3
    if (lead >= 0xB0 && lead <= 0xF7 && trail >= 0xA1)  // GB2312
        return lead != 0xD7 || trail <= 0xF9;
    return lead >= 0xAA && trail <= 0xA0 && !(lead == 0xFE);  // GBK/4
}

// Fills in the surname's characters, each with the one reading a surname has.
void splitSurname(std::string_view surname, SplitName& out) {
    const CheckData& d = checkData();
    const std::vector<std::string> readings = surnameReadings(surname);
    out.size = 0;
    for (std::size_t i = 0; i < readings.size() && 2 * i < surname.size(); ++i) {
        NameChar& c = out.chars[std::size_t(out.size++)];
        c.text = surname.substr(2 * i, 2);
        c.surname = true;
        c.count = 0;
        const auto it = d.syllableOfPinyin.find(readings[i]);
        if (it == d.syllableOfPinyin.end()) continue;
        c.count = 1;
        c.syllables[0] = it->second;
    }
    out.surnameSize = out.size;
}

// Replaces the given name after the surname's characters; false when the name is too long.
bool splitGiven(std::string_view given, SplitName& out) {
    if (std::size_t(out.surnameSize) + given.size() / 2 > std::size_t(kMaxNameChars)) return false;
    const CheckData& d = checkData();
    out.size = out.surnameSize;
    for (std::size_t pos = 0; pos < given.size(); pos += 2) {
        NameChar& c = out.chars[std::size_t(out.size++)];
        c.text = given.substr(pos, 2);
        c.surname = false;
        const CharReadings& r = d.readings[d.readingIndex[keyOf(c.text)]];
        c.count = r.count;
        c.syllables = r.syllables;
    }
    return true;
}

bool splitName(std::string_view surname, std::string_view given, SplitName& out) {
    if (!isCheckableName(surname) || !isCheckableName(given)) return false;
    if ((surname.size() + given.size()) / 2 > std::size_t(kMaxNameChars)) return false;
    splitSurname(surname, out);
    return splitGiven(given, out);
}

// ---------------------------------------------------------------------------------------------
// Sound matches.

struct SoundMatch {
    std::int32_t entry;
    int start, end;  // characters [start, end)
    bool exact;
};

// Walks the trie from character `pos` on, one reading at a time, and calls found(match) for
// every whole entry reached by a run of two or more syllables that takes in a given-name
// character. Stops, returning true, as soon as found returns true.
template <typename Found>
bool walk(const SplitName& name, const KeyTable& trie, bool exact, int start, int pos,
          std::uint64_t key, Found& found) {
    if (pos >= name.size) return false;
    const NameChar& c = name.chars[std::size_t(pos)];
    for (int i = 0; i < c.count; ++i) {
        const Syllable& s = c.syllables[std::size_t(i)];
        const std::uint64_t next = key << kSyllableBits | (exact ? s.exact : s.near);
        const std::int32_t* value = trie.find(next);
        if (!value) continue;
        if (*value != kPrefixOnly && pos > start && pos >= name.surnameSize &&
            found(SoundMatch{*value, start, pos + 1, exact})) {
            return true;
        }
        if (walk(name, trie, exact, start, pos + 1, next, found)) return true;
    }
    return false;
}

std::vector<SoundMatch> soundMatches(const SplitName& name) {
    const CheckData& d = checkData();
    std::vector<SoundMatch> exact, near;
    auto addExact = [&](const SoundMatch& m) {
        exact.push_back(m);
        return false;
    };
    auto addNear = [&](const SoundMatch& m) {
        near.push_back(m);
        return false;
    };
    for (int start = 0; start + 1 < name.size; ++start) {
        walk(name, d.exactTrie, true, start, start, 0, addExact);
        walk(name, d.nearTrie, false, start, start, 0, addNear);
    }
    // One finding per entry and place: a near match where the exact sounds already match, or a
    // second way of reading the same run, adds nothing.
    for (const SoundMatch& m : near) exact.push_back(m);
    std::vector<SoundMatch> out;
    for (const SoundMatch& m : exact) {
        const bool known = std::any_of(out.begin(), out.end(), [&](const SoundMatch& e) {
            return e.entry == m.entry && e.start == m.start && e.end == m.end;
        });
        if (!known) out.push_back(m);
    }
    return out;
}

int unwantedCharEntry(const SplitName& name, int& at) {
    const CheckData& d = checkData();
    for (int i = name.surnameSize; i < name.size; ++i) {
        if (const int e = d.unwantedChar[keyOf(name.chars[std::size_t(i)].text)]) {
            at = i;
            return e - 1;
        }
    }
    return -1;
}

// ---------------------------------------------------------------------------------------------
// Texts.

// A UTF-8 literal as GBK, converted once: the findings are written for many names.
const std::string& lit(const char* utf8Literal) {
    static std::mutex mutex;
    static std::unordered_map<const char*, std::string> cache;
    const std::lock_guard<std::mutex> lock(mutex);
    auto it = cache.find(utf8Literal);
    if (it == cache.end()) it = cache.emplace(utf8Literal, gbk(utf8Literal)).first;
    return it->second;
}

std::string quoted(std::string_view gbkText) {
    return lit("「") + std::string(gbkText) + lit("」");
}

// The kind of word a category stands for, as the explanation names it.
std::string categoryWords(const std::string& category) {
    static const std::vector<std::pair<std::string, std::string>> words = [] {
        std::vector<std::pair<std::string, std::string>> w;
        const char* table[][2] = {{"低俗", "粗俗的词"},     {"疾病", "说疾病的词"},
                                  {"死亡", "说死亡的词"},   {"辱骂", "骂人的话"},
                                  {"动物", "骂人用的动物"}, {"失败", "说失败穷困的词"},
                                  {"厕所", "厕所用语"},     {"笑话", "有名的笑话名字"}};
        for (const auto& row : table) w.emplace_back(gbk(row[0]), gbk(row[1]));
        return w;
    }();
    for (const auto& [name, text] : words) {
        if (name == category) return text;
    }
    return category;
}

std::string spanText(const SplitName& name, int start, int end) {
    std::string out;
    for (int i = start; i < end; ++i) out += name.chars[std::size_t(i)].text;
    return out;
}

// Upper case, ü written YU, the surname apart from the given name.
std::string passportSpelling(const SplitName& name, bool& hasUmlaut) {
    const CheckData& d = checkData();
    std::string out;
    for (int i = 0; i < name.size; ++i) {
        if (i == name.surnameSize && i > 0) out += ' ';
        const NameChar& c = name.chars[std::size_t(i)];
        if (c.count == 0) continue;
        for (const char ch : d.syllableTexts[c.syllables[0].exact - 1u]) {
            if (ch == 'v') {
                out += "YU";
                hasUmlaut = true;
            } else {
                out += char(std::toupper(static_cast<unsigned char>(ch)));
            }
        }
    }
    return out;
}

// A walk's found() for a verdict: an exact match blocks and ends the walk; a near one warns.
auto verdictOfMatches(CheckLevel& level, bool& blocked) {
    return [&level, &blocked](const SoundMatch& m) {
        if (m.exact) return blocked = true;
        level = CheckLevel::Warn;
        return false;
    };
}

// What the given name decides on its own, whatever the surname: its characters and the sound
// runs that start in it. An exact match blocks at once; a near one warns.
CheckLevel givenNameLevel(const SplitName& name) {
    const CheckData& d = checkData();
    CheckLevel level = CheckLevel::Note;
    for (int i = name.surnameSize; i < name.size; ++i) {
        const std::string_view ch = name.chars[std::size_t(i)].text;
        if (d.unwantedChar[keyOf(ch)] != 0) return CheckLevel::Block;
        if (standardLevel(ch) == 0) level = CheckLevel::Warn;
    }
    bool blocked = false;
    auto found = verdictOfMatches(level, blocked);
    for (int start = name.surnameSize; start + 1 < name.size && !blocked; ++start) {
        if (!walk(name, d.exactTrie, true, start, start, 0, found)) {
            walk(name, d.nearTrie, false, start, start, 0, found);
        }
    }
    return blocked ? CheckLevel::Block : level;
}

// The given-name levels worked out so far, by the name's packed GBK bytes: the same lists are
// checked run after run with other surnames and birth dates. Open addressing; emptied when half
// full, so it never outgrows a few hundred kilobytes.
struct GivenVerdicts {
    static constexpr std::size_t kSlots = 1 << 14;
    std::mutex mutex;
    std::vector<std::uint64_t> keys = std::vector<std::uint64_t>(kSlots, 0);
    std::vector<CheckLevel> levels = std::vector<CheckLevel>(kSlots, CheckLevel::Note);
    std::size_t used = 0;

    template <typename Compute>
    CheckLevel levelOf(std::string_view given, Compute compute) {
        if (given.size() > 8) return compute();
        const std::uint64_t key = textKey(given);
        std::size_t at = std::size_t((key * 0x9E3779B97F4A7C15ull) >> 40) & (kSlots - 1);
        for (; keys[at] != 0; at = (at + 1) & (kSlots - 1)) {
            if (keys[at] == key) return levels[at];
        }
        if (used >= kSlots / 2) {
            std::fill(keys.begin(), keys.end(), 0);
            used = 0;
            return compute();
        }
        keys[at] = key;
        ++used;
        return levels[at] = compute();
    }
};

GivenVerdicts& givenVerdicts() {
    static GivenVerdicts verdicts;
    return verdicts;
}

}  // namespace

bool NameCheckResult::blocked() const {
    return std::any_of(findings.begin(), findings.end(),
                       [](const NameFinding& f) { return f.level == CheckLevel::Block; });
}

bool NameCheckResult::warned() const {
    return !blocked() && std::any_of(findings.begin(), findings.end(), [](const NameFinding& f) {
        return f.level == CheckLevel::Warn;
    });
}

const char* checkLevelName(CheckLevel level) {
    switch (level) {
        case CheckLevel::Block:
            return "block";
        case CheckLevel::Warn:
            return "warn";
        case CheckLevel::Note:
            return "note";
    }
    return "note";
}

bool isCheckableName(std::string_view text) {
    if (text.empty() || text.size() % 2 != 0) return false;
    for (std::size_t pos = 0; pos < text.size(); pos += 2) {
        if (!isHanChar(text, pos)) return false;
    }
    return true;
}

bool isUnwantedNameChar(std::string_view gbkChar) {
    return gbkChar.size() == 2 && checkData().unwantedChar[keyOf(gbkChar)] != 0;
}

CheckLevel nameCheckVerdict(std::string_view surname, std::string_view givenName) {
    return nameCheckVerdicts(surname, std::span<const std::string_view>(&givenName, 1)).front();
}

std::vector<CheckLevel> nameCheckVerdicts(std::string_view surname,
                                          std::span<const std::string_view> givenNames) {
    std::vector<CheckLevel> verdicts(givenNames.size(), CheckLevel::Note);
    if (!isCheckableName(surname) || surname.size() / 2 > std::size_t(kMaxNameChars)) {
        return verdicts;
    }
    const CheckData& d = checkData();
    SplitName name;
    splitSurname(surname, name);
    // What the surname alone decides, and where each run that starts in it stands in the tries
    // once its characters are read: the walks of every name go on from there.
    CheckLevel surnameLevel = CheckLevel::Note;
    for (int i = 0; i < name.surnameSize; ++i) {
        if (standardLevel(name.chars[std::size_t(i)].text) == 0) surnameLevel = CheckLevel::Warn;
    }
    struct OpenRun {
        const KeyTable* trie;
        bool exact;
        int start;
        std::uint64_t key;
    };
    std::vector<OpenRun> openRuns;
    for (const bool exact : {true, false}) {
        const KeyTable& trie = exact ? d.exactTrie : d.nearTrie;
        for (int start = 0; start < name.surnameSize; ++start) {
            std::uint64_t key = 0;
            bool open = true;
            for (int i = start; i < name.surnameSize && open; ++i) {
                const NameChar& c = name.chars[std::size_t(i)];
                if (c.count == 0) {
                    open = false;
                    break;
                }
                key = key << kSyllableBits | (exact ? c.syllables[0].exact : c.syllables[0].near);
                open = trie.find(key) != nullptr;
            }
            if (open) openRuns.push_back({&trie, exact, start, key});
        }
    }

    GivenVerdicts& known = givenVerdicts();
    const std::lock_guard<std::mutex> lock(known.mutex);
    for (std::size_t n = 0; n < givenNames.size(); ++n) {
        const std::string_view given = givenNames[n];
        if (!isCheckableName(given) || !splitGiven(given, name)) continue;
        CheckLevel level = known.levelOf(given, [&] { return givenNameLevel(name); });
        bool blocked = level == CheckLevel::Block;
        if (surnameLevel == CheckLevel::Warn) level = CheckLevel::Warn;
        auto found = verdictOfMatches(level, blocked);
        for (const OpenRun& run : openRuns) {
            if (blocked) break;
            walk(name, *run.trie, run.exact, run.start, name.surnameSize, run.key, found);
        }
        verdicts[n] = blocked ? CheckLevel::Block : level;
    }
    return verdicts;
}

NameCheckResult checkName(std::string_view surname, std::string_view givenName) {
    NameCheckResult result;
    SplitName name;
    if (!splitName(surname, givenName, name)) return result;
    const CheckData& d = checkData();
    auto add = [&](CheckLevel level, const char* kind, std::string explanation,
                   std::string trigger) {
        result.findings.push_back({level, kind, std::move(explanation), std::move(trigger)});
    };

    int at = 0;
    if (const int e = unwantedCharEntry(name, at); e >= 0) {
        const std::string_view ch = name.chars[std::size_t(at)].text;
        add(CheckLevel::Block, "character", lit("名字里的") + quoted(ch) + lit("字不宜用于人名"),
            std::string(ch));
    }
    for (const SoundMatch& m : soundMatches(name)) {
        const UnwantedWord& w = d.unwanted[std::size_t(m.entry)];
        const std::string span = spanText(name, m.start, m.end);
        if (m.exact) {
            add(CheckLevel::Block, "sound",
                quoted(span) + lit("读作 ") + w.reading + lit("，与") + quoted(w.word) +
                    lit("同音（") + categoryWords(w.category) + lit("），容易被取笑"),
                w.word);
        } else {
            add(CheckLevel::Warn, "sound",
                quoted(span) + lit("在 z/zh、n/l、f/h、an/ang 等音不分的口音里像") +
                    quoted(w.word) + lit("（") + categoryWords(w.category) + lit("），可能被取笑"),
                w.word);
        }
    }

    const std::string full = std::string(surname) + std::string(givenName);
    for (const std::string_view text : {std::string_view(full), givenName}) {
        if (text.size() >= 4 && text.size() <= 8 && d.words.find(textKey(text))) {
            add(CheckLevel::Note, "word",
                quoted(text) + lit("是词典里的常用词语或名称，别人可能先想到它的词义"),
                std::string(text));
            break;
        }
    }
    if (full.size() <= 8) {
        if (const std::int32_t* p = d.namesakes.find(textKey(full))) {
            const Person& person = d.people[std::size_t(*p)];
            add(CheckLevel::Note, "namesake",
                lit("与名人同名：") + person.name + lit("（") + person.who + lit("）"),
                person.name);
        }
    }

    for (int i = 0; i < name.size; ++i) {
        const NameChar& c = name.chars[std::size_t(i)];
        const CharReadings& r = d.readings[d.readingIndex[keyOf(c.text)]];
        if (!c.surname && d.polyphone[keyOf(c.text)] && r.count > 1) {
            std::string all;
            for (int k = 1; k <= readingCount(c.text) && k <= 4; ++k)
                all += (k > 1 ? lit("、") : std::string()) + pinyinOf(c.text, k);
            add(CheckLevel::Note, "reading",
                quoted(c.text) + lit("有几个读音（") + all + lit("），本程序按 ") +
                    pinyinOf(c.text, 1) + lit(" 读，请确认家人想要的读音"),
                std::string(c.text));
        }
    }
    for (int i = 0; i + 2 < name.size; ++i) {
        const int tone = name.chars[std::size_t(i)].syllables[0].tone;
        bool same = tone >= 1 && tone <= 4 && name.chars[std::size_t(i)].count > 0;
        for (int j = i + 1; j < i + 3 && same; ++j) {
            same = name.chars[std::size_t(j)].count > 0 &&
                   name.chars[std::size_t(j)].syllables[0].tone == tone;
        }
        if (same) {
            static const char* kToneNames[] = {"", "一", "二", "三", "四"};
            add(CheckLevel::Note, "tones",
                quoted(spanText(name, i, i + 3)) + lit("三个字都读第") + lit(kToneNames[tone]) +
                    lit("声，读起来缺少起伏"),
                spanText(name, i, i + 3));
            break;
        }
    }

    for (int i = 0; i < name.size; ++i) {
        const std::string_view ch = name.chars[std::size_t(i)].text;
        const int level = standardLevel(ch);
        if (level == 0) {
            add(CheckLevel::Warn, "standard",
                quoted(ch) + lit("不在《通用规范汉字表》内，户籍、银行、学校等系统可能无法录入"),
                std::string(ch));
        } else if (level == 3) {
            add(CheckLevel::Note, "standard",
                quoted(ch) + lit("是《通用规范汉字表》的三级字，一些系统的字库可能没有它"),
                std::string(ch));
        }
        if (!isGb2312Char(ch)) {
            add(CheckLevel::Note, "gb2312",
                quoted(ch) + lit("不在 GB2312 字符集内，一些较老的系统打不出这个字"),
                std::string(ch));
        }
    }

    bool hasUmlaut = false;
    result.passport = passportSpelling(name, hasUmlaut);
    if (hasUmlaut) {
        add(CheckLevel::Note, "passport", lit("护照上 ü 写作 YU：") + result.passport,
            result.passport);
    }
    std::stable_sort(result.findings.begin(), result.findings.end(),
                     [](const NameFinding& a, const NameFinding& b) { return a.level < b.level; });
    return result;
}

}  // namespace tovi
