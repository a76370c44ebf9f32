// The whole-name check: the quick verdict that name generation runs on every candidate (the target
// is at most 400 ns a name), the full check with its texts, and the building of the check's tables
// that every process using the check pays once (the target is at most 2 ms). Items per second is
// names per second; the cost per name is its inverse.
#include <benchmark/benchmark.h>

#include "characters/character_tables.h"
#include "namecheck/check_tables.h"
#include "namecheck/name_check.h"
#include "platform/gbk.h"

namespace {

using namespace tovi;

// Surnames with one and two characters and readings of every kind, over the boys' and girls'
// two-character names.
template <typename F>
void overNames(benchmark::State& state, F f) {
    const auto& t = characterTables();
    const std::vector<std::string> surnames = {gbk("王"),   gbk("杨"), gbk("朱"),
                                               gbk("欧阳"), gbk("曾"), gbk("吕")};
    std::vector<const std::string*> given;
    for (const auto& n : t.maleNames) given.push_back(&n);
    for (const auto& n : t.femaleNames) given.push_back(&n);
    f(surnames[0], *given[0]);  // the tables are built once, outside the timing
    std::size_t i = 0;
    for (auto _ : state) {
        f(surnames[i % surnames.size()], *given[i % given.size()]);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_NameCheckVerdict(benchmark::State& state) {
    overNames(state, [](const std::string& s, const std::string& g) {
        benchmark::DoNotOptimize(nameCheckVerdict(s, g));
    });
}
BENCHMARK(BM_NameCheckVerdict);

void BM_NameCheckFull(benchmark::State& state) {
    overNames(state, [](const std::string& s, const std::string& g) {
        benchmark::DoNotOptimize(checkName(s, g).findings.size());
    });
}
BENCHMARK(BM_NameCheckFull);

// The tables as a process builds them on first use (the reading tables are constant data).
void BM_NameCheckTables(benchmark::State& state) {
    for (auto _ : state) {
        const namecheck::CheckData data = namecheck::loadCheckData();
        benchmark::DoNotOptimize(data.unwanted.size());
    }
}
BENCHMARK(BM_NameCheckTables)->Unit(benchmark::kMillisecond);

// A word lookup in the dictionary of ordinary words, which is searched in its built-in text.
void BM_OrdinaryWord(benchmark::State& state) {
    const std::string words[] = {gbk("王朝"), gbk("子涵"), gbk("杨梅"), gbk("欧阳明")};
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(namecheck::isOrdinaryWord(words[i++ % 4]));
}
BENCHMARK(BM_OrdinaryWord);

}  // namespace
