/*
 * Answers how common a name is from an embedded tab-separated table, which is parsed once into a
 * list of facts and two sets of popular names. namePopularity looks facts up by kind and exact
 * text, writes them as dated sentences in a fixed order and collects their sources; popularityText
 * joins the result into one line. isPopularName consults only the sets, so it is cheap enough to
 * run over long candidate lists. The two have to agree on what counts as popular.
 */
#include "namecheck/name_popularity.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <unordered_set>

#include "platform/embedded_data.h"
#include "platform/gbk.h"

namespace tovi {
namespace {

enum class Kind { Newborn, Regional, Char, Full, Given, Cohort };

struct Fact {
    // The table's columns come in another order than these fields: kind, text, year, sex, rank,
    // count, source. load() maps them by position.
    Kind kind;
    std::string text, sex, source;  // GBK; sex 男, 女 or empty
    int year = 0, rank = 0;
    long count = 0;  // 0 when not stated
};

// from_chars leaves n untouched when it fails, so an empty, non-numeric or overflowing field gives
// 0. For a count, that is the value that means "not stated".
int number(std::string_view s) {
    int n = 0;
    std::from_chars(s.data(), s.data() + s.size(), n);
    return n;
}

struct PopularityData {
    std::vector<Fact> facts;
    // Filled from newborn and regional rows (given names) and from full-name rows. namePopularity
    // sets its popular flag from the same three kinds, so a change to one side must be made to the
    // other.
    std::unordered_set<std::string> popularGiven, popularFull;  // what 避开爆款名 leaves out
    std::string boy = gbk("男"), girl = gbk("女"), nation = gbk("全国");
};

PopularityData load() {
    PopularityData d;
    const std::pair<const char*, Kind> kinds[] = {
        {"newborn", Kind::Newborn}, {"regional", Kind::Regional}, {"char", Kind::Char},
        {"full", Kind::Full},       {"given", Kind::Given},       {"cohort", Kind::Cohort}};
    const std::string_view text = embedded::find("naming/popular_names.txt");
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        if (line.empty() || line[0] == '#') continue;
        // The piece after the last tab is stored too, even when it is empty, so a line with six
        // tabs has seven fields whether or not they hold anything.
        std::vector<std::string_view> f;
        for (;;) {
            const std::size_t tab = line.find('\t');
            f.push_back(line.substr(0, tab));
            if (tab == std::string_view::npos) break;
            line.remove_prefix(tab + 1);
        }
        // A line with another number of columns, or with a kind not listed above, is passed over
        // silently: it adds no fact and stops nothing.
        if (f.size() != 7) continue;
        const auto kind = std::find_if(std::begin(kinds), std::end(kinds),
                                       [&](const auto& k) { return f[0] == k.first; });
        if (kind == std::end(kinds)) continue;
        d.facts.push_back({kind->second, std::string(f[1]), std::string(f[3]), std::string(f[6]),
                           number(f[2]), number(f[4]), long(number(f[5]))});
        const Fact& added = d.facts.back();
        if (added.kind == Kind::Newborn || added.kind == Kind::Regional)
            d.popularGiven.insert(added.text);
        if (added.kind == Kind::Full) d.popularFull.insert(added.text);
    }
    return d;
}

// The table is parsed on the first call and then stays unchanged for the rest of the run, which is
// what lets factsOf hand out pointers into its facts.
const PopularityData& data() {
    static const PopularityData d = load();
    return d;
}

// 18293 -> "约1.8万人", 2171 -> "2171人".
std::string countText(long count) {
    if (count < 10000) return std::to_string(count) + gbk("人");
    // Rounds to tenths of 万, half up. 19960 gives 20460 / 1000 = 20 tenths, printed as "约2万人"
    // because a zero tenth is dropped; 9999 stays below the limit and is printed exactly.
    const long tenths = (count + 500) / 1000;
    std::string n = std::to_string(tenths / 10);
    if (tenths % 10 != 0) n += "." + std::to_string(tenths % 10);
    return gbk("约") + n + gbk("万人");
}

std::string childText(const PopularityData& d, const std::string& sex) {
    // An empty sex gives 儿, which completes the caller's 新生 to 新生儿.
    return sex == d.boy ? gbk("男孩") : sex == d.girl ? gbk("女孩") : gbk("儿");
}

void addSource(NamePopularity& p, const std::string& source) {
    if (std::find(p.sources.begin(), p.sources.end(), source) == p.sources.end())
        p.sources.push_back(source);
}

std::string reportSource() {
    return gbk("公安部户政管理研究中心《全国姓名报告》");
}

// The facts of one kind about one text, newest year first.
std::vector<const Fact*> factsOf(const PopularityData& d, Kind kind, std::string_view text) {
    std::vector<const Fact*> out;
    for (const Fact& f : d.facts) {
        if (f.kind == kind && f.text == text) out.push_back(&f);
    }
    // Being stable, the sort leaves facts of the same year in table order, so front() is the first
    // listed row of the newest year.
    std::stable_sort(out.begin(), out.end(),
                     [](const Fact* a, const Fact* b) { return a->year > b->year; });
    return out;
}

bool isNameText(std::string_view s) {
    // The even length matters to namePopularity, which cuts the given name into pieces of two
    // bytes.
    return !s.empty() && s.size() % 2 == 0 && isValidGbk(s);
}

}  // namespace

NamePopularity namePopularity(std::string_view surname, std::string_view given) {
    NamePopularity p;
    if (!isNameText(surname) || !isNameText(given)) return p;
    const PopularityData& d = data();

    const auto national = factsOf(d, Kind::Newborn, given);
    for (const Fact* f : national) {
        std::string t = std::to_string(f->year) + gbk("年全国新生") + childText(d, f->sex) +
                        gbk("名第") + std::to_string(f->rank) + gbk("名");
        if (f->count) t += gbk("（") + countText(f->count) + gbk("）");
        p.facts.push_back(t);
        addSource(p, reportSource());
    }
    // A city's list where only that is known: the three newest places.
    if (national.empty()) {
        const auto regional = factsOf(d, Kind::Regional, given);
        for (std::size_t i = 0; i < regional.size() && i < 3; ++i) {
            // In a regional row the source column holds the place: it is used inside the sentence
            // and again, with 公安 added, as the publisher.
            const Fact* f = regional[i];
            std::string t = std::to_string(f->year) + gbk("年") + f->source + gbk("新生") +
                            childText(d, f->sex) + gbk("名第") + std::to_string(f->rank) +
                            gbk("名");
            if (f->count) t += gbk("（") + countText(f->count) + gbk("）");
            p.facts.push_back(t);
            addSource(p, f->source + gbk("公安"));
        }
        p.popular = !regional.empty();
    } else {
        p.popular = true;
    }

    std::string chars;
    int listed = 0, total = 0;
    for (std::size_t at = 0; at + 1 < given.size(); at += 2, ++total) {
        const std::string_view ch = given.substr(at, 2);
        if (!factsOf(d, Kind::Char, ch).empty()) {
            if (!chars.empty()) chars += gbk("、");
            chars += ch;
            ++listed;
        }
    }
    if (listed > 0) {
        // Both counters count positions, not distinct characters, so a doubled listed character
        // also makes a pair. A single-character name can be listed but has total 1 and is never a
        // pair.
        p.commonPair = total == 2 && listed == 2;
        p.facts.push_back(gbk("2021年新生儿名字最常用的50个字之一：") + chars +
                          (p.commonPair ? gbk("，属常见用字组合") : std::string()));
        addSource(p, reportSource());
    }

    const std::string full = std::string(surname) + std::string(given);
    if (const auto fulls = factsOf(d, Kind::Full, full); !fulls.empty()) {
        // Only the newest year is told. A stated count is preferred, and the rank stands in when
        // the count is 0.
        const Fact* f = fulls.front();
        p.facts.push_back(gbk("全国最常见的姓名之一（") + std::to_string(f->year) + gbk("年") +
                          (f->count ? gbk("：") + full + countText(f->count)
                                    : gbk("第") + std::to_string(f->rank) + gbk("名")) +
                          gbk("）"));
        addSource(p, f->year >= 2018 ? reportSource() : gbk("公安部门的姓名统计（据当年报道）"));
        p.popular = true;
    }
    // Being common in the whole population does not set popular: load() keeps these rows out of
    // its sets as well, so such a name can still be proposed when popular names are avoided.
    if (const auto givens = factsOf(d, Kind::Given, given); !givens.empty()) {
        const Fact* f = givens.front();
        p.facts.push_back(
            gbk(given.size() == 2 ? "全国最常见的单字名之一（" : "全国最常见的双字名之一（") +
            std::to_string(f->year) + gbk("年") +
            (f->count ? gbk("：") + std::string(given) + countText(f->count)
                      : gbk("第") + std::to_string(f->rank) + gbk("名")) +
            gbk("）"));
        addSource(p, reportSource());
    }

    auto cohorts = factsOf(d, Kind::Cohort, given);
    if (!cohorts.empty()) {
        // Oldest first, unlike factsOf, so that the decades read in order and rows of one year
        // stand together for the repeat test below.
        std::sort(cohorts.begin(), cohorts.end(),
                  [](const Fact* a, const Fact* b) { return a->year < b->year; });
        std::string decades, sex = cohorts.front()->sex;
        int last = 0;
        for (const Fact* f : cohorts) {
            // Must come before the repeat test: a name listed for both sexes in one decade has two
            // rows of the same year, and the second still has to clear the sex. Once cleared it
            // stays empty, and the text says 人.
            if (f->sex != sex) sex.clear();
            if (f->year == last) continue;
            last = f->year;
            if (!decades.empty()) decades += gbk("、");
            // A row carries the last year of its decade: 1969 - 9 gives "1960年代". 1959 is the
            // open-ended first group and has its own wording.
            decades +=
                f->year == 1959 ? gbk("1950年代及以前") : std::to_string(f->year - 9) + gbk("年代");
        }
        p.dated = true;
        p.datedText = gbk("年代感较强（") + decades + gbk("出生的") +
                      (sex == d.boy    ? gbk("男性")
                       : sex == d.girl ? gbk("女性")
                                       : gbk("人")) +
                      gbk("最常用的名字之一）");
        addSource(p, reportSource());
    }
    return p;
}

bool isPopularName(std::string_view surname, std::string_view given) {
    if (!isNameText(surname) || !isNameText(given)) return false;
    const PopularityData& d = data();
    return d.popularGiven.count(std::string(given)) != 0 ||
           d.popularFull.count(std::string(surname) + std::string(given)) != 0;
}

std::string popularityText(const NamePopularity& p) {
    if (!p.known()) return {};
    std::string r;
    for (const std::string& f : p.facts) {
        if (!r.empty()) r += gbk("；");
        r += f;
    }
    // A name may be known by its decades alone; then there is no fact before the dated text and no
    // separator is wanted.
    if (p.dated) r += (r.empty() ? std::string() : gbk("；")) + p.datedText;
    std::string sources;
    for (const std::string& s : p.sources) sources += (sources.empty() ? "" : gbk("、")) + s;
    return r + gbk("（来源：") + sources + gbk("）");
}

}  // namespace tovi
