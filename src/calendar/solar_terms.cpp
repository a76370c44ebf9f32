#include "calendar/solar_terms.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>

#include "calendar/calendar_astronomy.h"
#include "platform/dates.h"
#include "platform/gbk.h"

namespace tovi {
namespace {

TermMoments computeTerms(int year) {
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

}  // namespace

const TermMoments& solarTermsOf(int year) {
    static std::array<std::atomic<const TermMoments*>, kLastYear + 1> cache{};
    year = std::clamp(year, kFirstYear, kLastYear);
    auto& slot = cache[std::size_t(year)];
    if (const TermMoments* known = slot.load(std::memory_order_acquire)) return *known;
    // Two threads may compute the same year; the first to publish wins, the other's copy goes.
    auto fresh = std::make_unique<const TermMoments>(computeTerms(year));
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

double solarTermLongitude(int index) {
    return std::fmod(285.0 + 15.0 * index, 360.0);
}

}  // namespace tovi
