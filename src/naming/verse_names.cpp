#include "naming/verse_names.h"

#include <algorithm>

#include "characters/name_meanings.h"
#include "chart/birth_chart.h"
#include "chart/birth_input.h"
#include "namecheck/name_check.h"
#include "namecheck/name_check_report.h"
#include "namecheck/standard_chars.h"
#include "naming/verse_context.h"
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

void addToPool(VersePoolSex& sex, int sexIndex, std::string_view text, std::uint8_t fit,
               const std::vector<int>* uses = nullptr) {
    forEachChar(text, [&](std::size_t, std::string_view ch) {
        std::uint16_t& slot = sex.slotOfCode[codeOf(ch)];
        if (slot != 0) return;
        // A character that registration offices may refuse, one that spoils any name, or one
        // that suits the other sex alone.
        if (standardLevel(ch) == 0 || isUnwantedNameChar(ch)) return;
        const int suits = nameMeaningSex(ch);
        if (suits >= 0 && suits != sexIndex) return;
        sex.chars.emplace_back(ch);
        sex.fit.push_back(uses != nullptr && (*uses)[codeOf(ch)] >= 5 ? 3 : fit);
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
                     [](const VerseName& a, const VerseName& b) {
                         return a.quality != b.quality ? a.quality > b.quality : a.score > b.score;
                     });
    return true;
}

}  // namespace

VersePool buildVersePool(const CharacterTables& t, std::string_view extraTable) {
    VersePool pool;
    for (auto& sex : pool.sexes) sex.slotOfCode.assign(65536, 0);
    const std::vector<std::string>* lists[2][2] = {{&t.maleChars, &t.maleNames},
                                                   {&t.femaleChars, &t.femaleNames}};
    for (int s = 0; s < 2; ++s) {
        // How many of the sex's listed names use each character.
        std::vector<int> uses(65536, 0);
        for (const auto* list : lists[s]) {
            for (const auto& entry : *list)
                forEachChar(entry,
                            [&uses](std::size_t, std::string_view ch) { ++uses[codeOf(ch)]; });
        }
        for (const auto& entry : *lists[s][1]) {
            if (entry.size() == 4 && charLengthAt(entry, 0) == 2 && charLengthAt(entry, 2) == 2)
                pool.sexes[s].listed.insert(pairCode(codeOf(entry), codeOf(entry.substr(2))));
        }
        for (const auto* list : lists[s]) {
            for (const auto& entry : *list) addToPool(pool.sexes[s], s, entry, 2, &uses);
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
        if (sexText == boy || sexText == both) addToPool(pool.sexes[0], 0, chars, 1);
        if (sexText == girl || sexText == both) addToPool(pool.sexes[1], 1, chars, 1);
    }
    return pool;
}

const VersePool& versePool() {
    static const VersePool pool =
        buildVersePool(characterTables(), embedded::find("poetry/extra_chars.txt"));
    return pool;
}

int verseQuality(const VersePoolSex& sex, const VerseName& name) {
    int quality = name.poem != nullptr && name.poem->known ? 2 : 0;
    const std::size_t count = name.given.size() / 2;
    for (std::size_t k = 0; k < count; ++k) {
        const std::string_view ch = std::string_view(name.given).substr(2 * k, 2);
        const std::size_t slot = sex.slotOfCode[codeOf(ch)];
        const int fit = slot == 0 ? 0 : sex.fit[slot - 1];
        const int note = nameMeaningNote(ch).empty() ? 0 : 1;
        quality += (fit - note) * (count == 1 ? 2 : 1);
    }
    if (name.negated) quality -= 4;
    if (count == 2) {
        const std::string_view given = name.given;
        const bool listed = sex.listed.count(pairCode(codeOf(given), codeOf(given.substr(2)))) != 0;
        const bool adjacent = name.at[1] == name.at[0] + 2;
        if (adjacent) quality += 1;
        if (listed) quality += adjacent ? 4 : 1;
    }
    return quality;
}

std::optional<std::vector<std::string>> readMeaningWords(std::string_view text, std::string& bad) {
    static const std::string wideSpace = gbk("　");
    std::vector<std::string> words;
    std::string word;
    auto finish = [&]() -> bool {
        if (word.empty()) return true;
        for (std::size_t pos = 0; pos < word.size(); pos += 2) {
            const std::size_t len = charLengthAt(word, pos);
            const char16_t u = len == 2
                                   ? unicodeOfGbkCode(static_cast<unsigned char>(word[pos]),
                                                      static_cast<unsigned char>(word[pos + 1]))
                                   : 0;
            if (u < 0x4E00 || u > 0x9FA5) {
                bad = word;
                return false;
            }
        }
        words.push_back(std::move(word));
        word.clear();
        return true;
    };
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t len = charLengthAt(text, pos);
        const std::string_view ch = text.substr(pos, len);
        pos += len;
        if (ch == " " || ch == "\t" || ch == wideSpace) {
            if (!finish()) return std::nullopt;
        } else {
            word += ch;
        }
    }
    if (!finish()) return std::nullopt;
    return words;
}

bool verseNameHolds(const VerseName& name, std::string_view word) {
    if (name.poem != nullptr && containsGbk(verseLine(name), word)) return true;
    for (std::size_t at = 0; at + 2 <= name.given.size(); at += 2) {
        if (containsGbk(nameMeaning(std::string_view(name.given).substr(at, 2)), word)) return true;
    }
    return false;
}

VerseNamingResult verseNames(const CharacterTables& t, const VerseCorpus& corpus,
                             const VersePool& pool, const VerseNamingRequest& request,
                             const std::function<void()>& onCandidate) {
    return verseNames(t, corpus, pool, verseContext(), request, onCandidate);
}

VerseNamingResult verseNames(const CharacterTables& t, const VerseCorpus& corpus,
                             const VersePool& pool, const VerseContext& context,
                             const VerseNamingRequest& request,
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
    const int sexIndex = naming.sexIndex;
    const VersePoolSex& sex = pool.sexes[std::size_t(sexIndex)];
    const std::size_t n = sex.chars.size();
    const bool two = naming.lengthIndex != 0;

    // A pool slot is left out when it is one of the surname's characters.
    std::vector<char> usable(n + 1, 1);
    usable[0] = 0;
    forEachChar(naming.surname,
                [&](std::size_t, std::string_view ch) { usable[sex.slotOfCode[codeOf(ch)]] = 0; });

    // The verses' particles and function words never open a name and are never one alone; of
    // them only 之 and 兮 close one, and only right after the first character in the line, as
    // names have long been made (敬之, 婉兮).
    std::vector<char> particle(n, 0);
    std::vector<char> closes(n, 0);
    // 如 closes no name (颜如 of 颜如舜华) and opens one only beside its word (如玉 of 美如玉, not
    // 如月 of 如三月兮), as do 维 and 向 (维民, 向阳; not 维国 of 维此二国); 人, 子, 思, 向, 少 and
    // 维 close none (家人, 之子, 方思 of 不可方思, 书少 of 音书少); 然 opens none (然歆 of
    // 无然歆羡).
    std::vector<char> neverLast(n, 0), neverFirst(n, 0), firstBeside(n, 0);
    auto mark = [&](std::vector<char>& marks, const char* word) {
        const std::size_t slot = sex.slotOfCode[codeOf(gbk(word))];
        if (slot != 0) marks[slot - 1] = 1;
    };
    for (const char* word : {"如", "人", "子", "思", "向", "少", "维", "可", "一"})
        mark(neverLast, word);
    mark(neverFirst, "然");
    for (const char* word : {"维", "向"}) mark(firstBeside, word);
    // 子 in verse is mostly "you" or "the lady", 如 "like", 伯 a lord's title (召伯): they open
    // only a name parents already give (子衿, 如玉); 若 and 君 close only such a name (宛若, 湘君;
    // not 兰若 of 椒兰其若兹).
    std::vector<char> firstListed(n, 0), lastListed(n, 0);
    for (const char* word : {"子", "如", "伯"}) mark(firstListed, word);
    for (const char* word : {"若", "君"}) mark(lastListed, word);
    for (const char* word :
         {"之", "兮", "其", "以", "尔", "亦", "予", "乎", "矣", "也", "焉", "哉",
          "而", "于", "与", "者", "夫", "斯", "彼", "此", "聿", "曰", "爰", "乃",
          "则", "且", "岂", "胡", "曷", "何", "奚", "盍", "诸", "莫", "勿", "毋",
          "弗", "不", "未", "非", "匪", "靡", "所", "载", "式", "言", "薄", "诞",
          "只", "犹", "或", "既", "遂", "兹", "厥", "我", "吾", "余", "汝", "女"}) {
        const std::size_t slot = sex.slotOfCode[codeOf(gbk(word))];
        if (slot == 0) continue;
        particle[slot - 1] = 1;
        closes[slot - 1] = std::string_view(word) == "之" || std::string_view(word) == "兮";
    }

    // The words of negation: a name from a clause that says "not" reads against its line.
    static const std::vector<char> negation = [] {
        std::vector<char> marks(65536, 0);
        for (const char* word : {"不", "无", "毋", "靡", "莫", "勿", "非", "匪", "未", "休", "没",
                                 "难", "岂", "弗", "罔", "否"})
            marks[codeOf(gbk(word))] = 1;
        return marks;
    }();

    // Where each name was found (its index in the result, plus 1): a name found again in a better
    // place (a poem readers know, side by side, a clause that does not say "not") moves there.
    std::vector<std::uint32_t> seen(two ? n * n : n, 0);
    auto place = [](const Poem& poem, bool adjacent, bool negated) {
        return (poem.known ? 2 : 0) + (adjacent ? 1 : 0) - (negated ? 4 : 0);
    };
    auto keep = [&](std::uint32_t& at, std::size_t a, std::size_t b, const Poem& poem,
                    std::size_t li, std::array<std::size_t, 2> where, bool negated) {
        const bool adjacent = two && where[1] == where[0] + 2;
        if (at != 0) {
            VerseName& found = result.names[at - 1];
            const bool foundAdjacent = two && found.at[1] == found.at[0] + 2;
            if (place(poem, adjacent, negated) <= place(*found.poem, foundAdjacent, found.negated))
                return;
            found.poem = &poem;
            found.lineIndex = li;
            found.at = where;
            found.negated = negated;
            return;
        }
        std::string given = sex.chars[a];
        if (two) given += sex.chars[b];
        result.names.push_back({std::move(given), 0, &poem, li, where, false, 0, negated});
        at = std::uint32_t(result.names.size());
    };
    struct Hit {
        std::size_t at;
        std::size_t slot;
        std::uint16_t code;
        std::uint16_t boundTo;      // the code of the partner of a word never parted, or 0
        std::uint16_t left, right;  // the codes beside it in the clause, or 0
    };
    std::vector<Hit> hits;
    std::vector<VerseChar> chars;
    std::vector<VerseClause> clauses;
    // A search by meaning: which words each pool character's meaning holds and each line holds,
    // one bit a word, so that only the names that pass are made.
    const std::size_t wordCount = std::min<std::size_t>(request.meanings.size(), 32);
    const std::uint32_t allWords =
        wordCount == 32 ? 0xFFFFFFFFu : (std::uint32_t(1) << wordCount) - 1;
    std::vector<std::uint32_t> slotWords(n, 0);
    for (std::size_t slot = 0; slot < n && wordCount > 0; ++slot) {
        const std::string_view meaning = nameMeaning(sex.chars[slot]);
        for (std::size_t w = 0; w < wordCount; ++w) {
            if (containsGbk(meaning, request.meanings[w])) slotWords[slot] |= 1u << w;
        }
    }
    for (const Poem& poem : corpus.poems) {
        if (!request.collection.empty() && poem.collection != request.collection) continue;
        if (poemLeftOut(context, poem)) continue;
        for (std::size_t li = 0; li < poem.lines.size(); ++li) {
            const std::string_view line = poem.lines[li];
            // Most lines hold too few of the pool's characters to give a name at all.
            std::size_t inPool = 0;
            for (std::size_t pos = 0; pos + 1 < line.size() && inPool < (two ? 2u : 1u);) {
                if (!isGbkLeadByte(static_cast<unsigned char>(line[pos]))) {
                    ++pos;
                    continue;
                }
                inPool += usable[sex.slotOfCode[codeOf(line.substr(pos, 2))]] != 0;
                pos += 2;
            }
            if (inPool < (two ? 2u : 1u)) continue;
            std::uint32_t lineWords = 0;
            for (std::size_t w = 0; w < wordCount; ++w) {
                if (containsGbk(line, request.meanings[w])) lineWords |= 1u << w;
            }
            scanLine(context, line, chars, clauses);
            for (const VerseClause& clause : clauses) {
                if (!clause.usable) continue;
                // The characters of the pool, each bound to its neighbour where the two make a
                // word never parted.
                hits.clear();
                for (std::uint32_t k = clause.first; k < clause.last; ++k) {
                    const VerseChar& c = chars[k];
                    const std::size_t slot = sex.slotOfCode[c.code];
                    if (!usable[slot]) continue;
                    std::uint16_t bound = 0;
                    if (c.right != 0 && context.binomes.has(c.code, c.right))
                        bound = c.right;
                    else if (c.left != 0 && context.binomes.has(c.left, c.code))
                        bound = c.left;
                    hits.push_back({c.at, slot - 1, c.code, bound, c.left, c.right});
                }
                if (hits.size() < (two ? 2u : 1u)) continue;
                bool negated = false;
                for (std::uint32_t k = clause.first; k < clause.last; ++k)
                    negated = negated || negation[chars[k].code];
                for (std::size_t i = 0; i < hits.size(); ++i) {
                    const Hit& a = hits[i];
                    if (particle[a.slot] || (two && neverFirst[a.slot])) continue;
                    if (!two) {
                        if (a.boundTo != 0) continue;
                        if ((lineWords | slotWords[a.slot]) != allWords) continue;
                        keep(seen[a.slot], a.slot, 0, poem, li, {a.at, 0}, negated);
                        continue;
                    }
                    for (std::size_t j = i + 1; j < hits.size(); ++j) {
                        const Hit& b = hits[j];
                        const bool adjacent = b.at == a.at + 2;
                        if (a.boundTo != 0 || b.boundTo != 0) {
                            // Only the word itself, whole.
                            if (!(adjacent && a.boundTo == b.code && b.boundTo == a.code)) continue;
                        }
                        if (neverLast[b.slot] || (firstBeside[a.slot] && !adjacent)) continue;
                        if (firstListed[a.slot] && sex.listed.count(pairCode(a.code, b.code)) == 0)
                            continue;
                        if (particle[b.slot] &&
                            !(closes[b.slot] && adjacent &&
                              (sex.listed.count(pairCode(a.code, b.code)) != 0 ||
                               context.particleNames.has(a.code, b.code))))
                            continue;
                        const std::uint32_t pair = pairCode(a.code, b.code);
                        if (isNoNameWord(context, a.code, b.code, sexIndex)) continue;
                        if (context.listedOnly.has(a.code, b.code) && sex.listed.count(pair) == 0)
                            continue;
                        // Two characters of a repeated phrase read across it (苓采 of 采苓采苓).
                        if (adjacent && a.left == b.code) continue;
                        // A doubled name only where the line doubles it and the lists give it
                        // (青青 of 绿竹青青, not 采采).
                        if (a.code == b.code &&
                            (!adjacent || sex.listed.count(pairCode(a.code, b.code)) == 0))
                            continue;
                        if ((lineWords | slotWords[a.slot] | slotWords[b.slot]) != allWords)
                            continue;
                        keep(seen[a.slot * n + b.slot], a.slot, b.slot, poem, li, {a.at, b.at},
                             negated);
                    }
                }
            }
        }
    }

    for (VerseName& name : result.names) name.quality = verseQuality(sex, name);
    if (naming.filter) {
        if (!scoreAndSort(t, naming, result, onCandidate)) return result;
    } else {
        std::stable_sort(
            result.names.begin(), result.names.end(),
            [](const VerseName& a, const VerseName& b) { return a.quality > b.quality; });
    }
    // A search by meaning lists first the names whose line says what was asked for.
    if (!request.meanings.empty()) {
        std::stable_partition(result.names.begin(), result.names.end(),
                              [&request](const VerseName& name) {
                                  for (const auto& word : request.meanings) {
                                      if (!containsGbk(verseLine(name), word)) return false;
                                  }
                                  return true;
                              });
    }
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

std::optional<VerseName> findCitedVerse(const VerseCorpus& corpus, std::string_view given,
                                        std::string_view citation) {
    static const std::string kDash = gbk("——");
    const std::size_t dash = findGbk(citation, kDash);
    if (dash == std::string_view::npos) return std::nullopt;
    const std::string_view lineText = citation.substr(0, dash);
    const std::size_t first = given.size() >= 2 ? 2 : 0;
    if (first == 0 || (given.size() != 2 && given.size() != 4)) return std::nullopt;
    for (const Poem& poem : corpus.poems) {
        for (std::size_t li = 0; li < poem.lines.size(); ++li) {
            if (poem.lines[li] != lineText) continue;
            VerseName name{std::string(given), 0, &poem, li, {}};
            if (verseCitation(name) != citation) continue;
            const std::size_t a = findGbk(lineText, given.substr(0, 2));
            if (a == std::string_view::npos) return std::nullopt;
            name.at[0] = a;
            if (given.size() == 4) {
                const std::size_t b = findGbk(lineText, given.substr(2, 2), a + 2);
                if (b == std::string_view::npos) return std::nullopt;
                name.at[1] = b;
            }
            return name;
        }
    }
    return std::nullopt;
}

std::string versePoemText(const VerseName& name) {
    static const std::string kOpen = gbk("《"), kClose = gbk("》"), kDot = gbk("·"),
                             kAnonymous = gbk("佚名"), kLeft = gbk("（"), kRight = gbk("）"),
                             kMark = gbk("→ ");
    const Poem& poem = *name.poem;
    std::string out = kOpen + std::string(poem.collection) + kDot + std::string(poem.title) +
                      kClose + kLeft + std::string(poem.dynasty);
    if (poem.author != kAnonymous) out.append(kDot).append(poem.author);
    out += kRight + "\r\n";
    for (std::size_t li = 0; li < poem.lines.size(); ++li) {
        out += li == name.lineIndex ? kMark : std::string("   ");
        out.append(poem.lines[li]).append("\r\n");
    }
    return out;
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
