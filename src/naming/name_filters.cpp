/*
 * Decides which given names pass the parents' further filters, and explains an empty result. The
 * read functions turn typed text into filter values and leave their output alone when the text is
 * bad. filteredCandidates runs listed names, and names joined from the wanted character and single
 * characters, through passesFilters, which requires the character, gender, stroke and tone tests
 * all to hold. When nothing is left, whyNoneFiltered repeats that run with one filter at a time to
 * find a message.
 */
#include "naming/name_filters.h"

#include <algorithm>
#include <array>
#include <unordered_set>

#include "characters/pinyin.h"
#include "characters/written_forms.h"
#include "platform/embedded_data.h"
#include "platform/gbk.h"
#include "platform/han_text.h"

namespace tovi {
namespace {

// The tone of the surname's last character as a surname reads (单 shàn, not dān).
int lastSurnameTone(std::string_view surname) {
    const std::vector<std::string> readings = surnameReadings(surname);
    // A surname without readings yields 0, which tonesFit treats as unknown and rejects wherever
    // the surname's tone takes part.
    return readings.empty() ? 0 : toneOfSyllable(readings.back());
}

// Any other number counts as oblique in the caller, so tone 0 has to be sorted out before this is
// asked.
bool level(int tone) {
    return tone == 1 || tone == 2;
}

bool tonesFit(std::string_view surname, const std::vector<std::string_view>& given,
              TonePattern pattern) {
    if (pattern == TonePattern::Any) return true;
    std::vector<int> tones;
    // NoRepeat compares across the border between surname and given name, so it needs the
    // surname's tone at any length. The four level and oblique patterns need exactly two tones,
    // and a one-character given name borrows the surname's as the first.
    if (pattern == TonePattern::NoRepeat || given.size() == 1)
        tones.push_back(lastSurnameTone(surname));
    for (auto ch : given) tones.push_back(toneOfChar(ch));
    // A neutral or unknown tone fits no pattern except Any, which has already returned.
    if (std::find(tones.begin(), tones.end(), 0) != tones.end()) return false;
    if (pattern == TonePattern::NoRepeat) {
        // Only neighbours are compared. Tones 2, 4, 2 pass, while 2, 2, 4 fail at the first pair.
        for (std::size_t i = 1; i < tones.size(); ++i) {
            if (tones[i] == tones[i - 1]) return false;
        }
        return true;
    }
    // The pair patterns are defined for two tones; a given name of three or more characters fits
    // none of them.
    if (tones.size() != 2) return false;
    const bool first = level(tones[0]), second = level(tones[1]);
    switch (pattern) {
        case TonePattern::LevelLevel:
            return first && second;
        case TonePattern::LevelOblique:
            return first && !second;
        case TonePattern::ObliqueLevel:
            return !first && second;
        case TonePattern::ObliqueOblique:
            return !first && !second;
        default:
            return true;
    }
}

bool strokesFit(std::string_view surname, const std::vector<std::string_view>& given,
                const NameFilters& f) {
    // With both ranges open, no strokes are looked up, so characters without a known count are not
    // excluded.
    if (!f.charStrokes.any() && !f.nameStrokes.any()) return true;
    int total = 0;
    for (auto ch : given) {
        const int n = writtenStrokes(ch);
        // holds() refuses a count of 0, so a set character range also drops characters whose
        // strokes are unknown.
        if (f.charStrokes.any() && !f.charStrokes.holds(n)) return false;
        total += n;
    }
    if (!f.nameStrokes.any()) return true;
    for (auto ch : charsOf(surname)) {
        const int n = writtenStrokes(ch);
        // A surname character without a stroke count makes the total meaningless, so the name is
        // refused. Otherwise a surname of 7 strokes with given characters of 8 and 9 totals 24,
        // which the range 20-24 accepts because its ends are inclusive.
        if (n == 0) return false;
        total += n;
    }
    return f.nameStrokes.holds(total);
}

bool wantedCharFits(const std::vector<std::string_view>& given, const NameFilters& f) {
    if (f.wantedChar.empty()) return true;
    for (std::size_t i = 0; i < given.size(); ++i) {
        // Places count from 1 while the index counts from 0. With place 2 and a one-character name
        // no index matches, so the name fails.
        if (given[i] == f.wantedChar && (f.wantedPlace == 0 || f.wantedPlace == int(i) + 1))
            return true;
    }
    return false;
}

}  // namespace

bool readTonePattern(std::string_view utf8, TonePattern& out) {
    static const std::array<std::pair<std::string_view, TonePattern>, 7> kNames = {{
        {"", TonePattern::Any},
        {"不限", TonePattern::Any},
        {"平平", TonePattern::LevelLevel},
        {"平仄", TonePattern::LevelOblique},
        {"仄平", TonePattern::ObliqueLevel},
        {"仄仄", TonePattern::ObliqueOblique},
        {"避免同声调", TonePattern::NoRepeat},
    }};
    // The text must equal a listed name exactly, and `out` is written only on a match.
    for (const auto& [name, pattern] : kNames) {
        if (utf8 == name) {
            out = pattern;
            return true;
        }
    }
    return false;
}

bool readStrokeRange(std::string_view text, StrokeRange& out) {
    const std::size_t dash = text.find('-');
    // Exactly one dash is required. A bare number such as "8" is refused; "8-8" asks for exactly
    // eight strokes.
    if (dash == std::string_view::npos || text.find('-', dash + 1) != std::string_view::npos)
        return false;
    auto number = [](std::string_view digits, int& n) {
        n = 0;
        // An empty side stays 0, which StrokeRange reads as open. A typed 0 is different: it fails
        // the lower bound of 1 below.
        if (digits.empty()) return true;
        // Two digits are enough for 60, and the limit keeps the sum from ever growing large.
        if (digits.size() > 2) return false;
        for (const char c : digits) {
            if (c < '0' || c > '9') return false;
            n = n * 10 + (c - '0');
        }
        return n >= 1 && n <= 60;
    };
    StrokeRange range;
    if (!number(text.substr(0, dash), range.min) || !number(text.substr(dash + 1), range.max))
        return false;
    // "-" alone leaves both sides open and is refused because it would filter nothing. The order
    // check applies only when there is an upper end: "12-5" fails, but "12-" is accepted with min
    // 12 and max 0.
    if (!range.any() || (range.max > 0 && range.min > range.max)) return false;
    out = range;
    return true;
}

std::string readWantedChar(std::string_view utf8, int place, NameFilters& out) {
    // Empty input is valid and removes an earlier wanted character together with its place, so no
    // stale place remains.
    if (utf8.empty()) {
        out.wantedChar.clear();
        out.wantedPlace = 0;
        return {};
    }
    const auto wanted = isChineseText(utf8) ? gbkFromUtf8(utf8) : std::nullopt;
    if (!wanted || wanted->size() != 2) return gbk("想要的字须是一个常用汉字");
    out.wantedChar = *wanted;
    // A place other than 1 or 2 is taken as any place.
    out.wantedPlace = place == 1 || place == 2 ? place : 0;
    return {};
}

int toneOfSyllable(std::string_view gbkPinyin) {
    static const std::array<std::pair<std::string_view, int>, 24> kMarks = {{
        {"ā", 1}, {"ē", 1}, {"ī", 1}, {"ō", 1}, {"ū", 1}, {"ǖ", 1}, {"á", 2}, {"é", 2},
        {"í", 2}, {"ó", 2}, {"ú", 2}, {"ǘ", 2}, {"ǎ", 3}, {"ě", 3}, {"ǐ", 3}, {"ǒ", 3},
        {"ǔ", 3}, {"ǚ", 3}, {"à", 4}, {"è", 4}, {"ì", 4}, {"ò", 4}, {"ù", 4}, {"ǜ", 4},
    }};
    const std::string utf8 = utf8FromGbkLenient(gbkPinyin);
    // The search follows the table's order, not the syllable's, which gives the right tone as long
    // as a single syllable is passed. Plain ü is not listed, since it carries no tone.
    for (const auto& [mark, tone] : kMarks) {
        if (utf8.find(mark) != std::string::npos) return tone;
    }
    return 0;
}

int toneOfChar(std::string_view gbkChar) {
    // Goes by the first reading alone; a surname's special reading is handled by lastSurnameTone
    // instead.
    return toneOfSyllable(pinyinOf(gbkChar, 1));
}

int genderOfChar(std::string_view table, std::string_view gbkChar) {
    static const std::string kMale = gbk("男"), kFemale = gbk("女");
    while (!table.empty()) {
        const std::size_t end = table.find('\n');
        std::string_view row = table.substr(0, end);
        // `row` still views the same text after the prefix is removed, so the table can be
        // advanced before the row is examined. A last row without a line break uses up the rest
        // and ends the loop.
        table.remove_prefix(end == std::string_view::npos ? table.size() : end + 1);
        if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
        const std::size_t tab = row.find('\t');
        if (row.empty() || row.front() == '#' || tab == std::string_view::npos) continue;
        const std::string_view sex = row.substr(0, tab);
        // Rows with another label are passed over.
        if (sex != kMale && sex != kFemale) continue;
        // The first row that holds the character decides; a later row cannot change the answer.
        if (findGbk(row.substr(tab + 1), gbkChar) != std::string_view::npos)
            return sex == kMale ? 0 : 1;
    }
    return -1;
}

bool isGenderedChar(std::string_view gbkChar) {
    if (gbkChar.size() != 2) return false;
    // The list is read once, at the first call, and kept for the life of the program, because this
    // test runs for the characters of every candidate.
    static const std::unordered_set<std::string> listed = [] {
        std::unordered_set<std::string> chars;
        std::string_view table = embedded::find("naming/gendered_chars.txt");
        while (!table.empty()) {
            const std::size_t end = table.find('\n');
            std::string_view row = table.substr(0, end);
            table.remove_prefix(end == std::string_view::npos ? table.size() : end + 1);
            const std::size_t tab = row.find('\t');
            if (row.empty() || row.front() == '#' || tab == std::string_view::npos) continue;
            for (auto ch : charsOf(row.substr(tab + 1))) {
                if (ch.size() == 2) chars.emplace(ch);
            }
        }
        return chars;
    }();
    return listed.count(std::string(gbkChar)) > 0;
}

bool passesFilters(std::string_view surname, std::string_view given, const NameFilters& f) {
    // The pieces are views into `given`, so its text must stay alive until the tests below are
    // done.
    const std::vector<std::string_view> chars = charsOf(given);
    if (!wantedCharFits(chars, f)) return false;
    if (f.neutral &&
        std::any_of(chars.begin(), chars.end(), [](auto ch) { return isGenderedChar(ch); }))
        return false;
    return strokesFit(surname, chars, f) && tonesFit(surname, chars, f.tones);
}

std::vector<std::string> filteredCandidates(std::string_view surname,
                                            const std::vector<std::string>& names,
                                            const std::vector<std::string>& singles,
                                            bool twoCharacters, const NameFilters& f) {
    std::vector<std::string> out;
    std::unordered_set<std::string> seen;
    auto consider = [&](std::string given) {
        // A name enters `seen` only after passing the filters, and the failed insert of a repeat
        // drops it. This matters because joined names below can equal listed ones.
        if (!passesFilters(surname, given, f) || !seen.insert(given).second) return;
        out.push_back(std::move(given));
    };
    if (!f.wantedChar.empty() && !twoCharacters) {
        // The wanted character is the whole name here, but it must still pass the other filters,
        // so the result may be empty.
        consider(f.wantedChar);
        return out;
    }
    // Listed names go first, so a name that is both listed and joined keeps its list position.
    for (const auto& name : names) consider(name);
    if (!f.wantedChar.empty()) {
        for (const auto& single : singles) {
            // A doubled name such as 明明 is not built by joining; it can appear only if `names`
            // lists it.
            if (single == f.wantedChar) continue;
            // Place 0 satisfies both conditions, so each single character gives two names, one in
            // each order.
            if (f.wantedPlace != 2) consider(f.wantedChar + single);
            if (f.wantedPlace != 1) consider(single + f.wantedChar);
        }
    }
    return out;
}

std::string whyNoneFiltered(std::string_view surname, const std::vector<std::string>& names,
                            const std::vector<std::string>& singles, bool twoCharacters,
                            const NameFilters& f) {
    // Checked first because this combination can never give a name, whatever the lists hold, and
    // the general message about the wanted character would not point to the length.
    if (!twoCharacters && f.wantedPlace == 2)
        return gbk("名只有一个字时，想要的字不能放在第二个字，请选“任意位置”或“三字”");
    struct Lone {
        bool set;
        NameFilters alone;
        const char* reason;
    };
    // Each copy starts with all filters off and receives one setting, so an empty result can be
    // blamed on that setting. The wanted character and its place count as one.
    NameFilters wanted, tones, chars, whole, neutral;
    wanted.wantedChar = f.wantedChar;
    wanted.wantedPlace = f.wantedPlace;
    tones.tones = f.tones;
    chars.charStrokes = f.charStrokes;
    whole.nameStrokes = f.nameStrokes;
    neutral.neutral = f.neutral;
    const Lone alone[] = {
        {!f.wantedChar.empty(), wanted, "想要的字放在所选位置上没有合适的名字，请换个位置或换个字"},
        {f.tones != TonePattern::Any, tones, "没有符合所选声调的名字，请换一种声调搭配"},
        {f.charStrokes.any(), chars, "没有每个字都在所选笔画范围内的名字，请放宽笔画范围"},
        {f.nameStrokes.any(), whole, "没有总笔画在所选范围内的名字，请放宽总笔画范围"},
        {f.neutral, neutral, "没有可选的中性名，请取消“中性名”再试"},
    };
    // Table order decides which message is shown when several filters fail alone. Filters that are
    // off are skipped, without a run over the candidates.
    for (const Lone& s : alone) {
        if (s.set && filteredCandidates(surname, names, singles, twoCharacters, s.alone).empty())
            return gbk(s.reason);
    }
    // Reached when each filter alone leaves some name but their combination leaves none.
    return gbk("没有同时符合这些条件的名字，请放宽条件再试");
}

}  // namespace tovi
