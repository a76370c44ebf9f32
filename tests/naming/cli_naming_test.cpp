// The naming, character and text commands of tovi-cli, run as a separate process.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>

#include "namecheck/standard_chars.h"
#include "platform/gbk.h"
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
    // The girls' list holds 1,305 names, 1,261 of them different: each is proposed once.
    EXPECT_EQ(countNames(run({"names", "王", "--sex", "女", "--length", "三字"}).out), 1261);
}

TEST_F(CliNaming, FilteredNamesPrintScoresHighestFirstEachNameOnce) {
    for (const char* sex : {"男", "女"}) {
        SCOPED_TRACE(sex);
        const CliResult filtered = run({"names", "王", "--sex", sex, "--length", "三字", "--min",
                                        "80", "--date", "2002-08-08", "--hour", "0"});
        ASSERT_EQ(filtered.exitCode, 0) << filtered.err;
        // One "NAME SCORE" line per name.
        std::vector<std::pair<std::string, int>> lines;
        std::string batch;
        std::istringstream in(filtered.out);
        for (std::string line; std::getline(in, line);) {
            const auto space = line.find(' ');
            ASSERT_NE(space, std::string::npos) << line;
            lines.emplace_back(line.substr(0, space), std::stoi(line.substr(space + 1)));
            // A name the check warns about, or a famous person's, carries its mark, which is not
            // part of the name.
            std::string given = line.substr(3, space - 3);
            for (const char* m : {"※", "◎"}) {
                if (const auto mark = given.find(m); mark != std::string::npos) given.resize(mark);
            }
            batch += "王 " + given + "\n";
        }
        ASSERT_GT(lines.size(), 10u);
        std::set<std::string> names;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_TRUE(names.insert(lines[i].first).second) << lines[i].first << " twice";
            EXPECT_GT(lines[i].second, 80);
            if (i > 0) {
                EXPECT_LE(lines[i].second, lines[i - 1].second) << lines[i].first;
            }
        }
        // Each printed score is the name's own score.
        const CliResult scores = run({"score", "--batch", "2002-08-08", "0"}, batch);
        std::istringstream answers(scores.out);
        std::size_t i = 0;
        for (std::string answer; std::getline(answers, answer); ++i) {
            ASSERT_LT(i, lines.size());
            EXPECT_EQ(answer.rfind("{\"score\":" + std::to_string(lines[i].second) + ",", 0), 0u)
                << lines[i].first;
        }
        EXPECT_EQ(i, lines.size());
    }
}

TEST_F(CliNaming, NamesUnderConditions) {
    const CliResult fixed = run({"names", "王", "--sex", "女", "--length", "三字", "--fixed", "嘉",
                                 "--place", "2", "--avoid", "明 华"});
    ASSERT_EQ(fixed.exitCode, 0) << fixed.err;
    ASSERT_GT(countNames(fixed.out), 100);
    for (std::size_t start = 0, at; (at = fixed.out.find("  ", start)) != std::string::npos;
         start = at + 2) {
        std::string name = fixed.out.substr(start, at - start);
        if (const auto mark = name.find("※"); mark != std::string::npos) name.resize(mark);
        EXPECT_EQ(name.substr(name.size() - 3), "嘉") << name;
        for (const char* avoided : {"明", "鸣", "名", "华", "花"})
            EXPECT_EQ(name.find(avoided), std::string::npos) << name;
    }
    const CliResult element = run({"names", "王", "--sex", "男", "--length", "二字", "--element",
                                   "金", "--min", "0", "--date", "2002-08-08", "--hour", "0"});
    ASSERT_EQ(element.exitCode, 0) << element.err;
    EXPECT_LT(std::count(element.out.begin(), element.out.end(), '\n'), 581);

    // --level1: scored names of level-1 characters only, fewer than without it.
    const std::vector<std::string> scoredBoys = {"names",    "王",         "--sex",  "男",
                                                 "--length", "三字",       "--min",  "80",
                                                 "--date",   "2002-08-08", "--hour", "0"};
    std::vector<std::string> levelOneArgs = scoredBoys;
    levelOneArgs.push_back("--level1");
    const CliResult all = run(scoredBoys), levelOne = run(levelOneArgs);
    ASSERT_EQ(levelOne.exitCode, 0) << levelOne.err;
    const auto lineCount = [](const std::string& out) {
        return std::count(out.begin(), out.end(), '\n');
    };
    EXPECT_GT(lineCount(levelOne.out), 50);
    EXPECT_LT(lineCount(levelOne.out), lineCount(all.out));
    std::istringstream lines(levelOne.out);
    for (std::string line; std::getline(lines, line);) {
        const std::string name = gbkFromUtf8(line.substr(0, line.find_first_of(" \xE2"))).value();
        ASSERT_EQ(name.size(), 6u) << line;
        EXPECT_EQ(standardLevel(name.substr(2, 2)), 1) << line;
        EXPECT_EQ(standardLevel(name.substr(4, 2)), 1) << line;
    }

    // Conditions that leave no name fail with the tab's message; bad ones are usage errors.
    const std::vector<std::pair<std::vector<std::string>, int>> refused = {
        {{"--fixed", "嘉"}, 1},   {{"--length", "三字", "--fixed", "嘉", "--avoid", "佳"}, 1},
        {{"--fixed", "ab"}, 2},   {{"--length", "三字", "--fixed", "嘉", "--place", "3"}, 2},
        {{"--place", "1"}, 2},    {{"--avoid", "x"}, 2},
        {{"--element", "石"}, 2}, {{"--level1", "--source", "诗经"}, 2},
    };
    for (const auto& [extra, code] : refused) {
        std::vector<std::string> args = {"names", "王", "--sex", "男"};
        args.insert(args.end(), extra.begin(), extra.end());
        if (std::find(extra.begin(), extra.end(), "--length") == extra.end()) {
            args.push_back("--length");
            args.push_back("二字");
        }
        const CliResult r = run(args);
        EXPECT_EQ(r.exitCode, code) << extra[0] << " " << extra[1];
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    // Only the level-1 condition leaves no name: the message says so.
    const CliResult emptied =
        run({"names", "王", "--sex", "女", "--length", "二字", "--element", "土", "--level1",
             "--avoid", "忆安羽伊亦艳优佑辰怡依宛咏音容恩婉悠韵意燕"});
    EXPECT_EQ(emptied.exitCode, 1);
    EXPECT_NE(emptied.err.find("只用一级字时没有符合这些条件的名字"), std::string::npos)
        << emptied.err;
}

TEST_F(CliNaming, ScoreExplainedAsJson) {
    const CliResult r = run({"score", "王", "小明", "2002-08-08", "0", "--explain"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const CliResult plain = run({"score", "王", "小明", "2002-08-08", "0"});
    const std::string score = plain.out.substr(0, plain.out.find(','));
    EXPECT_EQ(r.out.rfind(score + ",\"checkedScore\":" + score.substr(9) +
                              ",\"blocked\":false,\"verdict\":null,\"band\":",
                          0),
              0u)
        << r.out;
    for (const char* part :
         {"\"favourable\":\"火\"", "{\"label\":\"五行配合\",\"value\":", "\"maximum\":60}",
          "\"base\":8", "{\"character\":\"明\",\"element\":\"水\",\"favourable\":false}",
          "\"chartElements\":{\"金\":1,\"木\":0,\"水\":3,\"火\":2,\"土\":2}",
          "\"lacking\":[\"木\"]",
          "\"threeTalents\":{\"heaven\":\"土\",\"person\":\"金\",\"earth\":\"木\","
          "\"relations\":[\"天格生人格\",\"人格克地格\"]},",
          "\"check\":{\"blocked\":false,\"warned\":false,\"passport\":\"WANG XIAOMING\","
          "\"findings\":[],\"popularity\":{\"facts\":[],\"sources\":[],\"popular\":false,"
          "\"commonPair\":false,\"dated\":false,\"datedText\":\"\"}}}\n"}) {
        EXPECT_NE(r.out.find(part), std::string::npos) << part;
    }
    // The check's findings are those of `check`.
    const CliResult warned = run({"score", "沈", "静", "2002-08-08", "0", "--explain"});
    const CliResult check = run({"check", "沈", "静"});
    ASSERT_EQ(warned.exitCode, 0) << warned.err;
    EXPECT_NE(check.out.find("\"warned\":true"), std::string::npos) << check.out;
    EXPECT_NE(warned.out.find(",\"check\":" + check.out.substr(0, check.out.size() - 1) + "}\n"),
              std::string::npos)
        << warned.out;
    EXPECT_EQ(run({"score", "--batch", "2002-08-08", "0", "--explain"}).exitCode, 2);
}

// What the windows refuse, the command refuses with the same words and exit code 2.
TEST_F(CliNaming, NamesAreReadAsTheWindowsReadThem) {
    const struct {
        std::vector<std::string> args;
        const char* message;
    } refused[] = {
        {{"names", "Wang", "--sex", "男", "--length", "二字"}, "姓氏只能填写汉字"},
        {{"names", "王王王", "--sex", "男", "--length", "二字"}, "姓氏最多两个字"},
        {{"names", "王 ", "--sex", "男", "--length", "二字"}, ""},  // trimmed: taken
        {{"score", "王", "Lily", "2024-03-15", "9"}, "名字只能填写汉字"},
        {{"score", "王", "小明明", "2024-03-15", "9"}, "名字最多两个字"},
        {{"score", "Wang", "力", "2024-03-15", "9"}, "姓氏只能填写汉字"},
        {{"report", "score", "王", "小 明", "2024-03-15", "9"}, "名字只能填写汉字"},
    };
    for (const auto& c : refused) {
        const CliResult r = run(c.args);
        if (*c.message == 0) {
            EXPECT_EQ(r.exitCode, 0) << r.err;
            EXPECT_EQ(r.out.rfind("王力  ", 0), 0u) << r.out.substr(0, 40);
            continue;
        }
        EXPECT_EQ(r.exitCode, 2) << c.args[1];
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, std::string("tovi-cli: ") + c.message + "\n");
    }
}

TEST_F(CliNaming, ABlockedNameIsExplainedAsNotPassingItsCheck) {
    const CliResult r = run({"score", "王", "屎", "2024-03-15", "9", "--explain"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("\"blocked\":true,\"verdict\":\"名字体检不通过：名字里的「屎」字不宜用于"
                         "人名（不宜取用）\",\"band\":\"不宜取用\""),
              std::string::npos)
        << r.out;
    for (const char* praise : {"十全十美", "很合", "\"合\"", "一般"})
        EXPECT_EQ(r.out.find(praise), std::string::npos) << praise;
    EXPECT_NE(r.out.find("{\"label\":\"字义\",\"value\":0,"), std::string::npos) << r.out;
}

TEST_F(CliNaming, NoNameRepeatsACharacterOfTheSurname) {
    const CliResult r = run({"names", "欧阳", "--sex", "男", "--length", "三字"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_GT(countNames(r.out), 1000);
    std::istringstream names(r.out);
    for (std::string name; names >> name;) {
        const std::string given = name.substr(std::string("欧阳").size());
        EXPECT_EQ(given.find("欧"), std::string::npos) << name;
        EXPECT_EQ(given.find("阳"), std::string::npos) << name;
    }
    const CliResult allowed =
        run({"names", "欧阳", "--sex", "男", "--length", "三字", "--allow-surname-char"});
    ASSERT_EQ(allowed.exitCode, 0) << allowed.err;
    EXPECT_NE(allowed.out.find("欧阳铭阳  "), std::string::npos);
    EXPECT_GT(countNames(allowed.out), countNames(r.out));
}

TEST_F(CliNaming, CharacterQueryAnswersWhatTheTabIsGiven) {
    EXPECT_EQ(run({"report", "chars", "乐，㐀、abc"}).out,
              "乐------属 火   拼音： lè、yuè   笔画： 15\r\n㐀------字库中没有这个字\r\n"
              "abc------没有找到，如果是多个字，请用空格隔开\r\n");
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
    EXPECT_EQ(
        run({"report", "chars", "龍 明"}).out,
        "龙------属 火   拼音： lóng   笔画： 16\r\n明------属 水   拼音： míng   笔画： 8\r\n");
    EXPECT_EQ(run({"text", "numerology", "32"}).out.rfind("32数理、（宝马金鞍）", 0), 0u);
    EXPECT_NE(run({"text", "article", "24"}).out.find("壬午"), std::string::npos);
}

// How common a name is, from the published reports: in the explained score and in `check`;
// --avoid-popular leaves the listed names out; readings and strokes of name characters.
TEST_F(CliNaming, PopularNamesReadingsAndStrokes) {
    const CliResult explained = run({"score", "王", "若汐", "2021-03-01", "8", "--explain"});
    ASSERT_EQ(explained.exitCode, 0) << explained.err;
    EXPECT_NE(explained.out.find("2021年全国新生女孩名第1名（约1.8万人）"), std::string::npos)
        << explained.out;
    EXPECT_NE(run({"check", "张", "伟"}).out.find("全国最常见的姓名之一（2019年：张伟约29.4万人）"),
              std::string::npos);

    // A name on any newborn top ten goes, whichever sex's list it stood on (一诺 is the girls'
    // first name of 2019 and 2020 and stands in the boys' list).
    auto names = [&](const char* sex, bool avoid) {
        std::vector<std::string> args = {"names", "王", "--sex", sex, "--length", "三字"};
        if (avoid) args.push_back("--avoid-popular");
        const CliResult r = run(args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return r.out;
    };
    for (const auto& [sex, listed] : std::vector<std::pair<const char*, std::vector<const char*>>>{
             {"女", {"王若汐  ", "王依诺  ", "王梓涵  "}}, {"男", {"王一诺  ", "王浩宇  "}}}) {
        const std::string all = names(sex, false), avoided = names(sex, true);
        for (const char* name : listed) {
            EXPECT_NE(all.find(name), std::string::npos) << name;
            EXPECT_EQ(avoided.find(name), std::string::npos) << name;
        }
        EXPECT_GT(countNames(avoided), countNames(all) - 80) << sex;
    }
    EXPECT_EQ(run({"names", "王", "--sex", "女", "--length", "三字", "--avoid-popular", "--source",
                   "all"})
                  .exitCode,
              2);

    // 乾 is a character of its own in names, not the traditional form of 干; 朴 in a given name
    // reads pǔ; 勋 counts as 勳.
    const CliResult chars = run({"char", "乾", "朴", "勋"});
    ASSERT_EQ(chars.exitCode, 0) << chars.err;
    EXPECT_NE(chars.out.find("\"piece\":\"乾\",\"simplified\":\"乾\""), std::string::npos)
        << chars.out;
    EXPECT_NE(chars.out.find("\"readings\":[\"qián\""), std::string::npos) << chars.out;
    EXPECT_NE(chars.out.find("\"readings\":[\"pǔ\""), std::string::npos) << chars.out;
    EXPECT_NE(chars.out.find("\"simplified\":\"勋\",\"element\":\"土\",\"strokes\":16"),
              std::string::npos)
        << chars.out;
    EXPECT_EQ(run({"report", "chars", "乾"}).out.rfind("乾------属 ", 0), 0u);
}

TEST_F(CliNaming, CheckPrintsTheFindingsAsJson) {
    auto checkOf = [&](const char* name) {
        const std::string text = name;
        const std::size_t space = text.find(' ');
        const CliResult r = run({"check", text.substr(0, space), text.substr(space + 1)});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return r.out;
    };
    for (const char* name : {"杨 伟", "史 珍香", "杜 子腾", "范 统", "吴 仁耀", "曹 尼玛",
                             "贾 正经", "吴 良心", "姚 思", "欧阳 死死死死死"}) {
        EXPECT_EQ(checkOf(name).rfind("{\"blocked\":true,", 0), 0u) << name;
    }
    // Warned or blocked; and names whose letters only collide with a word in other tones, or
    // with a mild word (狐狸, 猴子), are never blocked.
    for (const char* name : {"苟 胜", "孙 梓"}) {
        const std::string out = checkOf(name);
        EXPECT_TRUE(out.rfind("{\"blocked\":true,", 0) == 0 ||
                    out.rfind("{\"blocked\":false,\"warned\":true,", 0) == 0)
            << name << out;
    }
    for (const char* name : {"沈 静怡", "蒋 诗涵", "胡 立伟", "高 朝阳", "侯 梓妍", "汤 雨欣"}) {
        EXPECT_EQ(checkOf(name).rfind("{\"blocked\":false,", 0), 0u) << name;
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
              "wei，与「阳痿」同音（涉及色情的词），容易被取笑\",\"trigger\":\"阳痿\"}],"
              "\"popularity\":{\"facts\":[\"全国最常见的单字名之一（2021年：伟约323.6万人）\"],"
              "\"sources\":[\"公安部户政管理研究中心《全国姓名报告》\"],\"popular\":false,"
              "\"commonPair\":false,\"dated\":true,\"datedText\":\"年代感较强（1960年代、"
              "1970年代、1980年代出生的男性最常用的名字之一）\"}}\n");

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
              "子------属 水   拼音： zǐ、zi   笔画： 3\r\n长------属 火   拼音： cháng、zhǎng   "
              "笔画： 8\r\n");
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
