// Hostile command lines for tovi-cli, run as a separate process on real files: every one is
// refused with its exit code and a one-line message, prints nothing it should not, and leaves
// the installation's data as it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "updater/version_store.h"

namespace tovi {
namespace {

namespace fs = std::filesystem;

enum class Redirect {
    None,
    OutputFull,   // standard output is /dev/full
    InputFolder,  // standard input is a folder
};

struct Outcome {
    int exitCode = -1;  // -1: killed (a hang is ended after 60 s)
    std::string out;
    std::string err;
};

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

Outcome runCli(const std::vector<std::string>& args, const std::string& input, Redirect redirect,
               const std::string& scratch) {
    const std::string inPath = scratch + "/in", outPath = scratch + "/out",
                      errPath = scratch + "/err";
    std::ofstream(inPath, std::ios::binary | std::ios::trunc) << input;
    std::ofstream(outPath, std::ios::trunc).close();
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int in =
            ::open(redirect == Redirect::InputFolder ? scratch.c_str() : inPath.c_str(), O_RDONLY);
        const int out =
            ::open(redirect == Redirect::OutputFull ? "/dev/full" : outPath.c_str(), O_WRONLY);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in < 0 || out < 0 || err < 0) ::_exit(127);
        ::dup2(in, 0);
        ::dup2(out, 1);
        ::dup2(err, 2);
        ::alarm(60);  // a command that waits forever fails the test instead of hanging it
        std::vector<char*> argv{const_cast<char*>(TOVI_CLI_PATH)};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(TOVI_CLI_PATH, argv.data());
        ::_exit(127);
    }
    Outcome run;
    int status = 0;
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
        run.exitCode = WEXITSTATUS(status);
    }
    run.out = slurp(outPath);
    run.err = slurp(errPath);
    return run;
}

struct Case {
    std::vector<std::string> args;  // {D} and the other folder names are replaced
    int exitCode;
    std::string out;  // standard output, exactly
    std::string err;  // part of the one-line message on stderr; "" means stderr stays empty
    std::string input = "";
    Redirect redirect = Redirect::None;
};

const std::string kNotAName = " is not a name (one or more Chinese characters that GBK holds)";
const std::string kNoLunarDate = "there is no lunar date '2002-07-30'";
const std::string kNoOption =
    " is unknown, repeated, missing its value or not used by this command";

class HostileCommandLines : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tovi-hostile-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        scratch_ = root_ + "/scratch";
        fs::create_directories(scratch_);
        for (const char* name : {"D", "E", "F", "K", "L"}) fs::create_directories(folder(name));

        // D: a good installation. E: one whose version text is the byte FF, which is no GBK.
        for (const char* name : {"D", "E"}) {
            ASSERT_EQ(run({"store", "init", folder(name), "--version", "1.0"}).exitCode, 0);
        }
        ASSERT_TRUE(writeInstalledVersion(folder("E"), "\xFF"));
        // F: a FIFO named like the settings file. K: a folder named like the store.
        // L: a dangling link named like the store.
        ASSERT_EQ(::mkfifo((folder("F") + "/installation.ini").c_str(), 0600), 0);
        fs::create_directory(folder("K") + "/DllLogin.edb");
        fs::create_symlink("/nonexistent/DllLogin.edb", folder("L") + "/DllLogin.edb");
    }
    void TearDown() override { fs::remove_all(root_); }

    std::string folder(const std::string& name) const { return root_ + "/" + name; }

    Outcome run(std::vector<std::string> args, const std::string& input = "",
                Redirect redirect = Redirect::None) {
        for (auto& arg : args) {
            for (const char* name : {"D", "E", "F", "K", "L"}) {
                const std::string mark = std::string("{") + name + "}";
                for (std::size_t at; (at = arg.find(mark)) != std::string::npos;) {
                    arg.replace(at, mark.size(), folder(name));
                }
            }
        }
        return runCli(args, input, redirect, scratch_);
    }

    std::string root_, scratch_;
};

TEST_F(HostileCommandLines, AreRefusedWithTheirExitCodeAndOneLine) {
    const std::string bornToday = "2002-08-08";
    const Case cases[] = {
        // Invisible characters are refused like any character GBK lacks.
        {{"char", "明\u200b"}, 2, "", "'明\\u{200B}' holds a character that GBK cannot represent"},
        {{"char", "\ufeff明"}, 2, "", "'\\u{FEFF}明' holds a character"},
        {{"report", "chars", "明\u00ad"}, 2, "", "'明\\u{00AD}' holds a character"},
        {{"score", "\u200b", "小明", bornToday, "0"}, 2, "", "姓氏只能填写汉字"},
        {{"store", "set", "当前版本段", "2.0\u200b", "--dir", "{D}"},
         2,
         "",
         "'2.0\\u{200B}' holds a character that GBK cannot represent"},
        {{"store", "set", "当前版本段", "2.0\U000E0001", "--dir", "{D}"},
         2,
         "",
         "'2.0\\u{E0001}' holds"},

        // Whole numbers: one optional sign, digits, nothing else, within int.
        {{"chart", bornToday, "+-5"}, 2, "", "'+-5' is not an hour (a whole number from 0 to 23)"},
        {{"text", "article", "+-0"}, 2, "", "'+-0' is not a whole number"},
        {{"text", "numerology", "99999999999"}, 2, "", "'99999999999' is not a whole number"},
        {{"text", "numerology", " 5"}, 2, "", "' 5' is not a whole number"},
        {{"store", "set", "现行行号", "+-5", "--dir", "{D}"}, 2, "", "'+-5' is not a whole number"},
        {{"store", "set", "现行行号", "5x", "--dir", "{D}"}, 2, "", "'5x' is not a whole number"},
        {{"chart", "--batch"},
         2,
         "{\"input\":\"2000-02-29 +-5\",\"error\":\"'+-5' is not an hour (a whole number from 0 "
         "to 23)\"}\n",
         "",
         "2000-02-29 +-5\n"},
        {{"score", "王", "小明", bornToday, "+-5"}, 2, "", "'+-5' is not an hour"},
        {{"report", "score", "王", "小明", bornToday, "+-5"}, 2, "", "'+-5' is not an hour"},
        {{"report", "chart", "2002", "+-8", "8", "0"}, 2, "", "'+-8' is not a whole number"},
        {{"lunar-to-solar", "2002", "6", "+-30"}, 2, "", "usage: lunar-to-solar"},
        {{"chart", "+2002-08-08", "0"}, 2, "", "'+2002-08-08' is not a valid date"},
        {{"lunar-to-solar", "+2002", "6", "30"}, 0, "2002-08-08\n", ""},

        // Hours run from 0 to 23 in every command.
        {{"chart", bornToday, "2147483647"}, 2, "", "'2147483647' is not an hour"},
        {{"chart", bornToday, "24"}, 2, "", "'24' is not an hour"},
        {{"chart", bornToday, "-1"}, 2, "", "'-1' is not an hour"},
        {{"score", "王", "小明", bornToday, "24"}, 2, "", "'24' is not an hour"},
        {{"report", "chart", "2002", "8", "8", "24"}, 2, "", "'24' is not an hour"},
        {{"names", "王", "--sex", "男", "--length", "二字", "--min", "90", "--date", bornToday,
          "--hour", "24"},
         2,
         "",
         "'24' is not an hour"},
        {{"score", "--batch", bornToday, "99"}, 2, "", "'99' is not an hour"},

        // Empty and non-Chinese names are refused the same way everywhere.
        {{"score", "", "小明", bornToday, "0"}, 2, "", "请填写姓氏"},
        {{"score", "王", "", bornToday, "0"}, 2, "", "请将相关信息填写"},
        {{"grids", "", "明"}, 2, "", "the surname ''" + kNotAName},
        {{"grids", "Wang", "明"}, 2, "", "the surname 'Wang'" + kNotAName},
        {{"grids", "王", "ｍｉｎｇ"}, 2, "", "the given name 'ｍｉｎｇ'" + kNotAName},
        {{"report", "score", "", "小明", bornToday, "0"}, 2, "", "请填写姓氏"},
        {{"report", "score", "王", "小明1", bornToday, "0"}, 2, "", "名字只能填写汉字"},
        {{"names", "", "--sex", "男", "--length", "二字"}, 2, "", "请填写姓氏"},
        {{"names", "Li", "--sex", "男", "--length", "二字"}, 2, "", "姓氏只能填写汉字"},
        {{"score", "--batch", bornToday, "0"},
         2,
         "{\"input\":\"Li 明\",\"error\":\"the surname 'Li'" + kNotAName + "\"}\n",
         "",
         "Li 明\n"},

        // A lunar date that does not exist is the same error in every command.
        {{"chart", "2002-07-30", "0", "--lunar"}, 2, "", kNoLunarDate},
        {{"score", "王", "小明", "2002-07-30", "0", "--lunar"}, 2, "", kNoLunarDate},
        {{"report", "score", "王", "小明", "2002-07-30", "0", "--lunar"}, 2, "", kNoLunarDate},
        {{"names", "王", "--sex", "男", "--length", "二字", "--min", "90", "--date", "2002-07-30",
          "--hour", "0", "--lunar"},
         2,
         "",
         kNoLunarDate},
        {{"report", "chart", "2002", "7", "30", "0", "--lunar"}, 2, "", kNoLunarDate},
        {{"report", "chart", "2002", "2", "30", "0"}, 2, "", "'2002-02-30' is not a valid date"},
        {{"chart", "--batch", "--lunar"},
         2,
         "{\"input\":\"2002-07-30 0\",\"error\":\"" + kNoLunarDate +
             " (month 1-12, not leap; day within the month)\"}\n",
         "",
         "2002-07-30 0\n"},

        // Options the command would ignore are refused.
        {{"names", "王", "--sex", "男", "--length", "二字", "--date", bornToday, "--hour", "0"},
         2,
         "",
         "--date, --hour and --lunar go with --min"},
        {{"names", "王", "--sex", "男", "--length", "二字", "--lunar"}, 2, "", "go with --min"},
        {{"grids", "王", "明", "--lunar"}, 2, "", "the option '--lunar'" + kNoOption},
        {{"text", "article", "1", "--batch"}, 2, "", "the option '--batch'" + kNoOption},
        {{"lunar-to-solar", "2002", "6", "30", "--lunar"}, 2, "", "the option '--lunar'"},
        {{"store", "get", "现行行号", "--dir", "{D}", "--dir", "{D}"}, 2, "", "the option '--dir'"},
        {{"chart", bornToday, "0", "--lunar", "--lunar"}, 2, "", "the option '--lunar'"},

        // Batch modes answer every line, a blank one with an error line.
        {{"chart", "--batch"},
         2,
         "{\"input\":\"\",\"error\":\"expected 'DATE HOUR'\"}\n"
         "{\"input\":\" \\t\",\"error\":\"expected 'DATE HOUR'\"}\n",
         "",
         "\n \t\r\n"},
        {{"score", "--batch", bornToday, "0"},
         2,
         "{\"input\":\"\",\"error\":\"expected 'SURNAME GIVEN'\"}\n",
         "",
         "\n"},
        // A line above 64 KiB (here 128 KiB, and 70 KiB without a line break) is answered
        // by an error with its number and its first bytes, and the next line still by its
        // answer; nothing of it is held in memory.
        {{"chart", "--batch"},
         2,
         "{\"input\":\"" + std::string(32, 'x') +
             "\",\"error\":\"line 1 is longer than 65536 bytes\"}\n"
             "{\"input\":\"x\",\"error\":\"expected 'DATE HOUR'\"}\n"
             "{\"input\":\"" +
             std::string(32, 'y') + "\",\"error\":\"line 3 is longer than 65536 bytes\"}\n",
         "",
         std::string(128 * 1024, 'x') + "\nx\n" + std::string(70 * 1024, 'y')},

        // A usage error prints nothing on standard output.
        {{"char", "明", "😀"}, 2, "", "'😀' holds a character that GBK cannot represent"},
        {{}, 2, "", "usage: tovi-cli COMMAND"},

        // Help for one command: its usage on standard output; an unknown one is a usage error.
        {{"chart", "--help"},
         0,
         "usage: tovi-cli chart DATE HOUR|unknown [--lunar [--leap]] [--minute M] "
         "[--longitude DEGREES | --city NAME] [--summer-time] [--school 扶抑|调候|综合] | chart "
         "--batch [--lunar]\n",
         ""},
        {{"help", "report", "score"},
         0,
         "usage: tovi-cli report score SURNAME GIVEN DATE HOUR [--lunar]\n",
         ""},
        {{"help", "no\tsuch"}, 2, "", "unknown command 'no\\tsuch'"},

        // Arguments are quoted with control characters escaped.
        {{"chart", "\x1b[31mX", "0"}, 2, "", "tovi-cli: '\\e[31mX' is not a valid date YYYY-MM-DD"},
        {{"chart", "2002-08-08\nforged line", "0"}, 2, "", "'2002-08-08\\nforged line' is not"},
        {{"no\rsuch", "x"}, 2, "", "unknown command 'no\\rsuch'"},
        {{"grids", "\xff\xfe", "明"}, 2, "", "the surname '\\xFF\\xFE'" + kNotAName},
        {{"store", "get", "it's\\", "--dir", "{D}"}, 2, "", "unknown field 'it\\'s\\\\'"},
        {{"grids", "王\u202e", "明"}, 2, "", "the surname '王\\u{202E}'"},

        // Output that cannot be written and input that cannot be read are failures.
        {{"chart", bornToday, "0"},
         1,
         "",
         "cannot write the output: No space left on device",
         "",
         Redirect::OutputFull},
        {{"chart", "--batch"},
         1,
         "",
         "cannot write the output",
         "2002-08-08 0\n",
         Redirect::OutputFull},
        {{"text", "article", "9"}, 1, "", "cannot write the output", "", Redirect::OutputFull},
        {{"chart", "--batch"},
         1,
         "",
         "cannot read the input: Is a directory",
         "",
         Redirect::InputFolder},
        {{"score", "--batch", bornToday, "0"},
         1,
         "",
         "cannot read the input: Is a directory",
         "",
         Redirect::InputFolder},

        // Files that are not regular files are errors at once, never waited on.
        {{"store", "init", "{F}", "--if-missing"},
         1,
         "",
         "/F/installation.ini' is a FIFO, not a regular file"},
        {{"store", "get", "现行行号", "--dir", "{F}"}, 1, "", "is a FIFO, not a regular file"},
        {{"store", "set", "现行行号", "2", "--dir", "{F}"}, 1, "", "is a FIFO, not a regular file"},
        {{"store", "init", "{L}", "--if-missing"},
         1,
         "",
         "/L/DllLogin.edb' is a symbolic link to nothing (a dangling link)"},
        {{"store", "init", "{L}"}, 1, "", "a dangling link"},
        {{"store", "get", "当前版本段", "--dir", "{L}"}, 1, "", "a dangling link"},
        {{"store", "init", "{K}", "--if-missing"},
         1,
         "",
         "/K/DllLogin.edb' is a folder, not a regular file"},

        // A stored text that is not GBK is reported, not shown as some other character.
        {{"store", "get", "当前版本段", "--dir", "{E}"},
         1,
         "",
         "the stored version text is not valid GBK"},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const auto& a : c.args) shown += "[" + a + "]";
        SCOPED_TRACE(shown);
        const Outcome r = run(c.args, c.input, c.redirect);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        EXPECT_EQ(r.out, c.out);
        if (c.err.empty()) {
            EXPECT_EQ(r.err, "");
            continue;
        }
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
        EXPECT_EQ(r.err.rfind("tovi-cli: ", 0), 0u) << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
        EXPECT_EQ(r.err.find_first_of("\x1b\r"), std::string::npos) << r.err;
    }

    // Nothing above changed the good installation.
    EXPECT_EQ(readInstalledVersion(folder("D")).version, "1.0");
    EXPECT_EQ(readNewsLine(folder("D")).line, 1);
    EXPECT_TRUE(fs::is_fifo(folder("F") + "/installation.ini"));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder("F")), fs::directory_iterator()), 1)
        << "nothing was created beside the FIFO";
}

}  // namespace
}  // namespace tovi
