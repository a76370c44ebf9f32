#include <gtest/gtest.h>

#include "platform/gbk.h"
#include "support/http_test_server.h"
#include "updater/update_package.h"
#include "updater/version_store.h"
#include "updater_test_support.h"

namespace tovi {
namespace {

using testing::makeZip;
using testing::readBytes;
using testing::snapshot;
using testing::writeBytes;

// An installation (store at version 1.2, settings naming the server and the publisher's key),
// a served folder, and a package in the installation as if just downloaded.
class FinishUpdate : public testing::TempFolderTest {
  protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        const auto init = testing::runCli({"store", "init", dir, "--version", "1.2"}, dir, scratch);
        ASSERT_EQ(init.exitCode, 0) << init.err;
        keys = *generateSigningKeys();
        server = std::make_unique<testing_http::HttpTestServer>(scratch);
        setSetting("update_server", server->address());
        setSetting("publisher_key", toBase64(keys.publicKey));
        setSetting("home_page", "http://tovi.example/");
        writeBytes(path("readme.txt"), "old");
        fs::create_directories(scratch + "/Tovisoft/Kelvo/Ruvex");
    }
    void TearDown() override {
        server.reset();
        TempFolderTest::TearDown();
    }
    void setSetting(const char* key, const std::string& value) {
        ASSERT_TRUE(writeIniValue(path("installation.ini"), "installation", key, value));
    }
    // Puts `bytes` in the installation as the downloaded package and serves `signature`.
    void arrive(const std::string& bytes, const std::optional<std::string>& signature) {
        writeBytes(path("xbbwj.zip"), bytes);
        if (signature) writeBytes(scratch + "/Tovisoft/Kelvo/Ruvex/xbbwj.zip.sig", *signature);
    }
    std::string package() {
        return makeZip(scratch + "/made.zip", {{"readme.txt", "new"}, {"新.txt", "added"}});
    }

    SigningKeys keys;
    std::unique_ptr<testing_http::HttpTestServer> server;
};

TEST_F(FinishUpdate, UnpacksDeletesThePackageAndRecordsTheVersion) {
    const std::string bytes = package();
    arrive(bytes, signDetached(keys.secretKey, bytes));
    EXPECT_EQ(finishUpdate(dir, "1.3\r\n"), FinishOutcome::Updated);
    EXPECT_EQ(readBytes(path("readme.txt")), "new");
    EXPECT_EQ(readBytes(path("新.txt")), "added");
    EXPECT_FALSE(fs::exists(path("xbbwj.zip")));
    EXPECT_EQ(readInstalledVersion(dir).version, "1.3\r\n");
}

TEST_F(FinishUpdate, RejectsAnythingNotAuthenticAndWritesNothing) {
    const std::string bytes = package();
    const std::string good = *signDetached(keys.secretKey, bytes);
    const SigningKeys stranger = *generateSigningKeys();
    std::string tampered = bytes;
    tampered[tampered.size() / 2] ^= 0x20;
    const std::string unsafe = makeZip(scratch + "/unsafe.zip", {{"../escape.txt", "x"}});
    const struct {
        std::string package;
        std::optional<std::string> signature;
        const char* why;
    } cases[] = {
        {tampered, good, "tampered package"},
        {bytes, std::nullopt, "missing signature"},
        {bytes, std::string("short"), "malformed signature"},
        {bytes, *signDetached(stranger.secretKey, bytes), "someone else's signature"},
        {unsafe, *signDetached(keys.secretKey, unsafe), "signed but unsafe"},
    };
    for (const auto& c : cases) {
        fs::remove(scratch + "/Tovisoft/Kelvo/Ruvex/xbbwj.zip.sig");
        const auto before = snapshot(dir);
        arrive(c.package, c.signature);
        EXPECT_EQ(finishUpdate(dir, "1.3"), FinishOutcome::PackageRejected) << c.why;
        EXPECT_EQ(snapshot(dir), before) << c.why << ": only the package was removed";
        EXPECT_EQ(readInstalledVersion(dir).version, "1.2") << c.why;
    }
    EXPECT_FALSE(fs::exists(scratch + "/escape.txt"));
}

TEST_F(FinishUpdate, RejectsWithoutPackageOrKey) {
    const auto before = snapshot(dir);
    EXPECT_EQ(finishUpdate(dir, "1.3"), FinishOutcome::PackageRejected) << "no package";
    EXPECT_EQ(snapshot(dir), before);

    const std::string bytes = package();
    arrive(bytes, signDetached(keys.secretKey, bytes));
    setSetting("publisher_key", "");
    EXPECT_EQ(finishUpdate(dir, "1.3"), FinishOutcome::PackageRejected) << "no key configured";
    EXPECT_FALSE(fs::exists(path("xbbwj.zip")));
    EXPECT_EQ(readBytes(path("readme.txt")), "old");
}

TEST_F(FinishUpdate, StoreThatCannotBeOpenedAfterUnpacking) {
    const std::string bytes = package();
    arrive(bytes, signDetached(keys.secretKey, bytes));
    fs::remove(path("DllLogin.edb"));
    EXPECT_EQ(finishUpdate(dir, "1.3"), FinishOutcome::StoreFailed);
    EXPECT_EQ(readBytes(path("readme.txt")), "new") << "the files are in place";
    EXPECT_FALSE(fs::exists(path("xbbwj.zip")));
}

TEST_F(FinishUpdate, StartPackageDownloadFillsTheTransferValues) {
    Downloader downloader;
    DownloadSettings settings;
    const std::string bytes = package();
    writeBytes(scratch + "/Tovisoft/Kelvo/Ruvex/xbbwj.zip", bytes);
    std::atomic<bool> complete{false};
    ASSERT_TRUE(
        startPackageDownload(downloader, settings, dir, [&](int code, int, std::int64_t, int, int) {
            if (code == kDownloadComplete) complete = true;
            return 0;
        }));
    EXPECT_EQ(settings.slot1, 4096);
    EXPECT_EQ(settings.sourceAddress, server->address() + "/Tovisoft/Kelvo/Ruvex/xbbwj.zip");
    EXPECT_EQ(settings.targetFolder, dir);
    EXPECT_EQ(settings.maxRedirects, 3);
    EXPECT_EQ(settings.slot12, 20480);
    EXPECT_EQ(settings.loginName, "anonymous");
    while (!complete) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(readBytes(path("xbbwj.zip")), bytes);
}

}  // namespace
}  // namespace tovi
