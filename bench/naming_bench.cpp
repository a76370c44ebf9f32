// Name evaluation: scoring, a filtered generation run and the report builders.
#include <benchmark/benchmark.h>

#include "characters/character_query.h"
#include "chart/chart_report.h"
#include "naming/generate_names.h"
#include "naming/proposals.h"
#include "platform/gbk.h"
#include "scoring/name_score.h"
#include "scoring/score_report.h"

namespace {

using namespace tovi;

void BM_ScoreName(benchmark::State& state) {
    const auto& t = characterTables();
    const std::string surname = gbk("王");
    const std::string favourable = gbk("火");
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            scoreName(t, surname, t.maleNames[i++ % t.maleNames.size()], favourable).score);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ScoreName);

// A filtered run over the 1,918 boys' names, its birth chart included; the date changes every
// run so the chart is computed afresh.
void BM_GenerateNamesFiltered(benchmark::State& state) {
    const auto& t = characterTables();
    NamingRequest r;
    r.surname = gbk("王");
    r.sexIndex = 0;
    r.lengthIndex = 1;
    r.filter = true;
    r.minimumScoreIndex = 4;
    r.yearText = "2002";
    r.monthText = "8";
    r.hourText = "0";
    int day = 0;
    for (auto _ : state) {
        r.dayText = std::to_string(1 + day++ % 28);
        benchmark::DoNotOptimize(generateNames(t, r).text.size());
    }
}
BENCHMARK(BM_GenerateNamesFiltered)->Unit(benchmark::kMicrosecond);

// The list step of a filtered run on its own: 1,918 scored boys' names, repeats found, put in
// score order, the proposals built and joined into the box's text. Compare with
// BM_GenerateNamesFiltered, the whole run.
void BM_ListScoredNames(benchmark::State& state) {
    const auto& t = characterTables();
    const std::string surname = gbk("王");
    const ScoringRun run = startScoringRun(t, surname, gbk("火"));
    std::vector<std::string_view> names(t.maleNames.begin(), t.maleNames.end());
    std::vector<int> scores;
    for (const auto name : names) scores.push_back(scoreInRun(t, run, name));
    for (auto _ : state) {
        const std::vector<bool> repeated = laterRepeats(names);
        std::vector<Proposal> list;
        list.reserve(names.size());
        for (const std::uint32_t i : orderByScore(scores)) {
            if (repeated[i]) continue;
            Proposal& p = list.emplace_back();
            p.surname = surname;
            p.givenName = names[i];
            p.score = scores[i];
        }
        benchmark::DoNotOptimize(plainNameRun(list).size());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(names.size()));
}
BENCHMARK(BM_ListScoredNames)->Unit(benchmark::kMicrosecond);

void BM_ScoreReport(benchmark::State& state) {
    const auto& t = characterTables();
    ScoreRequest r;
    r.surname = gbk("王");
    r.givenName = gbk("小明");
    r.yearText = "2002";
    r.monthText = "8";
    r.dayText = "8";
    r.hourText = "0";
    for (auto _ : state) benchmark::DoNotOptimize(buildScoreReport(t, r)->size());
}
BENCHMARK(BM_ScoreReport)->Unit(benchmark::kMicrosecond);

void BM_ChartReport(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(birthChartReport("2002", "8", "8", "0", false));
}
BENCHMARK(BM_ChartReport)->Unit(benchmark::kMicrosecond);

void BM_CharacterQuery(benchmark::State& state) {
    const auto& t = characterTables();
    const std::string input = gbk("龍 明 张三 鷩 湾");
    for (auto _ : state) benchmark::DoNotOptimize(queryCharacterElements(t, input));
}
BENCHMARK(BM_CharacterQuery)->Unit(benchmark::kMicrosecond);

}  // namespace
