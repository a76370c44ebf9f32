#include "chart/birth_chart.h"

#include "calendar/calendar.h"
#include "calendar/sexagenary.h"
#include "characters/character_tables.h"
#include "platform/gbk.h"

namespace tovi {
namespace {

// Elements in the fixed order 金 木 水 火 土.
enum Element { kMetal, kWood, kWater, kFire, kEarth, kNoElement };

struct ElementTables {
    const std::array<std::string, 5>& elements = elementChars();
    std::array<std::string, 5> directions;  // of each element: 西 东 北 南 中
    std::array<Element, 5> generator;       // the element that generates each element
    std::string space = " ";
    std::string lunarPattern;
    std::string zodiacPattern;
};

const ElementTables& tables() {
    static const ElementTables t = [] {
        ElementTables out;
        const char* directions[5] = {"西", "东", "北", "南", "中"};
        for (int i = 0; i < 5; ++i) out.directions[std::size_t(i)] = gbk(directions[i]);
        out.generator = {kEarth, kWater, kMetal, kWood, kFire};
        out.lunarPattern = gbk("%Y年%M%D");
        out.zodiacPattern = gbk("%S");
        return out;
    }();
    return t;
}

constexpr Element kStemElements[10] = {kWood,  kWood,  kFire,  kFire,  kEarth,
                                       kEarth, kMetal, kMetal, kWater, kWater};
constexpr Element kBranchElements[12] = {kWater, kEarth, kWood,  kWood,  kEarth, kFire,
                                         kFire,  kEarth, kMetal, kMetal, kEarth, kWater};

Element stemIndexElement(std::string_view stem) {
    if (stem.size() != 2) return kNoElement;
    for (int i = 0; i < 10; ++i) {
        if (heavenlyStem(i) == stem) return kStemElements[i];
    }
    return kNoElement;
}

Element branchIndexElement(std::string_view branch) {
    if (branch.size() != 2) return kNoElement;
    for (int i = 0; i < 12; ++i) {
        if (earthlyBranch(i) == branch) return kBranchElements[i];
    }
    return kNoElement;
}

Element elementOf(std::string_view text) {
    if (text.size() != 2) return kNoElement;
    for (int i = 0; i < 5; ++i) {
        if (tables().elements[std::size_t(i)] == text) return Element(i);
    }
    return kNoElement;
}

std::string elementName(Element e) {
    return e == kNoElement ? std::string() : tables().elements[e];
}
std::string directionName(Element e) {
    return e == kNoElement ? std::string() : tables().directions[e];
}

// Per pillar: what its stem gives, then what its branch gives; pairs joined by spaces.
template <typename StemFn, typename BranchFn>
std::string pairText(const std::array<std::string, 4>& pillars, StemFn stemFn, BranchFn branchFn) {
    std::string out;
    out.reserve(19);
    for (std::size_t i = 0; i < 4; ++i) {
        if (i > 0) out += ' ';
        const std::string_view pillar = pillars[i];
        out += stemFn(bytesAt(pillar, 1, 2));
        out += branchFn(bytesAt(pillar, 3, 2));
    }
    return out;
}

// The three elements other than the day master and its generator, in the fixed order.
std::array<Element, 3> othersOf(Element dayMaster) {
    const Element generator = tables().generator[dayMaster];
    std::array<Element, 3> out{};
    std::size_t n = 0;
    for (int e = 0; e < 5; ++e) {
        if (e != dayMaster && e != generator) out[n++] = Element(e);
    }
    return out;
}

// Occurrences of each element among the eight element characters of a chart.
using ElementCounts = std::array<int, 5>;

// The chart's strength: its count of the day master's element and the one generating it
// (support), and of the other three (other).
struct Strength {
    int support = 0;
    int other = 0;
};

Strength strengthOf(Element master, const ElementCounts& counts) {
    Strength s;
    s.support = counts[master] + counts[tables().generator[master]];
    for (Element e : othersOf(master)) s.other += counts[e];
    return s;
}

// The favourable element from the day master, the element counts and their strength: the rules
// for balanced, weak and strong charts with their order of ties.
std::string favourableFromCounts(Element master, const ElementCounts& counts,
                                 const Strength& strength) {
    const Element generator = tables().generator[master];
    if (strength.support == strength.other) return elementName(generator);
    if (strength.support < strength.other) {
        return elementName(counts[master] < counts[generator] ? master : generator);
    }
    const std::array<Element, 3> o = othersOf(master);
    const int c1 = counts[o[0]];
    const int c2 = counts[o[1]];
    const int c3 = counts[o[2]];
    if (c2 == c3) return elementName(o[1]) + elementName(o[2]);
    if (c1 == c3) return elementName(o[0]) + elementName(o[2]);
    if (c1 == c2) return elementName(o[0]) + elementName(o[1]);
    if (c1 < c2 && c1 < c3) return elementName(o[0]);
    return elementName(c2 < c3 ? o[1] : o[2]);
}

}  // namespace

std::string hourBranchOf(int hour) {
    if (hour < 0 || hour > 23) return earthlyBranch(0);
    return earthlyBranch((hour + 1) / 2 % 12);
}

std::string stemElement(std::string_view stem) {
    return elementName(stemIndexElement(stem));
}
std::string stemDirection(std::string_view stem) {
    return directionName(stemIndexElement(stem));
}
std::string branchElement(std::string_view branch) {
    return elementName(branchIndexElement(branch));
}
std::string branchDirection(std::string_view branch) {
    return directionName(branchIndexElement(branch));
}

std::string elementTextOf(const std::array<std::string, 4>& pillars) {
    return pairText(pillars, stemElement, branchElement);
}

std::string directionTextOf(const std::array<std::string, 4>& pillars) {
    return pairText(pillars, stemDirection, branchDirection);
}

std::string dayMasterOf(std::string_view elementText) {
    return std::string(bytesAt(elementText, 11, 2));
}

int countElement(std::string_view elementText, std::string_view element) {
    int count = 0;
    char piece[2];
    int filled = 0;
    for (char c : elementText) {
        if (c == ' ') continue;
        piece[filled++] = c;
        if (filled == 2) {
            if (element == std::string_view(piece, 2)) ++count;
            filled = 0;
        }
    }
    return count;
}

std::string generatingElement(std::string_view element) {
    const Element e = elementOf(element);
    return e == kNoElement ? std::string() : elementName(tables().generator[e]);
}

int supportCountOf(std::string_view elementText, std::string_view dayMaster) {
    return countElement(elementText, dayMaster) +
           countElement(elementText, generatingElement(dayMaster));
}

int otherCountOf(std::string_view elementText, std::string_view dayMaster) {
    const Element master = elementOf(dayMaster);
    if (master == kNoElement) {
        // No day master: every element counts as "other".
        int sum = 0;
        for (const auto& e : tables().elements) sum += countElement(elementText, e);
        return sum;
    }
    int sum = 0;
    for (Element e : othersOf(master)) sum += countElement(elementText, tables().elements[e]);
    return sum;
}

std::string favourableFromElementText(std::string_view elementText) {
    const Element master = elementOf(dayMasterOf(elementText));
    if (master == kNoElement) return {};
    ElementCounts counts{};
    for (int e = 0; e < 5; ++e)
        counts[std::size_t(e)] = countElement(elementText, tables().elements[std::size_t(e)]);
    return favourableFromCounts(master, counts, strengthOf(master, counts));
}

BirthChart computeBirthChart(const Date& solarDate, int hour) {
    const ElementTables& t = tables();
    BirthChart chart;
    chart.solarDate = solarDate;
    chart.hour = hour;

    // The pillar numbers give the pillars, their elements, directions and nayin: reckoned once.
    const DateTime moment{solarDate, hour, 0, 0};
    const std::array<int, 4> numbers = pillarNumbersOf(moment);
    std::array<Element, 8> elements{};  // stem and branch element of each pillar
    ElementCounts counts{};
    for (std::size_t i = 0; i < 4; ++i) {
        chart.pillars[i] = cycleNameOf(numbers[i]);
        elements[2 * i] = kStemElements[numbers[i] % 10];
        elements[2 * i + 1] = kBranchElements[numbers[i] % 12];
        ++counts[elements[2 * i]];
        ++counts[elements[2 * i + 1]];
    }
    chart.pillarText.reserve(19);
    chart.elementText.reserve(19);
    chart.directionText.reserve(19);
    chart.nayinText.reserve(27);
    for (std::size_t i = 0; i < 4; ++i) {
        if (i > 0) {
            chart.pillarText += t.space;
            chart.elementText += t.space;
            chart.directionText += t.space;
            chart.nayinText += t.space;
        }
        chart.pillarText += chart.pillars[i];
        chart.elementText += t.elements[elements[2 * i]];
        chart.elementText += t.elements[elements[2 * i + 1]];
        chart.directionText += t.directions[elements[2 * i]];
        chart.directionText += t.directions[elements[2 * i + 1]];
        chart.nayinText += nayinOfCycle(numbers[i]);
    }
    chart.hourBranch = hourBranchOf(hour);
    const LunarDate lunar = lunarDateOf(solarDate);
    chart.lunarDateText = formatLunarDate(lunar, t.lunarPattern);
    chart.zodiacText = formatLunarDate(lunar, t.zodiacPattern);

    // The day master is the day stem's element, bytes 11-12 of the element text.
    const Element master = elements[4];
    chart.dayMaster = t.elements[master];
    const Strength strength = strengthOf(master, counts);
    chart.supportCount = strength.support;
    chart.otherCount = strength.other;
    chart.favourable = favourableFromCounts(master, counts, strength);
    return chart;
}

std::string favourableElement(const Date& solarDate, int hour) {
    return computeBirthChart(solarDate, hour).favourable;
}

}  // namespace tovi
