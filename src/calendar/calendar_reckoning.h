#pragma once
// The calendar reckoned from the astronomy (calendar_astronomy.h): the moments of the 24 solar
// terms and the lunar months by the calendar's own rule. This is slow (milliseconds a year).
// The build runs it once for the years of calendar_tables.h and compiles the results in; at run
// time it serves only the solar terms of years outside the tables.
//
// The rule of the lunar months: a month begins on the Beijing day of a new moon; the month
// holding the winter solstice is the eleventh; when thirteen months lie between two such
// months, the first of them without a 中气 is the leap month and repeats the number before it.
// From 1912 to 1928 the official calendar was reckoned in the local mean time of Beijing
// (116°25' E, UTC+7:45:40), 14 min 20 s behind the later standard time, so the days of new
// moons and 中气 of those years are taken in that time. The earlier years' calendars, made on
// an older theory, match UTC+8 better (day by day over 1901-1911).
#include <array>
#include <cstdint>
#include <functional>

#include "calendar/solar_terms.h"

namespace tovi {

// The months of one lunar year, from its 正月 to the month before the next 正月.
struct LunarYear {
    struct Month {
        std::int64_t start = 0;  // epoch days of day 1
        int number = 0;          // 1..12
        bool leap = false;
        friend bool operator==(const Month&, const Month&) = default;
    };
    int year = 0;
    std::int64_t end = 0;  // first day of the next lunar year (epoch days)
    int count = 0;         // months held; 0 when the calendar data could not be read
    std::array<Month, 13> months{};

    std::int64_t start() const { return count > 0 ? months[0].start : end; }
    std::int64_t endOf(int i) const {
        return i + 1 < count ? months[std::size_t(i + 1)].start : end;
    }
    friend bool operator==(const LunarYear&, const LunarYear&) = default;
};

// The months from the one holding the winter solstice of year-1 to the one before the month
// holding the winter solstice of `year`: eleven, twelve, possibly a leap month, and so on.
struct SolsticeYear {
    int count = 0;  // 12 or 13
    std::array<LunarYear::Month, 13> months{};
};

// The solar terms of a Gregorian year, as the reckoning of the lunar months takes them.
using TermsOfYear = std::function<TermMoments(int year)>;

// The 24 terms of a Gregorian year from the Sun's apparent longitude (see solar_terms.h).
TermMoments computeSolarTerms(int year);

// The months of the solstice year `year`; needs the terms of year-1 and year.
SolsticeYear computeSolsticeYear(int year, const TermsOfYear& termsOf);

// Lunar year `year` from the solstice years `year` and `year + 1`.
LunarYear lunarYearFrom(int year, const SolsticeYear& first, const SolsticeYear& second);

}  // namespace tovi
