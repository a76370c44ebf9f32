#include "calendar/calendar.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>

#include "calendar/calendar_reckoning.h"
#include "calendar/calendar_tables.h"
#include "calendar/sexagenary.h"
#include "platform/gbk.h"
#include "platform/icu_calendar_library.h"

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

// ---- Lunar months ---------------------------------------------------------------------------

constexpr int kFirstLunarYear = kFirstYear - 1;  // January of year 1 lies in lunar year 0
constexpr int kLunarYears = kLastYear - kFirstLunarYear + 1;

// The months of a lunar year read from ICU's Chinese calendar `cal`.
LunarYear readLunarYear(const IcuCalendarLibrary& icu, UCalendar* cal, int year) {
    LunarYear out;
    out.year = year;
    UErrorCode status = U_ZERO_ERROR;
    const int32_t extended = year + kChineseEraOffset;
    icu.clear(cal);
    icu.set(cal, UCAL_EXTENDED_YEAR, extended);
    icu.set(cal, UCAL_MONTH, 0);
    icu.set(cal, UCAL_IS_LEAP_MONTH, 0);
    icu.set(cal, UCAL_DATE, 1);
    std::int64_t jd = icu.get(cal, UCAL_JULIAN_DAY, &status);
    for (int i = 0; i < 13 && U_SUCCESS(status); ++i) {
        out.months[std::size_t(i)] = {jd - kJulianDayOfEpoch, icu.get(cal, UCAL_MONTH, &status) + 1,
                                      icu.get(cal, UCAL_IS_LEAP_MONTH, &status) != 0};
        out.count = i + 1;
        icu.add(cal, UCAL_MONTH, 1, &status);
        jd = icu.get(cal, UCAL_JULIAN_DAY, &status);
        if (icu.get(cal, UCAL_EXTENDED_YEAR, &status) != extended) break;
    }
    out.end = jd - kJulianDayOfEpoch;
    if (U_FAILURE(status)) out.count = 0;
    return out;
}

// ICU's Chinese calendar in Beijing time, opened once; nullptr when ICU cannot give it.
UCalendar* chineseCalendar(const IcuCalendarLibrary& icu) {
    static UCalendar* const calendar = [&icu]() -> UCalendar* {
        static const UChar zone[] = u"Asia/Shanghai";
        UErrorCode status = U_ZERO_ERROR;
        UCalendar* opened = icu.open(zone, -1, "zh_CN@calendar=chinese", UCAL_DEFAULT, &status);
        if (U_SUCCESS(status)) return opened;
        if (opened) icu.close(opened);
        return nullptr;
    }();
    return calendar;
}

// The months of a lunar year: from the tables for the years they hold, otherwise from ICU's
// Chinese calendar, read once per year and kept for the life of the program.
LunarYear lunarYear(int year) {
    year = std::clamp(year, kFirstLunarYear, kLastYear);
    if (year >= kLunarTableFirstYear && year <= kLunarTableLastYear) {
        return unpackLunarYear(year, kLunarTable[year - kLunarTableFirstYear]);
    }
    static std::array<std::atomic<const LunarYear*>, kLunarYears> cache{};
    static std::mutex mutex;

    auto& slot = cache[std::size_t(year - kFirstLunarYear)];
    if (const LunarYear* known = slot.load(std::memory_order_acquire)) return *known;

    std::lock_guard lock(mutex);  // one calendar object, used by one thread at a time
    if (const LunarYear* known = slot.load(std::memory_order_acquire)) return *known;
    LunarYear fresh;
    if (const IcuCalendarLibrary* icu = icuCalendarLibrary()) {
        if (UCalendar* calendar = chineseCalendar(*icu))
            fresh = readLunarYear(*icu, calendar, year);
    }
    fresh.year = year;
    const auto* published = new LunarYear(fresh);
    slot.store(published, std::memory_order_release);  // kept for the life of the program
    return *published;
}

// The lunar year holding an epoch day (already clamped), and the index of its month.
std::pair<LunarYear, int> findMonth(std::int64_t day) {
    const int solarYear = dateFromEpochDays(day).year;
    LunarYear year = lunarYear(solarYear);
    if (day < year.start()) year = lunarYear(solarYear - 1);
    int index = -1;
    for (int i = 0; i < year.count && year.months[std::size_t(i)].start <= day; ++i) index = i;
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
    if (index < 0) return LunarDate{year.year, 0, false, 0};
    const auto& month = year.months[std::size_t(index)];
    return LunarDate{year.year, month.number, month.leap, int(day - month.start) + 1};
}

std::optional<Date> lunarToSolar(int lunarYearNumber, int lunarMonth, int lunarDay, bool leap) {
    if (lunarYearNumber < kFirstLunarYear || lunarYearNumber > kLastYear) return std::nullopt;
    if (lunarMonth < 1 || lunarMonth > 12 || lunarDay < 1) return std::nullopt;
    const LunarYear year = lunarYear(lunarYearNumber);
    for (int i = 0; i < year.count; ++i) {
        const auto& month = year.months[std::size_t(i)];
        if (month.number != lunarMonth || month.leap != leap) continue;
        if (lunarDay > year.endOf(i) - month.start) return std::nullopt;
        const Date solar = dateFromEpochDays(month.start + lunarDay - 1);
        if (!isValidDate(solar)) return std::nullopt;
        return solar;
    }
    return std::nullopt;
}

int lunarMonthLength(int yearNumber, int monthNumber, bool leap) {
    if (yearNumber < kFirstLunarYear || yearNumber > kLastYear) return 0;
    const LunarYear year = lunarYear(yearNumber);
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
    const LunarYear year = lunarYear(yearNumber);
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
    return formatLunarDate(lunarDateOf(solar), pattern);
}

std::string formatLunarDate(const LunarDate& lunar, std::string_view pattern) {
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
