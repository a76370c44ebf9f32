// Names from the verses: every candidate of the whole corpus generated, scored against a birth
// chart, passed through the whole-name check and sorted for one surname (target: within 150 ms),
// and the first reading of the corpus.
#include <benchmark/benchmark.h>

#include "characters/name_meanings.h"
#include "naming/verse_names.h"
#include "platform/embedded_data.h"
#include "platform/gbk.h"

namespace {

using namespace tovi;

// The whole corpus, filtered at 评分 (every name scored), the chart computed afresh each run.
void BM_VerseNamesWholeCorpus(benchmark::State& state) {
    const auto& t = characterTables();
    const auto& corpus = verseCorpus();
    const auto& pool = versePool();
    VerseNamingRequest r;
    r.naming.surname = gbk("王");
    r.naming.sexIndex = static_cast<int>(state.range(0));
    r.naming.lengthIndex = 1;
    r.naming.filter = true;
    r.naming.minimumScoreIndex = 0;
    r.naming.yearText = "2002";
    r.naming.monthText = "8";
    r.naming.hourText = "0";
    int day = 0;
    std::size_t names = 0;
    for (auto _ : state) {
        r.naming.dayText = std::to_string(1 + day++ % 28);
        names = verseNames(t, corpus, pool, r).names.size();
        benchmark::DoNotOptimize(names);
    }
    state.counters["names"] = static_cast<double>(names);
}
BENCHMARK(BM_VerseNamesWholeCorpus)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// What the corpus costs when first needed: reading the built-in table into poems.
void BM_ParseVerseCorpus(benchmark::State& state) {
    const std::string_view text = embedded::find("poetry/verses.txt");
    for (auto _ : state) benchmark::DoNotOptimize(parseVerseCorpus(text).poems.size());
}
BENCHMARK(BM_ParseVerseCorpus)->Unit(benchmark::kMillisecond);

void BM_NameMeaning(benchmark::State& state) {
    const std::string ch = gbk("兰");
    for (auto _ : state) benchmark::DoNotOptimize(nameMeaning(ch).size());
}
BENCHMARK(BM_NameMeaning);

}  // namespace
