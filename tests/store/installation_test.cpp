#include "platform/installation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "store_test_support.h"

namespace tovi {
namespace {

using testing::expectPasswordShape;
using testing::TempFolderTest;
using testing::writeBytes;

class Installation : public TempFolderTest {};

TEST_F(Installation, MissingFileGivesEmptySettings) {
    const InstallationSettings s = readInstallationSettings(dir);
    EXPECT_EQ(s.storePassword, "");
    EXPECT_EQ(s.updateServer, "");
    EXPECT_EQ(s.homePage, "");
    EXPECT_EQ(s.skinPassword, "");
    EXPECT_EQ(s.publisherKey, "");
}

TEST_F(Installation, ReadsEveryKeyOfItsSectionOnly) {
    writeBytes(path("installation.ini"),
               "[other]\nstore_password=wrong\n"
               "[installation]\n"
               "store_password=AbcdefghijKlmnopqrs1\n"
               "update_server=http://127.0.0.1:8080\n"
               "home_page=http://例子.cn/\n"
               "skin_password=皮肤\n"
               "publisher_key=3q2+7w==\n");
    for (const std::string& folder : {dir, dir + "/"}) {
        const InstallationSettings s = readInstallationSettings(folder);
        EXPECT_EQ(s.storePassword, "AbcdefghijKlmnopqrs1");
        EXPECT_EQ(s.updateServer, "http://127.0.0.1:8080");
        EXPECT_EQ(s.homePage, "http://例子.cn/");
        EXPECT_EQ(s.skinPassword, "皮肤");
        EXPECT_EQ(s.publisherKey, "3q2+7w==");
    }
}

TEST_F(Installation, MissingKeysReadEmpty) {
    writeBytes(path("installation.ini"),
               "\xEF\xBB\xBF[installation]\r\nupdate_server=http://x\r\n");
    const InstallationSettings s = readInstallationSettings(dir);
    EXPECT_EQ(s.updateServer, "http://x");
    EXPECT_EQ(s.storePassword, "");
    EXPECT_EQ(s.publisherKey, "");
}

TEST(FileInDirectory, OneSeparatorBetweenFolderAndName) {
    EXPECT_EQ(fileInDirectory("/a/b/", "DllLogin.edb"), "/a/b/DllLogin.edb");
    EXPECT_EQ(fileInDirectory("/a/b", "DllLogin.edb"), "/a/b/DllLogin.edb");
    EXPECT_EQ(fileInDirectory("", "DllLogin.edb"), "DllLogin.edb");
}

TEST(StorePassword, HasTheShapeOfExistingInstallationsAndIsRandom) {
    std::set<std::string> seen;
    std::set<std::size_t> digitPlaces;
    for (int i = 0; i < 300; ++i) {
        const std::string password = generateStorePassword();
        expectPasswordShape(password);
        seen.insert(password);
        digitPlaces.insert(password.find_first_of("0123456789"));
    }
    EXPECT_EQ(seen.size(), 300u);
    EXPECT_GT(digitPlaces.size(), 10u) << "the digit is not always in the same place";
}

}  // namespace
}  // namespace tovi
