#pragma once
// The texts of the updater window's progress display. All are ASCII.
#include <cstdint>
#include <string>

namespace tovi {

// Whole percentage of `downloaded` out of `packageSize`, truncated, held within 0 to 100; 0 while
// the size is unknown (0).
int progressPercent(std::int64_t downloaded, std::int64_t packageSize);

// The size label: kilobytes rounded to two decimals, cut to three characters, then "K"
// (524,288 bytes: "512K"; 51,200: "50K"; 1,000: "0.9K"). The cut never reaches into the whole
// kilobytes, so a package of 100 MB shows "102400K" instead of a misleading "102K".
std::string sizeLabel(std::int64_t packageSize);

// The percentage label: the bar's position cut to three characters, then "%".
std::string percentLabel(int position);

// The speed label: kilobytes per second cut to five characters, then "K/S" (1,536,000 bytes/s:
// "1500K/S"; 1,000: "0.976K/S"). As with the size, whole kilobytes are never cut.
std::string speedLabel(double bytesPerSecond);

// Shortest decimal text of a real number without an exponent (12.5 as "12.5", 12.0 as "12").
std::string decimalText(double value);

}  // namespace tovi
