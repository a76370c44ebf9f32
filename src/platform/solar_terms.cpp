#include "platform/solar_terms.h"

#include <erfa.h>
#include <erfam.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>

#include "platform/dates.h"
#include "platform/gbk.h"

namespace tovi {
namespace {

constexpr double kJ2000 = 2451545.0;
constexpr double kJ2000FromEpoch = 10957.5;  // days from 1970-01-01 0h to JD 2451545.0
constexpr double kBeijingOffset = 8 * 3600.0;
constexpr double kDaysPerYear = 365.2425;

struct SunState {
    double longitude;  // radians, apparent, of date
    double rate;       // radians per day
};

// Apparent position of the Sun seen from the geocentre at TT = J2000 + x days.
SunState sunAt(double x) {
    double pvh[2][3], pvb[2][3];
    eraEpv00(kJ2000, x, pvh, pvb);  // warns (status 1) outside 1900-2100; still usable

    // The Sun moves little around the barycentre, but its light left it ~8.3 min ago.
    double sunPos[3], sunVel[3], geo[3];
    for (int i = 0; i < 3; ++i) {
        sunPos[i] = pvb[0][i] - pvh[0][i];
        sunVel[i] = pvb[1][i] - pvh[1][i];
        geo[i] = sunPos[i] - pvb[0][i];
    }
    const double lightDays = eraPm(geo) * ERFA_AULT / ERFA_DAYSEC;
    for (int i = 0; i < 3; ++i) geo[i] -= lightDays * sunVel[i];
    const double distance = eraPm(geo);
    double direction[3];
    eraSxp(1.0 / distance, geo, direction);

    // Annual aberration from the Earth's barycentric velocity (in units of c).
    double velocity[3];
    eraSxp(ERFA_AULT / ERFA_DAYSEC, pvb[1], velocity);
    const double speed = eraPm(velocity);
    double apparent[3];
    eraAb(direction, velocity, distance, std::sqrt(1.0 - speed * speed), apparent);

    // GCRS -> mean ecliptic and equinox of date, then nutation in longitude.
    double rotation[3][3], ecliptic[3];
    eraEcm06(kJ2000, x, rotation);
    eraRxp(rotation, apparent, ecliptic);
    double dpsi = 0, deps = 0;
    eraNut00b(kJ2000, x, &dpsi, &deps);

    // Angular rate from the geometric motion; good enough to steer Newton's method.
    double relVel[3], cross[3];
    for (int i = 0; i < 3; ++i) relVel[i] = -pvh[1][i];
    eraPxp(geo, relVel, cross);
    return {eraAnp(std::atan2(ecliptic[1], ecliptic[0]) + dpsi),
            eraPm(cross) / (distance * distance)};
}

// The moment (TT, days from J2000) at which the apparent longitude reaches `target` (radians),
// starting from a guess within a few days.
double solveLongitude(double target, double guess) {
    double x = guess;
    for (int i = 0; i < 60; ++i) {
        const SunState s = sunAt(x);
        const double step = eraAnpm(target - s.longitude) / s.rate;
        x += step;
        if (std::fabs(step) < 1e-8) break;  // about a millisecond
    }
    return x;
}

TermMoments computeTerms(int year) {
    TermMoments terms{};
    // 小寒 falls on January 5th or 6th; each term follows the last by 14.7 to 15.7 days.
    const double jan6 = double(epochDays(Date{year, 1, 6})) - kJ2000FromEpoch;
    double guess = jan6;
    for (int k = 0; k < kSolarTermCount; ++k) {
        const double x = solveLongitude(solarTermLongitude(k) * ERFA_DD2R, guess);
        const double ut = x - deltaTSeconds(2000.0 + x / kDaysPerYear) / ERFA_DAYSEC;
        terms[k] = std::llround((ut + kJ2000FromEpoch) * ERFA_DAYSEC + kBeijingOffset);
        guess = x + 15.2;
    }
    return terms;
}

std::array<std::atomic<const TermMoments*>, kLastYear + 1>& termCache() {
    static std::array<std::atomic<const TermMoments*>, kLastYear + 1> cache{};
    return cache;
}

double poly(double t, std::initializer_list<double> coefficients) {
    double sum = 0, power = 1;
    for (double c : coefficients) {
        sum += c * power;
        power *= t;
    }
    return sum;
}

}  // namespace

const TermMoments& solarTermsOf(int year) {
    year = std::clamp(year, kFirstYear, kLastYear);
    auto& slot = termCache()[std::size_t(year)];
    if (const TermMoments* known = slot.load(std::memory_order_acquire)) return *known;
    // Two threads may compute the same year; the first to publish wins, the other's copy goes.
    auto fresh = std::make_unique<const TermMoments>(computeTerms(year));
    const TermMoments* expected = nullptr;
    if (slot.compare_exchange_strong(expected, fresh.get(), std::memory_order_acq_rel)) {
        return *fresh.release();
    }
    return *expected;
}

const std::string& solarTermName(int index) {
    static const std::array<std::string, kSolarTermCount + 1> names = [] {
        const char* utf8[kSolarTermCount] = {
            "小寒", "大寒", "立春", "雨水", "惊蛰", "春分", "清明", "谷雨",
            "立夏", "小满", "芒种", "夏至", "小暑", "大暑", "立秋", "处暑",
            "白露", "秋分", "寒露", "霜降", "立冬", "小雪", "大雪", "冬至"};
        std::array<std::string, kSolarTermCount + 1> out;
        for (int i = 0; i < kSolarTermCount; ++i) out[std::size_t(i)] = gbk(utf8[i]);
        return out;
    }();
    if (index < 0 || index >= kSolarTermCount) return names[kSolarTermCount];
    return names[std::size_t(index)];
}

double solarTermLongitude(int index) { return std::fmod(285.0 + 15.0 * index, 360.0); }

double apparentSunLongitude(double daysFromJ2000) {
    return sunAt(daysFromJ2000).longitude * ERFA_DR2D;
}

double deltaTSeconds(double y) {
    // Long-term parabola, used far from the observed record.
    const double u = (y - 1820.0) / 100.0;
    const double parabola = -20.0 + 32.0 * u * u;
    if (y < -500) return parabola;
    if (y < 500) {
        return poly(y / 100.0, {10583.6, -1014.41, 33.78311, -5.952053, -0.1798452, 0.022174192,
                                0.0090316521});
    }
    if (y < 1600) {
        return poly((y - 1000.0) / 100.0, {1574.2, -556.01, 71.23472, 0.319781, -0.8503463,
                                           -0.005050998, 0.0083572073});
    }
    if (y < 1700) return poly(y - 1600.0, {120.0, -0.9808, -0.01532, 1.0 / 7129.0});
    if (y < 1800) {
        return poly(y - 1700.0, {8.83, 0.1603, -0.0059285, 0.00013336, -1.0 / 1174000.0});
    }
    if (y < 1860) {
        return poly(y - 1800.0, {13.72, -0.332447, 0.0068612, 0.0041116, -0.00037436,
                                 0.0000121272, -0.0000001699, 0.000000000875});
    }
    if (y < 1900) {
        return poly(y - 1860.0, {7.62, 0.5737, -0.251754, 0.01680668, -0.0004473624,
                                 1.0 / 233174.0});
    }
    if (y < 1920) return poly(y - 1900.0, {-2.79, 1.494119, -0.0598939, 0.0061966, -0.000197});
    if (y < 1941) return poly(y - 1920.0, {21.20, 0.84493, -0.076100, 0.0020936});
    if (y < 1961) return poly(y - 1950.0, {29.07, 0.407, -1.0 / 233.0, 1.0 / 2547.0});
    if (y < 1986) return poly(y - 1975.0, {45.45, 1.067, -1.0 / 260.0, -1.0 / 718.0});
    if (y < 2005) {
        return poly(y - 2000.0, {63.86, 0.3345, -0.060374, 0.0017275, 0.000651814, 0.00002373599});
    }
    if (y < 2050) return poly(y - 2000.0, {62.92, 0.32217, 0.005589});
    if (y < 2150) return parabola - 0.5628 * (2150.0 - y);
    return parabola;
}

}  // namespace tovi
