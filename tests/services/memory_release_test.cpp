// The memory-release pass with a stand-in tool that logs its arguments.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

#include "services/memory_release.h"
#include "services/stand_in_programs.h"
#include "store/store_test_support.h"

namespace tovi {
namespace {

// Each test gets its own script and log; the script writes "<count> <arguments>" for a run.
class MemoryReleaseTest : public testing::TempFolderTest {
  protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        // A folder name a shell would split and quote: the tool is started without one.
        const std::string folder = dir + "/tools; echo 'x' $HOME";
        std::filesystem::create_directory(folder);
        tool = folder + "/empty";
        log = scratch + "/runs.log";
        // The log stays in scratch because the script puts its path between single quotes, and the
        // folder name above contains such quotes itself.
        testing::writeStandIn(tool, log);
    }
    std::string tool, log;
};

TEST_F(MemoryReleaseTest, ToolRunsOnceWithTheProcessIdAsItsOneArgument) {
    // The result counts the runs, one for each id. "1 1234" in the log means one argument, 1234.
    EXPECT_EQ(releaseMemoryOf(tool, {1234, 1, 0}), 3);
    EXPECT_EQ(testing::logLines(log), (std::vector<std::string>{"1 1234", "1 1", "1 0"}));
}

TEST_F(MemoryReleaseTest, PassVisitsEveryProcessOnceOneAtATime) {
    const int runs = releaseMemory(tool);
    const auto lines = testing::logLines(log);
    // A run that overlapped another would log an extra "overlap" line, so the counts would differ.
    ASSERT_EQ(int(lines.size()), runs);
    std::vector<int> ids;
    for (const std::string& line : lines) {
        ASSERT_TRUE(line.starts_with("1 ")) << line << " (one argument, no overlap)";
        ids.push_back(std::stoi(line.substr(2)));
    }
    // Ascending order puts equal ids side by side, which lets adjacent_find below catch every
    // duplicate.
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "no process twice";
    EXPECT_NE(std::find(ids.begin(), ids.end(), int(::getpid())), ids.end())
        << "the program itself is visited too";
}

TEST_F(MemoryReleaseTest, MissingOrUnusableToolEndsThePassSilently) {
    EXPECT_EQ(releaseMemoryOf(dir + "/absent", {1, 2, 3}), 0);
    ::chmod(tool.c_str(), 0644);
    // Checked only where the system really refuses to execute the file after the mode change.
    if (::access(tool.c_str(), X_OK) != 0) {
        EXPECT_EQ(releaseMemoryOf(tool, {1, 2, 3}), 0);
    }
    EXPECT_TRUE(testing::logLines(log).empty());
    EXPECT_EQ(releaseToolPath(), "/usr/lib/tovi/empty");
}

}  // namespace
}  // namespace tovi
