// An installation for every user: each user's own settings folder and record store, made on the
// first start from the defaults beside the programs, and nothing half-made when that fails.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/files.h"
#include "platform/installation.h"
#include "platform/personal_installation.h"
#include "store/store_test_support.h"
#include "updater/version_store.h"

namespace tovi {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

unsigned modeOf(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 0777;
}

class PersonalInstallationTest : public testing::TempFolderTest {
  protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        home = scratch + "/home";
        fs::create_directories(home);
        testing::writeBytes(path(kInstallationDefaultsFileName),
                            "[installation]\nupdate_server=http://127.0.0.1:9\nhome_page=https://"
                            "tovi.example\nstore_password=never-copied\n");
    }
    PersonalFolders folders() const {
        return {home + "/.config/tovi/", home + "/.local/share/tovi/"};
    }
    std::string home;
};

TEST_F(PersonalInstallationTest, FoldersFollowXdgAndHome) {
    {
        ScopedEnv h("HOME", home), c("XDG_CONFIG_HOME", std::nullopt), d("XDG_DATA_HOME", "");
        const PersonalFolders f = personalFolders();
        EXPECT_EQ(f.settings, home + "/.config/tovi/");
        EXPECT_EQ(f.data, home + "/.local/share/tovi/");
    }
    {
        ScopedEnv h("HOME", home), c("XDG_CONFIG_HOME", "/x/conf"), d("XDG_DATA_HOME", "rel/ative");
        const PersonalFolders f = personalFolders();
        EXPECT_EQ(f.settings, "/x/conf/tovi/");
        EXPECT_EQ(f.data, home + "/.local/share/tovi/");  // a relative value is ignored
    }
    {
        ScopedEnv h("HOME", std::nullopt), c("XDG_CONFIG_HOME", std::nullopt),
            d("XDG_DATA_HOME", std::nullopt);
        EXPECT_TRUE(personalFolders().settings.empty());
    }
}

TEST_F(PersonalInstallationTest, TheDefaultsFileMarksAnInstallationForEveryUser) {
    EXPECT_TRUE(isSharedInstallation(dir + "/"));
    fs::remove(path(kInstallationDefaultsFileName));
    EXPECT_FALSE(isSharedInstallation(dir + "/"));  // a portable folder the user writes
}

TEST_F(PersonalInstallationTest, FirstStartMakesAPrivateCompleteInstallation) {
    const PersonalFolders f = folders();
    const PersonalSetup setup = preparePersonalInstallation(dir + "/", f, "1.0");
    ASSERT_TRUE(setup.ok) << setup.problem;
    EXPECT_EQ(modeOf(home + "/.config/tovi"), 0700u);
    EXPECT_EQ(modeOf(home + "/.local/share/tovi"), 0700u);
    const std::string ini = f.settings + kInstallationFileName;
    EXPECT_EQ(modeOf(ini), 0600u);

    const InstallationSettings s = readInstallationSettings(f.settings);
    EXPECT_EQ(s.storePassword.size(), 20u);
    EXPECT_NE(s.storePassword, "never-copied");
    EXPECT_EQ(s.storeFile, f.data + "DllLogin.edb");
    EXPECT_EQ(s.updateServer, "http://127.0.0.1:9");
    EXPECT_EQ(s.homePage, "https://tovi.example");
    // The store opens through the settings folder, as the programs open it.
    const InstalledVersion version = readInstalledVersion(f.settings);
    EXPECT_TRUE(version.opened);
    EXPECT_EQ(version.version, "1.0");
    EXPECT_EQ(readNewsLine(f.settings).line, 1);
    EXPECT_FALSE(fs::exists(f.settings + "DllLogin.edb"));

    // Later starts leave it all as it is.
    ASSERT_TRUE(writeNewsLine(f.settings, 7));
    const std::string before = readWholeFile(ini).value();
    ASSERT_TRUE(preparePersonalInstallation(dir + "/", f, "2.0").ok);
    EXPECT_EQ(readWholeFile(ini).value(), before);
    EXPECT_EQ(readNewsLine(f.settings).line, 7);
    EXPECT_EQ(readInstalledVersion(f.settings).version, "1.0");
}

TEST_F(PersonalInstallationTest, AStoreWithoutItsSettingsIsKeptAside) {
    const PersonalFolders f = folders();
    fs::create_directories(f.data);
    testing::writeBytes(f.data + "DllLogin.edb", "an older store");
    ASSERT_TRUE(preparePersonalInstallation(dir + "/", f, "1.0").ok);
    EXPECT_EQ(readWholeFile(f.data + "DllLogin.edb.bak").value(), "an older store");
    EXPECT_TRUE(readInstalledVersion(f.settings).opened);
}

TEST_F(PersonalInstallationTest, AFolderThatCannotBeMadeLeavesNothingBehind) {
    testing::writeBytes(home + "/blocker", "a file where a folder should be");
    struct Case {
        const char* what;
        PersonalFolders folders;
        std::string problemNames;
    } cases[] = {
        {"settings", {home + "/blocker/conf/tovi/", home + "/data/tovi/"}, home + "/blocker"},
        {"data", {home + "/conf/tovi/", home + "/blocker/data/tovi/"}, home + "/blocker"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PersonalSetup setup = preparePersonalInstallation(dir + "/", c.folders, "1.0");
        EXPECT_FALSE(setup.ok);
        EXPECT_NE(setup.problem.find(c.problemNames), std::string::npos) << setup.problem;
        EXPECT_FALSE(fs::exists(home + "/conf"));
        EXPECT_FALSE(fs::exists(home + "/data"));
    }
    const PersonalSetup noHome = preparePersonalInstallation(dir + "/", {}, "1.0");
    EXPECT_FALSE(noHome.ok);
    EXPECT_NE(noHome.problem.find("HOME"), std::string::npos);
}

TEST_F(PersonalInstallationTest, AFailedStoreRemovesTheFoldersItMade) {
    const PersonalFolders f = folders();
    // An old store that cannot be moved aside (its backup name is a full folder): the call
    // fails after making the settings folder, and takes that folder away again.
    fs::create_directories(f.data + "DllLogin.edb.bak/x");
    fs::create_directories(f.data + "DllLogin.edb");
    const PersonalSetup setup = preparePersonalInstallation(dir + "/", f, "1.0");
    EXPECT_FALSE(setup.ok);
    EXPECT_FALSE(fs::exists(home + "/.config"));
    EXPECT_FALSE(fs::exists(f.settings + kInstallationFileName));
}

}  // namespace
}  // namespace tovi
