#pragma once
// The birth chart (八字): four pillars of a solar birth date and clock hour, their elements,
// directions and nayin, the strength tally and the favourable element (喜用神).
// All texts are GBK.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "chart/birth_input.h"
#include "platform/dates.h"

namespace tovi {

struct BirthChart {
    Date solarDate;                      // the solar birth date (time part midnight)
    int hour = 0;                        // clock hour as entered; 0..23 expected, not checked
    std::array<std::string, 4> pillars;  // year, month, day, hour pillar: stem + branch
    std::string pillarText;              // the pillars joined by single spaces
    std::string hourBranch;              // branch of the clock hour (hourBranchOf)
    std::string lunarDateText;  // lunar date of solarDate, e.g. "二〇〇二年六月三十"
    std::string zodiacText;     // zodiac animal of solarDate's lunar year, e.g. "马"
    std::string elementText;    // "水火 火土 土金 水水": stem and branch element per pillar
    std::string directionText;  // "北南 南中 中西 北北"
    std::string nayinText;      // nayin of the four pillars joined by single spaces
    std::string dayMaster;      // bytes 11-12 of elementText: the day stem's element
    int supportCount = 0;       // day master's element + the element generating it
    int otherCount = 0;         // the other three elements
    std::string favourable;     // one element, a pair of elements, or empty
    std::array<int, 4> pillarNumbers{};  // cycle positions (0 甲子 .. 59 癸亥) of the pillars
    int pillarCount = 4;                 // 3 when the hour is unknown
    // Filled by the chart of a BirthInput only:
    int minute = 0;
    bool hourKnown = true;      // false: three pillars; the hour pillar and branch read "不详"
    std::string trueSolarText;  // "真太阳时 06:41" when a birthplace longitude was given
    // With a birthplace chosen by name: "乌鲁木齐市（新疆维吾尔自治区），东经87.60°", and for a
    // place with its own time zone the clock it was read in:
    // "当地时间 09:00（纽约，UTC−5）→ 真太阳时 09:04".
    std::string placeText;
    std::string localTimeText;
    std::vector<std::string> notes;  // boundaries near the birth, 属相 and summer time
};

// The chart of a solar date and clock hour. The pillar moment is the date at `hour`:00:00
// Beijing time; an hour outside 0..23 carries into the neighbouring days (24 is the next day's
// 0:00, -1 the previous day's 23:00), and a date whose numbers form no real day carries over
// the same way (2002-2-30 is 2002-3-2); moments outside 0001..9999 are clamped to that range.
// The lunar date and zodiac are those of the date itself at midnight, normalised alike.
BirthChart computeBirthChart(const Date& solarDate, int hour);

// The chart of a checked birth input. The year and month pillars follow the moment in Beijing
// time (an hour earlier when the clock read summer time); the day and hour pillars follow true
// solar time when a longitude is given. Without the hour, the chart has three pillars (the
// day's taken at noon) and its elements, strength and favourable element come from those six
// characters. Notes: a 节 (立春 among them) within two hours of the birth, or on the birth day
// when the hour is unknown, with the year and month pillars on its other side; a birth from
// 23:00 to 00:59, where the day changes; a 属相 (by the lunar new year) that differs from the
// year pillar's animal (by 立春); a clock reading within China's summer time left uncorrected.
BirthChart computeBirthChart(const BirthInput& input);

// The chart of four pillars given as cycle positions (year, month, day, hour): pillars, elements,
// directions, nayin, strength and favourable element, and the hour branch of the hour pillar;
// no lunar date, zodiac or notes. For work over many moments of one date (the twelve hours).
BirthChart chartOfPillarNumbers(const Date& solarDate, const std::array<int, 4>& numbers);

// The favourable field of computeBirthChart(solarDate, hour), alone.
std::string favourableElement(const Date& solarDate, int hour);

// Branch of a clock hour by two-hour periods: 23 and 0 子, 1 and 2 丑, ..., 21 and 22 亥;
// any other value 子.
std::string hourBranchOf(int hour);

// Element and direction of a stem or branch character; "" for any other text.
std::string stemElement(std::string_view stem);
std::string stemDirection(std::string_view stem);
std::string branchElement(std::string_view branch);
std::string branchDirection(std::string_view branch);

// Stem element + branch element of each pillar, pairs joined by single spaces.
std::string elementTextOf(const std::array<std::string, 4>& pillars);
// The same with directions.
std::string directionTextOf(const std::array<std::string, 4>& pillars);

// The two bytes at byte positions 11 and 12 (from 1) of an element text, clipped to the text.
std::string dayMasterOf(std::string_view elementText);

// Occurrences of `element` among the two-byte pieces of the element text with its spaces
// removed (pieces taken from the first byte; an odd last byte is dropped).
int countElement(std::string_view elementText, std::string_view element);

// The element that generates the given one (土 -> 金, 水 -> 木, 金 -> 水, 木 -> 火, 火 -> 土);
// "" for any other text.
std::string generatingElement(std::string_view element);

// Support and other counts of an element text whose day master is `dayMaster`. When the day
// master is no element character (pillars outside the tables, which the calendar never gives),
// the support count is the occurrences of that text and every element counts as other.
int supportCountOf(std::string_view elementText, std::string_view dayMaster);
int otherCountOf(std::string_view elementText, std::string_view dayMaster);

// The favourable element of an element text: its day master (dayMasterOf), the strength from
// the two counts, and the rules for balanced, weak and strong charts with their order of ties.
std::string favourableFromElementText(std::string_view elementText);

}  // namespace tovi
