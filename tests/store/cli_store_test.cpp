// tovi-cli store init / get / set, run as a separate program on real files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/gbk.h"
#include "platform/ini.h"
#include "platform/installation.h"
#include "platform/record_store.h"
#include "store_test_support.h"
#include "updater/version_store.h"

namespace tovi {
namespace {

using testing::CliResult;
using testing::expectPasswordShape;
using testing::readBytes;
using testing::snapshot;
using testing::TempFolderTest;
using testing::writeBytes;
using testing::WriteProtection;

// Runs every command as its own process, so these tests see what a user sees: exit code, output,
// error text and files. Checks afterwards go through the library functions or the raw bytes
// instead of the command under test. The exit codes follow one scheme here: 0 for success, 1 when
// the store or its files stop the work, 2 for arguments that are refused.
class CliStore : public TempFolderTest {
  protected:
    // Without a `cwd` the program runs in `scratch`, not in `dir`, so a command that falls back to
    // the current folder by mistake does not find the installation by luck.
    CliResult cli(std::vector<std::string> args, const std::string& cwd = {}) {
        return testing::runCli(args, cwd.empty() ? scratch : cwd, scratch);
    }
    std::string iniPath() const { return path("installation.ini"); }
    std::string storePath() const { return path("DllLogin.edb"); }
};

TEST_F(CliStore, InitMakesAPrivateInstallationWithARandomPassword) {
    const CliResult init = cli({"store", "init", dir, "--version", "1.0"});
    ASSERT_EQ(init.exitCode, 0) << init.err;
    EXPECT_EQ(init.out, "");

    struct stat st {};
    ASSERT_EQ(::stat(iniPath().c_str(), &st), 0);
    // The mask 07777 keeps the set-id and sticky bits too, so the mode must be exactly 0600.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    const std::string ini = readBytes(iniPath());
    // The keys must be there with an empty value: iniFind would give nullopt for a missing key,
    // and that does not equal "".
    for (const char* key : {"update_server", "home_page", "skin_password", "publisher_key"}) {
        EXPECT_EQ(iniFind(ini, "installation", key), "") << key;
    }
    const std::string password = readInstallationSettings(dir).storePassword;
    expectPasswordShape(password);

    const std::string store = readBytes(storePath());
    ASSERT_GT(store.size(), 16u);
    // An unencrypted SQLite file begins with these 15 characters and a zero byte. The length 16 is
    // given so that the zero byte takes part in the comparison.
    EXPECT_NE(store.substr(0, 16), std::string("SQLite format 3\0", 16));
    RecordStore opened;
    EXPECT_TRUE(opened.open(storePath(), password));

    const CliResult version = cli({"store", "get", "当前版本段", "--dir", dir});
    EXPECT_EQ(version.exitCode, 0) << version.err;
    EXPECT_EQ(version.out, "1.0") << "the value as stored, nothing added";
    const CliResult line = cli({"store", "get", "现行行号", "--dir", dir});
    EXPECT_EQ(line.exitCode, 0) << line.err;
    EXPECT_EQ(line.out, "1");
}

TEST_F(CliStore, EachInstallationGetsItsOwnPassword) {
    const std::string other = scratch + "/other";
    ASSERT_EQ(cli({"store", "init", dir}).exitCode, 0);
    ASSERT_EQ(cli({"store", "init", other}).exitCode, 0) << "the folder is created";
    // Equal passwords would mean that the password is fixed or derived from something both runs
    // share.
    EXPECT_NE(readInstallationSettings(dir).storePassword,
              readInstallationSettings(other).storePassword);
}

TEST_F(CliStore, VersionDefaultsToTheShippedVersion) {
    ASSERT_EQ(cli({"store", "init", dir}).exitCode, 0);
    EXPECT_EQ(readInstalledVersion(dir).version, TOVI_SHIPPED_VERSION);
    EXPECT_EQ(readNewsLine(dir).line, 1);
}

TEST_F(CliStore, InitRefusesToOverwriteAStore) {
    ASSERT_EQ(cli({"store", "init", dir, "--version", "1.0"}).exitCode, 0);
    ASSERT_TRUE(writeNewsLine(dir, 7));
    const auto before = snapshot(dir);

    const CliResult again = cli({"store", "init", dir, "--version", "2.0"});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_NE(again.err.find("refusing to overwrite"), std::string::npos) << again.err;
    EXPECT_EQ(snapshot(dir), before);

    // With --if-missing an existing store counts as success: the same call that gave exit code 1
    // now gives 0 and prints nothing, and version 2.0 is still not written.
    const CliResult quiet = cli({"store", "init", dir, "--version", "2.0", "--if-missing"});
    EXPECT_EQ(quiet.exitCode, 0) << quiet.err;
    EXPECT_EQ(quiet.out + quiet.err, "");
    EXPECT_EQ(snapshot(dir), before);

    // Any file in the store's place counts, even one that is not a store.
    std::filesystem::remove(storePath());
    // The settings stay in place, so it is this file alone that makes init refuse.
    writeBytes(storePath(), "not a store");
    EXPECT_EQ(cli({"store", "init", dir}).exitCode, 1);
    EXPECT_EQ(readBytes(storePath()), "not a store");
}

TEST_F(CliStore, InitReusesThePasswordOfExistingSettings) {
    const std::string settings =
        "; kept as written\n[installation]\nstore_password=ZyxwvutsrqPonmlkjih3\n"
        "update_server=http://127.0.0.1:8080\n";
    writeBytes(iniPath(), settings);
    // Starts from a mode that others can read, so the 0600 checked below can only come from init.
    ASSERT_EQ(::chmod(iniPath().c_str(), 0644), 0);
    ASSERT_EQ(cli({"store", "init", dir, "--version", "3.0"}).exitCode, 0);
    // The password is taken over, so nothing has to be added and the text stays byte for byte the
    // same, including the comment line. Only the mode changes.
    EXPECT_EQ(readBytes(iniPath()), settings);
    struct stat st {};
    ASSERT_EQ(::stat(iniPath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u) << "a file holding the password is private";
    RecordStore store;
    EXPECT_TRUE(store.open(storePath(), "ZyxwvutsrqPonmlkjih3"));
    EXPECT_EQ(store.readText(StoreField::CurrentVersion), "3.0");
}

TEST_F(CliStore, InitAddsAPasswordToSettingsWithoutOne) {
    writeBytes(iniPath(), "[installation]\nupdate_server=http://127.0.0.1:8080\n");
    ASSERT_EQ(::chmod(iniPath().c_str(), 0644), 0);
    ASSERT_EQ(cli({"store", "init", dir}).exitCode, 0);
    const InstallationSettings s = readInstallationSettings(dir);
    expectPasswordShape(s.storePassword);
    // Adding the password must not cost the user a setting that was already there.
    EXPECT_EQ(s.updateServer, "http://127.0.0.1:8080");
    struct stat st {};
    ASSERT_EQ(::stat(iniPath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u) << "a file holding the password is private";
    EXPECT_TRUE(readInstalledVersion(dir).opened);
}

TEST_F(CliStore, GetAndSetRoundTripInUtf8) {
    ASSERT_EQ(cli({"store", "init", dir}).exitCode, 0);
    // Covers mixed text, an empty version, GBK trail bytes that look like ASCII punctuation, and
    // 64 characters, the longest length accepted here. The 64 nines must stay last: the refusals
    // below expect them to be the version still stored.
    const std::string versions[] = {"2.0 正式版", "", "乗弢", std::string(64, '9')};
    for (const std::string& version : versions) {
        const CliResult set = cli({"store", "set", "当前版本段", version, "--dir", dir});
        ASSERT_EQ(set.exitCode, 0) << set.err;
        EXPECT_EQ(set.out, "");
        // The command line takes and prints UTF-8, while the library returns the stored bytes,
        // hence the conversion on this side only.
        EXPECT_EQ(readInstalledVersion(dir).version, gbk(version)) << "stored as GBK";
        EXPECT_EQ(cli({"store", "get", "当前版本段", "--dir", dir}).out, version);
    }
    // What the updater would never record is refused, and the store keeps its version.
    for (const std::string& bad :
         {std::string("1.2\r\n"), std::string("1.2\n"), std::string(65, '9'),
          std::string("2.0=beta"), std::string("2.0\x1b[2J")}) {
        // Refused are line breaks, '=', a control character and 65 characters, one more than the
        // longest version set above.
        const CliResult set = cli({"store", "set", "当前版本段", bad, "--dir", dir});
        EXPECT_EQ(set.exitCode, 2) << bad;
        EXPECT_NE(set.err.find("is no version"), std::string::npos) << set.err;
        EXPECT_EQ(readInstalledVersion(dir).version, std::string(64, '9'));
    }
    for (const char* line : {"42", "-3", "0"}) {
        ASSERT_EQ(cli({"store", "set", "现行行号", line, "--dir", dir}).exitCode, 0);
        EXPECT_EQ(cli({"store", "get", "现行行号", "--dir", dir}).out, line);
    }
}

TEST_F(CliStore, CurrentFolderIsTheDefault) {
    ASSERT_EQ(cli({"store", "init", dir, "--version", "5.1"}).exitCode, 0);
    // No --dir is given here; the installation is found only because the program runs inside
    // `dir`.
    EXPECT_EQ(cli({"store", "get", "当前版本段"}, dir).out, "5.1");
    ASSERT_EQ(cli({"store", "set", "现行行号", "8"}, dir).exitCode, 0);
    EXPECT_EQ(readNewsLine(dir).line, 8);
}

TEST_F(CliStore, BadArgumentsChangeNothing) {
    ASSERT_EQ(cli({"store", "init", dir}).exitCode, 0);
    const auto before = snapshot(dir);
    // Covers missing and unknown words, names that are not store fields, and values that do not
    // fit. 99999999999 is a whole number but above the int limit 2147483647, and the emoji has no
    // GBK form. `store init` needs its folder spelled out, although get and set can do without
    // one.
    const std::vector<std::vector<std::string>> bad = {
        {"store"},
        {"store", "drop"},
        {"store", "get"},
        {"store", "get", "rowid", "--dir", dir},
        {"store", "get", "当前版本段\"; DROP TABLE 记录; --", "--dir", dir},
        {"store", "set", "现行行号", "abc", "--dir", dir},
        {"store", "set", "现行行号", "1.5", "--dir", dir},
        {"store", "set", "现行行号", "99999999999", "--dir", dir},
        {"store", "set", "当前版本段", "😀", "--dir", dir},
        {"store", "set", "当前版本段", "--dir", dir},
        {"store", "init"},
        {"store", "init", dir, "--bogus"},
    };
    for (const auto& args : bad) {
        std::string joined;
        for (const auto& a : args) joined += a + " ";
        const CliResult result = cli(args);
        EXPECT_EQ(result.exitCode, 2) << joined;
        EXPECT_NE(result.err, "") << joined;
        // Nothing may reach standard output, or a script reading it would take an error for a
        // value.
        EXPECT_EQ(result.out, "") << joined;
    }
    EXPECT_EQ(snapshot(dir), before);
}

TEST_F(CliStore, UnopenableStoreIsAnErrorAndStaysUnchanged) {
    // The arguments are fine and only the store is missing, so the code is 1 and not 2.
    ASSERT_EQ(cli({"store", "get", "当前版本段", "--dir", dir}).exitCode, 1);
    EXPECT_TRUE(snapshot(dir).empty()) << "get and set never create a store";
    ASSERT_EQ(cli({"store", "set", "当前版本段", "2.0", "--dir", dir}).exitCode, 1);
    EXPECT_TRUE(snapshot(dir).empty());

    ASSERT_EQ(cli({"store", "init", dir}).exitCode, 0);
    // The store keeps the password it was made with while the settings now name another, so the
    // two no longer fit together.
    writeBytes(iniPath(), "[installation]\nstore_password=WrongPasswordAbcdef1\n");
    const auto before = snapshot(dir);
    const CliResult get = cli({"store", "get", "现行行号", "--dir", dir});
    EXPECT_EQ(get.exitCode, 1);
    EXPECT_NE(get.err.find("cannot open the record store"), std::string::npos) << get.err;
    EXPECT_EQ(cli({"store", "set", "现行行号", "3", "--dir", dir}).exitCode, 1);
    EXPECT_EQ(snapshot(dir), before);
}

TEST_F(CliStore, VersionThatIsNotGbkIsReportedNotMangled) {
    ASSERT_EQ(cli({"store", "init", dir}).exitCode, 0);
    // Written through the library, because `store set` takes UTF-8 text and could not be given
    // half a character.
    ASSERT_TRUE(writeInstalledVersion(dir, "1.0\xC3"));  // a lead byte without its trail byte
    const CliResult get = cli({"store", "get", "当前版本段", "--dir", dir});
    EXPECT_EQ(get.exitCode, 1);
    // The readable part "1.0" is not printed either, since it would pass for the whole version.
    EXPECT_EQ(get.out, "");
    EXPECT_NE(get.err.find("not valid GBK"), std::string::npos) << get.err;
}

TEST_F(CliStore, InitInAReadOnlyFolderFailsAndLeavesNothing) {
    // Must come before init runs, and lasts until the end of the test. Where the protection has no
    // effect the test is skipped, as init would then rightly succeed.
    WriteProtection protection(dir);
    TOVI_SKIP_UNLESS_PROTECTED(protection);
    const CliResult init = cli({"store", "init", dir});
    EXPECT_EQ(init.exitCode, 1);
    EXPECT_NE(init.err, "");
    EXPECT_TRUE(snapshot(dir).empty());
}

}  // namespace
}  // namespace tovi
