#pragma once
// The hidden stems (藏干) of each branch and the ten gods (十神): how the day master, the stem of
// the day pillar, stands to any other stem. Texts are GBK.
#include <array>
#include <span>
#include <string>

#include "chart/birth_chart.h"

namespace tovi {

// The stems hidden in a branch (0 子 .. 11 亥) as stem indices (0 甲 .. 9 癸), the main one
// (本气) first, then the middle (中气) and the residual (余气) where the branch has them:
// 子 癸; 丑 己癸辛; 寅 甲丙戊; 卯 乙; 辰 戊乙癸; 巳 丙戊庚; 午 丁己; 未 己丁乙; 申 庚壬戊;
// 酉 辛; 戌 戊辛丁; 亥 壬甲.
std::span<const int> hiddenStemsOf(int branch);

// The ten gods in the order of their relation: same element (比肩, 劫财), the element the day
// master generates (食神, 伤官), the one it overcomes (偏财, 正财), the one that overcomes it
// (七杀, 正官), the one that generates it (偏印, 正印); the first of each pair shares the day
// master's polarity (阳 甲丙戊庚壬, 阴 乙丁己辛癸).
enum class TenGod {
    Peer,
    Rival,
    Eating,
    Hurting,
    IndirectWealth,
    DirectWealth,
    Killing,
    Officer,
    IndirectSeal,
    DirectSeal
};

TenGod tenGodOf(int dayStem, int stem);
const std::string& tenGodName(TenGod god);  // "比肩" .. "正印"

// One stem of a pillar with its god.
struct StemGod {
    int stem = 0;
    TenGod god = TenGod::Peer;
};

// A pillar's stem and hidden stems with their gods; the day pillar's own stem is the day master
// itself (`isDayMaster`).
struct PillarGods {
    bool known = false;  // false for the hour pillar of a chart without the hour
    StemGod stem;
    bool isDayMaster = false;
    std::array<StemGod, 3> hidden{};
    int hiddenCount = 0;
};

std::array<PillarGods, 4> pillarGodsOf(const BirthChart& chart);

// "甲（七杀）", "戊（比肩）乙（正官）癸（正财）" and the line of one pillar for the reports:
// "年柱 甲辰：天干甲（七杀），藏干戊（比肩）乙（正官）癸（正财）"; the day pillar's stem reads
// "天干戊（日主）".
std::string pillarGodsLine(const BirthChart& chart, const PillarGods& gods, int pillar);

}  // namespace tovi
