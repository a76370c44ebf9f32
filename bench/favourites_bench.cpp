// Importing 10,000 favourites from an export into an empty favourites file, as the window's
// worker and `tovi-cli favourites import` do it: reading and checking the CSV, then one
// transaction of prepared statements. Targets: within 120 ms, and at most 1 KB of resident
// memory for each favourite while the import runs (reported as bytes_per_favourite).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "favourites/favourites_import.h"
#include "favourites/favourites_store.h"
#include "platform/files.h"
#include "platform/gbk.h"

namespace {

namespace fs = std::filesystem;

long residentBytes() {
    long pages = 0, resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return resident * ::sysconf(_SC_PAGESIZE);
}

std::string exportOf(int count) {
    std::vector<tovi::Favourite> entries;
    for (int i = 0; i < count; ++i) {
        tovi::Favourite f;
        f.surname = tovi::gbk("王");
        f.givenName = tovi::gbk(i % 2 ? "子涵" : "浩然");
        // Every entry its own.
        f.yearText = std::to_string(1000 + i % 9000);
        f.minuteText = std::to_string(i / 9000);
        f.monthText = std::to_string(1 + i % 12);
        f.dayText = std::to_string(1 + i % 28);
        f.hourText = std::to_string(i % 24);
        f.score = 40 + i % 60;
        f.note = tovi::gbk("读起来响亮，奶奶也喜欢");
        f.fatherMark = i % 3 == 0;
        entries.push_back(f);
    }
    return tovi::favouritesToCsv(entries);
}

void ImportTenThousand(benchmark::State& state) {
    constexpr int kCount = 10000;
    const fs::path dir =
        fs::temp_directory_path() / ("tovi-favourites-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string csv = (dir / "export.csv").string();
    tovi::replaceFileAtomically(csv, exportOf(kCount));
    const std::string store = (dir / tovi::kFavouritesFileName).string();
    long grown = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(store + suffix);
        const long before = residentBytes();
        state.ResumeTiming();
        long peak = before;
        const tovi::FavouritesImportResult result =
            tovi::importFavouritesFile(csv, store, [&](int) {
                peak = std::max(peak, residentBytes());
                return true;
            });
        if (!result.imported || result.outcomes.size() != kCount) {
            state.SkipWithError(result.message.c_str());
            break;
        }
        grown = std::max(grown, peak - before);
    }
    state.counters["bytes_per_favourite"] = double(grown) / kCount;
    fs::remove_all(dir);
}
BENCHMARK(ImportTenThousand)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
