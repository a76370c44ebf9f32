#pragma once
// Names from the classics: given names whose characters stand, in order, in one line of the
// built-in verses, each kept with its line, poem and poet.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "characters/character_tables.h"
#include "naming/generate_names.h"
#include "naming/verse_corpus.h"

namespace tovi {

// The characters fit for a given name of one sex: the sex's given-name lists plus the further
// characters of data/poetry/extra_chars.txt marked for that sex, leaving out every character that
// the unwanted-word list names and every one outside the general standard list (通用规范汉字表),
// which registration offices follow.
struct VersePoolSex {
    std::vector<std::string> chars;         // GBK, in the order first met
    std::vector<std::uint16_t> slotOfCode;  // by GBK code: 0 outside the pool, else index + 1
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
};

struct VerseName {
    std::string given;  // GBK, one or two characters
    int score = 0;      // the name score, when the request filters
    const Poem* poem = nullptr;
    std::size_t lineIndex = 0;        // in poem->lines
    std::array<std::size_t, 2> at{};  // byte offsets of the given name's characters in the line
    bool warned = false;              // the whole-name check has a warning about it
};

struct VerseNamingResult {
    bool surnameMissing = false;  // the caller shows "请填写姓氏" and changes nothing
    bool unknownCollection = false;
    bool birthInvalid = false;  // filtering by a birth moment that cannot be read: no names
    std::string message;        // GBK: why, with birthInvalid (see readBirthTexts)
    std::string favourable;     // the chart's favourable element when filtered (GBK)
    std::vector<VerseName> names;
};

// Every given name of the request's length taken from one line of the chosen collections: one
// character, or two characters of one line in their order (not necessarily adjacent), both in
// the pool of the chosen sex, neither a character of the surname, and not both of them particles
// (之 兮 其 以 尔 亦 予). Each name appears once,
// with the first line in corpus order that holds it. With the filter on, names scoring no more
// than the minimum are left out and the rest are sorted by score, highest first, ties in corpus
// order; without it the names keep the corpus order and carry no score. A full name that the
// whole-name check blocks is left out; one it warns about is marked `warned`.
VerseNamingResult verseNames(const CharacterTables& tables, const VerseCorpus& corpus,
                             const VersePool& pool, const VerseNamingRequest& request,
                             const std::function<void()>& onCandidate = {});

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

// The line of a found name.
inline std::string_view verseLine(const VerseName& name) {
    return name.poem->lines[name.lineIndex];
}

}  // namespace tovi
