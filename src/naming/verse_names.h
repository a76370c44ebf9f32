#pragma once
// Names from the classics: given names whose characters stand, in order, in one line of the
// built-in verses, each kept with its line, poem and poet.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "characters/character_tables.h"
#include "naming/generate_names.h"
#include "naming/verse_context.h"
#include "naming/verse_corpus.h"

namespace tovi {

// The characters fit for a given name of one sex: the sex's given-name lists plus the further
// characters of data/poetry/extra_chars.txt marked for that sex, leaving out every character that
// the unwanted-word list names and every one outside the general standard list (通用规范汉字表),
// which registration offices follow, and every one that the meanings table gives to the other
// sex alone (绿 suits girls only).
struct VersePoolSex {
    std::vector<std::string> chars;         // GBK, in the order first met
    std::vector<std::uint16_t> slotOfCode;  // by GBK code: 0 outside the pool, else index + 1
    // By index: 3 for a character that stands in five or more of the sex's listed names, 2 for
    // another one of the sex's own lists, 1 for an extra one.
    std::vector<std::uint8_t> fit;
    // The sex's two-character given names of the lists, by their two GBK codes (first << 16 |
    // second): names parents already give.
    std::unordered_set<std::uint32_t> listed;
};

struct VersePool {
    std::array<VersePoolSex, 2> sexes;  // 0 boy, 1 girl
};

// Builds the pool from the tables' name lists and an extra-character table: '#' lines are
// comments; a row is 男, 女 or 男女, a tab, then the characters.
VersePool buildVersePool(const CharacterTables& tables, std::string_view extraTable);

// The pool of the built-in tables, built on first use.
const VersePool& versePool();

struct VerseNamingRequest {
    NamingRequest naming;    // surname, sex, length, filter, minimum and the birth texts; the
                             // further conditions do not apply
    std::string collection;  // GBK: 诗经, 楚辞, 唐诗 or 宋词; empty for all of them
    // Words (GBK) that the name's line or its characters' meanings must each hold (the first 32
    // count); none: any.
    std::vector<std::string> meanings;
};

struct VerseName {
    std::string given;  // GBK, one or two characters
    int score = 0;      // the name score, when the request filters
    const Poem* poem = nullptr;
    std::size_t lineIndex = 0;        // in poem->lines
    std::array<std::size_t, 2> at{};  // byte offsets of the given name's characters in the line
    bool warned = false;              // the whole-name check has a warning about it
    int quality = 0;                  // see verseQuality
    bool negated = false;  // its clause says "not" (不 无 莫 …): the name reads against the line
};

struct VerseNamingResult {
    bool surnameMissing = false;  // the caller shows "请填写姓氏" and changes nothing
    bool unknownCollection = false;
    bool birthInvalid = false;  // filtering by a birth moment that cannot be read: no names
    std::string message;        // GBK: why, with birthInvalid (see readBirthTexts)
    std::string favourable;     // the chart's favourable element when filtered (GBK)
    std::vector<VerseName> names;
};

// Every given name of the request's length taken from one clause of a line of the chosen
// collections: one character, or two characters of one clause in their order (not necessarily
// adjacent), both in the pool of the chosen sex and neither a character of the surname. Left out:
// - poems that verseContext() leaves out, and clauses it rules out by their words of ill omen;
// - a particle on its own, or opening a name (之 兮 其 以 尔 亦 予 乎 矣 也 焉 哉 而 于 与 者 ...);
//   only 之 and 兮 close one, right after the first character in the line, and only where the
//   pair is a listed name of the sex or a name_words.txt entry of 虚字收尾 (敬之, 若兮); a few
//   more characters of verse open or close a name only in some ways (see verse_names.cpp and
//   tools/poetry/README.md: 颜如 of 颜如舜华, 家人, 兰若 of 椒兰其若兹);
// - a pair that is a word of verse that is no given name for the sex (淑女, 月子), and one
//   character of a word never parted (窈 of 窈窕) taken without the other.
// Each name appears once, with the first clause in corpus order that holds it in its best place: a
// poem readers know, side by side, a clause that does not say "not" (see verseQuality); a name
// doubles a character only where the line does (青青). The names are
// sorted by their quality (verseQuality), highest first; with the filter on, names scoring no
// more than the minimum are left out and equal qualities go by score, highest first; ties keep
// the corpus order. With `meanings`, only the names whose line or characters' meanings hold
// every word are kept, those whose line holds every word first. A full name that the whole-name
// check blocks is left out; one it warns about is marked `warned`.
VerseNamingResult verseNames(const CharacterTables& tables, const VerseCorpus& corpus,
                             const VersePool& pool, const VerseNamingRequest& request,
                             const std::function<void()>& onCandidate = {});
// The same with other lists than the built-in ones.
VerseNamingResult verseNames(const CharacterTables& tables, const VerseCorpus& corpus,
                             const VersePool& pool, const VerseContext& context,
                             const VerseNamingRequest& request,
                             const std::function<void()>& onCandidate = {});

// How well a name from the classics reads as a name, the first key of the list's order: each
// character's fit (VersePoolSex::fit), less 1 for one that is good in one sense only (see
// nameMeaningNote); 2 for a poem readers know; 1 for two characters that stand side by side in
// the line (a word of the verse, 子衿); 4 for a name the sex's lists hold, a name parents already
// give, 1 where its characters stand apart in the line; less 4 for a name from a clause that says
// "not" (思远 of 我思不远). One-character names count their character twice.
int verseQuality(const VersePoolSex& sex, const VerseName& name);

// Reads the words of a search by meaning: pieces of Chinese characters separated by spaces (ASCII
// or full-width). Nothing, and `bad` set to the first piece that is not Chinese text, when one
// is not; an empty list for a text of spaces alone.
std::optional<std::vector<std::string>> readMeaningWords(std::string_view gbkText,
                                                         std::string& bad);

// Whether the name's line or the meaning of one of its characters holds `word` (GBK).
bool verseNameHolds(const VerseName& name, std::string_view word);

// The first line in corpus order (of one collection, or of all when `collection` is empty) that
// holds the given name's characters in their order; for a one-character name the first line
// holding it. Nothing for an empty name or one of more than two characters.
std::optional<VerseName> findVerse(const VerseCorpus& corpus, std::string_view given,
                                   std::string_view collection = {});

// The line with where it comes from, as a reader quotes it (GBK):
// "窈窕淑女，君子好逑。——《诗经·周南·关雎》", "床前明月光，疑是地上霜。——李白《静夜思》".
std::string verseCitation(const VerseName& name);

// Where a line comes from, as a list shows it beside the line (GBK): the collection, the poet
// unless unknown, and the title: "诗经《周南·关雎》", "唐诗·李白《静夜思》".
std::string verseSource(const Poem& poem);

// A found name as a proposal of the naming tab: the full name, its score when scored, the mark of
// a doubtful name, and the line quoted with its source (verseCitation) as the extra.
Proposal verseProposal(std::string_view surname, const VerseName& name, bool scored);

// The poem and line that a citation (verseCitation) quotes for a given name, with the name's
// characters found in the line as findVerse finds them; nothing when no poem fits.
std::optional<VerseName> findCitedVerse(const VerseCorpus& corpus, std::string_view given,
                                        std::string_view citation);

// The whole poem as a report shows it (GBK, CR LF after each line): a heading with the title,
// the poet and the dynasty, then each line indented, the name's line marked with "→".
std::string versePoemText(const VerseName& name);

// The line of a found name.
inline std::string_view verseLine(const VerseName& name) {
    return name.poem->lines[name.lineIndex];
}

}  // namespace tovi
