#include "calendar/sexagenary.h"

#include <array>

#include "platform/gbk.h"

namespace tovi {
namespace {

struct CycleTables {
    std::array<std::string, 10> stems;
    std::array<std::string, 12> branches;
    std::array<std::string, 60> names;
    std::array<std::string, 30> nayin;
    std::array<std::string, 12> animals;
    std::string empty;
};

const CycleTables& cycleTables() {
    static const CycleTables tables = [] {
        CycleTables t;
        const char* stems[10] = {"甲", "乙", "丙", "丁", "戊", "己", "庚", "辛", "壬", "癸"};
        const char* branches[12] = {"子", "丑", "寅", "卯", "辰", "巳",
                                    "午", "未", "申", "酉", "戌", "亥"};
        const char* nayin[30] = {"海中金", "炉中火", "大林木", "路旁土", "剑锋金", "山头火",
                                 "涧下水", "城头土", "白蜡金", "杨柳木", "泉中水", "屋上土",
                                 "霹雳火", "松柏木", "长流水", "沙中金", "山下火", "平地木",
                                 "壁上土", "金箔金", "覆灯火", "天河水", "大驿土", "钗钏金",
                                 "桑柘木", "大溪水", "沙中土", "天上火", "石榴木", "大海水"};
        const char* animals[12] = {"鼠", "牛", "虎", "兔", "龙", "蛇",
                                   "马", "羊", "猴", "鸡", "狗", "猪"};
        for (int i = 0; i < 10; ++i) t.stems[std::size_t(i)] = gbk(stems[i]);
        for (int i = 0; i < 12; ++i) t.branches[std::size_t(i)] = gbk(branches[i]);
        for (int i = 0; i < 60; ++i) {
            t.names[std::size_t(i)] =
                t.stems[std::size_t(i % 10)] + t.branches[std::size_t(i % 12)];
        }
        for (int i = 0; i < 30; ++i) t.nayin[std::size_t(i)] = gbk(nayin[i]);
        for (int i = 0; i < 12; ++i) t.animals[std::size_t(i)] = gbk(animals[i]);
        return t;
    }();
    return tables;
}

}  // namespace

const std::string& cycleNameOf(int number) {
    return cycleTables().names[std::size_t(floorMod(number, 60))];
}

const std::string& nayinOf(std::string_view cycleName) {
    const CycleTables& t = cycleTables();
    if (cycleName.size() != 4) return t.empty;
    for (int i = 0; i < 60; ++i) {
        if (t.names[std::size_t(i)] == cycleName) return t.nayin[std::size_t(i / 2)];
    }
    return t.empty;
}

const std::string& nayinOfCycle(int number) {
    return cycleTables().nayin[std::size_t(floorMod(number, 60) / 2)];
}

const std::string& heavenlyStem(int index) {
    return cycleTables().stems[std::size_t(floorMod(index, 10))];
}

const std::string& earthlyBranch(int index) {
    return cycleTables().branches[std::size_t(floorMod(index, 12))];
}

std::string zodiacOf(int lunarYearNumber) {
    return cycleTables().animals[std::size_t(floorMod(std::int64_t(lunarYearNumber) - 4, 12))];
}

}  // namespace tovi
