#include "naming/sibling_names.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <unordered_map>
#include <unordered_set>

#include "characters/written_forms.h"
#include "chart/birth_chart.h"
#include "chart/birth_input.h"
#include "chart/chart_schools.h"
#include "namecheck/name_check.h"
#include "naming/name_constraints.h"
#include "naming/verse_context.h"
#include "naming/verse_names.h"
#include "platform/embedded_data.h"
#include "platform/gbk.h"
#include "platform/han_text.h"
#include "scoring/name_score.h"

namespace tovi {
namespace {

std::string quoted(std::string_view text) {
    return gbk("“") + std::string(text) + gbk("”");
}

const char* placeName(std::size_t i) {
    return i == 0 ? "第一个字" : "第二个字";
}

bool level(int tone) {
    return tone == 1 || tone == 2;
}

// 平 or 仄 of each character; empty when a character has no tone.
std::string toneClasses(const std::vector<std::string_view>& chars) {
    std::string out;
    for (auto ch : chars) {
        const int tone = toneOfChar(ch);
        if (tone == 0) return {};
        out += gbk(level(tone) ? "平" : "仄");
    }
    return out;
}

// The clauses of a line of verse that names may come from, as byte ranges between its
// punctuation marks: a clause with a word of ill omen is left out, and so is every clause of a
// line with such a word for the whole line, as for the other names from the classics.
std::vector<std::pair<std::size_t, std::size_t>> clausesOf(std::string_view line) {
    thread_local std::vector<VerseClause> clauses;
    lineClauses(verseContext(), line, clauses);
    std::vector<std::pair<std::size_t, std::size_t>> out;
    for (const VerseClause& clause : clauses)
        if (clause.usable && clause.end > clause.begin) out.emplace_back(clause.begin, clause.end);
    return out;
}

// Where the characters of `given` stand in order inside [from, to) of `line`: their byte
// offsets, or nothing.
std::optional<std::array<std::size_t, 2>> placeIn(std::string_view line, std::size_t from,
                                                  std::size_t to, std::string_view given) {
    const std::string_view clause = line.substr(0, to);
    const std::size_t a = findGbk(clause, given.substr(0, 2), from);
    if (a == std::string_view::npos) return std::nullopt;
    if (given.size() == 2) return std::array<std::size_t, 2>{a, 0};
    const std::size_t b = findGbk(clause, given.substr(2, 2), a + 2);
    if (b == std::string_view::npos) return std::nullopt;
    return std::array<std::size_t, 2>{a, b};
}

// The favourable element of the request's birth data; false with the reason when the texts form
// no birth moment.
bool favourableOf(const NamingRequest& r, std::string& favourable, std::string& error) {
    const BirthReading reading = readBirthTexts(birthTextsOf(r));
    if (!reading.input) {
        error = reading.error;
        return false;
    }
    favourable = favourableBy(computeBirthChart(*reading.input), reading.input->method);
    return true;
}

// Runs the whole-name check over the names (a blocked one is dropped, a doubtful one marked) and,
// when the request filters, scores them and keeps those above the minimum. False when the birth
// data cannot be read.
bool checkAndScore(const CharacterTables& t, const FamilyRequest& request,
                   std::vector<FamilyName>& names, FamilyResult& result) {
    const NamingRequest& naming = request.naming;
    std::vector<std::string_view> givens;
    givens.reserve(names.size());
    for (const auto& n : names) givens.push_back(n.given);
    const std::vector<CheckLevel> verdicts = nameCheckVerdicts(naming.surname, givens);
    std::size_t at = 0;
    std::erase_if(names, [&](FamilyName& n) {
        const CheckLevel verdict = verdicts[at++];
        n.warned = verdict == CheckLevel::Warn;
        return verdict == CheckLevel::Block;
    });
    if (!naming.filter) return true;
    std::string error;
    if (!favourableOf(naming, result.favourable, error)) {
        result.birthInvalid = true;
        result.message = error;
        names.clear();
        return false;
    }
    result.scored = true;
    const int minimum = minimumScore(naming.minimumScoreIndex);
    const ScoringRun run = startScoringRun(t, naming.surname, result.favourable);
    for (auto& n : names) n.score = scoreInRun(t, run, n.given);
    std::erase_if(names, [minimum](const FamilyName& n) { return *n.score <= minimum; });
    return true;
}

bool fitsSex(const MeaningPair& pair, int sexIndex) {
    return pair.sex < 0 || pair.sex == sexIndex;
}

// The usual lists' candidates for the request, with `extra` names added, under its conditions
// and filters; the reason in `why` when they leave none.
std::vector<std::string> listCandidates(const CharacterTables& t, const FamilyRequest& request,
                                        std::vector<std::string> extra, std::string& why) {
    const NamingRequest& naming = request.naming;
    const bool two = naming.lengthIndex != 0;
    const auto& listed = candidateNames(t, naming.sexIndex, naming.lengthIndex);
    const auto& singles = candidateNames(t, naming.sexIndex, 0);
    std::vector<std::string> names(listed);
    names.insert(names.end(), std::make_move_iterator(extra.begin()),
                 std::make_move_iterator(extra.end()));
    if (naming.constraints.any()) {
        if (!naming.constraints.fixedChar.empty() && !two) {
            why = gbk("固定一个字（字辈）时，名字个数请选“三字”");
            return {};
        }
        names = constrainedCandidates(t, names, singles, naming.constraints);
        if (names.empty()) {
            why = gbk("没有符合这些条件的名字，请放宽条件再试");
            return {};
        }
    }
    std::vector<std::string> out =
        filteredCandidates(naming.surname, names, singles, two, request.naming.filters);
    if (out.empty())
        why = whyNoneFiltered(naming.surname, names, singles, two, request.naming.filters);
    return out;
}

// The names of the sex's verse pool that stand in order inside one clause of a line: one
// character, or two in their order. The particles and the surname's characters are left out.
template <typename F>
void namesInClause(std::string_view line, std::size_t from, std::size_t to,
                   const VersePoolSex& pool, const std::string& surname, bool two, F f) {
    static const std::vector<std::string> kParticles = {gbk("之"), gbk("兮"), gbk("其"), gbk("以"),
                                                        gbk("尔"), gbk("亦"), gbk("予")};
    std::vector<std::size_t> usable;
    for (std::size_t at = from; at < to;) {
        const std::size_t length = std::max<std::size_t>(1, charLengthAt(line, at));
        const std::string_view ch = line.substr(at, length);
        if (length == 2) {
            const std::uint16_t code = std::uint16_t(static_cast<unsigned char>(ch[0]) << 8 |
                                                     static_cast<unsigned char>(ch[1]));
            if (pool.slotOfCode[code] != 0 && findGbk(surname, ch) == std::string_view::npos &&
                std::find(kParticles.begin(), kParticles.end(), ch) == kParticles.end())
                usable.push_back(at);
        }
        at += length;
    }
    for (std::size_t i = 0; i < usable.size(); ++i) {
        if (!two) {
            f(std::string(line.substr(usable[i], 2)), std::array<std::size_t, 2>{usable[i], 0});
            continue;
        }
        for (std::size_t j = i + 1; j < usable.size(); ++j) {
            // A character twice makes a name only as the verse doubles it (悠悠), not from two
            // places of the clause (如切如磋).
            if (line.substr(usable[i], 2) == line.substr(usable[j], 2) &&
                usable[j] != usable[i] + 2)
                continue;
            std::string given(line.substr(usable[i], 2));
            given += line.substr(usable[j], 2);
            f(std::move(given), std::array<std::size_t, 2>{usable[i], usable[j]});
        }
    }
}

std::string verseTieText(const Poem& poem, std::size_t lineIndex) {
    VerseName where;
    where.poem = &poem;
    where.lineIndex = lineIndex;
    return gbk("同出一句：") + verseCitation(where);
}

bool inCollection(const Poem& poem, const std::string& collection) {
    return collection.empty() || poem.collection == collection;
}

// Sorts names beside a sibling: strongest tie first, then more ties, then the higher score;
// otherwise the order found.
void sortBySiblingTies(std::vector<FamilyName>& names) {
    std::stable_sort(names.begin(), names.end(), [](const FamilyName& a, const FamilyName& b) {
        if (a.ties.front().kind != b.ties.front().kind)
            return a.ties.front().kind < b.ties.front().kind;
        if (a.ties.size() != b.ties.size()) return a.ties.size() > b.ties.size();
        return a.score.value_or(0) > b.score.value_or(0);
    });
}

FamilyResult siblingFromLists(const CharacterTables& t, const FamilyRequest& request) {
    FamilyResult result;
    const NamingRequest& naming = request.naming;
    const bool two = naming.lengthIndex != 0;
    const std::vector<std::string_view> sibling = charsOf(request.sibling);
    // Names made of the sibling's generation character in its place and each single character of
    // the sex in the other, and the listed partners of the sibling's name.
    std::vector<std::string> extra;
    if (two && sibling.size() == 2) {
        for (const auto& single : candidateNames(t, naming.sexIndex, 0)) {
            extra.push_back(std::string(sibling[0]) + single);
            extra.push_back(single + std::string(sibling[1]));
        }
    }
    for (const MeaningPair& pair : meaningPairs()) {
        if (!fitsSex(pair, naming.sexIndex)) continue;
        if (pair.first == request.sibling) extra.push_back(pair.second);
        if (pair.second == request.sibling) extra.push_back(pair.first);
    }
    std::string why;
    const std::vector<std::string> candidates = listCandidates(t, request, std::move(extra), why);
    if (candidates.empty()) {
        result.message = why;
        return result;
    }
    const std::size_t wanted = two ? 4 : 2;
    for (const auto& given : candidates) {
        if (given.size() != wanted || soundsLikeName(request.sibling, given) ||
            namesTheEldest(given))
            continue;
        std::vector<SiblingTie> ties = tiesBetween(request.sibling, given, meaningPairs(), t);
        if (ties.empty() || !makesPair(ties.front().kind)) continue;
        result.names.push_back({given, std::move(ties), std::nullopt, false});
    }
    if (!checkAndScore(t, request, result.names, result)) return result;
    sortBySiblingTies(result.names);
    return result;
}

FamilyResult siblingFromVerses(const CharacterTables& t, const FamilyRequest& request) {
    FamilyResult result;
    const NamingRequest& naming = request.naming;
    const bool two = naming.lengthIndex != 0;
    const VersePoolSex& pool = versePool().sexes[std::size_t(naming.sexIndex)];
    std::unordered_set<std::string> seen;
    for (const Poem& poem : verseCorpus().poems) {
        if (!inCollection(poem, request.collection) || poemLeftOut(verseContext(), poem)) continue;
        for (std::size_t li = 0; li < poem.lines.size(); ++li) {
            const std::string_view line = poem.lines[li];
            if (findGbk(line, request.sibling.substr(0, 2)) == std::string_view::npos) continue;
            const auto clauses = clausesOf(line);
            for (std::size_t k = 0; k < clauses.size(); ++k) {
                if (!placeIn(line, clauses[k].first, clauses[k].second, request.sibling)) continue;
                for (std::size_t m = 0; m < clauses.size(); ++m) {
                    if (m == k) continue;
                    namesInClause(
                        line, clauses[m].first, clauses[m].second, pool, naming.surname, two,
                        [&](std::string given, std::array<std::size_t, 2>) {
                            if (soundsLikeName(request.sibling, given) || namesTheEldest(given) ||
                                !passesFilters(naming.surname, given, request.naming.filters) ||
                                !seen.insert(given).second)
                                return;
                            std::vector<SiblingTie> ties{{TieKind::Verse, verseTieText(poem, li)}};
                            for (auto& tie : tiesBetween(request.sibling, given, meaningPairs(), t))
                                ties.push_back(std::move(tie));
                            std::stable_sort(ties.begin(), ties.end(),
                                             [](const SiblingTie& a, const SiblingTie& b) {
                                                 return a.kind < b.kind;
                                             });
                            result.names.push_back(
                                {std::move(given), std::move(ties), std::nullopt, false});
                        });
                }
            }
        }
    }
    if (result.names.empty()) {
        result.message = gbk("诗词里没有找到与“") + request.sibling +
                         gbk("”同出一句的名字，请换个出处或用常用名单配对");
        return result;
    }
    if (!checkAndScore(t, request, result.names, result)) return result;
    sortBySiblingTies(result.names);
    return result;
}

// Pairs names for twins, each name once: listed pairs first, then names sharing a generation
// character in the same place (two-character names; a partner whose other character shares the
// radical is preferred) or, for one-character names, the radical.
std::vector<TwinPair> pairTwins(const CharacterTables& t, const std::vector<FamilyName>& names,
                                bool two) {
    std::unordered_map<std::string, std::size_t> indexOf;
    for (std::size_t i = 0; i < names.size(); ++i) indexOf.emplace(names[i].given, i);
    std::vector<char> used(names.size(), 0);
    std::vector<TwinPair> pairs;
    auto join = [&](std::size_t a, std::size_t b) {
        used[a] = used[b] = 1;
        TwinPair pair{names[a], names[b],
                      tiesBetween(names[a].given, names[b].given, meaningPairs(), t)};
        pairs.push_back(std::move(pair));
    };
    for (const MeaningPair& listed : meaningPairs()) {
        const auto a = indexOf.find(listed.first), b = indexOf.find(listed.second);
        if (a == indexOf.end() || b == indexOf.end() || used[a->second] || used[b->second])
            continue;
        join(a->second, b->second);
    }
    const std::size_t listedPairs = pairs.size();
    // Groups by the shared part: (place, character) for two characters, the radical for one.
    std::map<std::pair<int, std::string>, std::vector<std::size_t>> groups;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto chars = charsOf(names[i].given);
        if (two) {
            for (int place = 0; place < 2; ++place)
                groups[{place, std::string(chars[std::size_t(place)])}].push_back(i);
        } else if (!radicalOf(chars[0]).empty()) {
            groups[{0, std::string(radicalOf(chars[0]))}].push_back(i);
        }
    }
    for (std::size_t a = 0; a < names.size(); ++a) {
        if (used[a]) continue;
        const auto chars = charsOf(names[a].given);
        std::optional<std::size_t> best, fallback;
        for (int place = 0; place < (two ? 2 : 1) && !best; ++place) {
            const std::string key(two ? chars[std::size_t(place)] : radicalOf(chars[0]));
            const auto group = groups.find({place, key});
            if (group == groups.end()) continue;
            // The sound is compared last: it costs the most.
            for (const std::size_t b : group->second) {
                if (b == a || used[b]) continue;
                if (!two) {
                    if (soundsLikeName(names[a].given, names[b].given)) continue;
                    best = b;
                    break;
                }
                const std::size_t rest = place == 0 ? 1 : 0;
                const std::string_view other = std::string_view(names[b].given).substr(rest * 2, 2);
                if (other == chars[rest]) continue;
                const bool sameRadical =
                    !radicalOf(chars[rest]).empty() && radicalOf(chars[rest]) == radicalOf(other);
                if (!sameRadical && fallback) continue;
                if (soundsLikeName(names[a].given, names[b].given)) continue;
                if (sameRadical) {
                    best = b;
                    break;
                }
                fallback = b;
            }
        }
        if (!best) best = fallback;
        if (best) join(a, *best);
    }
    // Scored pairs after the listed ones by their two scores together, highest first.
    std::stable_sort(pairs.begin() + long(listedPairs), pairs.end(),
                     [](const TwinPair& x, const TwinPair& y) {
                         return x.first.score.value_or(0) + x.second.score.value_or(0) >
                                y.first.score.value_or(0) + y.second.score.value_or(0);
                     });
    return pairs;
}

FamilyResult twinsFromLists(const CharacterTables& t, const FamilyRequest& request) {
    FamilyResult result;
    const NamingRequest& naming = request.naming;
    const bool two = naming.lengthIndex != 0;
    std::vector<std::string> extra;
    for (const MeaningPair& pair : meaningPairs()) {
        if (!fitsSex(pair, naming.sexIndex) || pair.first.size() != (two ? 4u : 2u)) continue;
        extra.push_back(pair.first);
        extra.push_back(pair.second);
    }
    std::string why;
    const std::vector<std::string> candidates = listCandidates(t, request, std::move(extra), why);
    if (candidates.empty()) {
        result.message = why;
        return result;
    }
    std::vector<FamilyName> names;
    for (const auto& given : candidates) {
        if (given.size() == (two ? 4u : 2u)) names.push_back({given, {}, std::nullopt, false});
    }
    if (!checkAndScore(t, request, names, result)) return result;
    if (result.scored) {
        std::stable_sort(names.begin(), names.end(), [](const FamilyName& a, const FamilyName& b) {
            return *a.score > *b.score;
        });
    }
    result.pairs = pairTwins(t, names, two);
    if (result.pairs.empty()) result.message = gbk("这些条件下配不出成对的名字，请放宽条件再试");
    return result;
}

FamilyResult twinsFromVerses(const CharacterTables& t, const FamilyRequest& request) {
    FamilyResult result;
    const NamingRequest& naming = request.naming;
    const bool two = naming.lengthIndex != 0;
    const VersePoolSex& pool = versePool().sexes[std::size_t(naming.sexIndex)];
    // Every name of every clause, once, with the clauses it stands in.
    struct Place {
        const Poem* poem;
        std::size_t line, clause;
        std::size_t name;
    };
    std::vector<FamilyName> names;
    std::unordered_map<std::string, std::size_t> indexOf;
    std::vector<Place> places;
    for (const Poem& poem : verseCorpus().poems) {
        if (!inCollection(poem, request.collection) || poemLeftOut(verseContext(), poem)) continue;
        for (std::size_t li = 0; li < poem.lines.size(); ++li) {
            const std::string_view line = poem.lines[li];
            const auto clauses = clausesOf(line);
            if (clauses.size() < 2) continue;
            for (std::size_t k = 0; k < clauses.size(); ++k) {
                namesInClause(
                    line, clauses[k].first, clauses[k].second, pool, naming.surname, two,
                    [&](std::string given, std::array<std::size_t, 2>) {
                        auto [it, added] = indexOf.emplace(given, names.size());
                        if (added) {
                            if (!passesFilters(naming.surname, given, request.naming.filters)) {
                                it->second = SIZE_MAX;
                            } else {
                                names.push_back({std::move(given), {}, std::nullopt, false});
                            }
                        }
                        if (it->second != SIZE_MAX) places.push_back({&poem, li, k, it->second});
                    });
            }
        }
    }
    // Checked and scored once per name; the places then point at the kept names.
    std::vector<FamilyName> kept = names;
    if (!checkAndScore(t, request, kept, result)) return result;
    std::unordered_map<std::string, std::size_t> keptIndex;
    for (std::size_t i = 0; i < kept.size(); ++i) keptIndex.emplace(kept[i].given, i);
    std::vector<char> used(kept.size(), 0);
    // Within each line, the first free name of one clause with the first free name of a later
    // clause.
    for (std::size_t p = 0; p < places.size();) {
        std::size_t end = p;
        while (end < places.size() && places[end].poem == places[p].poem &&
               places[end].line == places[p].line)
            ++end;
        for (std::size_t a = p; a < end; ++a) {
            const auto ka = keptIndex.find(names[places[a].name].given);
            if (ka == keptIndex.end() || used[ka->second]) continue;
            for (std::size_t b = a + 1; b < end; ++b) {
                if (places[b].clause == places[a].clause) continue;
                const auto kb = keptIndex.find(names[places[b].name].given);
                if (kb == keptIndex.end() || used[kb->second] ||
                    soundsLikeName(kept[ka->second].given, kept[kb->second].given))
                    continue;
                used[ka->second] = used[kb->second] = 1;
                TwinPair pair{kept[ka->second],
                              kept[kb->second],
                              {{TieKind::Verse, verseTieText(*places[a].poem, places[a].line)}}};
                for (auto& tie :
                     tiesBetween(pair.first.given, pair.second.given, meaningPairs(), t))
                    pair.ties.push_back(std::move(tie));
                result.pairs.push_back(std::move(pair));
                break;
            }
        }
        p = end;
    }
    if (result.scored) {
        std::stable_sort(
            result.pairs.begin(), result.pairs.end(), [](const TwinPair& x, const TwinPair& y) {
                return *x.first.score + *x.second.score > *y.first.score + *y.second.score;
            });
    }
    if (result.pairs.empty()) result.message = gbk("这些条件下配不出成对的名字，请放宽条件再试");
    return result;
}

}  // namespace

std::vector<MeaningPair> parseMeaningPairs(std::string_view table) {
    static const std::string kMale = gbk("男"), kFemale = gbk("女");
    std::vector<MeaningPair> out;
    while (!table.empty()) {
        const std::size_t end = table.find('\n');
        std::string_view row = table.substr(0, end);
        table.remove_prefix(end == std::string_view::npos ? table.size() : end + 1);
        if (!row.empty() && row.back() == '\r') row.remove_suffix(1);
        if (row.empty() || row.front() == '#') continue;
        std::vector<std::string_view> fields;
        for (std::size_t at = 0;;) {
            const std::size_t tab = row.find('\t', at);
            fields.push_back(row.substr(at, tab == std::string_view::npos ? tab : tab - at));
            if (tab == std::string_view::npos) break;
            at = tab + 1;
        }
        if (fields.size() != 4 || fields[0].empty() || fields[1].empty()) continue;
        MeaningPair pair{std::string(fields[0]), std::string(fields[1]), std::string(fields[3]),
                         fields[2] == kMale     ? 0
                         : fields[2] == kFemale ? 1
                                                : -1};
        out.push_back(std::move(pair));
    }
    return out;
}

const std::vector<MeaningPair>& meaningPairs() {
    static const std::vector<MeaningPair> pairs =
        parseMeaningPairs(embedded::find("naming/sibling_pairs.txt"));
    return pairs;
}

std::string readSiblingName(std::string_view utf8, std::string& gbkOut) {
    const auto name = isChineseText(utf8) ? gbkFromUtf8(utf8) : std::nullopt;
    if (!name || (name->size() != 2 && name->size() != 4) || charCount(*name) * 2 != name->size())
        return gbk("请填写哥哥或姐姐的名字（一至两个汉字）");
    gbkOut = *name;
    return {};
}

bool namesTheEldest(std::string_view given) {
    static const std::string eldest[] = {gbk("孟"), gbk("伯")};
    for (const std::string& c : eldest)
        if (given.starts_with(c)) return true;
    return false;
}

bool soundsLikeName(std::string_view a, std::string_view b) {
    if (a == b) return true;
    const auto x = charsOf(a), y = charsOf(b);
    if (x.size() != y.size()) return false;
    for (std::size_t i = 0; i < x.size(); ++i) {
        if (!soundsAlike(x[i], y[i]) && !soundsAlike(y[i], x[i])) return false;
    }
    return true;
}

std::vector<SiblingTie> tiesBetween(std::string_view a, std::string_view b,
                                    const std::vector<MeaningPair>& pairs,
                                    const CharacterTables& t) {
    std::vector<SiblingTie> ties;
    if (a == b) return ties;
    for (const MeaningPair& pair : pairs) {
        if ((pair.first == a && pair.second == b) || (pair.first == b && pair.second == a)) {
            ties.push_back({TieKind::MeaningPair, quoted(pair.first) + gbk("与") +
                                                      quoted(pair.second) + gbk("意义成对，") +
                                                      pair.source});
            break;
        }
    }
    const auto x = charsOf(a), y = charsOf(b);
    if (x.size() != y.size()) return ties;
    const bool two = x.size() == 2;
    auto where = [two](std::size_t i) { return two ? gbk(placeName(i)) : std::string(); };
    for (std::size_t i = 0; two && i < 2; ++i) {
        // The usual 字辈 stands first; a shared second character is named by its place.
        if (x[i] == y[i])
            ties.push_back({i == 0 ? TieKind::GenerationChar : TieKind::SecondChar,
                            gbk(i == 0 ? "字辈同为" : "第二个字同为") + quoted(x[i])});
    }
    for (std::size_t i = 0; i < x.size(); ++i) {
        if (x[i] == y[i]) continue;
        const std::string_view radical = radicalOf(x[i]);
        if (!radical.empty() && radical == radicalOf(y[i]))
            ties.push_back(
                {TieKind::Radical, where(i) + gbk("同为") + quoted(radical) + gbk("部")});
    }
    for (std::size_t i = 0; i < x.size(); ++i) {
        if (x[i] == y[i]) continue;
        const int element = elementPositionOf(t, x[i]);
        if (element >= 0 && element == elementPositionOf(t, y[i]))
            ties.push_back(
                {TieKind::Element, where(i) + gbk("同属") + elementChars()[std::size_t(element)]});
    }
    const std::string tones = toneClasses(x);
    if (!tones.empty() && tones == toneClasses(y))
        ties.push_back({TieKind::Tones, gbk(two ? "声调同为" : "同为") + tones +
                                            (two ? std::string() : gbk("声"))});
    return ties;
}

std::string tiesText(const std::vector<SiblingTie>& ties) {
    std::string out;
    for (const SiblingTie& tie : ties) {
        if (!out.empty()) out += gbk("；");
        out += tie.text;
    }
    return out;
}

FamilyResult familyNames(const CharacterTables& t, const FamilyRequest& request) {
    if (request.naming.surname.empty()) {
        FamilyResult result;
        result.surnameMissing = true;
        return result;
    }
    if (request.naming.sexIndex != 0 && request.naming.sexIndex != 1) return {};
    if (request.twins)
        return request.verses ? twinsFromVerses(t, request) : twinsFromLists(t, request);
    return request.verses ? siblingFromVerses(t, request) : siblingFromLists(t, request);
}

}  // namespace tovi
