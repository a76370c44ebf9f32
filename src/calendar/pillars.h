#pragma once
// The four pillars (八字) of a moment, by the traditional reckoning:
//   year pillar   changes at the moment of 立春;
//   month pillar  changes at each of the twelve 节 (小寒 begins 丑, 立春 寅, 惊蛰 卯, ...,
//                 大雪 子); its stem follows from the year stem; a moment equal to a term's
//                 moment (rounded to the second) is already in the new month;
//   day pillar    changes at 23:00: the hour 23:00-23:59 belongs to the next day;
//   hour pillar   branch by two-hour periods (子 23:00-0:59, 丑 1:00-2:59, ...), stem from the
//                 stem of the (possibly next) day.
// Moments are Beijing time, normalised as epochSeconds does and clamped to
// 0001-01-01 00:00:00 .. 9999-12-31 23:59:59.
#include <array>
#include <string>

#include "platform/dates.h"

namespace tovi {

// pillarsOf: the year, month, day and hour pillar of a moment, each two GBK characters
// (stem, branch).
std::array<std::string, 4> pillarsOf(const DateTime& moment);

// pillarNumbersOf: the same pillars as positions in the sexagenary cycle, 0 (甲子) to 59 (癸亥).
std::array<int, 4> pillarNumbersOf(const DateTime& moment);

}  // namespace tovi
