/*
 * Casts a chart for each of the twelve hours of one birth date and reports which results depend on
 * the hour. scanHours settles one difference between the local clock and Beijing time, fills the
 * rows with it, then compares the rows column by column to make the findings. groupedText does
 * that comparing, and hourScanText lays out a finished scan as text without recalculating
 * anything.
 */
#include "chart/hour_scan.h"

#include <cstdint>

#include "calendar/calendar.h"
#include "calendar/pillars.h"
#include "calendar/sexagenary.h"
#include "calendar/solar_time.h"
#include "platform/gbk.h"
#include "platform/time_zones.h"

namespace tovi {
namespace {

// "火（子、丑、寅时）；金水（午、未时）" for a value per hour, or the value alone when all agree.
std::string groupedText(const std::array<std::string, 12>& values, bool& same) {
    // Distinct values keep the order of their first hour, and the hours of a group need not be
    // adjacent: with 水 at 丑 and 火 at the other eleven, 火 comes first and is printed once with its
    // eleven hours.
    std::vector<std::string> distinct;
    for (const std::string& v : values) {
        bool seen = false;
        for (const std::string& d : distinct) seen = seen || d == v;
        if (!seen) distinct.push_back(v);
    }
    same = distinct.size() == 1;
    const std::string none = gbk("无");
    if (same) return distinct.front().empty() ? none : distinct.front();
    std::string out;
    for (std::size_t i = 0; i < distinct.size(); ++i) {
        if (i > 0) out += gbk("；");
        out += (distinct[i].empty() ? none : distinct[i]) + gbk("（");
        bool first = true;
        for (int b = 0; b < 12; ++b) {
            if (values[std::size_t(b)] != distinct[i]) continue;
            if (!first) out += gbk("、");
            out += earthlyBranch(b);
            first = false;
        }
        out += gbk("时）");
    }
    return out;
}

}  // namespace

HourScan scanHours(const BirthInput& input) {
    HourScan scan;
    const std::int64_t midnight = epochSeconds(DateTime{input.solarDate, 0, 0, 0});
    // Beijing time minus the clock the hours are read by, taken once at the day's noon.
    std::int64_t beijingMinusLocal = 0;
    if (!input.timeZone.empty()) {
        // When no offset is found the difference stays 0, the same as Beijing time. A clock five
        // hours behind UTC has the offset -18000, so the difference is 28800 + 18000 = 46800:
        // Beijing is 13 hours ahead.
        if (auto offset = utcOffsetSecondsAt(input.timeZone, DateTime{input.solarDate, 12, 0, 0}))
            beijingMinusLocal = 8 * 3600 - *offset;
    }
    if (input.longitude) {
        // True solar time varies with the date, so its offset is asked for the Beijing moment of
        // local noon. That needs the zone's difference, which must be known before it is
        // overwritten here.
        const std::int64_t noon = midnight + 12 * 3600 + beijingMinusLocal;
        // The zone's clock is replaced by true solar time: Beijing = solar - offset.
        beijingMinusLocal = -trueSolarOffsetSeconds(*input.longitude, noon);
    }
    for (int b = 0; b < 12; ++b) {
        const std::int64_t local = midnight + std::int64_t(middleHourOf(b)) * 3600;
        // Year and month pillars come from the Beijing moment, day and hour pillars from the local
        // reading. With Beijing 13 hours ahead, the 子 row is 13:00 there but must keep the day and
        // hour pillars of 0:00.
        std::array<int, 4> numbers = pillarNumbersOf(dateTimeOfSeconds(local + beijingMinusLocal));
        if (beijingMinusLocal != 0) {
            const std::array<int, 4> solar = pillarNumbersOf(dateTimeOfSeconds(local));
            numbers[2] = solar[2];
            numbers[3] = solar[3];
        }
        HourRow& row = scan.rows[std::size_t(b)];
        row.branch = b;
        row.chart = chartOfPillarNumbers(input.solarDate, numbers);
        row.chart.hour = middleHourOf(b);
        row.support = row.chart.favourable;
        row.season = favourableBy(row.chart, FavourableMethod::Season);
        row.bridge = bridgeFavourable(row.chart);
        row.chosen = favourableBy(row.chart, input.method);
    }

    std::array<std::string, 12> support, season, chosen, yearMonth, day;
    for (std::size_t b = 0; b < 12; ++b) {
        const HourRow& r = scan.rows[b];
        support[b] = r.support;
        season[b] = r.season;
        chosen[b] = r.chosen;
        // Joined into one value so that a change in either pillar separates the hours.
        yearMonth[b] = r.chart.pillars[0] + " " + r.chart.pillars[1];
        day[b] = r.chart.pillars[2];
    }
    const std::string every = gbk("：十二个时辰都是");
    const std::string varies = gbk("：随时辰而变，");
    const auto add = [&](const std::string& label, const std::array<std::string, 12>& values) {
        bool same = false;
        const std::string text = groupedText(values, same);
        scan.findings.push_back(label + (same ? every : varies) + text);
    };
    add(gbk("扶抑喜用神"), support);
    add(gbk("调候喜用神"), season);
    // 扶抑 and 调候 already have their own lines above, so the chosen method would only repeat one of
    // them.
    if (input.method != FavourableMethod::Support && input.method != FavourableMethod::Season)
        add(favourableMethodName(input.method) + gbk("喜用神"), chosen);
    add(gbk("年柱、月柱"), yearMonth);
    add(gbk("日柱"), day);
    // The 属相 goes by the lunar year, which changes at the new year's midnight, not within a day.
    scan.findings.push_back(gbk("属相：") + computeBirthChart(input.solarDate, 12).zodiacText +
                            gbk("（按春节，不随时辰而变）"));
    return scan;
}

std::string hourScanText(const HourScan& scan) {
    const std::string crlf = "\r\n";
    std::string out = gbk("     十二时辰：");
    for (const HourRow& r : scan.rows) {
        out += crlf + gbk("       ") + earthlyBranch(r.branch) + gbk("时 ") + r.chart.pillarText +
               gbk("：扶抑 ") + (r.support.empty() ? gbk("无") : r.support) + gbk("，调候 ") +
               (r.season.empty() ? gbk("无") : r.season);
        if (!r.bridge.empty()) out += gbk("，通关 ") + r.bridge;
    }
    out += crlf + gbk("     各时辰：");
    for (const std::string& f : scan.findings) out += crlf + gbk("       ") + f;
    return out;
}

}  // namespace tovi
