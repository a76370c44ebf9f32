// JSON strings written from the core's GBK texts: quotes, backslashes and control characters
// escaped, Chinese characters as they are, and text that is no GBK shown with U+FFFD.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/cli_runner.h"

namespace tovi {
namespace {

TEST(CliJson, GbkTextsAreWrittenAsJsonStrings) {
    const auto scratch =
        std::filesystem::temp_directory_path() / ("tovi-cli-json-" + std::to_string(::getpid()));
    std::filesystem::create_directories(scratch);
    struct Case {
        std::string piece;
        std::string json;
    };
    const Case cases[] = {
        {"明", R"("明")"},
        {"明\"", R"("明\"")"},
        {"a\\b", R"("a\\b")"},
        {"明\t\n\r", R"("明\t\n\r")"},
        {"\x01\x1F x", R"("\u0001\u001f x")"},
        {"龍é鷩", R"("龍é鷩")"},  // é is in GBK (a pinyin letter)
    };
    for (const Case& c : cases) {
        const auto result =
            testing_cli::runCli({"char", c.piece}, scratch.string(), scratch.string());
        EXPECT_EQ(result.exitCode, 0) << c.piece << result.err;
        EXPECT_EQ(result.out.rfind("{\"piece\":" + c.json + ",", 0), 0u)
            << c.piece << " -> " << result.out;
    }
    std::filesystem::remove_all(scratch);
}

}  // namespace
}  // namespace tovi
