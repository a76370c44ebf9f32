#pragma once
// True (apparent) solar time at a birthplace, and China's summer-time clock of 1986-1991.
//
// Beijing time is the mean solar time of 120° E. The Sun at another longitude crosses the
// meridian 4 minutes earlier for each degree east of it (later for each degree west), and the
// apparent Sun runs ahead of or behind the mean one by the equation of time, which goes from
// about -14 minutes in February to about +16 minutes in November. Moments are seconds of the
// clock of epochSeconds (Beijing time).
#include <cstdint>
#include <optional>
#include <span>

#include "platform/dates.h"

namespace tovi {

// The equation of time (apparent minus mean solar time) at a Beijing-time moment, in seconds.
// From the Sun's apparent right ascension and Greenwich apparent sidereal time (ERFA).
double equationOfTimeSeconds(std::int64_t beijingSeconds);

// True solar time minus Beijing time at `longitude` (degrees east; west negative) at a moment:
// (longitude - 120) * 240 s plus the equation of time, rounded to the second.
std::int64_t trueSolarOffsetSeconds(double longitude, std::int64_t beijingSeconds);

// A period in which China's clocks ran one hour ahead of Beijing time, as clock readings:
// from `start` (03:00 summer time, the clocks having been set forward at 02:00) to `end`
// (02:00 summer time, set back to 01:00). Source: the IANA time zone database, file "asia",
// rules "PRC" (the State Council's summer-time notices of 1986-1991).
struct SummerTimePeriod {
    DateTime start;
    DateTime end;
};
std::span<const SummerTimePeriod> chinaSummerTimePeriods();

// The period that a clock reading falls in, if any.
std::optional<SummerTimePeriod> summerTimePeriodOf(const DateTime& clock);

// A moment of the epochSeconds clock as a date and time.
DateTime dateTimeOfSeconds(std::int64_t seconds);

}  // namespace tovi
