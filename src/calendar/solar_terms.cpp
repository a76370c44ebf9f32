#include "calendar/solar_terms.h"

#include <algorithm>
#include <atomic>
#include <memory>

#include "calendar/calendar_reckoning.h"
#include "calendar/calendar_tables.h"
#include "platform/dates.h"
#include "platform/gbk.h"

namespace tovi {

TermMoments solarTermsOf(int year) {
    year = std::clamp(year, kFirstYear, kLastYear);
    if (year >= kTermTableFirstYear && year <= kTermTableLastYear) {
        return unpackTerms(year, kTermTable[year - kTermTableFirstYear]);
    }
    static std::array<std::atomic<const TermMoments*>, kLastYear + 1> cache{};
    auto& slot = cache[std::size_t(year)];
    if (const TermMoments* known = slot.load(std::memory_order_acquire)) return *known;
    // Two threads may compute the same year; the first to publish wins, the other's copy goes.
    auto fresh = std::make_unique<const TermMoments>(computeSolarTerms(year));
    const TermMoments* expected = nullptr;
    if (slot.compare_exchange_strong(expected, fresh.get(), std::memory_order_acq_rel)) {
        return *fresh.release();  // kept for the life of the program
    }
    return *expected;
}

const std::string& solarTermName(int index) {
    static const std::array<std::string, kSolarTermCount + 1> names = [] {
        const char* utf8[kSolarTermCount] = {"小寒", "大寒", "立春", "雨水", "惊蛰", "春分",
                                             "清明", "谷雨", "立夏", "小满", "芒种", "夏至",
                                             "小暑", "大暑", "立秋", "处暑", "白露", "秋分",
                                             "寒露", "霜降", "立冬", "小雪", "大雪", "冬至"};
        std::array<std::string, kSolarTermCount + 1> out;
        for (int i = 0; i < kSolarTermCount; ++i) out[std::size_t(i)] = gbk(utf8[i]);
        return out;
    }();
    if (index < 0 || index >= kSolarTermCount) return names[kSolarTermCount];
    return names[std::size_t(index)];
}

}  // namespace tovi
