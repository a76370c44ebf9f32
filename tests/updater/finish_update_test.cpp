#include <gtest/gtest.h>

#include "platform/gbk.h"
#include "platform/signature.h"
#include "support/http_test_server.h"
#include "updater/release_manifest.h"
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
    std::string package() {
        return makeZip(scratch + "/made.zip", {{"readme.txt", "new"}, {"新.txt", "added"}});
    }
    static ReleaseManifest manifestOf(const std::string& bytes, const std::string& version) {
        Sha256 hash;
        hash.update(bytes);
        return {version, bytes.size(), hash.finish(), "2026-12-17"};
    }
    // Serves a signed manifest (`text`, signed with `signer`).
    void serveManifest(const std::string& text, const std::string& signer) {
        writeBytes(scratch + kManifestServerPath, text);
        writeBytes(scratch + kManifestServerPath + std::string(".sig"),
                   *signDetached(signer, text));
    }

    SigningKeys keys;
    std::unique_ptr<testing_http::HttpTestServer> server;
};

TEST_F(FinishUpdate, UnpacksDeletesThePackageAndRecordsTheVersion) {
    const std::string bytes = package();
    writeBytes(path("xbbwj.zip"), bytes);
    const FinishResult result = finishUpdate(dir, manifestOf(bytes, "1.3"));
    EXPECT_EQ(result.outcome, FinishOutcome::Updated) << result.problem;
    EXPECT_EQ(readBytes(path("readme.txt")), "new");
    EXPECT_EQ(readBytes(path("新.txt")), "added");
    EXPECT_FALSE(fs::exists(path("xbbwj.zip")));
    EXPECT_EQ(readInstalledVersion(dir).version, "1.3");
}

TEST_F(FinishUpdate, RejectsAPackageThatIsNotTheSignedOneAndWritesNothing) {
    const std::string bytes = package();
    std::string tampered = bytes;
    tampered[tampered.size() / 2] ^= 0x20;
    const std::string unsafe = makeZip(scratch + "/unsafe.zip", {{"../escape.txt", "x"}});
    const struct {
        std::string arrived;
        ReleaseManifest release;
        const char* why;
    } cases[] = {
        {tampered, manifestOf(bytes, "1.3"), "tampered package"},
        {bytes + "x", manifestOf(bytes, "1.3"), "longer package"},
        {bytes.substr(1), manifestOf(bytes, "1.3"), "shorter package"},
        {unsafe, manifestOf(unsafe, "1.3"), "signed but unsafe"},
    };
    for (const auto& c : cases) {
        const auto before = snapshot(dir);
        writeBytes(path("xbbwj.zip"), c.arrived);
        const FinishResult result = finishUpdate(dir, c.release);
        EXPECT_EQ(result.outcome, FinishOutcome::PackageRejected) << c.why;
        EXPECT_FALSE(result.problem.empty()) << c.why;
        EXPECT_EQ(snapshot(dir), before) << c.why << ": only the package was removed";
        EXPECT_EQ(readInstalledVersion(dir).version, "1.2") << c.why;
    }
    EXPECT_FALSE(fs::exists(scratch + "/escape.txt"));
    const auto before = snapshot(dir);
    EXPECT_EQ(finishUpdate(dir, manifestOf(bytes, "1.3")).outcome, FinishOutcome::PackageRejected)
        << "no package";
    EXPECT_EQ(snapshot(dir), before);
}

TEST_F(FinishUpdate, StoreThatCannotBeOpenedAfterUnpacking) {
    const std::string bytes = package();
    writeBytes(path("xbbwj.zip"), bytes);
    fs::remove(path("DllLogin.edb"));
    EXPECT_EQ(finishUpdate(dir, manifestOf(bytes, "1.3")).outcome, FinishOutcome::StoreFailed);
    EXPECT_EQ(readBytes(path("readme.txt")), "new") << "the files are in place";
    EXPECT_FALSE(fs::exists(path("xbbwj.zip")));
}

TEST_F(FinishUpdate, StartPackageDownloadFillsTheTransferValues) {
    Downloader downloader;
    DownloadSettings settings;
    const std::string bytes = package();
    writeBytes(scratch + "/Tovisoft/Kelvo/Ruvex/xbbwj.zip", bytes);
    std::atomic<bool> complete{false};
    ASSERT_TRUE(startPackageDownload(downloader, settings, dir, manifestOf(bytes, "1.3"),
                                     [&](int code, int, std::int64_t, int, int) {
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

// The release check: only a manifest signed by the publisher, for the published version, newer
// than the installed one and within the package ceiling, lets the update go on.
TEST_F(FinishUpdate, CheckReleaseAcceptsOnlyTheSignedNewerRelease) {
    const std::string bytes = package();
    const SigningKeys stranger = *generateSigningKeys();
    const ReleaseManifest good = manifestOf(bytes, "1.3");
    ReleaseManifest huge = good;
    huge.packageSize = kDefaultPackageCeiling + 1;

    EXPECT_FALSE(checkRelease(dir, "1.2", "1.3").manifest) << "only the old files on the server";
    EXPECT_FALSE(checkRelease(dir, "1.2", "1.3").problem.empty());

    serveManifest(manifestText(good), keys.secretKey);
    const ReleaseCheck accepted = checkRelease(dir, "1.2", "1.3");
    ASSERT_TRUE(accepted.manifest) << accepted.problem;
    EXPECT_EQ(accepted.manifest->sha256, good.sha256);
    EXPECT_EQ(accepted.manifest->packageSize, bytes.size());

    const struct {
        std::string manifest;
        std::string signer;
        std::string installed;
        std::string remote;
        const char* why;
    } refused[] = {
        {manifestText(good), stranger.secretKey, "1.2", "1.3", "someone else's signature"},
        {manifestText(good), keys.secretKey, "1.2", "9.99", "version text not the signed one"},
        {manifestText(good), keys.secretKey, "1.3", "1.3", "replay of the installed release"},
        {manifestText(good), keys.secretKey, "1.4", "1.3", "downgrade"},
        {manifestText(huge), keys.secretKey, "1.2", "1.3", "beyond the package ceiling"},
        {"tovi-release 1\nversion=1.3\n", keys.secretKey, "1.2", "1.3", "malformed"},
    };
    for (const auto& c : refused) {
        serveManifest(c.manifest, c.signer);
        const ReleaseCheck check = checkRelease(dir, c.installed, c.remote);
        EXPECT_FALSE(check.manifest) << c.why;
        EXPECT_FALSE(check.problem.empty()) << c.why;
    }

    serveManifest(manifestText(good), keys.secretKey);
    setSetting("package_ceiling", std::to_string(bytes.size() - 1));
    EXPECT_FALSE(checkRelease(dir, "1.2", "1.3").manifest) << "a lower ceiling in the settings";
    setSetting("package_ceiling", "");
    setSetting("publisher_key", "");
    EXPECT_FALSE(checkRelease(dir, "1.2", "1.3").manifest) << "no key configured";
}

}  // namespace
}  // namespace tovi
