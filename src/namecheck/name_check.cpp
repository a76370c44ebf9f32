/*
 * Judges a full name in GBK, either as a bare verdict for many given names under one surname or as
 * a list of explained findings for one name. Both ways split the name into characters with
 * syllables, walk two syllable tries and weigh each entry reached against the run that reached it.
 * nameVerdicts reads the surname once, resumes its open runs for each given name and keeps
 * given-name levels in a table shared by all threads; checkName walks the whole name and does not
 * stop at a block. Levels are ordered with Block lowest, so std::min keeps the graver one.
 */
#include "namecheck/name_check.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <mutex>

#include "characters/pinyin.h"
#include "namecheck/check_syllables.h"
#include "namecheck/check_tables.h"
#include "namecheck/check_texts.h"
#include "namecheck/standard_chars.h"
#include "platform/gbk.h"

namespace tovi {
namespace {

using namespace namecheck;

// ---------------------------------------------------------------------------------------------
// The name taken apart: each character with the readings the check considers. A surname has its
// surname reading; a given-name character its reading 1, and the further readings of the
// characters whose readings differ in names (乐, 长, 朝 ...).

struct NameChar {
    // A view into the caller's text, which must outlive the SplitName.
    std::string_view text;  // two GBK bytes
    bool surname = false;
    // With 0 the character has no usable reading: no sound run can pass through it and the
    // passport spelling skips it.
    int count = 0;  // readings considered
    std::array<Syllable, kMaxReadings> syllables{};
};

// The surname fills chars [0, surnameSize) and the given name [surnameSize, size). Entries past
// `size` may hold leftovers of an earlier, longer name.
struct SplitName {
    std::array<NameChar, kMaxCheckedChars> chars;
    int size = 0;
    int surnameSize = 0;
};

// Tells characters from the symbols and unassigned cells of GBK by their two bytes. Leads 0xA1 to
// 0xA9 hold symbols and pass none of the three tests.
bool isHanChar(std::string_view text, std::size_t pos) {
    if (validCharLengthAt(text, pos) != 2) return false;
    const auto lead = static_cast<unsigned char>(text[pos]);
    const auto trail = static_cast<unsigned char>(text[pos + 1]);
    if (lead <= 0xA0) return true;                      // GBK/3
    // Row 0xD7 of GB2312 ends at trail 0xF9, so 0xD7F9 is accepted and 0xD7FA is not.
    if (lead >= 0xB0 && lead <= 0xF7 && trail >= 0xA1)  // GB2312
        return lead != 0xD7 || trail <= 0xF9;
    return lead >= 0xAA && trail <= 0xA0 && !(lead == 0xFE);  // GBK/4
}

// The surname's syllables as surnameReadings gives them. Remembered for the last few surnames of
// up to four characters on each thread: the surname is read for every candidate.
struct SurnameSyllables {
    // 0 marks an unused slot; a checkable surname is never empty and its bytes are never 0, so its
    // key cannot equal it.
    std::uint64_t key = 0;
    int size = 0;
    std::array<Syllable, 4> syllables{};
};

// Fills `out` from the start with one reading per surname character. A reading that gives no
// syllable keeps its character with count 0, so later positions do not shift. The caller must have
// checked that the surname fits in `chars`, as nothing here tests it.
void readSurname(std::string_view surname, SplitName& out) {
    const std::vector<std::string> readings = surnameReadings(surname);
    out.size = 0;
    for (std::size_t i = 0; i < readings.size() && 2 * i < surname.size(); ++i) {
        NameChar& c = out.chars[std::size_t(out.size++)];
        c.text = surname.substr(2 * i, 2);
        c.surname = true;
        c.count = 0;
        const Syllable s = syllableOfPinyin(readings[i]);
        if (s.exact == 0) continue;
        c.count = 1;
        c.syllables[0] = s;
    }
    out.surnameSize = out.size;
}

void splitSurname(std::string_view surname, SplitName& out) {
    if (surname.size() > 8) return readSurname(surname, out);
    // One table per thread, so no lock is needed. A surname that hashes to a taken slot simply
    // replaces the one there.
    thread_local std::array<SurnameSyllables, 64> known;
    const std::uint64_t key = textKey(surname);
    // Shifting the 64-bit product by 58 leaves 6 bits, an index from 0 to 63; the table size and
    // the shift must change together.
    SurnameSyllables& slot = known[std::size_t((key * 0x9E3779B97F4A7C15ull) >> 58)];
    if (slot.key != key) {
        readSurname(surname, out);
        slot.key = key;
        slot.size = out.size;
        for (int i = 0; i < out.size; ++i) {
            const NameChar& c = out.chars[std::size_t(i)];
            slot.syllables[std::size_t(i)] = c.count ? c.syllables[0] : Syllable{};
        }
        return;
    }
    out.size = out.surnameSize = slot.size;
    for (int i = 0; i < slot.size; ++i) {
        NameChar& c = out.chars[std::size_t(i)];
        // The slot holds syllables only; the text is cut from this call's surname, since a view
        // kept from an earlier call could dangle.
        c.text = surname.substr(2 * std::size_t(i), 2);
        c.surname = true;
        c.syllables[0] = slot.syllables[std::size_t(i)];
        c.count = c.syllables[0].exact != 0 ? 1 : 0;
    }
}

// Replaces the given name after the surname's characters; false when the name is too long.
bool splitGiven(std::string_view given, SplitName& out) {
    if (std::size_t(out.surnameSize) + given.size() / 2 > std::size_t(kMaxCheckedChars))
        return false;
    const CheckData& d = checkData();
    // Going back to the end of the surname lets one SplitName serve a whole list of given names
    // without reading the surname again.
    out.size = out.surnameSize;
    for (std::size_t pos = 0; pos < given.size(); pos += 2) {
        NameChar& c = out.chars[std::size_t(out.size++)];
        c.text = given.substr(pos, 2);
        c.surname = false;
        const CharReadings& r = charReadings(c.text);
        // Further readings count only for characters marked as polyphone. Any other character
        // keeps its first reading, or none if it has none, even though all its syllables are
        // copied.
        c.count = d.polyphone[keyOf(c.text)] ? r.count : std::min<int>(r.count, 1);
        c.syllables = r.syllables;
    }
    return true;
}

bool fitsTheCheck(std::string_view surname, std::string_view given) {
    return (surname.size() + given.size()) / 2 <= std::size_t(kMaxCheckedChars);
}

// ---------------------------------------------------------------------------------------------
// Sound matches.

// A run of the name that reads as an entry of a trie: characters [start, end), by which trie,
// the tones of the readings taken, and whether a further reading was taken.
struct Run {
    std::int32_t group;
    int start, end;
    bool exact;
    bool otherReading;
    std::array<std::uint8_t, kMaxRunSyllables> tones;
    std::array<std::uint16_t, kMaxRunSyllables> syllables;  // the readings' toneless ids
};

// What a run weighs against one unwanted word, and why.
struct Weighed {
    CheckLevel level = CheckLevel::Note;
    bool found = false;
    bool leaveOut = false;
    SoundWhy why = SoundWhy::Same;
};

// The run and the word have the same number of syllables, because the run's key led to the word's
// group. A result with `found` false means the pair weighs nothing.
Weighed weigh(const UnwantedWord& w, const Run& r, int surnameSize) {
    bool tonesMatch = true;
    for (int i = 0; i < w.length; ++i) {
        const int want = w.tones[std::size_t(i)], have = r.tones[std::size_t(i)];
        // An entry tone of 0 accepts anything, and a reading with tone 0 or 5 fits any wanted
        // tone. Wanted 2-3 against 2-5 matches; against 2-4 it does not.
        tonesMatch = tonesMatch && (want == 0 || have == 0 || have == 5 || want == have);
    }
    // A near match counts where one syllable alone needs a merged sound (刘昶 流产); two merges
    // at once (刘凤, 牛粪: n/l and en/eng) are too far to be heard.
    if (!r.exact) {
        // Counts the syllables whose exact ids differ although their near ids agree.
        int merged = 0;
        for (int i = 0; i < w.length; ++i)
            merged += r.syllables[std::size_t(i)] != w.syllables[std::size_t(i)];
        if (merged > 1) return {};
    }
    Weighed out;
    switch (w.weight) {
        case WordWeight::Strong:
            if (r.exact && tonesMatch) {
                out = {CheckLevel::Block, true, false, SoundWhy::Same};
            } else if (r.exact) {
                out = {CheckLevel::Warn, true, false, SoundWhy::OtherTones};
            } else if (tonesMatch) {
                // A near run in other tones falls through and weighs nothing: the sounds or the
                // tones may be off, but not both.
                out = {CheckLevel::Warn, true, false, SoundWhy::NearSounds};
            }
            break;
        case WordWeight::Pun:
            // The run must be exactly the last surname character and the first given one: [0, 2)
            // for a surname of one character, [1, 3) for one of two.
            if (r.exact && tonesMatch && r.start == surnameSize - 1 && r.end == surnameSize + 1)
                out = {CheckLevel::Warn, true, true, SoundWhy::Pun};
            break;
        case WordWeight::Mild:
            if (r.exact && tonesMatch) out = {CheckLevel::Warn, true, false, SoundWhy::Same};
            break;
    }
    // Another reading of a character read several ways counts only with the same syllables.
    if (out.found && r.otherReading && !r.exact) return {};
    // A further reading can at most warn, so a Block is lowered here. leaveOut is kept, so a pun
    // heard through such a reading is still left out.
    if (out.found && r.otherReading) {
        out.level = CheckLevel::Warn;
        out.why = SoundWhy::OtherReading;
    }
    return out;
}

// Walks a trie from character `pos` on, one reading at a time, and calls found(run) for every
// whole entry reached by a run of two or more syllables that takes in a given-name character.
// Stops, returning true, as soon as found returns true.
template <typename Found>
bool walk(const SplitName& name, const KeyTable& trie, bool exact, int start, int pos,
          std::uint64_t key, Run& run, Found& found) {
    // The second limit keeps a key within kMaxRunSyllables ids, so the shift below pushes no id
    // out of the 64 bits.
    if (pos >= name.size || pos - start >= kMaxRunSyllables) return false;
    const NameChar& c = name.chars[std::size_t(pos)];
    const bool before = run.otherReading;
    for (int i = 0; i < c.count; ++i) {
        const Syllable& s = c.syllables[std::size_t(i)];
        // Each syllable shifts the key and adds its id: a run with ids a, b has the key a <<
        // kSyllableBits | b. Frozen tables also hold the prefixes, so a missing key ends this
        // branch at once.
        const std::uint64_t next = key << kSyllableBits | (exact ? s.exact : s.near);
        const std::int32_t* value = trie.find(next);
        if (!value) continue;
        run.tones[std::size_t(pos - start)] = s.tone;
        run.syllables[std::size_t(pos - start)] = s.exact;
        // Set anew for each reading from the state on entry, so trying reading 2 here does not
        // mark the runs of the next loop or of the caller.
        run.otherReading = before || i > 0;
        // An entry inside the surname alone is not reported, as no given name could change it, but
        // the walk still goes on from it to longer entries.
        if (*value != kPrefixOnly && pos > start && pos >= name.surnameSize) {
            run.group = *value;
            run.start = start;
            run.end = pos + 1;
            run.exact = exact;
            if (found(run)) return true;
        }
        if (walk(name, trie, exact, start, pos + 1, next, run, found)) return true;
    }
    // The restore is skipped on a true return. That does no harm in a verdict walk: only a run of
    // first readings can block, so the flag is false at that point.
    run.otherReading = before;
    return false;
}

// The verdict so far; found() of a walk that adds each run's weight and ends at a block.
struct VerdictSoFar {
    CheckLevel level = CheckLevel::Note;
    bool leaveOut = false;
    int surnameSize = 0;

    bool operator()(const Run& r) {
        const CheckData& d = checkData();
        for (const std::int32_t e : d.groups[std::size_t(r.group)]) {
            const Weighed w = weigh(d.unwanted[std::size_t(e)], r, surnameSize);
            if (!w.found) continue;
            // Starts from whatever level the caller has put in, and can only become graver;
            // leaveOut likewise stays set once any entry sets it.
            level = std::min(level, w.level);
            leaveOut = leaveOut || w.leaveOut;
        }
        return level == CheckLevel::Block;
    }
};

// Walks both tries from every start in [from, name.size - 1).
void walkAll(const SplitName& name, int from, VerdictSoFar& verdict) {
    // A block ends everything, since no later run could make the level graver.
    const CheckData& d = checkData();
    Run run{};
    for (int start = from; start + 1 < name.size; ++start) {
        if (walk(name, d.exactTrie, true, start, start, 0, run, verdict)) return;
        if (walk(name, d.nearTrie, false, start, start, 0, run, verdict)) return;
    }
}

// What the given name decides on its own, whatever the surname: its characters and the sound
// runs that start in it.
CheckLevel givenNameLevel(const SplitName& name) {
    const CheckData& d = checkData();
    CheckLevel level = CheckLevel::Note;
    for (int i = name.surnameSize; i < name.size; ++i) {
        const std::string_view ch = name.chars[std::size_t(i)].text;
        if (d.unwantedChar[keyOf(ch)] != 0) return CheckLevel::Block;
        // No early return here, as a later character may still block.
        if (standardLevel(ch) == 0) level = CheckLevel::Warn;
    }
    // Runs starting in the given name cannot be puns, which start at the surname's last character.
    // So leaveOut stays false and the level alone is enough to remember.
    VerdictSoFar verdict;
    verdict.surnameSize = name.surnameSize;
    walkAll(name, name.surnameSize, verdict);
    return std::min(level, verdict.level);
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

    // The caller must hold `mutex`. `compute` must give a level that depends on the given name
    // only, because the answer is reused under other surnames.
    template <typename Compute>
    CheckLevel levelOf(std::string_view given, Compute compute) {
        if (given.size() > 8) return compute();
        const std::uint64_t key = textKey(given);
        // A shift of 50 leaves 14 bits, one index for each of the 16384 slots. The probe below
        // always ends, as at least half of the slots stay empty.
        std::size_t at = std::size_t((key * 0x9E3779B97F4A7C15ull) >> 50) & (kSlots - 1);
        for (; keys[at] != 0; at = (at + 1) & (kSlots - 1)) {
            if (keys[at] == key) return levels[at];
        }
        // At 8192 names the keys are cleared; old levels may stay, since a level is read only
        // after its key matches. This name is computed but not stored, and gets a slot when it is
        // next asked for.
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

const Person* namesakeOf(std::string_view surname, std::string_view given) {
    if (surname.size() + given.size() > 8) return nullptr;
    const CheckData& d = checkData();
    // Joins the two keys without building the full name, which relies on textKey putting the first
    // byte highest. With a surname of 2 bytes the given name's key moves down 16 bits and lands
    // right behind it. A given name that is not empty keeps the surname to 6 bytes here, so the
    // shift stays below 64.
    const std::uint64_t key = textKey(surname) | textKey(given) >> (8 * surname.size());
    const std::int32_t* p = d.namesakes.find(key);
    return p ? &d.people[std::size_t(*p)] : nullptr;
}

std::string spanText(const SplitName& name, int start, int end) {
    std::string out;
    for (int i = start; i < end; ++i) out += name.chars[std::size_t(i)].text;
    return out;
}

// Upper case, ü written YU, the surname apart from the given name.
std::string passportSpelling(const SplitName& name, bool& hasUmlaut) {
    // `hasUmlaut` is only ever set, so the caller must start it at false.
    std::string out;
    for (int i = 0; i < name.size; ++i) {
        if (i == name.surnameSize && i > 0) out += ' ';
        const NameChar& c = name.chars[std::size_t(i)];
        if (c.count == 0) continue;
        for (const char ch : syllableText(c.syllables[0].exact)) {
            // Syllable texts write ü as v, so "lv" comes out as "LYU".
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

}  // namespace

bool NameCheckResult::blocked() const {
    return std::any_of(findings.begin(), findings.end(),
                       [](const NameFinding& f) { return f.level == CheckLevel::Block; });
}

bool NameCheckResult::warned() const {
    // Excludes blocked names, so a name with both kinds of finding counts as blocked only.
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
    // Two bytes per character is what the rest of the code assumes when it cuts text at even
    // offsets, so odd lengths and empty text are refused first.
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
    // The result has one verdict per given name, even for a surname that cannot be checked, so
    // front() is always there.
    return nameVerdicts(surname, std::span<const std::string_view>(&givenName, 1)).front().level;
}

std::vector<CheckLevel> nameCheckVerdicts(std::string_view surname,
                                          std::span<const std::string_view> givenNames) {
    std::vector<CheckLevel> levels;
    levels.reserve(givenNames.size());
    for (const NameVerdict& v : nameVerdicts(surname, givenNames)) levels.push_back(v.level);
    return levels;
}

std::vector<NameVerdict> nameVerdicts(std::string_view surname,
                                      std::span<const std::string_view> givenNames) {
    // One verdict per given name in the same order; names that are not checkable keep the default
    // one.
    std::vector<NameVerdict> verdicts(givenNames.size());
    if (!isCheckableName(surname)) return verdicts;
    const CheckData& d = checkData();
    // Such a surname leaves no room for a given-name character and might overrun `chars`, so it
    // must be turned away before splitSurname.
    if (surname.size() / 2 >= std::size_t(kMaxCheckedChars)) {
        for (std::size_t n = 0; n < givenNames.size(); ++n) {
            if (isCheckableName(givenNames[n])) verdicts[n].level = CheckLevel::Warn;
        }
        return verdicts;
    }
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
        Run run;
    };
    // Two tries times the starts that can matter: a run of six syllables that reaches the given
    // name has at most five in the surname.
    std::array<OpenRun, 2 * (kMaxRunSyllables - 1)> openRuns;
    std::size_t openCount = 0;
    for (const bool exact : {true, false}) {
        const KeyTable& trie = exact ? d.exactTrie : d.nearTrie;
        // A surname of two characters has starts 0 and 1, hence at most four open runs over both
        // tries.
        for (int start = std::max(0, name.surnameSize - (kMaxRunSyllables - 1));
             start < name.surnameSize; ++start) {
            std::uint64_t key = 0;
            Run run{};
            bool open = true;
            for (int i = start; i < name.surnameSize && open; ++i) {
                const NameChar& c = name.chars[std::size_t(i)];
                if (c.count == 0) {
                    open = false;
                    break;
                }
                key = key << kSyllableBits | (exact ? c.syllables[0].exact : c.syllables[0].near);
                run.tones[std::size_t(i - start)] = c.syllables[0].tone;
                run.syllables[std::size_t(i - start)] = c.syllables[0].exact;
                // A run whose key is not even a prefix can never become an entry, whatever
                // follows, so it is dropped for the whole list.
                open = trie.find(key) != nullptr;
            }
            if (open) openRuns[openCount++] = {&trie, exact, start, key, run};
        }
    }

    GivenVerdicts& known = givenVerdicts();
    // Held for the whole list, because levelOf reads and writes the shared table for each name;
    // calls from other threads wait here.
    const std::lock_guard<std::mutex> lock(known.mutex);
    for (std::size_t n = 0; n < givenNames.size(); ++n) {
        const std::string_view given = givenNames[n];
        if (!isCheckableName(given)) continue;
        NameVerdict& v = verdicts[n];
        if (!splitGiven(given, name)) {
            v.level = CheckLevel::Warn;  // too long to be checked: never clean
            continue;
        }
        VerdictSoFar verdict;
        verdict.surnameSize = name.surnameSize;
        // This level comes from the table or from walks that start in the given name; the open
        // runs below add the ones that start in the surname. Together they cover the starts
        // checkName uses.
        verdict.level = known.levelOf(given, [&] { return givenNameLevel(name); });
        if (verdict.level != CheckLevel::Block) {
            // Added only after the lookup, so the surname's own level never gets into the
            // remembered one.
            verdict.level = std::min(verdict.level, surnameLevel);
            for (std::size_t o = 0; o < openCount; ++o) {
                OpenRun& open = openRuns[o];
                // Resumes at the first given-name character with the surname's key. The walk
                // overwrites only the tones and syllables from there on, so the same open run
                // serves the next name.
                if (walk(name, *open.trie, open.exact, open.start, name.surnameSize, open.key,
                         open.run, verdict)) {
                    break;
                }
            }
        }
        if (verdict.level != CheckLevel::Block) {
            if (const Person* p = namesakeOf(surname, given)) {
                // A notorious namesake makes the name at least a warning; any other kind leaves
                // the level alone and is only flagged.
                if (p->kind == PersonKind::Notorious)
                    verdict.level = std::min(verdict.level, CheckLevel::Warn);
                else
                    v.namesake = true;
            }
        }
        v.level = verdict.level;
        // Meaningful only for a name that is not blocked, so a block clears it.
        v.leaveOut = verdict.leaveOut && verdict.level != CheckLevel::Block;
    }
    return verdicts;
}

NameCheckResult checkName(std::string_view surname, std::string_view givenName) {
    NameCheckResult result;
    // An empty result here means that nothing was checked, so callers who need the difference must
    // ask isCheckableName.
    if (!isCheckableName(surname) || !isCheckableName(givenName)) return result;
    auto add = [&](CheckLevel level, const char* kind, std::string explanation,
                   std::string_view trigger) {
        result.findings.push_back({level, kind, std::move(explanation), std::string(trigger)});
    };
    // Must come before the split: splitSurname does not test the length, and the result of
    // splitGiven is ignored below.
    if (!fitsTheCheck(surname, givenName)) {
        add(CheckLevel::Warn, "length", tooLongText(kMaxCheckedChars), "");
        return result;
    }
    SplitName name;
    splitSurname(surname, name);
    splitGiven(givenName, name);
    const CheckData& d = checkData();

    for (int i = name.surnameSize; i < name.size; ++i) {
        const std::string_view ch = name.chars[std::size_t(i)].text;
        if (d.unwantedChar[keyOf(ch)] != 0) {
            add(CheckLevel::Block, "character", unwantedCharText(ch), ch);
            // One such character already blocks the name, so later ones are not listed.
            break;
        }
    }

    // Every run that sounds like an unwanted word, each word once per place at its weightiest.
    struct Found {
        std::int32_t entry;
        int start, end;
        Weighed weighed;
    };
    std::vector<Found> sounds;
    auto collect = [&](const Run& r) {
        for (const std::int32_t e : d.groups[std::size_t(r.group)]) {
            const Weighed w = weigh(d.unwanted[std::size_t(e)], r, name.surnameSize);
            if (!w.found) continue;
            // The same word can be reached at one place through both tries or through several
            // readings. The exact trie is walked first and only a strictly graver match replaces
            // the stored one, so on a tie the first explanation stays.
            auto same = std::find_if(sounds.begin(), sounds.end(), [&](const Found& f) {
                return f.entry == e && f.start == r.start && f.end == r.end;
            });
            if (same == sounds.end())
                sounds.push_back({e, r.start, r.end, w});
            else if (w.level < same->weighed.level)
                same->weighed = w;
        }
        // Never asks the walk to stop, unlike VerdictSoFar, so that findings below a block are
        // listed too.
        return false;
    };
    Run run{};
    for (int start = 0; start + 1 < name.size; ++start) {
        walk(name, d.exactTrie, true, start, start, 0, run, collect);
        walk(name, d.nearTrie, false, start, start, 0, run, collect);
    }
    for (const Found& f : sounds) {
        const UnwantedWord& w = d.unwanted[std::size_t(f.entry)];
        add(f.weighed.level, "sound",
            soundText(f.weighed.why, f.weighed.level == CheckLevel::Block,
                      spanText(name, f.start, f.end), w),
            w.word);
    }

    const std::string full = std::string(surname) + std::string(givenName);
    // The full name is tried before the given name and only the first hit is reported. With a
    // surname of one character and a given name of two, the texts are 6 and 4 bytes; a given name
    // of one character is too short to be looked up.
    for (const std::string_view text : {std::string_view(full), givenName}) {
        if (text.size() >= 4 && text.size() <= 8 && isOrdinaryWord(text)) {
            add(CheckLevel::Note, "word", ordinaryWordText(text), text);
            break;
        }
    }
    if (const Person* p = namesakeOf(surname, givenName)) {
        add(p->kind == PersonKind::Notorious ? CheckLevel::Warn : CheckLevel::Note, "namesake",
            namesakeText(*p), p->name);
    }

    for (int i = name.surnameSize; i < name.size; ++i) {
        const NameChar& c = name.chars[std::size_t(i)];
        if (d.polyphone[keyOf(c.text)] && c.count > 1)
            add(CheckLevel::Note, "reading", readingsText(c.text), c.text);
    }
    for (int i = 0; i + 2 < name.size; ++i) {
        const int tone = name.chars[std::size_t(i)].syllables[0].tone;
        // Only tones 1 to 4 of first readings count, so a neutral or unknown tone breaks the row.
        // Tones 4-2-2-2 match at i = 1; a name of two characters never enters the loop.
        bool same = tone >= 1 && tone <= 4 && name.chars[std::size_t(i)].count > 0;
        for (int j = i + 1; j < i + 3 && same; ++j) {
            same = name.chars[std::size_t(j)].count > 0 &&
                   name.chars[std::size_t(j)].syllables[0].tone == tone;
        }
        if (same) {
            add(CheckLevel::Note, "tones", sameTonesText(spanText(name, i, i + 3), tone),
                spanText(name, i, i + 3));
            break;
        }
    }

    for (int i = 0; i < name.size; ++i) {
        const std::string_view ch = name.chars[std::size_t(i)].text;
        const int level = standardLevel(ch);
        // Covers the surname too, as nameVerdicts does through surnameLevel, so both ways warn
        // about the same characters.
        if (level == 0) {
            add(CheckLevel::Warn, "standard", outsideStandardText(ch), ch);
        } else if (level == 3) {
            add(CheckLevel::Note, "standard", levelThreeText(ch), ch);
        }
        if (!isGb2312Char(ch)) add(CheckLevel::Note, "gb2312", outsideGb2312Text(ch), ch);
    }

    bool hasUmlaut = false;
    // The spelling is filled in for every name that is checked, whether or not it leads to a
    // finding.
    result.passport = passportSpelling(name, hasUmlaut);
    if (hasUmlaut)
        add(CheckLevel::Note, "passport", passportUmlautText(result.passport), result.passport);
    // Puts blocks first, then warnings, then notes. The stable sort keeps findings of one level in
    // the order in which they were added above.
    std::stable_sort(result.findings.begin(), result.findings.end(),
                     [](const NameFinding& a, const NameFinding& b) { return a.level < b.level; });
    return result;
}

}  // namespace tovi
