// The updater's transfer: a 100 MB package from a local HTTP server through the download
// component, against the curl command-line tool fetching the same file from the same server in
// the same run (target: the component at no less than 90% of curl's rate), and the cost of the
// progress tick's reads while a transfer runs (they never wait on the transfer).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "../tests/support/http_test_server.h"
#include "updater/downloader.h"
#include "updater/progress_labels.h"

extern char** environ;

namespace {

using namespace tovi;
namespace fs = std::filesystem;

constexpr std::int64_t kPackageBytes = 100 * 1024 * 1024;

// A served folder with a 100 MB package, made once.
struct Fixture {
    std::string root;
    std::string target;
    std::unique_ptr<testing_http::HttpTestServer> server;

    Fixture() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/tovi-bench-XXXXXX";
        root = ::mkdtemp(pattern.data());
        target = root + "/inst";
        fs::create_directories(root + "/srv");
        fs::create_directories(target);
        std::ofstream out(root + "/srv/xbbwj.zip", std::ios::binary);
        std::string block(1 << 20, '\0');
        for (std::size_t i = 0; i < block.size(); ++i) block[i] = char(i * 31 % 256);
        for (int i = 0; i < 100; ++i) out.write(block.data(), std::streamsize(block.size()));
        out.close();
        server = std::make_unique<testing_http::HttpTestServer>(root + "/srv");
    }
    ~Fixture() {
        server.reset();
        fs::remove_all(root);
    }
    std::string address() const { return server->address() + "/xbbwj.zip"; }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

// One whole transfer through the download component; the time until event 4.
void downloadOnce(std::atomic<bool>* ticking = nullptr, std::int64_t* ticks = nullptr) {
    Downloader downloader;
    downloader.setUpEngine(20480, 0, 0);
    downloader.setKeepAliveInterval(5000);
    DownloadSettings settings;
    settings.sourceAddress = fixture().address();
    settings.targetFolder = fixture().target;
    std::atomic<bool> done{false};
    settings.eventHandler = [&](int code, int, std::int64_t, int, int) {
        if (code == kDownloadComplete) done = true;
        return 0;
    };
    if (!downloader.startDownload(settings)) std::abort();
    while (!done) {
        if (ticking && ticks) {
            // What the progress tick reads, as fast as possible.
            benchmark::DoNotOptimize(progressPercent(downloader.downloadedBytes(), kPackageBytes));
            benchmark::DoNotOptimize(speedLabel(downloader.currentSpeed()));
            ++*ticks;
        } else {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    downloader.release();
}

void BM_DownloadComponent100MB(benchmark::State& state) {
    for (auto _ : state) downloadOnce();
    state.SetBytesProcessed(state.iterations() * kPackageBytes);
}
BENCHMARK(BM_DownloadComponent100MB)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_CurlCommandLine100MB(benchmark::State& state) {
    const std::string out = fixture().target + "/curl.zip";
    for (auto _ : state) {
        std::vector<std::string> args = {"curl", "-s", "-o", out, fixture().address()};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        if (::posix_spawnp(&pid, "curl", nullptr, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("the curl command-line tool is not installed");
            return;
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
    state.SetBytesProcessed(state.iterations() * kPackageBytes);
}
BENCHMARK(BM_CurlCommandLine100MB)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The progress tick's reads during a transfer: items per second is how often the window thread
// could read the progress; each read is two atomic loads and a label, never a wait.
void BM_ProgressReadsDuringTransfer(benchmark::State& state) {
    std::int64_t ticks = 0;
    std::atomic<bool> ticking{true};
    for (auto _ : state) downloadOnce(&ticking, &ticks);
    state.SetItemsProcessed(ticks);
}
BENCHMARK(BM_ProgressReadsDuringTransfer)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace
