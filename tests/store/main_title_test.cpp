#include "app/main_title.h"

#include <gtest/gtest.h>

#include "platform/gbk.h"
#include "store_test_support.h"
#include "updater/version_store.h"

namespace tovi {
namespace {

class MainTitle : public testing::TempFolderTest {};

TEST_F(MainTitle, StemFollowedByTheInstalledVersion) {
    const std::string stem = gbk("Tovi宝宝取名系统-电脑取名软件 ");
    EXPECT_EQ(mainTitle(dir), stem);  // no installation: the bare stem
    const testing::CliResult init =
        testing::runCli({"store", "init", dir, "--version", "2.1"}, dir, scratch);
    ASSERT_EQ(init.exitCode, 0) << init.err;
    EXPECT_EQ(mainTitle(dir), stem + "2.1");
    ASSERT_TRUE(writeInstalledVersion(dir, ""));
    EXPECT_EQ(mainTitle(dir), stem);
}

}  // namespace
}  // namespace tovi
