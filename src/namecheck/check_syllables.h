#pragma once
// Syllables as the whole-name check compares them. A reading becomes a toneless syllable (ü
// written v) with its tone; each toneless syllable has an id, and so does its near form (the
// sounds that speakers merge made one). Ids fit in 10 bits, so a run of up to six syllables packs
// into one 64-bit key. The readings of every GBK character are written as constant tables at
// build time (tools/namecheck_tables/), so no program works them out at start-up.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace tovi::namecheck {

inline constexpr int kSyllableBits = 10;
inline constexpr int kMaxReadings = 6;

struct Syllable {
    std::uint16_t exact = 0;  // id of the toneless syllable, from 1
    std::uint16_t near = 0;   // id of its near form, from 1
    std::uint8_t tone = 0;    // 1-4, 5 for the neutral tone, 0 unknown
};

struct CharReadings {
    std::uint8_t count = 0;  // distinct toneless readings, reading 1 first
    std::array<Syllable, kMaxReadings> syllables{};
};

// "zh" -> "z", "ch" -> "c", "sh" -> "s", n -> l, h -> f; "ang", "eng", "ing" lose their "g".
std::string nearForm(std::string syllable);

// Toneless ASCII form and tone (1-4, 5 neutral) of a GBK pinyin syllable with tone marks.
std::pair<std::string, int> parsePinyin(std::string_view gbkPinyin);

// --- The built tables (check_readings.cpp) ---

// The readings of a two-byte GBK character; no readings for anything else.
const CharReadings& charReadings(std::string_view gbkChar);

// The toneless syllable of an id ("" for an unknown id).
std::string_view syllableText(std::uint16_t exact);

// The id of a toneless ASCII syllable, 0 when no character reads so; its near form's id.
std::uint16_t syllableId(std::string_view plain);
std::uint16_t nearIdOf(std::uint16_t exact);

// A GBK pinyin syllable with tone marks as a Syllable (exact 0 when no character reads so).
Syllable syllableOfPinyin(std::string_view gbkPinyin);

}  // namespace tovi::namecheck
