#pragma once
// The sexagenary cycle (干支): the ten heavenly stems, the twelve earthly branches, the sixty
// names they form, their nayin (纳音) and the zodiac animals, with the arithmetic on cycle
// positions. Texts are GBK.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dates.h"

namespace tovi {

// Position in the cycle (0 甲子 .. 59 癸亥) of the stem and branch with the given indices; they
// must agree in parity, as the stem and branch of a real pillar always do.
inline int cycleIndex(int stem, int branch) {
    return floorMod(6 * stem - 5 * branch, 60);
}

// cycleNameOf: the two-character name of a cycle position ("甲子" for 0); the number is taken
// modulo 60, so every int has a name.
const std::string& cycleNameOf(int number);

// nayinOf: the nayin (纳音) of a cycle name, from the traditional table of thirty pairs
// ("甲子" and "乙丑" give "海中金"); "" for a text that is not one of the sixty names.
const std::string& nayinOf(std::string_view cycleName);

// The nayin of a cycle position, taken modulo 60: nayinOf(cycleNameOf(number)) without the
// search by name.
const std::string& nayinOfCycle(int number);

// The ten stems 甲..癸 (0..9) and twelve branches 子..亥 (0..11); indices taken modulo.
const std::string& heavenlyStem(int index);
const std::string& earthlyBranch(int index);

// The zodiac animal of a lunar year ("马" for 2002); every int has one.
std::string zodiacOf(int lunarYear);

}  // namespace tovi
