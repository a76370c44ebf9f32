#include "calendar/calendar.h"

#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>

#include "calendar/calendar_astronomy.h"
#include "calendar/sexagenary.h"
#include "calendar/solar_terms.h"
#include "platform/gbk.h"

namespace tovi {
namespace {

constexpr std::int64_t kJulianDayOfEpoch = 2440588;  // JD number of 1970-01-01
constexpr int kChineseEraOffset = 2637;              // ICU extended year - Gregorian year

std::int64_t firstDay() {
    static const std::int64_t value = epochDays(Date{kFirstYear, 1, 1});
    return value;
}

std::int64_t lastDay() {
    static const std::int64_t value = epochDays(Date{kLastYear, 12, 31});
    return value;
}

std::int64_t clampedDay(const Date& date) {
    return std::clamp(epochDays(date), firstDay(), lastDay());
}

// ---- Lunar months from ICU ----------------------------------------------------------------

struct LunarYear {
    int year = 0;
    std::int64_t end = 0;  // first day of the next lunar year (epoch days)
    int count = 0;         // months held; 0 when the calendar data could not be read
    struct Month {
        std::int64_t start;  // epoch days of day 1
        int number;          // 1..12
        bool leap;
    };
    std::array<Month, 13> months{};

    std::int64_t start() const { return count > 0 ? months[0].start : end; }
    std::int64_t endOf(int i) const {
        return i + 1 < count ? months[std::size_t(i + 1)].start : end;
    }
};

constexpr int kFirstLunarYear = kFirstYear - 1;  // January of year 1 lies in lunar year 0
constexpr int kLunarYears = kLastYear - kFirstLunarYear + 1;

LunarYear readLunarYear(icu::Calendar& cal, int year) {
    LunarYear out;
    out.year = year;
    UErrorCode status = U_ZERO_ERROR;
    const int32_t extended = year + kChineseEraOffset;
    cal.clear();
    cal.set(UCAL_EXTENDED_YEAR, extended);
    cal.set(UCAL_MONTH, 0);
    cal.set(UCAL_IS_LEAP_MONTH, 0);
    cal.set(UCAL_DATE, 1);
    std::int64_t jd = cal.get(UCAL_JULIAN_DAY, status);
    for (int i = 0; i < 13 && U_SUCCESS(status); ++i) {
        out.months[std::size_t(i)] = {jd - kJulianDayOfEpoch, cal.get(UCAL_MONTH, status) + 1,
                                      cal.get(UCAL_IS_LEAP_MONTH, status) != 0};
        out.count = i + 1;
        cal.add(UCAL_MONTH, 1, status);
        jd = cal.get(UCAL_JULIAN_DAY, status);
        if (cal.get(UCAL_EXTENDED_YEAR, status) != extended) break;
    }
    out.end = jd - kJulianDayOfEpoch;
    if (U_FAILURE(status)) out.count = 0;
    return out;
}

// ---- Lunar months from the new moons and 中气 --------------------------------------------
//
// ICU's Chinese calendar finds new moons and solar terms with approximations that are off by
// minutes, which misplaces a month start by a day whenever a new moon falls near midnight, and
// a leap month whenever a 中气 falls near a month's first day (dozens of months in 1901-2099).
// Where ERFA's ephemerides hold (lunar years 1900-2100) the months are therefore computed by
// the rule of the calendar itself: a month begins on the Beijing day of a new moon; the month
// holding the winter solstice is the eleventh; when thirteen months lie between two such
// months, the first of them without a 中气 is the leap month and repeats the number before it.

constexpr int kPreciseFirstYear = 1900;
// From 1912 to 1928 the official calendar was reckoned in the local mean time of Beijing
// (116°25' E, UTC+7:45:40), 14 min 20 s behind the later standard time. The earlier years'
// calendars, made on an older theory, match UTC+8 better (day by day over 1901-1911).
constexpr std::int64_t kMeanTimeLag = 14 * 60 + 20;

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

constexpr int kPreciseLastYear = 2100;
constexpr double kSynodicMonth = 29.530589;

// The months from the one holding the winter solstice of year-1 to the one before the month
// holding the winter solstice of year.
struct SolsticeYear {
    int count = 0;  // 12 or 13
    std::array<LunarYear::Month, 13> months{};
};

SolsticeYear computeSolsticeYear(int year) {
    const std::int64_t solstice = calendarDay(solarTermsOf(year - 1)[23]);
    const std::int64_t nextSolstice = calendarDay(solarTermsOf(year)[23]);

    // The last new moon on or before the solstice's day begins the eleventh month.
    double moon = astronomy::newMoonNear(astronomy::approximateTT(solstice));
    while (newMoonDay(moon) > solstice) moon = astronomy::newMoonNear(moon - kSynodicMonth);
    for (;;) {
        const double next = astronomy::newMoonNear(moon + kSynodicMonth);
        if (newMoonDay(next) > solstice) break;
        moon = next;
    }
    std::array<std::int64_t, 15> starts{};
    int n = 0;
    starts[std::size_t(n++)] = newMoonDay(moon);
    while (n < 15) {
        moon = astronomy::newMoonNear(moon + kSynodicMonth);
        const std::int64_t day = newMoonDay(moon);
        if (day > nextSolstice) break;
        starts[std::size_t(n++)] = day;
    }
    // starts[n - 1] begins the eleventh month of the next solstice year.
    SolsticeYear out;
    out.count = std::min(n - 1, 13);

    std::array<std::int64_t, 24> principal{};  // days of the 中气 of both years
    for (int k = 0; k < 12; ++k) {
        principal[std::size_t(k)] = calendarDay(solarTermsOf(year - 1)[std::size_t(2 * k + 1)]);
        principal[std::size_t(k + 12)] = calendarDay(solarTermsOf(year)[std::size_t(2 * k + 1)]);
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

// Index of the first month 1 (正月) of a solstice year.
int firstMonthIndex(const SolsticeYear& s) {
    for (int i = 0; i < s.count; ++i) {
        if (s.months[std::size_t(i)].number == 1 && !s.months[std::size_t(i)].leap) return i;
    }
    return s.count;
}

// Called with the cache's mutex held.
LunarYear computeLunarYear(int year) {
    static std::array<std::unique_ptr<SolsticeYear>, kPreciseLastYear - kPreciseFirstYear + 2>
        solstice;
    auto solsticeYear = [](int y) -> const SolsticeYear& {
        auto& slot = solstice[std::size_t(y - kPreciseFirstYear)];
        if (!slot) slot = std::make_unique<SolsticeYear>(computeSolsticeYear(y));
        return *slot;
    };
    const SolsticeYear& first = solsticeYear(year);
    const SolsticeYear& second = solsticeYear(year + 1);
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

const LunarYear& lunarYear(int year) {
    static std::array<std::atomic<const LunarYear*>, kLunarYears> cache{};
    static std::mutex mutex;
    static std::unique_ptr<icu::Calendar> calendar;

    year = std::clamp(year, kFirstLunarYear, kLastYear);
    auto& slot = cache[std::size_t(year - kFirstLunarYear)];
    if (const LunarYear* known = slot.load(std::memory_order_acquire)) return *known;

    std::lock_guard lock(mutex);
    if (const LunarYear* known = slot.load(std::memory_order_acquire)) return *known;
    LunarYear fresh;
    if (year >= kPreciseFirstYear && year <= kPreciseLastYear) {
        fresh = computeLunarYear(year);
    } else {
        if (!calendar) {
            UErrorCode status = U_ZERO_ERROR;
            std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone("Asia/Shanghai"));
            calendar.reset(icu::Calendar::createInstance(
                *zone, icu::Locale("zh_CN@calendar=chinese"), status));
            if (U_FAILURE(status)) calendar.reset();
        }
        if (calendar) fresh = readLunarYear(*calendar, year);
        fresh.year = year;
    }
    const auto* published = new LunarYear(fresh);
    slot.store(published, std::memory_order_release);  // kept for the life of the program
    return *published;
}

// Lunar year and month index holding an epoch day (already clamped).
std::pair<const LunarYear*, int> findMonth(std::int64_t day) {
    const int solarYear = dateFromEpochDays(day).year;
    const LunarYear* year = &lunarYear(solarYear);
    if (day < year->start()) year = &lunarYear(solarYear - 1);
    int index = -1;
    for (int i = 0; i < year->count && year->months[std::size_t(i)].start <= day; ++i) index = i;
    return {year, index};
}

// ---- Lunar texts --------------------------------------------------------------------------

struct LunarWords {
    std::array<std::string, 10> digits;  // 〇 一 ... 九
    std::array<std::string, 13> months;  // [1..12]
    std::array<std::string, 31> days;    // [1..30]
    std::string leap, monthSuffix;
};

const LunarWords& lunarWords() {
    static const LunarWords words = [] {
        LunarWords w;
        const char* digits[10] = {"〇", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
        const char* months[12] = {"正", "二", "三", "四", "五", "六",
                                  "七", "八", "九", "十", "冬", "腊"};
        for (int i = 0; i < 10; ++i) w.digits[std::size_t(i)] = gbk(digits[i]);
        for (int i = 0; i < 12; ++i) w.months[std::size_t(i + 1)] = gbk(months[i]);
        const std::string ten = gbk("十");
        const std::string tenPrefix[4] = {gbk("初"), gbk("十"), gbk("廿"), gbk("三")};
        for (int d = 1; d <= 30; ++d) {
            const int units = d % 10;
            const int tens = d / 10;
            if (units == 0) {
                // 初十, 二十, 三十
                w.days[std::size_t(d)] =
                    (d == 10 ? tenPrefix[0] : w.digits[std::size_t(tens)]) + ten;
            } else {
                w.days[std::size_t(d)] = tenPrefix[tens] + w.digits[std::size_t(units)];
            }
        }
        w.leap = gbk("闰");
        w.monthSuffix = gbk("月");
        return w;
    }();
    return words;
}

}  // namespace

LunarDate lunarDateOf(const Date& solar) {
    const std::int64_t day = clampedDay(solar);
    const auto [year, index] = findMonth(day);
    if (index < 0) return LunarDate{year->year, 0, false, 0};
    const auto& month = year->months[std::size_t(index)];
    return LunarDate{year->year, month.number, month.leap, int(day - month.start) + 1};
}

std::optional<Date> lunarToSolar(int lunarYearNumber, int lunarMonth, int lunarDay) {
    if (lunarYearNumber < kFirstLunarYear || lunarYearNumber > kLastYear) return std::nullopt;
    if (lunarMonth < 1 || lunarMonth > 12 || lunarDay < 1) return std::nullopt;
    const LunarYear& year = lunarYear(lunarYearNumber);
    for (int i = 0; i < year.count; ++i) {
        const auto& month = year.months[std::size_t(i)];
        if (month.number != lunarMonth || month.leap) continue;
        if (lunarDay > year.endOf(i) - month.start) return std::nullopt;
        const Date solar = dateFromEpochDays(month.start + lunarDay - 1);
        if (!isValidDate(solar)) return std::nullopt;
        return solar;
    }
    return std::nullopt;
}

int lunarMonthLength(int yearNumber, int monthNumber, bool leap) {
    if (yearNumber < kFirstLunarYear || yearNumber > kLastYear) return 0;
    const LunarYear& year = lunarYear(yearNumber);
    for (int i = 0; i < year.count; ++i) {
        const auto& month = year.months[std::size_t(i)];
        if (month.number == monthNumber && month.leap == leap) {
            return int(year.endOf(i) - month.start);
        }
    }
    return 0;
}

int leapMonthOf(int yearNumber) {
    if (yearNumber < kFirstLunarYear || yearNumber > kLastYear) return 0;
    const LunarYear& year = lunarYear(yearNumber);
    for (int i = 0; i < year.count; ++i) {
        if (year.months[std::size_t(i)].leap) return year.months[std::size_t(i)].number;
    }
    return 0;
}

std::string lunarYearText(int year) {
    const LunarWords& w = lunarWords();
    std::string out;
    const std::string digits = std::to_string(year < 0 ? -static_cast<long long>(year) : year);
    for (char c : digits) out += w.digits[std::size_t(c - '0')];
    return out;
}

std::string lunarMonthText(int month, bool leap) {
    if (month < 1 || month > 12) return {};
    const LunarWords& w = lunarWords();
    return (leap ? w.leap : std::string()) + w.months[std::size_t(month)] + w.monthSuffix;
}

std::string lunarDayText(int day) {
    if (day < 1 || day > 30) return {};
    return lunarWords().days[std::size_t(day)];
}

std::string formatCalendarDate(const Date& solar, std::string_view pattern) {
    const LunarDate lunar = lunarDateOf(solar);
    std::string out;
    for (std::size_t i = 0; i < pattern.size();) {
        const std::size_t length = charLengthAt(pattern, i);
        if (pattern[i] == '%' && i + 1 < pattern.size()) {
            switch (pattern[i + 1]) {
                case 'Y':
                    out += lunarYearText(lunar.year);
                    i += 2;
                    continue;
                case 'M':
                    out += lunarMonthText(lunar.month, lunar.leap);
                    i += 2;
                    continue;
                case 'D':
                    out += lunarDayText(lunar.day);
                    i += 2;
                    continue;
                case 'S':
                    out += zodiacOf(lunar.year);
                    i += 2;
                    continue;
                case '%':
                    out += '%';
                    i += 2;
                    continue;
                default:
                    break;
            }
        }
        out.append(pattern.substr(i, length));
        i += length;
    }
    return out;
}

}  // namespace tovi
