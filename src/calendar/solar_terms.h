#pragma once
// The 24 solar terms (节气): the moments at which the Sun's apparent geocentric ecliptic
// longitude reaches a multiple of 15 degrees, in Beijing time (UTC+8), to the second.
//
// Terms are numbered in their order within a Gregorian year: 0 小寒 (285°), 1 大寒 (300°),
// 2 立春 (315°), 3 雨水, 4 惊蛰, 5 春分 (0°), ... 22 大雪 (255°), 23 冬至 (270°). The even
// numbers are the twelve 节 that begin the months of the four pillars.
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

namespace tovi {

inline constexpr int kSolarTermCount = 24;
inline constexpr int kTermMinorCold = 0;     // 小寒
inline constexpr int kTermSpringBegins = 2;  // 立春

// A term moment: seconds since 1970-01-01 00:00:00 Beijing time (the clock of epochSeconds),
// rounded to the nearest second.
using TermMoments = std::array<std::int64_t, kSolarTermCount>;

// The terms of a Gregorian year; the year is clamped to kFirstYear..kLastYear. The years of
// calendar_tables.h are read from the tables; any other year is computed from the astronomy on
// its first request and kept for the life of the program. Safe to call from any thread.
TermMoments solarTermsOf(int year);

// GBK name of term 0..23 ("" for other numbers).
const std::string& solarTermName(int index);

// Ecliptic longitude of term 0..23 in degrees.
inline double solarTermLongitude(int index) {
    return std::fmod(285.0 + 15.0 * index, 360.0);
}

}  // namespace tovi
