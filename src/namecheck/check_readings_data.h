#pragma once
// The constant tables behind check_syllables.h, written at build time by
// tools/namecheck_tables/ from the built-in pinyin dictionary.
#include <cstddef>
#include <cstdint>

#include "namecheck/check_syllables.h"

namespace tovi::namecheck::tables {

extern const char* const kSyllableTexts[];  // toneless syllables in byte order; id = index + 1
extern const std::size_t kSyllableCount;
extern const std::uint16_t kNearIds[];       // by exact id; [0] = 0
extern const std::uint16_t kReadingIndex[];  // 65536 entries, by the two GBK bytes
extern const CharReadings kReadings[];       // [0]: no readings

}  // namespace tovi::namecheck::tables
