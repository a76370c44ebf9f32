// Time of one birth chart for random dates and hours of 1901-2099: every iteration takes the
// next of 65536 random inputs, so no year is warmed up for it. The calendar of 1900-2100 comes
// from tables compiled in; only years outside them are reckoned from the astronomy (BM_ColdYear).
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "calendar/birthplaces.h"
#include "calendar/calendar.h"
#include "calendar/solar_terms.h"
#include "chart/birth_chart.h"
#include "chart/chart_report.h"
#include "chart/chart_schools.h"
#include "chart/hidden_stems.h"
#include "chart/hour_scan.h"
#include "platform/gbk.h"

namespace {

struct Input {
    tovi::Date date;
    int hour;
};

const std::vector<Input>& randomInputs() {
    static const std::vector<Input> inputs = [] {
        std::mt19937 rng(20020808);
        const std::int64_t first = tovi::epochDays({1901, 1, 1});
        const std::int64_t last = tovi::epochDays({2099, 12, 31});
        std::uniform_int_distribution<std::int64_t> day(first, last);
        std::uniform_int_distribution<int> hour(0, 23);
        std::vector<Input> out(65536);
        for (auto& in : out) in = {tovi::dateFromEpochDays(day(rng)), hour(rng)};
        return out;
    }();
    return inputs;
}

void BM_ComputeBirthChart(benchmark::State& state) {
    const auto& inputs = randomInputs();
    std::size_t i = 0;
    for (auto _ : state) {
        const Input& in = inputs[i++ % inputs.size()];
        benchmark::DoNotOptimize(tovi::computeBirthChart(in.date, in.hour));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ComputeBirthChart)->Unit(benchmark::kMicrosecond);

void BM_PillarsOf(benchmark::State& state) {
    const auto& inputs = randomInputs();
    std::size_t i = 0;
    for (auto _ : state) {
        const Input& in = inputs[i++ % inputs.size()];
        benchmark::DoNotOptimize(tovi::pillarsOf({in.date, in.hour, 0, 0}));
    }
}
BENCHMARK(BM_PillarsOf)->Unit(benchmark::kMicrosecond);

void BM_LunarDateOf(benchmark::State& state) {
    const auto& inputs = randomInputs();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tovi::lunarDateOf(inputs[i++ % inputs.size()].date));
    }
}
BENCHMARK(BM_LunarDateOf)->Unit(benchmark::kMicrosecond);

void BM_SolarTermsOf(benchmark::State& state) {
    const auto& inputs = randomInputs();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tovi::solarTermsOf(inputs[i++ % inputs.size()].date.year));
    }
}
BENCHMARK(BM_SolarTermsOf)->Unit(benchmark::kMicrosecond);

void BM_BirthChartReport(benchmark::State& state) {
    const std::string y = "2002", m = "8", d = "8", h = "0";
    for (auto _ : state) benchmark::DoNotOptimize(tovi::birthChartReport(y, m, d, h, false));
}
BENCHMARK(BM_BirthChartReport)->Unit(benchmark::kMicrosecond);

// The cost of a year outside the tables: its 24 terms from the astronomy and its lunar months
// from ICU (once per year per process).
void BM_ColdYear(benchmark::State& state) {
    int year = 1000;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tovi::computeBirthChart({year, 6, 1}, 12));
        if (++year > 1899) state.SkipWithError("ran out of cold years");
    }
}
BENCHMARK(BM_ColdYear)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace

// One chart with what the chart tab and tovi-cli add: the three schools with their reasons and
// the method's element, and the hidden stems and ten gods of each pillar (target: 2 us).
void BM_ChartWithSchoolsAndGods(benchmark::State& state) {
    const auto& inputs = randomInputs();
    std::size_t i = 0;
    for (auto _ : state) {
        const Input& in = inputs[i++ % inputs.size()];
        const tovi::BirthChart chart = tovi::computeBirthChart(in.date, in.hour);
        benchmark::DoNotOptimize(tovi::schoolReadings(chart));
        benchmark::DoNotOptimize(tovi::favourableBy(chart, tovi::FavourableMethod::Combined));
        benchmark::DoNotOptimize(tovi::pillarGodsOf(chart));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ChartWithSchoolsAndGods)->Unit(benchmark::kMicrosecond);

// The twelve hours of a birth whose hour is unknown, with every school (target: 25 us); with a
// birthplace longitude the hours are read by true solar time there.
void BM_HourScan(benchmark::State& state) {
    const auto& inputs = randomInputs();
    std::size_t i = 0;
    tovi::BirthInput birth;
    birth.hourKnown = false;
    if (state.range(0) != 0) birth.longitude = 87.6;
    for (auto _ : state) {
        birth.solarDate = inputs[i++ % inputs.size()].date;
        benchmark::DoNotOptimize(tovi::scanHours(birth));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_HourScan)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A birthplace by a typed name, the one place it means or the list to pick from (target: 1 ms).
void BM_CityLookup(benchmark::State& state) {
    const std::string names[] = {tovi::gbk("乌鲁木齐"), tovi::gbk("喀什"), tovi::gbk("纽约"),
                                 tovi::gbk("朝阳区"), tovi::gbk("火星")};
    tovi::birthplaces();  // the table is read once per process
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(tovi::chooseBirthplace(names[i++ % 5]));
}
BENCHMARK(BM_CityLookup)->Unit(benchmark::kMicrosecond);

// The first lookup of a process, which reads the built-in table.
void BM_PlaceTableRead(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<tovi::Birthplace> copy(tovi::birthplaces().begin(), tovi::birthplaces().end());
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_PlaceTableRead)->Unit(benchmark::kMicrosecond);
