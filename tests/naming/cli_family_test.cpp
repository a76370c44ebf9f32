// tovi-cli names with a sibling, for twins and with the further filters, run as a process.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "support/cli_runner.h"

namespace tovi {
namespace {

using testing_cli::CliResult;

// Each test starts with its own scratch folder and removes it afterwards. The process id in the
// name keeps test processes running at the same time apart; tests within one process reuse the
// same path one after another.
class CliFamily : public ::testing::Test {
  protected:
    void SetUp() override {
        scratch_ =
            std::filesystem::temp_directory_path() / ("cli_family_" + std::to_string(::getpid()));
        std::filesystem::create_directories(scratch_);
    }
    void TearDown() override { std::filesystem::remove_all(scratch_); }

    CliResult run(const std::vector<std::string>& args) {
        return testing_cli::runCli(args, scratch_.string(), scratch_.string());
    }

    // Splits output into lines and each line at its tabs. An empty cell between two tabs is kept,
    // but one after a final tab is lost: "a\t\tb" gives three fields, "a\t" only one. Checks on
    // the field count therefore also require the last field to hold text.
    static std::vector<std::vector<std::string>> rows(const std::string& out) {
        std::vector<std::vector<std::string>> result;
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);) {
            std::vector<std::string> fields;
            std::istringstream cells(line);
            for (std::string cell; std::getline(cells, cell, '\t');) fields.push_back(cell);
            result.push_back(fields);
        }
        return result;
    }

    std::filesystem::path scratch_;
};

TEST_F(CliFamily, NamesBesideAnElderChildSayHowTheyPair) {
    const CliResult r =
        run({"names", "王", "--sex", "男", "--length", "三字", "--sibling", "子涵"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto names = rows(r.out);
    ASSERT_GT(names.size(), 100u);
    bool ziName = false;
    for (const auto& row : names) {
        ASSERT_EQ(row.size(), 3u) << row[0];
        EXPECT_EQ(row[1], "-");
        EXPECT_FALSE(row[2].empty()) << row[0] << " says how it pairs";
        // The elder child's own name and three that sound the same must not be proposed. Searching
        // backwards from position 0 can only match at the start, so a result of 0 means the row
        // begins with that name.
        for (const char* like : {"王子涵", "王子寒", "王子含", "王紫涵"})
            EXPECT_NE(row[0].rfind(like, 0), 0u) << row[0];
        if (row[0].rfind("王子", 0) == 0) {
            ziName = true;
            EXPECT_NE(row[2].find("字辈同为“子”"), std::string::npos) << row[0];
        }
    }
    // Without this the check on the shared 子 could pass simply because no such name was listed.
    EXPECT_TRUE(ziName);
}

TEST_F(CliFamily, TwinsArePrintedAsScoredPairs) {
    const CliResult r = run({"names", "王", "--sex", "女", "--length", "三字", "--twins", "--min",
                             "60", "--date", "2024-03-05", "--hour", "8"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto pairs = rows(r.out);
    ASSERT_FALSE(pairs.empty());
    for (const auto& row : pairs) {
        ASSERT_EQ(row.size(), 5u);
        EXPECT_NE(row[0], row[1]);
        // The minimum is exclusive: with --min 60 a twin scored exactly 60 fails here, and both
        // twins must pass it, not just their average.
        EXPECT_GT(std::stoi(row[2]), 60);
        EXPECT_GT(std::stoi(row[3]), 60);
        EXPECT_FALSE(row[4].empty());
    }
}

TEST_F(CliFamily, AWantedCharacterAndATonePatternWithBothLengths) {
    for (const char* length : {"二字", "三字"}) {
        SCOPED_TRACE(length);
        const CliResult r = run(
            {"names", "王", "--sex", "女", "--length", length, "--char", "安", "--place", "any"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        // These names are read as whitespace-separated words, and counted so that an empty list
        // cannot pass the loop unnoticed.
        std::istringstream names(r.out);
        int count = 0;
        for (std::string name; names >> name; ++count)
            EXPECT_NE(name.find("安"), std::string::npos) << name;
        EXPECT_GT(count, 0);
        // Only shows that the pattern and the stroke range are accepted together and leave some
        // names for either length; the tones of those names are not examined.
        const CliResult tones = run({"names", "王", "--sex", "男", "--length", length, "--tones",
                                     "平仄", "--strokes", "1-12"});
        ASSERT_EQ(tones.exitCode, 0) << tones.err;
        EXPECT_FALSE(tones.out.empty());
    }
    // A verse name too: only those holding the character.
    const CliResult verses =
        run({"names", "王", "--sex", "女", "--length", "三字", "--source", "诗经", "--char", "安"});
    ASSERT_EQ(verses.exitCode, 0) << verses.err;
    const auto found = rows(verses.out);
    ASSERT_FALSE(found.empty());
    // Only the first field is searched, so 安 in a later field does not count.
    for (const auto& row : found) EXPECT_NE(row[0].find("安"), std::string::npos) << row[0];
}

TEST_F(CliFamily, BadInputAndConditionsThatLeaveNothing) {
    // Exit code 2 goes with options that are refused, such as the reversed range 9-3. The
    // well-formed range 1-1 is accepted but leaves no name, which gives 1. The message need only
    // occur somewhere in the error text.
    struct Case {
        std::vector<std::string> extra;
        int exitCode;
        const char* message;
    };
    const Case cases[] = {
        {{"--sibling", "Tom"}, 2, "请填写哥哥或姐姐的名字（一至两个汉字）"},
        {{"--sibling", "子涵涵"}, 2, "请填写哥哥或姐姐的名字（一至两个汉字）"},
        {{"--sibling", "子涵", "--twins"}, 2, "--sibling and --twins"},
        {{"--tones", "平"}, 2, "--tones"},
        {{"--strokes", "9-3"}, 2, "--strokes"},
        {{"--char", "安宁"}, 2, "想要的字"},
        {{"--place", "any"}, 2, "--place goes with"},
        {{"--char", "安", "--place", "3"}, 2, "--place is any, 1 or 2"},
        {{"--strokes", "1-1"}, 1, "笔画"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"names", "王", "--sex", "男", "--length", "三字"};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        SCOPED_TRACE(c.extra.front());
        const CliResult r = run(args);
        EXPECT_EQ(r.exitCode, c.exitCode);
        // A failed run must leave standard output empty, so the explanation is looked for in the
        // error stream alone.
        EXPECT_TRUE(r.out.empty());
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

}  // namespace
}  // namespace tovi
