// The naming, character and text commands of tovi-cli, run as a separate process.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "support/cli_runner.h"

namespace tovi {
namespace {

using testing_cli::CliResult;

class CliNaming : public ::testing::Test {
  protected:
    void SetUp() override {
        scratch_ =
            std::filesystem::temp_directory_path() / ("cli_naming_" + std::to_string(::getpid()));
        std::filesystem::create_directories(scratch_);
    }
    void TearDown() override { std::filesystem::remove_all(scratch_); }

    CliResult run(const std::vector<std::string>& args, const std::string& input = "") {
        return testing_cli::runCli(args, scratch_.string(), scratch_.string(), input);
    }

    static int countNames(const std::string& out) {
        int n = 0;
        for (std::size_t at = 0; (at = out.find("  ", at)) != std::string::npos; at += 2) ++n;
        return n;
    }

    std::filesystem::path scratch_;
};

TEST_F(CliNaming, ScoreReportOfTheWorkedExample) {
    const CliResult r = run({"report", "score", "王", "小明", "2002-08-08", "0"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(
        r.out.find("天格：5（土） 人格：7（金） 地格：11（木） 总格：15（土） 外格：9（水）\r\n"),
        std::string::npos);
    EXPECT_NE(r.out.find("八字喜用神：火\r\n"), std::string::npos);
    const CliResult lunar = run({"report", "score", "王", "小明", "2002-06-30", "0", "--lunar"});
    EXPECT_EQ(lunar.out, r.out);
}

TEST_F(CliNaming, ScoresAsJsonOneByOneAndInBatch) {
    const CliResult one = run({"score", "张", "伟", "2002-08-08", "0"});
    ASSERT_EQ(one.exitCode, 0) << one.err;
    EXPECT_EQ(one.out.rfind("{\"score\":43,\"favourable\":\"火\",\"elementFit\":0,", 0), 0u);
    const CliResult batch = run({"score", "--batch", "2002-08-08", "0"}, "张 伟\n王 小明\n");
    ASSERT_EQ(batch.exitCode, 0) << batch.err;
    EXPECT_EQ(batch.out.rfind(one.out, 0), 0u);
    EXPECT_EQ(std::count(batch.out.begin(), batch.out.end(), '\n'), 2);
    // A bad line answers with an error object in its place and the exit code says so.
    const CliResult bad =
        run({"score", "--batch", "2002-08-08", "0"}, "bad\n张 😀\n\xFF\xFE x\n张 伟\n");
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_EQ(bad.out.substr(bad.out.rfind("{\"score\"")), one.out);
    EXPECT_EQ(bad.out.find("\xFF"), std::string::npos) << "output stays valid UTF-8";
    EXPECT_EQ(std::count(bad.out.begin(), bad.out.end(), '\n'), 4);
}

TEST_F(CliNaming, NamesAsTheNamingTabShowsThem) {
    const CliResult boys = run({"names", "王", "--sex", "男", "--length", "二字"});
    ASSERT_EQ(boys.exitCode, 0) << boys.err;
    EXPECT_EQ(boys.out.rfind("王力  王才  王凡  ", 0), 0u);
    EXPECT_EQ(countNames(boys.out), 581);
    EXPECT_EQ(countNames(run({"names", "王", "--sex", "女", "--length", "三字"}).out), 1305);
    const CliResult filtered = run({"names", "王", "--sex", "男", "--length", "三字", "--min", "90",
                                    "--date", "2002-08-08", "--hour", "0"});
    ASSERT_EQ(filtered.exitCode, 0) << filtered.err;
    EXPECT_LT(countNames(filtered.out), 1918);
    // Every kept name scores 91 or more.
    std::string lines;
    for (std::size_t start = 0, at; (at = filtered.out.find("  ", start)) != std::string::npos;
         start = at + 2) {
        lines += "王 " + filtered.out.substr(start + 3, at - start - 3) + "\n";
    }
    const CliResult scores = run({"score", "--batch", "2002-08-08", "0"}, lines);
    for (std::size_t at = 0; (at = scores.out.find("{\"score\":", at)) != std::string::npos;) {
        at += 9;
        EXPECT_GT(std::stoi(scores.out.substr(at, 3)), 90);
    }
}

TEST_F(CliNaming, CharactersGridsAndTexts) {
    const CliResult chars = run({"char", "龍", "湾"});
    ASSERT_EQ(chars.exitCode, 0) << chars.err;
    EXPECT_NE(chars.out.find("\"simplified\":\"龙\",\"element\":\"火\",\"strokes\":16"),
              std::string::npos);
    EXPECT_NE(chars.out.find("\"simplified\":\"湾\",\"element\":\"水\",\"strokes\":26"),
              std::string::npos);
    const CliResult grids = run({"grids", "欧阳", "明华"});
    EXPECT_NE(grids.out.find("\"heaven\":{\"number\":32,"), std::string::npos);
    EXPECT_NE(
        grids.out.find("\"total\":{\"number\":54,\"gridElement\":\"火\",\"numerologyScore\":38}"),
        std::string::npos);
    EXPECT_EQ(run({"report", "chars", "龍 明"}).out,
              "龙------属 火   拼音： lóng\r\n明------属 水   拼音： míng\r\n");
    EXPECT_EQ(run({"text", "numerology", "32"}).out.rfind("32数理、（宝马金鞍）", 0), 0u);
    EXPECT_NE(run({"text", "article", "24"}).out.find("壬午"), std::string::npos);
}

TEST_F(CliNaming, CheckPrintsTheFindingsAsJson) {
    for (const char* name :
         {"杨 伟", "史 珍香", "朱 逸群", "杜 子腾", "范 统", "吴 仁耀", "沈 京"}) {
        const std::string text = name;
        const std::size_t space = text.find(' ');
        const CliResult r = run({"check", text.substr(0, space), text.substr(space + 1)});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out.rfind("{\"blocked\":true,", 0), 0u) << name << r.out;
    }
    for (const char* name : {"王 子涵", "李 思雨", "张 嘉怡"}) {
        const std::string text = name;
        const std::size_t space = text.find(' ');
        const CliResult r = run({"check", text.substr(0, space), text.substr(space + 1)});
        EXPECT_EQ(r.out.rfind("{\"blocked\":false,\"warned\":false,", 0), 0u) << name << r.out;
    }
    EXPECT_EQ(run({"check", "杨", "伟"}).out,
              "{\"blocked\":true,\"warned\":false,\"passport\":\"YANG WEI\",\"findings\":[{"
              "\"level\":\"block\",\"kind\":\"sound\",\"explanation\":\"「杨伟」读作 yang "
              "wei，与「阳痿」同音（粗俗的词），容易被取笑\",\"trigger\":\"阳痿\"}]}\n");

    const CliResult names = run({"names", "杨", "--sex", "男", "--length", "二字", "--min", "90",
                                 "--date", "2026-07-15", "--hour", "12"});
    ASSERT_EQ(names.exitCode, 0) << names.err;
    EXPECT_NE(names.out.find("杨"), std::string::npos);
    EXPECT_EQ(names.out.find("杨伟"), std::string::npos);
    const CliResult report = run({"report", "score", "杨", "伟", "2026-07-15", "12"});
    EXPECT_NE(report.out.find("总评分为："), std::string::npos);
    EXPECT_NE(report.out.find("名字体检"), std::string::npos);
    EXPECT_GT(report.out.find("【不宜】「杨伟」"), report.out.find("总评分为："));
}

// Elements as the naming table gives them, a count for 一 乙 and for characters of more than 28
// strokes, and surnames read as surnames.
TEST_F(CliNaming, CharacterDataParentsCheckElsewhere) {
    const CliResult chars = run({"char", "红", "兰", "志", "欣", "月", "一", "乙", "骉"});
    ASSERT_EQ(chars.exitCode, 0) << chars.err;
    for (const char* expected :
         {"\"simplified\":\"红\",\"element\":\"水\"", "\"simplified\":\"兰\",\"element\":\"木\"",
          "\"simplified\":\"志\",\"element\":\"火\"", "\"simplified\":\"欣\",\"element\":\"木\"",
          "\"simplified\":\"月\",\"element\":\"木\"",
          "\"simplified\":\"一\",\"element\":\"土\",\"strokes\":1,",
          "\"simplified\":\"乙\",\"element\":\"土\",\"strokes\":1,",
          "\"simplified\":\"骉\",\"element\":\"水\",\"strokes\":30,"}) {
        EXPECT_NE(chars.out.find(expected), std::string::npos) << expected;
    }
    const CliResult grids = run({"grids", "王", "一鸣"});
    ASSERT_EQ(grids.exitCode, 0) << grids.err;
    for (const char* expected :
         {"\"person\":{\"number\":5,", "\"earth\":{\"number\":15,", "\"total\":{\"number\":19,"}) {
        EXPECT_NE(grids.out.find(expected), std::string::npos) << expected;
    }
    const CliResult report = run({"report", "score", "尉迟", "恭", "2024-03-15", "9"});
    ASSERT_EQ(report.exitCode, 0) << report.err;
    EXPECT_NE(report.out.find("拼音：yù chí gōng"), std::string::npos);
    EXPECT_EQ(run({"report", "chars", "子 长"}).out,
              "子------属 水   拼音： zǐ\r\n长------属 火   拼音： cháng\r\n");
}

TEST_F(CliNaming, BadArgumentsGiveOneLineAndExitCode2) {
    const std::vector<std::vector<std::string>> cases = {
        {"names", "王"},
        {"names", "王", "--sex", "x", "--length", "二字"},
        {"names", "王", "--sex", "男", "--length", "四字"},
        {"names", "王", "--sex", "男", "--length", "二字", "--min", "85", "--date", "2002-08-08",
         "--hour", "0"},
        {"names", "王", "--sex", "男", "--length", "二字", "--min", "90"},
        {"score", "张", "伟", "2002-02-30", "0"},
        {"score", "张", "伟", "2002-08-08", "noon"},
        {"score", "😀", "伟", "2002-08-08", "0"},
        {"report", "score", "王", "小明", "2002-08-08"},
        {"grids", "王"},
        {"check", "杨"},
        {"check", "abc", "伟"},
        {"check", "杨", ""},
        {"check", "杨", "伟", "--lunar"},
        {"text", "numerology", "82"},
        {"text", "article", "26"},
        {"text", "poem", "1"},
        {"nonsense"},
    };
    for (const auto& args : cases) {
        const CliResult r = run(args);
        EXPECT_EQ(r.exitCode, 2) << args[0] << " " << (args.size() > 1 ? args[1] : "");
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

}  // namespace
}  // namespace tovi
