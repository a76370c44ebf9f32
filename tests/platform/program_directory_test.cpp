#include "platform/program_directory.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tovi {
namespace {

TEST(ProgramDirectory, FolderOfTheRunningExecutableEndingInTheSeparator) {
    const std::string dir = programDirectory();
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.back(), kPathSeparator);
    EXPECT_TRUE(std::filesystem::path(dir).is_absolute());
    EXPECT_TRUE(std::filesystem::exists(dir + "test_platform" + kExecutableSuffix));
}

}  // namespace
}  // namespace tovi
