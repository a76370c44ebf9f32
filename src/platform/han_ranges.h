#pragma once
// The code points of the Han script as a constant table, written at build time by
// tools/han_ranges from ICU's character properties, so that checking that a name is Chinese
// loads no library at run time.
#include <cstddef>
#include <cstdint>

namespace tovi::han_ranges {

// first to last, both included.
struct Range {
    std::uint32_t first, last;
};

// Ascending, neither overlapping nor touching.
extern const Range kRanges[];
extern const std::size_t kRangeCount;

}  // namespace tovi::han_ranges
