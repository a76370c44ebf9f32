// tovi-cli favourites: the same store as the window, JSON lines out, CSV that a spreadsheet
// cannot run.
#include <gtest/gtest.h>

#include "favourites_test_support.h"
#include "support/cli_runner.h"

namespace tovi {
namespace {

using favourites_testing::FavouritesStoreTest;
using testing_cli::runCli;

TEST_F(FavouritesStoreTest, CliKeepsListsNotesExportsAndImports) {
    const std::string d = dir.string();
    // Each call gets the same --dir appended, so the commands below share one store and see what
    // earlier ones changed. The arguments are taken by value because the helper extends them.
    const auto cli = [&](std::vector<std::string> args) {
        args.push_back("--dir");
        args.push_back(d);
        return runCli(args, d, d);
    };
    // One note serves both formats: its quotes need escaping in JSON, and its quotes, comma and
    // leading equals sign all matter in CSV.
    auto added = cli({"favourites", "add", "王", "子涵", "2002-08-08", "0", "--note",
                      "=HYPERLINK(\"http://example.com\",\"点我\")"});
    ASSERT_EQ(added.exitCode, 0) << added.err;
    EXPECT_EQ(added.out.rfind(
                  "{\"id\":1,\"surname\":\"王\",\"givenName\":\"子涵\",\"yearText\":\"2002\"", 0),
              0u)
        << added.out;
    EXPECT_NE(added.out.find("\"note\":\"=HYPERLINK(\\\"http://example.com\\\",\\\"点我\\\")\""),
              std::string::npos)
        << added.out;
    ASSERT_EQ(cli({"favourites", "add", "王", "浩然", "2002-08-08", "0", "--lunar"}).exitCode, 0);

    // The export neutralises the formula; the window's store sees what the tool wrote.
    auto exported = cli({"favourites", "export", "-"});
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    // The apostrophe sits inside the outer quotes, so it is part of the cell's text.
    EXPECT_NE(exported.out.find(",\"'=HYPERLINK(\"\"http://example.com\"\",\"\"点我\"\")\","),
              std::string::npos)
        << exported.out;
    EXPECT_EQ(exported.out.find(",=HYPERLINK"), std::string::npos);
    {
        FavouritesStore store;
        store.open(path);
        ASSERT_EQ(store.all().size(), 2u);
        EXPECT_TRUE(store.all()[1].lunar);
    }

    ASSERT_EQ(cli({"favourites", "export", (dir / "out.csv").string()}).exitCode, 0);
    EXPECT_EQ(cli({"favourites", "note", "2", "奶奶喜欢"}).exitCode, 0);
    EXPECT_EQ(cli({"favourites", "remove", "1"}).out, "{\"removed\":1}\n");
    // A well-formed id that is no longer in the store gives 1; malformed arguments give 2.
    EXPECT_EQ(cli({"favourites", "remove", "1"}).exitCode, 1);
    auto imported = cli({"favourites", "import", (dir / "out.csv").string()});
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_EQ(imported.out,
              "{\"added\":1,\"updated\":1,\"unchanged\":0,\"updatedLines\":[3],\"skipped\":[]}\n");
    auto listed = cli({"favourites", "list"});
    ASSERT_EQ(listed.exitCode, 0);
    EXPECT_EQ(std::count(listed.out.begin(), listed.out.end(), '\n'), 2);
    EXPECT_NE(listed.out.find("=HYPERLINK"), std::string::npos);

    // Bad arguments: exit code 2 and one line on stderr.
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"favourites", "frobnicate"},
          {"favourites", "remove", "x"},
          {"favourites", "add", "王", "子涵", "2002-13-08", "0"},
          {"favourites", "list", "--lunar"}}) {
        // --lunar is accepted by add but refused by list, and month 13 counts as a bad argument.
        const auto result = cli(bad);
        EXPECT_EQ(result.exitCode, 2) << bad[1];
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    }
}

}  // namespace
}  // namespace tovi
