// The updater window when the server's release cannot be installed: it shows why in its status
// line, asks for nothing and stops nothing.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "platform/ini.h"
#include "platform/installation.h"
#include "store/store_test_support.h"
#include "support/http_test_server.h"
#include "updater/qt/updater_window.h"
#include "updater/version_store.h"

namespace tovi {
namespace {

// Fixture for an installation in dir at version 1.2 whose configured server offers a signed
// release 1.3. The test then takes away only what it wants missing, so nothing else differs from a
// server that has an update.
class UpdaterWindowTest : public testing::TempFolderTest {
  protected:
    // The order matters. The base class sets up dir and scratch first, the key pair must exist
    // before a release can be signed with it, and the ini entries come last because the address is
    // taken from the running server. A failed assertion here keeps the test body from running.
    void SetUp() override {
        TempFolderTest::SetUp();
        server = scratch + "/server";
        const std::string keys = scratch + "/keys";
        ASSERT_EQ(
            testing::runCli({"store", "init", dir, "--version", "1.2"}, dir, scratch).exitCode, 0);
        ASSERT_EQ(testing::runCli({"publish", "keygen", keys}, dir, scratch).exitCode, 0);
        testing::writeBytes(scratch + "/p.zip", readZip());
        const auto published =
            testing::runCli({"publish", "release", "--key", keys + "/publisher.key", "--version",
                             "1.3", "--package", scratch + "/p.zip", "--out", server},
                            dir, scratch);
        ASSERT_EQ(published.exitCode, 0) << published.err;
        http = std::make_unique<testing_http::HttpTestServer>(server);
        // The key file's trailing newlines are dropped so that the ini value is the bare key text
        // on one line.
        std::string key = testing::readBytes(keys + "/publisher.pub");
        while (!key.empty() && key.back() == '\n') key.pop_back();
        ASSERT_TRUE(writeIniValue(path(kInstallationFileName), kInstallationSection,
                                  kUpdateServerKey, http->address()));
        ASSERT_TRUE(writeIniValue(path(kInstallationFileName), kInstallationSection,
                                  kPublisherKeyKey, key));
    }
    // A small valid zip: one stored entry "a.txt" holding "a".
    static std::string readZip() {
        static const char bytes[] =
            "\x50\x4b\x03\x04\x14\x00\x00\x00\x00\x00\x00\x00\x91\x5d\x43\xbe\xb7\xe8"
            "\x01\x00\x00\x00\x01\x00\x00\x00\x05\x00\x00\x00\x61\x2e\x74\x78\x74\x61"
            "\x50\x4b\x01\x02\x14\x03\x14\x00\x00\x00\x00\x00\x00\x00\x91\x5d\x43\xbe"
            "\xb7\xe8\x01\x00\x00\x00\x01\x00\x00\x00\x05\x00\x00\x00\x00\x00\x00\x00"
            "\x00\x00\x00\x00\x80\x01\x00\x00\x00\x00\x61\x2e\x74\x78\x74\x50\x4b\x05"
            "\x06\x00\x00\x00\x00\x01\x00\x01\x00\x33\x00\x00\x00\x24\x00\x00\x00\x00"
            "\x00";
        // The length is given explicitly because the array holds zero bytes, at which a plain C
        // string would end. The 1 taken off is the terminating zero that the compiler adds to the
        // literal.
        return std::string(bytes, sizeof bytes - 1);
    }

    std::string server;
    // Held by pointer because it can only be built in SetUp, once the served folder has its path.
    std::unique_ptr<testing_http::HttpTestServer> http;
};

// The manifest and its signature go while the package and the version text stay, so a release
// newer than the installed 1.2 is still on offer.
TEST_F(UpdaterWindowTest, AServerWithOnlyTheOldFilesGivesNoUpdateAndAClearLine) {
    std::filesystem::remove(server + "/Tovisoft/Kelvo/Ruvex/xbbwj.manifest");
    std::filesystem::remove(server + "/Tovisoft/Kelvo/Ruvex/xbbwj.manifest.sig");
    Downloader downloader;
    DownloadSettings settings;
    UpdaterWindow window(downloader, settings, dir);
    ASSERT_TRUE(window.onCreated()) << "the window shows";
    const auto* status = window.findChild<QLabel*>(QString::fromUtf8("标签_升级状态"));
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->text(), QString::fromUtf8("服务器上没有签名的升级清单，本次不升级。"));
    EXPECT_NE(window.findChild<QPushButton*>(QString::fromUtf8("按钮_取消升级")), nullptr);
    // The refusal has to come before the download: the server must not even have been asked for
    // the package.
    EXPECT_FALSE(http->requested("/Tovisoft/Kelvo/Ruvex/xbbwj.zip"));
    EXPECT_EQ(readInstalledVersion(dir).version, "1.2");
    window.show();
    // A picture is saved only when the variable names a folder; the outcome of the test does not
    // depend on it.
    if (const char* shots = std::getenv("TOVI_SCREENSHOT_DIR")) {
        window.grab().save(QString::fromUtf8(shots) + "/updater-refused.png");
    }
}

}  // namespace
}  // namespace tovi
