// Start-up cost of the character tables and the cost of one lookup of each kind.
#include <benchmark/benchmark.h>

#include "characters/character_tables.h"
#include "characters/pinyin.h"
#include "platform/gbk.h"

namespace {

using namespace tovi;

void BM_LoadCharacterTables(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(loadCharacterTables());
}
BENCHMARK(BM_LoadCharacterTables)->Unit(benchmark::kMillisecond);

// Cycles through the characters of the boys' names so lookups do not hit one cache line only.
std::vector<std::string> sampleChars() {
    std::vector<std::string> out;
    for (const auto& name : characterTables().maleNames) {
        out.push_back(name.substr(0, 2));
        out.push_back(name.substr(2, 2));
    }
    return out;
}

void BM_ElementOfChar(benchmark::State& state) {
    const auto& t = characterTables();
    const auto chars = sampleChars();
    std::size_t i = 0;
    std::string text;
    for (auto _ : state) {
        text = chars[i++ % chars.size()];
        benchmark::DoNotOptimize(elementOfChar(t, text));
    }
}
BENCHMARK(BM_ElementOfChar);

void BM_StrokeCount(benchmark::State& state) {
    const auto& t = characterTables();
    const auto chars = sampleChars();
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(strokeCount(t, chars[i++ % chars.size()]));
}
BENCHMARK(BM_StrokeCount);

void BM_IsBonusChar(benchmark::State& state) {
    const auto& t = characterTables();
    const auto chars = sampleChars();
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(isBonusChar(t, chars[i++ % chars.size()]));
}
BENCHMARK(BM_IsBonusChar);

void BM_InitialOf(benchmark::State& state) {
    const auto chars = sampleChars();
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(initialOf(chars[i++ % chars.size()], 1));
}
BENCHMARK(BM_InitialOf);

}  // namespace
