// tovi-cli names ... --source, run as a separate process.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>

#include "support/cli_runner.h"

namespace tovi {
namespace {

using testing_cli::CliResult;

class CliVerse : public ::testing::Test {
  protected:
    void SetUp() override {
        scratch_ =
            std::filesystem::temp_directory_path() / ("cli_verse_" + std::to_string(::getpid()));
        std::filesystem::create_directories(scratch_);
    }
    void TearDown() override { std::filesystem::remove_all(scratch_); }

    CliResult run(const std::vector<std::string>& args) {
        return testing_cli::runCli(args, scratch_.string(), scratch_.string());
    }

    // The tab-separated fields of every output line.
    static std::vector<std::vector<std::string>> rowsOf(const std::string& out) {
        std::vector<std::vector<std::string>> rows;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);) {
            std::vector<std::string> fields;
            std::size_t start = 0;
            for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos;
                 start = tab + 1) {
                fields.push_back(line.substr(start, tab - start));
            }
            fields.push_back(line.substr(start));
            rows.push_back(fields);
        }
        return rows;
    }

    std::filesystem::path scratch_;
};

// Each UTF-8 Chinese character of a name is three bytes.
constexpr std::size_t kChar = 3;

// The name of a row without the mark of a doubtful name.
std::string bareName(const std::string& field) {
    const std::string mark = "※";
    return field.ends_with(mark) ? field.substr(0, field.size() - mark.size()) : field;
}

TEST_F(CliVerse, ShijingNamesStandInTheirLineInOrder) {
    const CliResult r = run({"names", "王", "--sex", "女", "--length", "三字", "--source", "诗经"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto rows = rowsOf(r.out);
    ASSERT_GT(rows.size(), 100u);
    std::set<std::string> names;
    for (const auto& row : rows) {
        ASSERT_EQ(row.size(), 6u) << row[0];
        const std::string name = bareName(row[0]);
        ASSERT_EQ(name.size(), 3 * kChar);
        EXPECT_EQ(name.substr(0, kChar), "王");
        EXPECT_TRUE(names.insert(name).second) << name;
        EXPECT_EQ(row[1], "-");  // no score without --min
        const std::size_t first = row[2].find(name.substr(kChar, kChar));
        ASSERT_NE(first, std::string::npos) << name << " " << row[2];
        EXPECT_NE(row[2].find(name.substr(2 * kChar, kChar), first + kChar), std::string::npos)
            << name << " " << row[2];
        EXPECT_FALSE(row[3].empty());
        EXPECT_EQ(row[4], "佚名");
        EXPECT_EQ(row[5], "诗经");
    }
    // 淑君 would take its characters from two clauses of 关雎; 子衿 stands in one.
    EXPECT_FALSE(names.count("王淑君"));
    EXPECT_TRUE(names.count("王子衿"));
}

TEST_F(CliVerse, SearchByMeaningListsNamesFromLinesOrMeaningsHoldingTheWord) {
    const CliResult r = run(
        {"names", "王", "--sex", "女", "--length", "三字", "--source", "诗经", "--meaning", "明"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto rows = rowsOf(r.out);
    ASSERT_GT(rows.size(), 5u);
    // First the names from lines that hold 明, then those whose characters' meanings do.
    std::size_t inLine = 0;
    for (const auto& row : rows) {
        ASSERT_EQ(row.size(), 6u) << row[0];
        if (row[2].find("明") == std::string::npos) break;
        ++inLine;
    }
    EXPECT_GE(inLine, 3u);
    for (std::size_t i = inLine; i < rows.size(); ++i)
        EXPECT_EQ(rows[i][2].find("明"), std::string::npos) << rows[i][0];
    // No match: said, and nothing else; a word that is not Chinese: the character query's notice.
    const CliResult none = run({"names", "王", "--sex", "女", "--length", "三字", "--source",
                                "诗经", "--meaning", "鼹鼠"});
    EXPECT_EQ(none.exitCode, 0);
    EXPECT_EQ(none.out, "没有找到含有这些字义的名字\n");
    for (const char* bad : {"light", "明 1"}) {
        const CliResult latin = run({"names", "王", "--sex", "女", "--length", "三字", "--source",
                                     "诗经", "--meaning", bad});
        EXPECT_EQ(latin.exitCode, 1) << bad;
        EXPECT_EQ(latin.out, "");
        EXPECT_NE(latin.err.find("没有找到，如果是多个字，请用空格隔开"), std::string::npos)
            << latin.err;
    }
    const CliResult alone =
        run({"names", "王", "--sex", "女", "--length", "三字", "--meaning", "明"});
    EXPECT_EQ(alone.exitCode, 2);
    EXPECT_NE(alone.err.find("--meaning goes with --source"), std::string::npos);
}

TEST_F(CliVerse, FilteredNamesCarryTheirScores) {
    const CliResult r = run({"names", "李", "--sex", "男", "--length", "三字", "--source", "all",
                             "--min", "80", "--date", "2002-08-08", "--hour", "0"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto rows = rowsOf(r.out);
    ASSERT_FALSE(rows.empty());
    std::set<std::string> collections;
    for (const auto& row : rows) {
        ASSERT_EQ(row.size(), 6u);
        const std::string name = bareName(row[0]);
        EXPECT_EQ(name.size(), 3 * kChar);
        EXPECT_GT(std::stoi(row[1]), 80);  // the order is the quality's first (see verse_names)
        const std::size_t first = row[2].find(name.substr(kChar, kChar));
        ASSERT_NE(first, std::string::npos);
        EXPECT_NE(row[2].find(name.substr(2 * kChar), first + kChar), std::string::npos);
        collections.insert(row[5]);
    }
    EXPECT_EQ(collections.size(), 4u);
}

TEST_F(CliVerse, NamesPassTheWholeNameCheck) {
    // 杨伟 sounds as 阳痿 and is never listed; 殷金 may be heard as 阴茎 where -n and -ng merge
    // and carries the mark.
    std::set<std::string> yang, shen;
    for (const auto& row :
         rowsOf(run({"names", "杨", "--sex", "男", "--length", "二字", "--source", "all"}).out))
        yang.insert(row[0]);
    for (const auto& row :
         rowsOf(run({"names", "殷", "--sex", "男", "--length", "二字", "--source", "all"}).out))
        shen.insert(row[0]);
    EXPECT_GT(yang.size(), 100u);
    EXPECT_TRUE(yang.count("杨明"));
    EXPECT_FALSE(yang.count("杨伟"));
    EXPECT_TRUE(shen.count("殷金※"));
    EXPECT_FALSE(shen.count("殷金"));
    EXPECT_TRUE(shen.count("殷伟"));
}

TEST_F(CliVerse, BadSourceIsAUsageError) {
    for (const char* source : {"汉赋", "", "ALL"}) {
        const CliResult r =
            run({"names", "王", "--sex", "女", "--length", "三字", "--source", source});
        EXPECT_EQ(r.exitCode, 2) << source;
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("--source"), std::string::npos) << r.err;
    }
    const CliResult latin =
        run({"names", "Wang", "--sex", "女", "--length", "三字", "--source", "诗经"});
    EXPECT_EQ(latin.exitCode, 2);
    EXPECT_EQ(latin.out, "");
}

}  // namespace
}  // namespace tovi
