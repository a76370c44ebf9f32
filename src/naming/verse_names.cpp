#include "naming/verse_names.h"

#include <algorithm>

#include "chart/birth_chart.h"
#include "chart/birth_input.h"
#include "namecheck/name_check.h"
#include "namecheck/name_check_report.h"
#include "namecheck/standard_chars.h"
#include "platform/embedded_data.h"
#include "platform/gbk.h"
#include "scoring/name_score.h"

namespace tovi {
namespace {

std::uint16_t codeOf(std::string_view ch) {
    return std::uint16_t(static_cast<unsigned char>(ch[0]) << 8 |
                         static_cast<unsigned char>(ch[1]));
}

// Calls f(byte offset, character) for every two-byte character of a GBK text.
template <typename F>
void forEachChar(std::string_view text, F f) {
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t len = charLengthAt(text, pos);
        if (len == 2) f(pos, text.substr(pos, 2));
        pos += len;
    }
}

void addToPool(VersePoolSex& sex, std::string_view text) {
    forEachChar(text, [&sex](std::size_t, std::string_view ch) {
        std::uint16_t& slot = sex.slotOfCode[codeOf(ch)];
        if (slot != 0) return;
        // A character that registration offices may refuse, or one that spoils any name.
        if (standardLevel(ch) == 0 || isUnwantedNameChar(ch)) return;
        sex.chars.emplace_back(ch);
        slot = static_cast<std::uint16_t>(sex.chars.size());
    });
}

// Scores every name against the birth chart, drops those at or below the minimum and sorts the
// rest, highest first, ties in corpus order. False, with the reason and no names, when the birth
// texts form no birth moment.
bool scoreAndSort(const CharacterTables& t, const NamingRequest& naming, VerseNamingResult& result,
                  const std::function<void()>& onCandidate) {
    const BirthReading reading = readBirthTexts(birthTextsOf(naming));
    if (!reading.input) {
        result.birthInvalid = true;
        result.message = reading.error;
        result.names.clear();
        return false;
    }
    result.favourable = computeBirthChart(*reading.input).favourable;
    const int minimum = minimumScore(naming.minimumScoreIndex);
    const ScoringRun run = startScoringRun(t, naming.surname, result.favourable);
    int scored = 0;
    for (auto& name : result.names) {
        if (onCandidate && ++scored % kCandidatesPerCall == 0) onCandidate();
        name.score = scoreInRun(t, run, name.given);
    }
    std::erase_if(result.names, [minimum](const VerseName& name) { return name.score <= minimum; });
    std::stable_sort(result.names.begin(), result.names.end(),
                     [](const VerseName& a, const VerseName& b) { return a.score > b.score; });
    return true;
}

}  // namespace

VersePool buildVersePool(const CharacterTables& t, std::string_view extraTable) {
    VersePool pool;
    for (auto& sex : pool.sexes) sex.slotOfCode.assign(65536, 0);
    const std::vector<std::string>* lists[2][2] = {{&t.maleChars, &t.maleNames},
                                                   {&t.femaleChars, &t.femaleNames}};
    for (int s = 0; s < 2; ++s) {
        for (const auto* list : lists[s]) {
            for (const auto& entry : *list) addToPool(pool.sexes[s], entry);
        }
    }
    const std::string boy = gbk("男"), girl = gbk("女"), both = gbk("男女");
    while (!extraTable.empty()) {
        const std::size_t end = extraTable.find('\n');
        std::string_view row = extraTable.substr(0, end);
        extraTable.remove_prefix(end == std::string_view::npos ? extraTable.size() : end + 1);
        if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
        const std::size_t tab = row.find('\t');
        if (row.empty() || row.front() == '#' || tab == std::string_view::npos) continue;
        const std::string_view sexText = row.substr(0, tab);
        const std::string_view chars = row.substr(tab + 1);
        if (sexText == boy || sexText == both) addToPool(pool.sexes[0], chars);
        if (sexText == girl || sexText == both) addToPool(pool.sexes[1], chars);
    }
    return pool;
}

const VersePool& versePool() {
    static const VersePool pool =
        buildVersePool(characterTables(), embedded::find("poetry/extra_chars.txt"));
    return pool;
}

VerseNamingResult verseNames(const CharacterTables& t, const VerseCorpus& corpus,
                             const VersePool& pool, const VerseNamingRequest& request,
                             const std::function<void()>& onCandidate) {
    VerseNamingResult result;
    const NamingRequest& naming = request.naming;
    if (naming.surname.empty()) {
        result.surnameMissing = true;
        return result;
    }
    const auto& collections = verseCollections();
    if (!request.collection.empty() && std::find(collections.begin(), collections.end(),
                                                 request.collection) == collections.end()) {
        result.unknownCollection = true;
        return result;
    }
    if (naming.sexIndex != 0 && naming.sexIndex != 1) return result;
    const VersePoolSex& sex = pool.sexes[naming.sexIndex];
    const std::size_t n = sex.chars.size();
    const bool two = naming.lengthIndex != 0;

    // A pool slot is left out when it is one of the surname's characters.
    std::vector<char> usable(n + 1, 1);
    usable[0] = 0;
    forEachChar(naming.surname,
                [&](std::size_t, std::string_view ch) { usable[sex.slotOfCode[codeOf(ch)]] = 0; });

    // The verses' particles make a name only beside a word that carries meaning (羲之, not 之兮),
    // never one on its own; most of them open a name well (以宁, 亦菲, 其琛) but end one badly
    // (思以, 姝其): only 之 and 兮 may close it (敬之, 若兮).
    std::vector<char> particle(n, 0);
    std::vector<char> neverLast(n, 0);
    for (const char* word : {"之", "兮", "其", "以", "尔", "亦", "予"}) {
        const std::size_t slot = sex.slotOfCode[codeOf(gbk(word))];
        if (slot == 0) continue;
        particle[slot - 1] = 1;
        neverLast[slot - 1] = std::string_view(word) != "之" && std::string_view(word) != "兮";
    }

    std::vector<char> seen(two ? n * n : n, 0);
    struct Hit {
        std::size_t at;
        std::size_t slot;
    };
    std::vector<Hit> hits;
    for (const Poem& poem : corpus.poems) {
        if (!request.collection.empty() && poem.collection != request.collection) continue;
        for (std::size_t li = 0; li < poem.lines.size(); ++li) {
            const std::string_view line = poem.lines[li];
            hits.clear();
            forEachChar(line, [&](std::size_t at, std::string_view ch) {
                const std::size_t slot = sex.slotOfCode[codeOf(ch)];
                if (usable[slot]) hits.push_back({at, slot - 1});
            });
            for (std::size_t i = 0; i < hits.size(); ++i) {
                if (!two) {
                    if (particle[hits[i].slot]) continue;
                    char& mark = seen[hits[i].slot];
                    if (mark) continue;
                    mark = 1;
                    result.names.push_back(
                        {sex.chars[hits[i].slot], 0, &poem, li, {hits[i].at, 0}});
                    continue;
                }
                for (std::size_t j = i + 1; j < hits.size(); ++j) {
                    if (particle[hits[i].slot] && particle[hits[j].slot]) continue;
                    if (neverLast[hits[j].slot]) continue;
                    char& mark = seen[hits[i].slot * n + hits[j].slot];
                    if (mark) continue;
                    mark = 1;
                    result.names.push_back({sex.chars[hits[i].slot] + sex.chars[hits[j].slot],
                                            0,
                                            &poem,
                                            li,
                                            {hits[i].at, hits[j].at}});
                }
            }
        }
    }

    if (naming.filter && !scoreAndSort(t, naming, result, onCandidate)) return result;
    // A name that reads as something unwanted is never proposed; a doubtful one is marked.
    std::vector<std::string_view> givens;
    givens.reserve(result.names.size());
    for (const VerseName& name : result.names) givens.push_back(name.given);
    const std::vector<CheckLevel> verdicts = nameCheckVerdicts(naming.surname, givens);
    std::size_t at = 0;
    std::erase_if(result.names, [&](VerseName& name) {
        const CheckLevel verdict = verdicts[at++];
        name.warned = verdict == CheckLevel::Warn;
        return verdict == CheckLevel::Block;
    });
    return result;
}

std::optional<VerseName> findVerse(const VerseCorpus& corpus, std::string_view given,
                                   std::string_view collection) {
    const bool two =
        given.size() == 4 && charLengthAt(given, 0) == 2 && charLengthAt(given, 2) == 2;
    if (!two && !(given.size() == 2 && charLengthAt(given, 0) == 2)) return std::nullopt;
    const std::string_view first = given.substr(0, 2);
    for (const Poem& poem : corpus.poems) {
        if (!collection.empty() && poem.collection != collection) continue;
        for (std::size_t li = 0; li < poem.lines.size(); ++li) {
            const std::string_view line = poem.lines[li];
            const std::size_t a = findGbk(line, first);
            if (a == std::string_view::npos) continue;
            if (!two) return VerseName{std::string(given), 0, &poem, li, {a, 0}};
            const std::size_t b = findGbk(line, given.substr(2, 2), a + 2);
            if (b != std::string_view::npos)
                return VerseName{std::string(given), 0, &poem, li, {a, b}};
        }
    }
    return std::nullopt;
}

std::string verseCitation(const VerseName& name) {
    const Poem& poem = *name.poem;
    static const std::string kDash = gbk("——"), kOpen = gbk("《"), kClose = gbk("》"),
                             kDot = gbk("·"), kAnonymous = gbk("佚名"), kShijing = gbk("诗经"),
                             kChuci = gbk("楚辞");
    std::string out(verseLine(name));
    out += kDash;
    if (poem.author != kAnonymous) out += poem.author;
    out += kOpen;
    // The two oldest collections are named with the piece; 唐诗 and 宋词 by their poet alone.
    if (poem.collection == kShijing || poem.collection == kChuci) {
        out += poem.collection;
        out += kDot;
    }
    out += poem.title;
    out += kClose;
    return out;
}

std::string verseSource(const Poem& poem) {
    static const std::string kOpen = gbk("《"), kClose = gbk("》"), kDot = gbk("·"),
                             kAnonymous = gbk("佚名");
    std::string out(poem.collection);
    if (poem.author != kAnonymous) out.append(kDot).append(poem.author);
    return out.append(kOpen).append(poem.title).append(kClose);
}

Proposal verseProposal(std::string_view surname, const VerseName& name, bool scored) {
    Proposal p{std::string(surname), name.given, std::nullopt, {}, verseCitation(name)};
    if (scored) p.score = name.score;
    if (name.warned) p.marks.push_back(warnedNameMark());
    return p;
}

}  // namespace tovi
