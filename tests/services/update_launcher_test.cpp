// Starting the updater beside the main program: a stand-in logs its start and arguments.
#include <gtest/gtest.h>

#include "platform/program_files.h"
#include "services/stand_in_programs.h"
#include "services/update_launcher.h"
#include "store/store_test_support.h"

namespace tovi {
namespace {

using UpdateLauncherTest = testing::TempFolderTest;

TEST_F(UpdateLauncherTest, StartsTheUpdaterWithNoArguments) {
    const std::string log = scratch + "/starts.log";
    testing::writeStandIn(path(updaterFileName()), log);
    EXPECT_EQ(startUpdater(dir), UpdaterStart::Started);
    ASSERT_TRUE(testing::waitUntil([&] { return !testing::logLines(log).empty(); }));
    // The stand-in has ended once its lock folder is gone.
    EXPECT_TRUE(testing::waitUntil([&] { return !std::filesystem::exists(log + ".running"); }));
    EXPECT_EQ(testing::logLines(log), (std::vector<std::string>{"0 "}));
}

TEST_F(UpdateLauncherTest, MissingOrUnstartableUpdater) {
    EXPECT_EQ(startUpdater(dir), UpdaterStart::Missing);
    EXPECT_EQ(startUpdater(dir + "/no-such-folder"), UpdaterStart::Missing);
    testing::writeBytes(path(updaterFileName()), "not a program");
    ::chmod(path(updaterFileName()).c_str(), 0755);
    EXPECT_EQ(startUpdater(dir), UpdaterStart::Failed);
}

}  // namespace
}  // namespace tovi
