#pragma once
// The calendar of the years 1900-2100 as constant tables: the moments of the solar terms and the
// lunar months. The build computes them with calendar_reckoning.h (tools/calendar_tables) and
// compiles them into the program, so that no astronomy runs for these years; the tables are
// generated afresh whenever that code changes and are never kept in the repository.
//
// This header gives the packed forms and their conversions (calendar_tables.cpp, shared with
// the generator) and declares the generated tables themselves.
#include <array>
#include <cstdint>
#include <optional>

#include "calendar/calendar_reckoning.h"
#include "calendar/solar_terms.h"

namespace tovi {

// Lunar years 1900-2100 have tabulated months. Their reckoning needs the solar terms of one
// year more at either end, so those are tabulated for 1899-2101.
inline constexpr int kLunarTableFirstYear = 1900;
inline constexpr int kLunarTableLastYear = 2100;
inline constexpr int kTermTableFirstYear = kLunarTableFirstYear - 1;
inline constexpr int kTermTableLastYear = kLunarTableLastYear + 1;

// The 24 terms of a year as seconds after 00:00 on January 1st of that year (Beijing time).
using PackedTerms = std::array<std::uint32_t, kSolarTermCount>;

// The months of a lunar year: its first day, then 29 or 30 days each; month numbers run from 1,
// a leap month repeating the number before it.
struct PackedLunarYear {
    std::int32_t firstDay;     // epoch days of 正月初一
    std::uint16_t longMonths;  // bit i set: month i (counted from 0) has 30 days
    std::uint8_t count;        // 12 or 13 months
    std::uint8_t leapIndex;    // the leap month's index; 0 when there is none
};

// The packed forms; nullopt when the values do not fit them (a term outside its year, a month
// that is not 29 or 30 days long, numbers that do not run as described).
std::optional<PackedTerms> packTerms(int year, const TermMoments& terms);
std::optional<PackedLunarYear> packLunarYear(const LunarYear& months);

TermMoments unpackTerms(int year, const PackedTerms& packed);
LunarYear unpackLunarYear(int year, const PackedLunarYear& packed);

// The generated tables, indexed by year - kTermTableFirstYear and year - kLunarTableFirstYear.
extern const PackedTerms kTermTable[kTermTableLastYear - kTermTableFirstYear + 1];
extern const PackedLunarYear kLunarTable[kLunarTableLastYear - kLunarTableFirstYear + 1];

}  // namespace tovi
