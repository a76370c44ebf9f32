#pragma once
// The readings of data/characters/pinyin.txt as constant tables, written at build time by
// tools/pinyin_table, so that no command parses the dictionary when it starts.
#include <cstdint>
#include <string_view>

namespace tovi::pinyin_table {

constexpr unsigned kFirstLead = 0x81, kLastLead = 0xFE;

// The readings of one character: kReadings[first] to kReadings[first + count - 1], most common
// first.
struct Entry {
    std::uint16_t first;
    std::uint16_t count;
};

// Every reading as GBK text with tone marks, the characters' lists one after another.
extern const std::string_view kReadings[];

// Entry 0 has no readings.
extern const Entry kEntries[];

// lead << 8 | trail -> its entry. Indexed by (lead - kFirstLead) * 256 + trail.
extern const std::uint16_t kEntryOf[(kLastLead - kFirstLead + 1) * 256];

}  // namespace tovi::pinyin_table
