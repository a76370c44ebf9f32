#include "updater/downloader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/signature.h"
#include "support/http_test_server.h"
#include "updater_test_support.h"

namespace tovi {
namespace {

using testing::readBytes;
using testing::temporaries;

// Records the handler's calls, with the thread they came on.
struct EventLog {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::pair<int, std::int64_t>> events;
    std::vector<std::thread::id> threads;

    DownloadEventHandler handler() {
        return [this](int code, int, std::int64_t value, int, int) {
            std::lock_guard lock(mutex);
            events.emplace_back(code, value);
            threads.push_back(std::this_thread::get_id());
            changed.notify_all();
            return 0;
        };
    }
    // Waits until an event with `code` arrived; false after 30 s.
    bool waitFor(int code) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(30), [&] {
            for (const auto& e : events) {
                if (e.first == code) return true;
            }
            return false;
        });
    }
    std::vector<std::pair<int, std::int64_t>> snapshot() {
        std::lock_guard lock(mutex);
        return events;
    }
};

class Download : public testing::TempFolderTest {
  protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        fs::create_directories(scratch + "/files");
        content.resize(3 * 1024 * 1024 + 17);
        for (std::size_t i = 0; i < content.size(); ++i) content[i] = char(i * 7919 % 251);
        testing::writeBytes(scratch + "/files/xbbwj.zip", content);
        server = std::make_unique<testing_http::HttpTestServer>(scratch);
    }
    void TearDown() override {
        server.reset();
        TempFolderTest::TearDown();
    }
    DownloadSettings settingsFor(const std::string& file) {
        DownloadSettings settings;
        settings.sourceAddress = server->address() + "/files/" + file;
        settings.targetFolder = dir;
        settings.eventHandler = events.handler();
        return settings;
    }

    std::string content;
    std::unique_ptr<testing_http::HttpTestServer> server;
    EventLog events;
};

TEST_F(Download, SavesTheFileAndReportsSizeThenCompletionFromItsOwnThread) {
    Downloader downloader;
    ASSERT_TRUE(downloader.startDownload(settingsFor("xbbwj.zip")));
    ASSERT_TRUE(events.waitFor(kDownloadComplete));
    const auto log = events.snapshot();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0], std::make_pair(kDownloadSizeKnown, std::int64_t(content.size())));
    EXPECT_EQ(log[1].first, kDownloadComplete);
    EXPECT_NE(events.threads[0], std::this_thread::get_id());
    EXPECT_EQ(downloader.downloadedBytes(), std::int64_t(content.size()));
    EXPECT_EQ(readBytes(path("xbbwj.zip")), content);
    downloader.release();
    EXPECT_TRUE(temporaries(dir).empty());
    EXPECT_FALSE(downloader.startDownload(settingsFor("xbbwj.zip"))) << "one transfer per object";
}

TEST_F(Download, AMissingFileReportsTheFailureAndLeavesNothing) {
    Downloader downloader;
    ASSERT_TRUE(downloader.startDownload(settingsFor("missing.zip")));
    ASSERT_TRUE(events.waitFor(kDownloadFailed));
    downloader.release();
    const auto log = events.snapshot();
    ASSERT_EQ(log.size(), 1u) << "no size, no completion";
    EXPECT_NE(downloader.failure().find("404"), std::string::npos) << downloader.failure();
    EXPECT_TRUE(fs::is_empty(dir));
}

// The file is checked against the size and hash it must have while it streams to disk.
TEST_F(Download, KeepsOnlyTheExpectedFile) {
    Sha256 hash;
    hash.update(content);
    const std::string digest = hash.finish();
    const struct {
        std::uint64_t size;
        std::string sha256;
        bool kept;
        const char* why;
    } cases[] = {
        {content.size(), digest, true, "exact"},
        {content.size() - 1, digest, false, "longer than expected"},
        {content.size() + 1, digest, false, "shorter than expected"},
        {content.size(), std::string(32, 'x'), false, "another hash"},
    };
    for (const auto& c : cases) {
        EventLog log;
        DownloadSettings settings = settingsFor("xbbwj.zip");
        settings.eventHandler = log.handler();
        Downloader downloader;
        downloader.expectFile(c.size, c.sha256);
        ASSERT_TRUE(downloader.startDownload(settings));
        ASSERT_TRUE(log.waitFor(c.kept ? kDownloadComplete : kDownloadFailed)) << c.why;
        downloader.release();
        EXPECT_EQ(fs::exists(path("xbbwj.zip")), c.kept) << c.why;
        EXPECT_EQ(downloader.failure().empty(), c.kept) << c.why;
        EXPECT_LE(std::uint64_t(downloader.downloadedBytes()), c.size) << c.why;
        EXPECT_TRUE(temporaries(dir).empty()) << c.why;
        fs::remove(path("xbbwj.zip"));
    }
}

TEST_F(Download, AStallLongerThanTheLimitFails) {
    server->stall("/files/xbbwj.zip");
    Downloader downloader;
    downloader.setStallLimit(2);
    ASSERT_TRUE(downloader.startDownload(settingsFor("xbbwj.zip")));
    ASSERT_TRUE(events.waitFor(kDownloadFailed));
    EXPECT_NE(downloader.failure().find("2"), std::string::npos) << downloader.failure();
    downloader.release();
    EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(Download, AnUnwritableFolderIsReportedAtOnce) {
    testing::WriteProtection locked(dir);
    if (!locked.effective()) GTEST_SKIP() << "cannot make the folder read-only here";
    Downloader downloader;
    ASSERT_TRUE(downloader.startDownload(settingsFor("xbbwj.zip")));
    ASSERT_TRUE(events.waitFor(kDownloadFailed));
    EXPECT_FALSE(downloader.failure().empty());
    downloader.release();
    EXPECT_FALSE(server->requested("/files/xbbwj.zip"));
}

TEST_F(Download, AStalledTransferWaitsUntilReleasedAndLeavesNothing) {
    server->stall("/files/xbbwj.zip");
    Downloader downloader;
    ASSERT_TRUE(downloader.startDownload(settingsFor("xbbwj.zip")));
    ASSERT_TRUE(events.waitFor(kDownloadSizeKnown));
    while (downloader.downloadedBytes() < std::int64_t(content.size() / 2)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    EXPECT_EQ(downloader.downloadedBytes(), std::int64_t(content.size() / 2));
    EXPECT_EQ(downloader.currentSpeed(), 0.0) << "nothing arrived in the last interval";
    downloader.release();
    EXPECT_EQ(events.snapshot().size(), 1u) << "no completion";
    EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(Download, MeasuresTheCurrentRate) {
    server->throttle("/files/xbbwj.zip", 400 * 1024);  // some 8 s for the file
    Downloader downloader;
    ASSERT_TRUE(downloader.startDownload(settingsFor("xbbwj.zip")));
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    EXPECT_GT(downloader.currentSpeed(), 100 * 1024.0);
    EXPECT_LT(downloader.currentSpeed(), 1600 * 1024.0);
    downloader.release();
    EXPECT_EQ(downloader.currentSpeed(), 0.0);
    EXPECT_TRUE(fs::is_empty(dir)) << "released before the end: no file";
}

TEST_F(Download, RefusesWhatItMayNotSave) {
    Downloader downloader;
    DownloadSettings settings = settingsFor("xbbwj.zip");
    settings.extensionList = ".exe|.rar";
    EXPECT_FALSE(downloader.startDownload(settings)) << ".zip not in the list";
    settings = settingsFor("xbbwj.zip");
    settings.sourceAddress = "file:///etc/passwd";
    EXPECT_FALSE(downloader.startDownload(settings));
    settings.sourceAddress = server->address() + "/";
    EXPECT_FALSE(downloader.startDownload(settings)) << "no file name";
    EXPECT_TRUE(fs::is_empty(dir));
}

TEST(DownloaderTargetPath, LastSegmentOfTheAddressInTheFolder) {
    EXPECT_EQ(Downloader::targetPath("/inst/", "http://h/Tovisoft/Kelvo/Ruvex/xbbwj.zip"),
              "/inst/xbbwj.zip");
    EXPECT_EQ(Downloader::targetPath("/inst", "https://h:8080/a/b.zip?x=1#y"), "/inst/b.zip");
    EXPECT_EQ(Downloader::targetPath("/inst", "http://h/a/.."), "");
    EXPECT_EQ(Downloader::targetPath("/inst", "http://h"), "");
}

TEST(DownloadSettingsRecord, StartUpValues) {
    const DownloadSettings s;
    EXPECT_EQ(s.slot1, 1);
    EXPECT_EQ(s.sourceAddress, "");
    EXPECT_EQ(s.targetFolder, "");
    EXPECT_EQ(s.loginName, "anonymous");
    EXPECT_EQ(s.loginPassword.size(), 17u);
    EXPECT_NE(s.loginPassword.find('@'), std::string::npos);
    EXPECT_EQ(s.maxRedirects, 1);
    EXPECT_EQ(s.slot7, 0);
    EXPECT_EQ(s.connectTimeoutMs, 20000);
    EXPECT_EQ(s.slot9, 20000);
    EXPECT_EQ(s.slot10, 20000);
    EXPECT_EQ(s.speedWindowMs, 1000);
    EXPECT_EQ(s.slot12, 20480);
    EXPECT_EQ(s.slot13, 1024);
    EXPECT_EQ(s.slot14, 0);
    EXPECT_FALSE(s.eventHandler);
    EXPECT_EQ(s.slot16, "");
    EXPECT_EQ(s.slot17, 1);
    EXPECT_EQ(s.extensionList, ".exe|.rar|.zip|.gif|.jpg|.mp3|.rm");
}

}  // namespace
}  // namespace tovi
