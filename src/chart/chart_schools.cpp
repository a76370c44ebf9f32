/*
 * Finds the favourable element by several schools and words the reasons. The support school
 * explains the element already in the chart, the season school looks up day stem and month branch
 * in an embedded table, and the bridge school searches the element counts for a clash. Stems,
 * branches and elements are handled as small indexes taken from the pillar numbers and become GBK
 * text only on output. schoolReadings lists the schools side by side, while favourableBy applies
 * the one method that is set. The season table and the words are built on first use and not
 * changed afterwards.
 */
#include "chart/chart_schools.h"

#include <algorithm>
#include <array>

#include "calendar/sexagenary.h"
#include "characters/character_tables.h"
#include "platform/embedded_data.h"
#include "platform/gbk.h"

namespace tovi {
namespace {

// Elements as positions in elementChars(): 金0 木1 水2 火3 土4.
constexpr int kStemElement[10] = {1, 1, 3, 3, 4, 4, 0, 0, 2, 2};
// Indexed by branch from 0 子 to 11 亥, so 子 gives 2 (water) and 丑 gives 4 (earth). Like the other
// tables here it relies on the order of elementChars(); a new order there would have to be carried
// into all of them.
constexpr int kBranchElement[12] = {2, 4, 1, 1, 4, 3, 3, 4, 0, 0, 4, 2};
constexpr int kGenerates[5] = {2, 3, 1, 4, 0};  // 金生水, 木生火, 水生木, 火生土, 土生金
constexpr int kOvercomes[5] = {1, 4, 3, 0, 2};  // 金克木, 木克土, 水克火, 火克金, 土克水
// The inverse of kGenerates: kGenerates[2] is 1, so kGeneratedBy[1] is 2.
constexpr int kGeneratedBy[5] = {4, 2, 0, 1, 3};  // the element that generates each

const std::string& el(int e) {
    return elementChars()[std::size_t(e)];
}

// The table of data/chart/tiaohou.txt: per day stem and month branch up to five stems.
struct SeasonTable {
    std::array<std::array<std::array<int, 5>, 12>, 10> stems{};
    // How many of the five places are filled. An unused place holds 0, which is also the index of
    // 甲, so stems must not be read beyond this count.
    std::array<std::array<int, 12>, 10> counts{};
};

int stemIndexOf(std::string_view text) {
    static const std::array<std::string, 10> stems = [] {
        std::array<std::string, 10> out;
        for (int i = 0; i < 10; ++i) out[std::size_t(i)] = heavenlyStem(i);
        return out;
    }();
    for (int i = 0; i < 10; ++i) {
        if (stems[std::size_t(i)] == text) return i;
    }
    return -1;
}

const SeasonTable& seasonTable() {
    static const SeasonTable table = [] {
        SeasonTable t;
        std::string_view text = embedded::find("chart/tiaohou.txt");
        while (!text.empty()) {
            const std::size_t end = text.find('\n');
            std::string_view line = text.substr(0, end);
            // The last line may lack a line feed. Without the npos test, end + 1 would wrap to 0
            // and the same line would be read for ever.
            text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            if (line.empty() || line.front() == '#') continue;
            std::size_t tab = line.find('\t');
            const int day = stemIndexOf(line.substr(0, tab));
            // Skips a line whose first column is not a heavenly stem.
            if (day < 0) continue;
            // Columns run 寅 卯 ... 亥 子 丑: branch 2, 3, ..., 11, 0, 1.
            for (int column = 0; column < 12 && tab != std::string_view::npos; ++column) {
                const std::size_t next = line.find('\t', tab + 1);
                // In the last column next is npos. The length is then far too large and substr
                // clips it to the end of the line; tab becomes npos and the loop ends. A short
                // line leaves its remaining branches with a count of 0.
                const std::string_view field = line.substr(tab + 1, next - tab - 1);
                const int branch = (column + 2) % 12;
                int& count = t.counts[std::size_t(day)][std::size_t(branch)];
                // Reads two bytes, one GBK character, at a time. The limit of five protects the
                // array, and characters that are no stem are passed over without using a place.
                for (std::size_t i = 0; i + 2 <= field.size() && count < 5; i += 2) {
                    const int stem = stemIndexOf(field.substr(i, 2));
                    if (stem >= 0)
                        t.stems[std::size_t(day)][std::size_t(branch)][std::size_t(count++)] = stem;
                }
                tab = next;
            }
        }
        return t;
    }();
    return table;
}

using Counts = std::array<int, 5>;

Counts countsOf(const BirthChart& chart) {
    Counts c{};
    // Each pillar adds two, so the counts sum to 8, or to 6 without the hour. Position 18 (壬午) has
    // stem 18 % 10 = 8, water, and branch 18 % 12 = 6, fire.
    for (int i = 0; i < chart.pillarCount; ++i) {
        const int n = chart.pillarNumbers[std::size_t(i)];
        ++c[std::size_t(kStemElement[n % 10])];
        ++c[std::size_t(kBranchElement[n % 12])];
    }
    return c;
}

std::string number(int n) {
    return std::to_string(n);
}

struct Words {
    std::string support, season, bridge, dayMaster, same, other, count, comma, colon, balanced,
        weak, strong, takeGenerator, takeOwn, takeLeast, takeTied, bornIn, month, classic, first,
        then, cold, hot, clash, bridgeTake, open, close, generates, overcomes, pause, none, method,
        sharedNone;
    std::array<std::string, 12> seasons;  // by branch
};

const Words& words() {
    static const Words w = [] {
        Words x;
        x.support = gbk("扶抑");
        x.season = gbk("调候");
        x.bridge = gbk("通关");
        x.dayMaster = gbk("日主");
        x.same = gbk("，生扶（");
        x.other = gbk("个，克泄耗（");
        x.count = gbk("个");
        x.comma = gbk("，");
        x.colon = gbk("：");
        x.balanced = gbk("中和");
        x.weak = gbk("身弱");
        x.strong = gbk("身强");
        x.takeGenerator = gbk("取生扶日主的");
        x.takeOwn = gbk("取与日主同类的");
        x.takeLeast = gbk("取克泄耗中最少的");
        x.takeTied = gbk("取克泄耗中个数相同的");
        x.bornIn = gbk("生于");
        x.month = gbk("月");
        x.classic = gbk("，《穷通宝鉴》取");
        x.first = gbk("为先");
        x.then = gbk("为佐");
        x.cold = gbk("：天寒须暖");
        x.hot = gbk("：炎热须润");
        x.clash = gbk("相战");
        x.bridgeTake = gbk("，取");
        x.open = gbk("（");
        x.close = gbk("）");
        x.generates = gbk("生");
        x.overcomes = gbk("克");
        x.pause = gbk("、");
        x.none = gbk("无");
        x.method = gbk("喜用神取法：");
        x.sharedNone = gbk("，扶抑与调候无共同之选，按扶抑");
        // Ordered by branch from 子, so the list opens in midwinter and the first month of spring
        // (寅) is at index 2.
        const char* s[12] = {"仲冬", "季冬", "孟春", "仲春", "季春", "孟夏",
                             "仲夏", "季夏", "孟秋", "仲秋", "季秋", "孟冬"};
        for (int i = 0; i < 12; ++i) x.seasons[std::size_t(i)] = gbk(s[i]);
        return x;
    }();
    return w;
}

int elementIndex(std::string_view text) {
    for (int e = 0; e < 5; ++e) {
        if (el(e) == text) return e;
    }
    // A pair of elements or an empty text also ends here, as only a single element matches.
    return -1;
}

SchoolReading supportReading(const BirthChart& chart) {
    const Words& w = words();
    SchoolReading r{w.support, chart.favourable, {}};
    const int master = kStemElement[chart.pillarNumbers[2] % 10];
    const int generator = kGeneratedBy[master];
    r.reason = w.dayMaster + el(master) + w.same + el(master) + el(generator) + w.close +
               number(chart.supportCount) + w.other;
    // Names the three elements that otherCount covers. For a 戊 day the master is earth and the
    // generator fire, which leaves 金木水.
    for (int e = 0; e < 5; ++e) {
        if (e != master && e != generator) r.reason += el(e);
    }
    r.reason += w.close + number(chart.otherCount) + w.count + w.comma;
    // The wording only restates chart.favourable, so these three cases must stay in step with the
    // rules that chose it.
    if (chart.supportCount == chart.otherCount) {
        r.reason += w.balanced + w.colon + w.takeGenerator + chart.favourable;
    } else if (chart.supportCount < chart.otherCount) {
        r.reason += w.weak + w.colon +
                    (elementIndex(chart.favourable) == master ? w.takeOwn : w.takeGenerator) +
                    chart.favourable;
    } else {
        // More than two bytes means more than one element: a tie.
        r.reason += w.strong + w.colon + (chart.favourable.size() > 2 ? w.takeTied : w.takeLeast) +
                    chart.favourable;
    }
    return r;
}

// The distinct elements of the table's stems, in order.
std::vector<int> seasonElements(std::span<const int> stems) {
    std::vector<int> out;
    for (int s : stems) {
        const int e = kStemElement[s];
        // Keeps the first occurrence, because the order is the order of preference. Stems 丙, 癸, 丁
        // (2, 9, 3) give fire, water, fire, and the result is fire, water.
        bool seen = false;
        for (int x : out) seen = seen || x == e;
        if (!seen) out.push_back(e);
    }
    return out;
}

SchoolReading seasonReading(const BirthChart& chart) {
    const Words& w = words();
    const int day = chart.pillarNumbers[2] % 10;
    const int month = chart.pillarNumbers[1] % 12;
    const std::span<const int> stems = seasonStemsOf(day, month);
    SchoolReading r{w.season, {}, {}};
    const std::vector<int> elements = seasonElements(stems);
    for (std::size_t i = 0; i < elements.size() && i < 2; ++i) r.favourable += el(elements[i]);
    r.reason = heavenlyStem(day) + el(kStemElement[day]) + w.bornIn + earthlyBranch(month) +
               w.month + w.open + w.seasons[std::size_t(month)] + w.close + w.classic;
    for (std::size_t i = 0; i < stems.size(); ++i) {
        if (i > 0) r.reason += w.pause;
        r.reason += heavenlyStem(stems[i]);
    }
    // The lines below read stems[0], so an empty table entry has to leave here, with no favourable
    // element.
    if (stems.empty()) return r;
    // Winter is 亥, 子, 丑, which wraps round the end of the branch numbers and so needs three tests;
    // summer is the unbroken run 巳 to 未 (5 to 7).
    const bool winter = month == 11 || month == 0 || month == 1;
    const bool summer = month >= 5 && month <= 7;
    const int firstElement = kStemElement[stems[0]];
    if (winter && firstElement == 3) r.reason += w.cold;
    if (summer && firstElement == 2) r.reason += w.hot;
    // The cold and hot phrases bring their own colon, so a comma follows them. In the other cases
    // the colon goes here.
    r.reason += (winter && firstElement == 3) || (summer && firstElement == 2) ? w.comma : w.colon;
    r.reason += heavenlyStem(stems[0]) + el(firstElement) + w.first;
    for (std::size_t i = 1; i < stems.size(); ++i) {
        // Only the first stem of another element is named as the assistant; stems that share the
        // leading element are passed over.
        if (kStemElement[stems[i]] != firstElement) {
            r.reason += w.comma + heavenlyStem(stems[i]) + el(kStemElement[stems[i]]) + w.then;
            break;
        }
    }
    return r;
}

// The element that overcomes in the strongest clash, -1 for none: both sides at least three,
// the one whose smaller side is larger first.
int clashAttacker(const Counts& c) {
    int attacker = -1, best = 0;
    for (int a = 0; a < 5; ++a) {
        // A clash is as strong as its weaker side: water 4 against fire 3 gives 3. A second clash
        // would need a third element with at least three characters, nine in all, so a chart of
        // eight has one at most.
        const int strength = std::min(c[std::size_t(a)], c[std::size_t(kOvercomes[a])]);
        if (strength >= 3 && strength > best) {
            best = strength;
            attacker = a;
        }
    }
    return attacker;
}

}  // namespace

std::span<const int> seasonStemsOf(int dayStem, int monthBranch) {
    const SeasonTable& t = seasonTable();
    // Wraps any index into range, negative ones too: -1 becomes 9. The span returned below points
    // into the static table, so it stays valid after the call.
    const std::size_t d = std::size_t(((dayStem % 10) + 10) % 10);
    const std::size_t b = std::size_t(((monthBranch % 12) + 12) % 12);
    return {t.stems[d][b].data(), std::size_t(t.counts[d][b])};
}

std::string bridgeFavourable(const BirthChart& chart) {
    const int attacker = clashAttacker(countsOf(chart));
    // The bridge is the element the attacker generates, which in turn generates the victim: water
    // overcomes fire, water feeds wood and wood feeds fire.
    return attacker < 0 ? std::string() : el(kGenerates[attacker]);
}

std::vector<SchoolReading> schoolReadings(const BirthChart& chart) {
    std::vector<SchoolReading> out;
    out.reserve(3);
    const Counts c = countsOf(chart);
    out.push_back(supportReading(chart));
    out.push_back(seasonReading(chart));
    const int attacker = clashAttacker(c);
    // Without a clash the bridge school is left out, not listed as empty.
    if (attacker >= 0) {
        const Words& w = words();
        const int victim = kOvercomes[attacker];
        const int between = kGenerates[attacker];
        SchoolReading r{w.bridge, el(between), {}};
        r.reason = el(attacker) + number(c[std::size_t(attacker)]) + w.count + w.pause +
                   el(victim) + number(c[std::size_t(victim)]) + w.count + w.comma + el(attacker) +
                   w.overcomes + el(victim) + w.clash + w.bridgeTake + el(between) + w.bridge +
                   w.open + el(attacker) + w.generates + el(between) + w.comma + el(between) +
                   w.generates + el(victim) + w.close;
        out.push_back(std::move(r));
    }
    return out;
}

std::string favourableBy(const BirthChart& chart, FavourableMethod method) {
    if (method == FavourableMethod::Support) return chart.favourable;
    const std::vector<int> elements =
        seasonElements(seasonStemsOf(chart.pillarNumbers[2] % 10, chart.pillarNumbers[1] % 12));
    // The same cut to two elements as in seasonReading; both must agree, or the report would
    // contradict itself.
    if (method == FavourableMethod::Season) {
        std::string out;
        for (std::size_t i = 0; i < elements.size() && i < 2; ++i) out += el(elements[i]);
        return out;
    }
    // Takes the first season element that the support school also names. With season fire, water
    // and support 金水, fire is missing there and water is returned. With nothing in common the
    // support result stands.
    for (int e : elements) {
        if (containsGbk(chart.favourable, el(e))) return el(e);
    }
    return chart.favourable;
}

std::string favourableMethodLine(const BirthChart& chart, FavourableMethod method) {
    const Words& w = words();
    const std::string element = favourableBy(chart, method);
    std::string out =
        w.method + favourableMethodName(method) + w.comma + (element.empty() ? w.none : element);
    if (method == FavourableMethod::Combined) {
        // Tested again here because the element returned by favourableBy does not tell whether it
        // was shared or a fallback.
        bool shared = false;
        for (int e : seasonElements(
                 seasonStemsOf(chart.pillarNumbers[2] % 10, chart.pillarNumbers[1] % 12))) {
            shared = shared || containsGbk(chart.favourable, el(e));
        }
        if (!shared) out += w.sharedNone;
    }
    return out;
}

const std::string& favourableMethodName(FavourableMethod method) {
    static const std::array<std::string, 3> names = {gbk("扶抑"), gbk("调候"), gbk("综合")};
    // The enum value is the index, so the names must stand in the order of the enumerators.
    return names[std::size_t(method)];
}

std::optional<FavourableMethod> favourableMethodOf(std::string_view name) {
    const FavourableMethod all[3] = {FavourableMethod::Support, FavourableMethod::Season,
                                     FavourableMethod::Combined};
    const char* ascii[3] = {"fuyi", "tiaohou", "zonghe"};
    for (int i = 0; i < 3; ++i) {
        // Accepts the GBK name or the ASCII key, matched exactly, with no trimming or change of
        // case. The arrays run in parallel, and an unknown name gives nullopt, leaving the default
        // to the caller.
        if (name == favourableMethodName(all[i]) || name == ascii[i]) return all[i];
    }
    return std::nullopt;
}

}  // namespace tovi
