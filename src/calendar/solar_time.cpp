#include "calendar/solar_time.h"

#include <erfa.h>
#include <erfam.h>

#include <array>
#include <cmath>

#include "calendar/calendar_astronomy.h"

namespace tovi {
namespace {

constexpr double kUnixEpochJd = 2440587.5;
constexpr double kJ2000FromEpoch = 10957.5;  // days from 1970-01-01 0h to JD 2451545.0
constexpr std::int64_t kBeijingOffsetSeconds = 8 * 3600;

}  // namespace

double equationOfTimeSeconds(std::int64_t beijingSeconds) {
    // Days of UT since 1970-01-01 0h (UT1 taken as UTC: under a second apart).
    const double ut = double(beijingSeconds - kBeijingOffsetSeconds) / ERFA_DAYSEC;
    const double year = 1970.0 + ut / 365.2425;
    const double tt = ut + astronomy::deltaTSeconds(year) / ERFA_DAYSEC;
    const double x = tt - kJ2000FromEpoch;  // TT days past J2000.0

    // The Sun's apparent right ascension from its apparent ecliptic longitude (its latitude,
    // under a second of arc, is left out) and the true obliquity of date.
    const double lambda = astronomy::sunLongitude(x) * ERFA_DD2R;
    double dpsi = 0, deps = 0;
    eraNut06a(ERFA_DJ00, x, &dpsi, &deps);
    const double epsilon = eraObl06(ERFA_DJ00, x) + deps;
    const double alpha = std::atan2(std::sin(lambda) * std::cos(epsilon), std::cos(lambda));

    // Apparent solar time at Greenwich is the Sun's hour angle + 12 h; mean solar time is UT.
    const double gast = eraGst06a(kUnixEpochJd, ut, kUnixEpochJd, tt);
    const double utAngle = (ut - std::floor(ut)) * ERFA_D2PI;
    const double equation = eraAnpm(gast - alpha + ERFA_DPI - utAngle);
    return equation / ERFA_D2PI * ERFA_DAYSEC;
}

std::int64_t trueSolarOffsetSeconds(double longitude, std::int64_t beijingSeconds) {
    return std::llround((longitude - 120.0) * 240.0 + equationOfTimeSeconds(beijingSeconds));
}

std::span<const SummerTimePeriod> chinaSummerTimePeriods() {
    static const std::array<SummerTimePeriod, 6> periods{{
        {{{1986, 5, 4}, 3, 0, 0}, {{1986, 9, 14}, 2, 0, 0}},
        {{{1987, 4, 12}, 3, 0, 0}, {{1987, 9, 13}, 2, 0, 0}},
        {{{1988, 4, 17}, 3, 0, 0}, {{1988, 9, 11}, 2, 0, 0}},
        {{{1989, 4, 16}, 3, 0, 0}, {{1989, 9, 17}, 2, 0, 0}},
        {{{1990, 4, 15}, 3, 0, 0}, {{1990, 9, 16}, 2, 0, 0}},
        {{{1991, 4, 14}, 3, 0, 0}, {{1991, 9, 15}, 2, 0, 0}},
    }};
    return periods;
}

std::optional<SummerTimePeriod> summerTimePeriodOf(const DateTime& clock) {
    const std::int64_t t = epochSeconds(clock);
    for (const SummerTimePeriod& p : chinaSummerTimePeriods()) {
        if (t >= epochSeconds(p.start) && t < epochSeconds(p.end)) return p;
    }
    return std::nullopt;
}

DateTime dateTimeOfSeconds(std::int64_t seconds) {
    const std::int64_t day = floorDiv(seconds, 86400);
    const auto rest = int(seconds - day * 86400);
    return DateTime{dateFromEpochDays(day), rest / 3600, rest / 60 % 60, rest % 60};
}

}  // namespace tovi
