#include "chart/birth_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "calendar/calendar.h"
#include "calendar/sexagenary.h"
#include "calendar/solar_terms.h"
#include "calendar/solar_time.h"
#include "characters/character_tables.h"
#include "platform/gbk.h"
#include "platform/time_zones.h"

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
    std::string unknown;  // the hour pillar and branch of a chart without the hour
};

const ElementTables& tables() {
    static const ElementTables t = [] {
        ElementTables out;
        const char* directions[5] = {"西", "东", "北", "南", "中"};
        for (int i = 0; i < 5; ++i) out.directions[std::size_t(i)] = gbk(directions[i]);
        out.generator = {kEarth, kWater, kMetal, kWood, kFire};
        out.lunarPattern = gbk("%Y年%M%D");
        out.zodiacPattern = gbk("%S");
        out.unknown = gbk("不详");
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

namespace {

// Pillars with their elements, directions, nayin, strength and favourable element, from the
// pillar numbers; with `count` 3 the hour pillar stands as "不详" and counts for nothing.
void fillPillars(BirthChart& chart, const std::array<int, 4>& numbers, std::size_t count) {
    const ElementTables& t = tables();
    std::array<Element, 8> elements{};  // stem and branch element of each pillar
    ElementCounts counts{};
    chart.pillarNumbers = numbers;
    chart.pillarCount = int(count);
    for (std::size_t i = 0; i < count; ++i) {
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
    for (std::size_t i = 0; i < count; ++i) {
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
    for (std::size_t i = count; i < 4; ++i) {
        chart.pillars[i] = t.unknown;
        chart.pillarText += t.space + t.unknown;
    }

    // The day master is the day stem's element, bytes 11-12 of the element text.
    const Element master = elements[4];
    chart.dayMaster = t.elements[master];
    const Strength strength = strengthOf(master, counts);
    chart.supportCount = strength.support;
    chart.otherCount = strength.other;
    chart.favourable = favourableFromCounts(master, counts, strength);
}

void fillLunarDate(BirthChart& chart) {
    const LunarDate lunar = lunarDateOf(chart.solarDate);
    chart.lunarDateText = formatLunarDate(lunar, tables().lunarPattern);
    chart.zodiacText = formatLunarDate(lunar, tables().zodiacPattern);
}

std::string twoDigits(int n) {
    return std::string(1, char('0' + n / 10 % 10)) + char('0' + n % 10);
}

// "2026年2月4日 04:02" (GBK).
std::string momentText(std::int64_t seconds) {
    const DateTime m = dateTimeOfSeconds(seconds);
    return dateToText(m.date) + " " + twoDigits(m.hour) + ":" + twoDigits(m.minute);
}

// The year and month pillars at a moment, or the month pillar alone when the term is not 立春.
std::string yearMonthText(std::int64_t seconds, bool withYear) {
    const std::array<int, 4> n = pillarNumbersOf(dateTimeOfSeconds(seconds));
    return withYear ? gbk("年柱、月柱为") + cycleNameOf(n[0]) + " " + cycleNameOf(n[1])
                    : gbk("月柱为") + cycleNameOf(n[1]);
}

// A 节 within two hours of the birth (or on its day when the hour is unknown).
void addTermNotes(BirthChart& chart, std::int64_t beijing, bool hourKnown) {
    const int year = dateTimeOfSeconds(beijing).date.year;
    for (int y = std::max(kFirstYear, year - 1); y <= std::min(kLastYear, year + 1); ++y) {
        const TermMoments terms = solarTermsOf(y);
        for (int k = 0; k < kSolarTermCount; k += 2) {
            const std::int64_t term = terms[std::size_t(k)];
            const bool withYear = k == kTermSpringBegins;
            const std::string name = solarTermName(k);
            if (hourKnown) {
                if (term - beijing >= 7200 || beijing - term >= 7200) continue;
                const bool after = beijing >= term;
                chart.notes.push_back(gbk("出生时刻距") + name + gbk("（") + momentText(term) +
                                      gbk("）不到两小时，八字以交节时刻为界：若出生在交节") +
                                      (after ? gbk("之前") : gbk("之后")) + gbk("，") +
                                      yearMonthText(after ? term - 1 : term, withYear) + gbk("。"));
            } else if (dateTimeOfSeconds(term).date == chart.solarDate) {
                chart.notes.push_back(
                    gbk("出生当日") +
                    momentText(term).substr(dateToText(chart.solarDate).size() + 1) + gbk("交") +
                    name + gbk("，时辰不详时按正午排盘：交节之前") +
                    yearMonthText(term - 1, withYear) + gbk("，交节之后") +
                    yearMonthText(term, withYear) + gbk("。"));
            }
        }
    }
}

// From 23:00 to 00:59 the day pillar has just changed (at 23:00).
void addDayChangeNote(BirthChart& chart, std::int64_t local) {
    const DateTime m = dateTimeOfSeconds(local);
    if (m.hour != 23 && m.hour != 0) return;
    const std::int64_t day = floorDiv(local, 86400) - (m.hour == 0 ? 1 : 0);
    const std::int64_t change = day * 86400 + 23 * 3600;
    const std::array<int, 4> before = pillarNumbersOf(dateTimeOfSeconds(change - 1));
    chart.notes.push_back(gbk("出生在23:00至01:00之间（子时）：日柱在") + momentText(change) +
                          gbk("换日，此前为") + cycleNameOf(before[2]) + gbk("日 ") +
                          cycleNameOf(before[3]) +
                          gbk("时；以0:00换日的算法，23点出生用当日的日柱。"));
}

}  // namespace

BirthChart computeBirthChart(const Date& solarDate, int hour) {
    BirthChart chart;
    chart.solarDate = solarDate;
    chart.hour = hour;
    fillPillars(chart, pillarNumbersOf(DateTime{solarDate, hour, 0, 0}), 4);
    chart.hourBranch = hourBranchOf(hour);
    fillLunarDate(chart);
    return chart;
}

BirthChart computeBirthChart(const BirthInput& input) {
    BirthChart chart;
    chart.solarDate = input.solarDate;
    chart.hourKnown = input.hourKnown;
    chart.hour = input.hourKnown ? input.hour : 0;
    chart.minute = input.hourKnown ? input.minute : 0;
    const DateTime clock{input.solarDate, input.hourKnown ? input.hour : 12, chart.minute, 0};
    std::int64_t beijing = epochSeconds(clock) - (input.summerTime ? 3600 : 0);
    // A clock abroad: its reading is turned into the Beijing-time moment through the zone's
    // offset from UTC at that reading.
    std::optional<int> zoneOffset;
    if (!input.timeZone.empty()) {
        zoneOffset = utcOffsetSecondsAt(input.timeZone, clock);
        if (zoneOffset) {
            beijing = epochSeconds(clock) - *zoneOffset + 8 * 3600;
        } else {
            chart.notes.push_back(gbk("未能读取") + input.timeZone +
                                  gbk("的时区数据，出生时间按北京时间计算。"));
        }
    }
    std::int64_t local = beijing;
    if (input.longitude && input.hourKnown) {
        local += trueSolarOffsetSeconds(*input.longitude, beijing);
        const DateTime m = dateTimeOfSeconds(local);
        chart.trueSolarText = gbk("真太阳时 ");
        if (!(m.date == input.solarDate)) chart.trueSolarText += dateToText(m.date) + " ";
        chart.trueSolarText += twoDigits(m.hour) + ":" + twoDigits(m.minute);
    }
    if (!input.placeLabel.empty()) {
        const double lon = input.longitude.value_or(0);
        const int hundredths = int(std::lround(std::abs(lon) * 100));
        chart.placeText = input.placeLabel + gbk(lon < 0 ? "，西经" : "，东经") +
                          std::to_string(hundredths / 100) + "." + twoDigits(hundredths % 100) +
                          gbk("°");
        if (zoneOffset && input.hourKnown) {
            const int offset = *zoneOffset;
            std::string utc = "UTC" + std::string(offset < 0 ? "-" : "+") +
                              std::to_string(std::abs(offset) / 3600);
            if (std::abs(offset) % 3600 != 0) utc += ":" + twoDigits(std::abs(offset) % 3600 / 60);
            chart.localTimeText = gbk("当地时间 ") + twoDigits(input.hour) + ":" +
                                  twoDigits(input.minute) + gbk("（") + input.placeName +
                                  gbk("，") + utc + gbk("）→ ") + chart.trueSolarText;
        }
    }
    std::array<int, 4> numbers = pillarNumbersOf(dateTimeOfSeconds(beijing));
    const std::array<int, 4> localNumbers = pillarNumbersOf(dateTimeOfSeconds(local));
    numbers[2] = localNumbers[2];
    numbers[3] = localNumbers[3];
    fillPillars(chart, numbers, input.hourKnown ? 4 : 3);
    chart.hourBranch = input.hourKnown ? earthlyBranch(numbers[3] % 12) : tables().unknown;
    fillLunarDate(chart);

    if (input.summerTime) {
        chart.notes.push_back(gbk("已按夏令时校正：北京时间") +
                              momentText(beijing).substr(dateToText(input.solarDate).size() + 1) +
                              gbk("。"));
    } else if (input.hourKnown && input.timeZone.empty()) {
        if (auto period = summerTimePeriodOf(clock)) {
            chart.notes.push_back(
                gbk("出生在夏令时期间（") + dateToText(period->start.date) + gbk("至") +
                dateToText(period->end.date) +
                gbk("，钟表比北京时间快一小时）：若记下的是当时的钟点，请选夏令时校正。"));
        }
    }
    addTermNotes(chart, beijing, input.hourKnown);
    if (input.hourKnown) addDayChangeNote(chart, local);
    const std::string yearAnimal = zodiacOf(4 + numbers[0]);
    if (yearAnimal != chart.zodiacText) {
        chart.notes.push_back(gbk("属相按春节为") + chart.zodiacText + gbk("，八字的年柱按立春为") +
                              chart.pillars[0] + gbk("（属") + yearAnimal + gbk("）。"));
    }
    return chart;
}

BirthChart chartOfPillarNumbers(const Date& solarDate, const std::array<int, 4>& numbers) {
    BirthChart chart;
    chart.solarDate = solarDate;
    fillPillars(chart, numbers, 4);
    chart.hourBranch = earthlyBranch(numbers[3] % 12);
    return chart;
}

std::string favourableElement(const Date& solarDate, int hour) {
    return computeBirthChart(solarDate, hour).favourable;
}

}  // namespace tovi
