#include "calendar/calendar_reckoning.h"

#include <algorithm>

#include "calendar/calendar_astronomy.h"
#include "calendar/sexagenary.h"
#include "platform/dates.h"

namespace tovi {
namespace {

constexpr std::int64_t kMeanTimeLag = 14 * 60 + 20;

// The calendar day on which a Beijing moment falls, in the time the calendar of its year used.
std::int64_t calendarDay(std::int64_t beijingSecondsValue) {
    static const std::int64_t meanTimeFrom = epochDays(Date{1912, 1, 1}) * 86400;
    static const std::int64_t standardTimeFrom = epochDays(Date{1929, 1, 1}) * 86400;
    if (beijingSecondsValue >= meanTimeFrom && beijingSecondsValue < standardTimeFrom) {
        beijingSecondsValue -= kMeanTimeLag;
    }
    return floorDiv(beijingSecondsValue, 86400);
}

std::int64_t newMoonDay(double x) {
    return calendarDay(astronomy::beijingSeconds(x));
}

// Index of the first month 1 (正月) of a solstice year.
int firstMonthIndex(const SolsticeYear& s) {
    for (int i = 0; i < s.count; ++i) {
        if (s.months[std::size_t(i)].number == 1 && !s.months[std::size_t(i)].leap) return i;
    }
    return s.count;
}

}  // namespace

TermMoments computeSolarTerms(int year) {
    TermMoments terms{};
    // 小寒 falls on January 5th or 6th; each term follows the last by 14.7 to 15.7 days.
    double guess = astronomy::approximateTT(epochDays(Date{year, 1, 6}));
    for (int k = 0; k < kSolarTermCount; ++k) {
        const double x = astronomy::sunReachesLongitude(solarTermLongitude(k), guess);
        terms[std::size_t(k)] = astronomy::beijingSeconds(x);
        guess = x + 15.2;
    }
    return terms;
}

SolsticeYear computeSolsticeYear(int year, const TermsOfYear& termsOf) {
    const TermMoments before = termsOf(year - 1);
    const TermMoments current = termsOf(year);
    const std::int64_t solstice = calendarDay(before[23]);
    const std::int64_t nextSolstice = calendarDay(current[23]);

    // The last new moon on or before the solstice's day begins the eleventh month.
    double moon = astronomy::newMoonNear(astronomy::approximateTT(solstice));
    while (newMoonDay(moon) > solstice)
        moon = astronomy::newMoonNear(moon - astronomy::kSynodicMonth);
    for (;;) {
        const double next = astronomy::newMoonNear(moon + astronomy::kSynodicMonth);
        if (newMoonDay(next) > solstice) break;
        moon = next;
    }
    std::array<std::int64_t, 15> starts{};
    int n = 0;
    starts[std::size_t(n++)] = newMoonDay(moon);
    while (n < 15) {
        moon = astronomy::newMoonNear(moon + astronomy::kSynodicMonth);
        const std::int64_t day = newMoonDay(moon);
        if (day > nextSolstice) break;
        starts[std::size_t(n++)] = day;
    }
    // starts[n - 1] begins the eleventh month of the next solstice year.
    SolsticeYear out;
    out.count = std::min(n - 1, 13);

    std::array<std::int64_t, 24> principal{};  // days of the 中气 of both years
    for (int k = 0; k < 12; ++k) {
        principal[std::size_t(k)] = calendarDay(before[std::size_t(2 * k + 1)]);
        principal[std::size_t(k + 12)] = calendarDay(current[std::size_t(2 * k + 1)]);
    }
    int leap = -1;
    if (out.count == 13) {
        for (int i = 1; i < 13 && leap < 0; ++i) {
            const std::int64_t from = starts[std::size_t(i)];
            const std::int64_t to = starts[std::size_t(i + 1)];
            if (std::none_of(principal.begin(), principal.end(),
                             [&](std::int64_t d) { return d >= from && d < to; })) {
                leap = i;
            }
        }
    }
    int number = 11;
    for (int i = 0; i < out.count; ++i) {
        const bool isLeap = i == leap;
        if (i > 0 && !isLeap) number = number % 12 + 1;
        out.months[std::size_t(i)] = {starts[std::size_t(i)], number, isLeap};
    }
    return out;
}

LunarYear lunarYearFrom(int year, const SolsticeYear& first, const SolsticeYear& second) {
    LunarYear out;
    out.year = year;
    for (int i = firstMonthIndex(first); i < first.count && out.count < 13; ++i) {
        out.months[std::size_t(out.count++)] = first.months[std::size_t(i)];
    }
    const int end = firstMonthIndex(second);
    for (int i = 0; i < end && out.count < 13; ++i) {
        out.months[std::size_t(out.count++)] = second.months[std::size_t(i)];
    }
    out.end = end < second.count ? second.months[std::size_t(end)].start
                                 : out.months[std::size_t(out.count - 1)].start + 30;
    return out;
}

}  // namespace tovi
