#include "calendar/pillars.h"

#include <algorithm>
#include <cstdint>

#include "calendar/sexagenary.h"
#include "calendar/solar_terms.h"

namespace tovi {
namespace {

// The first and last second of the clamped range.
std::int64_t clampSeconds(std::int64_t t) {
    static const std::int64_t first = epochDays(Date{kFirstYear, 1, 1}) * 86400;
    static const std::int64_t last = epochDays(Date{kLastYear, 12, 31}) * 86400 + 86399;
    return std::clamp(t, first, last);
}

}  // namespace

std::array<int, 4> pillarNumbersOf(const DateTime& moment) {
    const std::int64_t t = clampSeconds(epochSeconds(moment));
    const std::int64_t day = floorDiv(t, 86400);
    const int hour = int((t - day * 86400) / 3600);
    const int solarYear = dateFromEpochDays(day).year;

    // The last 节 at or before the moment decides the month and, through 立春, the year.
    const TermMoments terms = solarTermsOf(solarYear);
    int passed = 0;  // 节 of this solar year already begun
    while (passed < 12 && t >= terms[std::size_t(2 * passed)]) ++passed;
    int pillarYear = solarYear;
    int monthFromTiger = passed - 2;  // 寅 = 0 ... 丑 = 11
    if (passed == 12 && solarYear < kLastYear && t >= solarTermsOf(solarYear + 1)[0]) {
        monthFromTiger = 11;  // next year's 小寒 already begun (late December, far future only)
    } else if (passed == 0) {
        pillarYear = solarYear - 1;  // before 小寒: the 子 month begun at last year's 大雪
        monthFromTiger = 10;
    } else if (passed == 1) {
        pillarYear = solarYear - 1;  // 小寒 to 立春: 丑 month, still last year
        monthFromTiger = 11;
    }
    const std::int64_t yearCount = std::int64_t(pillarYear) - 4;  // 4 CE was 甲子
    const int yearNumber = floorMod(yearCount, 60);
    // The 寅 month of a 甲 year is 丙寅; every year adds twelve months.
    const int monthNumber = floorMod(yearCount * 12 + monthFromTiger + 2, 60);

    // 1970-01-01 was 辛巳 (17); from 23:00 the next day's pillar holds.
    const std::int64_t pillarDay = day + (hour >= 23 ? 1 : 0);
    const int dayNumber = floorMod(pillarDay + 17, 60);
    const int hourBranch = ((hour + 1) / 2) % 12;
    const int hourStem = ((dayNumber % 10) * 2 + hourBranch) % 10;
    return {yearNumber, monthNumber, dayNumber, cycleIndex(hourStem, hourBranch)};
}

std::array<std::string, 4> pillarsOf(const DateTime& moment) {
    const std::array<int, 4> numbers = pillarNumbersOf(moment);
    return {cycleNameOf(numbers[0]), cycleNameOf(numbers[1]), cycleNameOf(numbers[2]),
            cycleNameOf(numbers[3])};
}

}  // namespace tovi
