/*
 * Checks reading and changing of ini text on two levels. The plain tests hand strings to iniFind
 * and iniUpdate and compare whole results, so a single changed byte shows. The IniFile tests go
 * through readIniValue and writeIniValue on real files and look at what the text alone cannot
 * tell: permissions, links, leftover temporary files, and a writer killed in the middle. Names and
 * values are GBK bytes throughout, which matters because the second byte of a GBK character can
 * look like an ASCII letter or bracket.
 */
#include "platform/ini.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <thread>

#include "platform/files.h"
#include "platform/gbk.h"
#include "store_test_support.h"

namespace tovi {
namespace {

using testing::readBytes;
using testing::snapshot;
using testing::TempFolderTest;
using testing::writeBytes;
using testing::WriteProtection;

// 丄 (81 41) and 乤 (81 61) differ only in a trail byte that reads as 'A' / 'a'; 乚 (81 5D) has
// a trail byte that reads as ']'.
const std::string kTrailUpperA = gbk("丄");
const std::string kTrailLowerA = gbk("乤");
const std::string kTrailBracket = gbk("乚");

// `expected` is nullopt when the section or key is not found, and "" when the key is there with
// nothing after its '='.
struct FindCase {
    const char* what;
    std::string content;
    std::string section;
    std::string key;
    std::optional<std::string> expected;
};

// Pins down the lenient reading of hand-written files. Blanks around names and values are dropped,
// so "\t k \t=  v w \t" gives "v w". One matching pair of quotes is removed after that, so the
// blanks inside `" v "` survive. The line splits at its first '=', so "k=x=y" gives "x=y". Of
// duplicate sections or keys the first one wins.
TEST(IniFind, ReadsValuesWithProfileSemantics) {
    const std::string sex = gbk("性别");
    const std::string chosen = gbk("选中");
    const FindCase cases[] = {
        {"plain", "[a]\r\nk=v\r\n", "a", "k", "v"},
        {"LF endings", "[a]\nk=v\n", "a", "k", "v"},
        {"no final line ending", "[a]\nk=v", "a", "k", "v"},
        {"missing section", "[a]\nk=v\n", "b", "k", std::nullopt},
        {"missing key", "[a]\nk=v\n", "a", "x", std::nullopt},
        {"empty content", "", "a", "k", std::nullopt},
        {"key of another section", "[a]\nx=1\n[b]\nk=2\n", "a", "k", std::nullopt},
        {"ASCII case ignored", "[Sec]\nKey=v\n", "sEC", "kEY", "v"},
        {"GBK names", "[" + sex + "]\r\n" + chosen + "=1\r\n", sex, chosen, "1"},
        {"trail byte not case-folded", "[s]\n" + kTrailUpperA + "=upper\n", "s", kTrailLowerA,
         std::nullopt},
        {"trail byte exact", "[s]\n" + kTrailLowerA + "=a\n" + kTrailUpperA + "=A\n", "s",
         kTrailUpperA, "A"},
        {"trail byte reads as ]", "[" + kTrailBracket + "]\nk=v\n", kTrailBracket, "k", "v"},
        {"blanks around names and value", "  [ a ]  \n\t k \t=  v w \t\r\n", "a", "k", "v w"},
        {"double quotes removed", "[a]\nk=\" v \"\n", "a", "k", " v "},
        {"single quotes removed", "[a]\nk='v'\n", "a", "k", "v"},
        {"unpaired quote kept", "[a]\nk=\"v\n", "a", "k", "\"v"},
        {"empty value", "[a]\nk=\n", "a", "k", ""},
        {"'=' inside the value", "[a]\nk=x=y\n", "a", "k", "x=y"},
        {"comment line", "[a]\n;k=c\nk=v\n", "a", "k", "v"},
        {"line without '=' is no key", "[a]\nk\nk=v\n", "a", "k", "v"},
        {"key before any section", "k=0\n[a]\nk=v\n", "a", "k", "v"},
        {"first of duplicate sections", "[a]\nk=1\n[a]\nk=2\n", "a", "k", "1"},
        {"first of duplicate keys", "[a]\nk=1\nk=2\n", "a", "k", "1"},
        {"UTF-8 byte order mark", "\xEF\xBB\xBF[a]\nk=v\n", "a", "k", "v"},
        {"CR LF value with GBK", "[a]\r\nk=" + gbk("版本") + "\r\n", "a", "k", gbk("版本")},
        {"CR-only line ends", "[b]\rk=0\r[a]\rx=1\rk=v\r", "a", "k", "v"},
        {"mixed line ends", "[a]\r\nx=1\rk=v\n", "a", "k", "v"},
    };
    for (const auto& c : cases) {
        // Compares optionals, so a missing key and an empty value cannot be mistaken for each
        // other.
        EXPECT_EQ(iniFind(c.content, c.section, c.key), c.expected) << c.what;
    }
}

// `expected` is the whole text after the update, not just the changed line, so damage anywhere
// else is caught.
struct UpdateCase {
    const char* what;
    std::string content;
    std::string section;
    std::string key;
    std::string value;
    std::string expected;
};

TEST(IniUpdate, ChangesOnlyTheKeysLineOrAddsWhatIsMissing) {
    // Added lines take the line ending the text already uses, and a new text gets CR LF. A new key
    // goes after the section's last filled line: in "[a]\nx=1\n\n[b]\ny=2\n" it lands before the
    // empty line, which keeps separating the sections. If the last line has no ending, one is put
    // in before anything is appended, but a value replaced on that line leaves it without one.
    const UpdateCase cases[] = {
        {"new file", "", "a", "k", "v", "[a]\r\nk=v\r\n"},
        {"value replaced, rest kept", "; top\r\n[a]\r\nk=old\r\nz=1\r\n", "a", "k", "new",
         "; top\r\n[a]\r\nk=new\r\nz=1\r\n"},
        {"blanks and key spelling kept", "[A]\n  Key =  old  \n", "a", "KEY", "n",
         "[A]\n  Key =  n\n"},
        {"value emptied", "[a]\nk=v\n", "a", "k", "", "[a]\nk=\n"},
        {"last line without ending", "[a]\nk=v", "a", "k", "w", "[a]\nk=w"},
        {"key added after the section's last line", "[a]\nx=1\n\n[b]\ny=2\n", "a", "k", "v",
         "[a]\nx=1\nk=v\n\n[b]\ny=2\n"},
        {"key added to empty section", "[a]\n[b]\n", "a", "k", "v", "[a]\nk=v\n[b]\n"},
        {"key added at end without ending", "[a]\nx=1", "a", "k", "v", "[a]\nx=1\nk=v\n"},
        {"section appended, LF kept", "[a]\nx=1\n", "b", "k", "v", "[a]\nx=1\n[b]\nk=v\n"},
        {"section appended after missing ending", "[a]\r\nx=1", "b", "k", "v",
         "[a]\r\nx=1\r\n[b]\r\nk=v\r\n"},
        {"byte order mark kept", "\xEF\xBB\xBF[a]\nk=1\n", "a", "k", "2", "\xEF\xBB\xBF[a]\nk=2\n"},
        {"CR-only lines: key added with CR", "[a]\rx=1\r", "a", "k", "v", "[a]\rx=1\rk=v\r"},
        {"CR-only section line alone", "[a]\r", "a", "k", "v", "[a]\rk=v\r"},
        {"CR-only value replaced", "[a]\rk=1\rz=2\r", "a", "k", "3", "[a]\rk=3\rz=2\r"},
        {"CR-only section appended", "[a]\rx=1\r", "b", "k", "v", "[a]\rx=1\r[b]\rk=v\r"},
        {"CR LF section line alone", "[a]\r\n", "a", "k", "v", "[a]\r\nk=v\r\n"},
        {"only the first duplicate changes", "[a]\nk=1\nk=1\n", "a", "k", "2", "[a]\nk=2\nk=1\n"},
        {"GBK trail bytes are distinct keys", "[s]\n" + kTrailUpperA + "=1\n", "s", kTrailLowerA,
         "2", "[s]\n" + kTrailUpperA + "=1\n" + kTrailLowerA + "=2\n"},
    };
    for (const auto& c : cases) {
        const auto updated = iniUpdate(c.content, c.section, c.key, c.value);
        // Has to stop the test on failure, because the next lines read the optional's content.
        ASSERT_TRUE(updated) << c.what;
        EXPECT_EQ(*updated, c.expected) << c.what;
        // Reader and writer must agree on which line holds the key. With "KEY" against a line
        // spelled "Key", both have to find the same one.
        EXPECT_EQ(iniFind(*updated, c.section, c.key), c.value) << c.what;
    }
}

TEST(IniUpdate, RefusesWhatCannotBeOneLine) {
    // Each of these would be read back as something else. A line break would split the entry into
    // two lines, "a]" would close the section name early, "k=x" would end the key at the '=', "[k"
    // would look like a section line and ";k" like a comment. Empty names are refused as well.
    const struct {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"", "k", "v"},    {"a", "", "v"},    {"a", "k", "1\r\n2"}, {"a", "k", "1\n"},
        {"a]", "k", "v"},  {"a", "k=x", "v"}, {"a", "[k", "v"},     {"a", ";k", "v"},
        {"a\n", "k", "v"}, {"a", "k\r", "v"},
    };
    for (const auto& c : cases) {
        // The text itself is valid and already holds a key, so a refusal can only come from the
        // arguments.
        EXPECT_FALSE(iniUpdate("[a]\nk=v\n", c.section, c.key, c.value))
            << c.section << "/" << c.key << "/" << c.value;
    }
}

// Fixture for the tests that need real files; each one works inside the temporary folder `dir`.
class IniFile : public TempFolderTest {};

TEST_F(IniFile, MissingFileSectionOrKeyReadsEmpty) {
    // At file level a missing file, section or key all read as "", so a caller cannot tell them
    // from an empty value. iniFind keeps that difference.
    EXPECT_EQ(readIniValue(path("none.ini"), "a", "k"), "");
    writeBytes(path("c.ini"), "[a]\nk=v\n");
    EXPECT_EQ(readIniValue(path("c.ini"), "b", "k"), "");
    EXPECT_EQ(readIniValue(path("c.ini"), "a", "x"), "");
    EXPECT_EQ(readIniValue(path("c.ini"), "a", "k"), "v");
    EXPECT_EQ(readIniValue(dir, "a", "k"), "") << "a folder reads as a missing file";
}

// A file far larger than any settings file reads as missing and is never rewritten.
TEST_F(IniFile, AFileAboveTheLimitIsIgnoredAndNotRewritten) {
    const std::string file = path("config.ini");
    // The filler makes the file 9 bytes longer than the limit: 8 bytes for the two lines in front
    // and 1 for the last line break. The key stands at the very top, so a reader that merely cut
    // the file off at the limit would still find "v" and fail the test.
    std::string big = "[a]\nk=v\n" + std::string(kMaxIniFileBytes, ';') + "\n";
    writeBytes(file, big);
    EXPECT_EQ(readIniValue(file, "a", "k"), "");
    EXPECT_FALSE(writeIniValue(file, "a", "k", "w"));
    EXPECT_EQ(readBytes(file).size(), big.size());
    // The same path with a small file reads normally again, so it was the size that mattered.
    writeBytes(file, "[a]\nk=v\n");
    EXPECT_EQ(readIniValue(file, "a", "k"), "v");
}

// A settings file that is a link: the user's own link is followed and its target written; a
// link another user made is refused and nothing it points at changes.
TEST_F(IniFile, ALinkIsWrittenThroughOnlyWhenItIsTheUsersOwn) {
    const std::string target = path("elsewhere.ini");
    const std::string link = path("config.ini");
    writeBytes(target, "[a]\nk=v\n");
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    ASSERT_TRUE(writeIniValue(link, "a", "k", "mine"));
    EXPECT_EQ(readIniValue(target, "a", "k"), "mine");
    struct stat st {};
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link stays a link";
    // lchown changes the owner of the link itself and leaves the target alone, so only the link
    // belongs to somebody else. This normally needs root, hence the skip.
    if (::lchown(link.c_str(), ::geteuid() + 1, ::getegid()) != 0)
        GTEST_SKIP() << "cannot give a link to another user here (not root)";
    // The user could still write the target directly; the write is refused because of who owns the
    // link.
    EXPECT_FALSE(writeIniValue(link, "a", "k", "theirs"));
    EXPECT_EQ(readIniValue(target, "a", "k"), "mine");
}

TEST_F(IniFile, WriteCreatesFileAndKeepsOtherBytes) {
    const std::string file = path("config.ini");
    ASSERT_TRUE(writeIniValue(file, gbk("性别"), gbk("选中"), "1"));
    EXPECT_EQ(readBytes(file), gbk("[性别]\r\n选中=1\r\n"));

    // The blanks around '=', the comment and the empty line are there to be kept. Only the value
    // in the second section may change.
    const std::string handEdited =
        gbk("; 注释\r\n[性别]\r\n选中 = 1 \r\n\r\n[宝宝姓氏]\r\n姓氏=王\r\n");
    writeBytes(file, handEdited);
    ASSERT_TRUE(writeIniValue(file, gbk("宝宝姓氏"), gbk("姓氏"), gbk("欧阳")));
    EXPECT_EQ(readBytes(file),
              gbk("; 注释\r\n[性别]\r\n选中 = 1 \r\n\r\n[宝宝姓氏]\r\n姓氏=欧阳\r\n"));
    EXPECT_EQ(readIniValue(file, gbk("性别"), gbk("选中")), "1");
    EXPECT_EQ(readIniValue(file, gbk("宝宝姓氏"), gbk("姓氏")), gbk("欧阳"));
}

TEST_F(IniFile, WriteReplacesTheFileAndLeavesNoTemporaryFile) {
    const std::string file = path("config.ini");
    writeBytes(file, "[a]\nk=old\n");
    // 0640 is neither the usual mode of a new file under umask 022 (0644) nor the private 0600, so
    // finding it later means it was carried over.
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);

    // A reader that opened the old file keeps seeing it whole: the old bytes are never
    // rewritten in place, the new content arrives by rename.
    const int oldFd = ::open(file.c_str(), O_RDONLY);
    ASSERT_GE(oldFd, 0);
    ASSERT_TRUE(writeIniValue(file, "a", "k", "new"));
    char buffer[64] = {};
    // The descriptor still refers to the old file after the rename, although its name now leads to
    // the new one. Reading from offset 0 would show any byte written in place.
    const ssize_t n = ::pread(oldFd, buffer, sizeof buffer, 0);
    ::close(oldFd);
    // A failed read gives -1, which would turn into a huge size; it counts as 0 bytes instead.
    EXPECT_EQ(std::string(buffer, std::size_t(n > 0 ? n : 0)), "[a]\nk=old\n");
    EXPECT_EQ(readBytes(file), "[a]\nk=new\n");

    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u) << "permissions survive the replacement";
    EXPECT_EQ(snapshot(dir).size(), 1u) << "no temporary file left behind";
}

TEST_F(IniFile, WritingTheSameValueLeavesTheFileAlone) {
    const std::string file = path("config.ini");
    writeBytes(file, "[a]\nk=v\n");
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    // Section and key are spelled in the other case on purpose. They still match, so the value is
    // already there and nothing has to be written.
    ASSERT_TRUE(writeIniValue(file, "A", "K", "v"));
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    // A replacement by rename would give the path another inode, even with the same content.
    EXPECT_EQ(before.st_ino, after.st_ino);
}

// Every value reads back exactly as it was written, however often it is written, and writing
// the value a key holds leaves the file byte for byte as it was.
TEST(IniUpdate, ValuesRoundTripWithTheirBlanksAndQuotes) {
    // Reading drops outer blanks and one pair of quotes, so values such as " x" or "\"x\"" must be
    // written in a form that survives this.
    const std::string values[] = {
        "x",   " x",  "x ",  "  x  ", "\tx", " ",       "",      "\"x\"",
        "'x'", "\"x", "x\"", "\"\"",  "'",   "\" x \"", "a = b", gbk("欧阳 "),
    };
    for (const std::string& value : values) {
        std::string content = "[a]\r\nk= old\r\n";
        // The first round replaces "old"; the next two write the value the key already holds and
        // must give back the same text. A writer that quoted its own quotes again would make the
        // line longer each time.
        for (int round = 0; round < 3; ++round) {
            const auto updated = iniUpdate(content, "a", "k", value);
            ASSERT_TRUE(updated) << value;
            EXPECT_EQ(iniFind(*updated, "a", "k"), value) << "[" << value << "] round " << round;
            if (round > 0) {
                EXPECT_EQ(*updated, content) << "[" << value << "] grows";
            }
            content = *updated;
        }
        // Adding a key takes another path than replacing a value, so it is checked on its own.
        const auto fresh = iniUpdate("", "a", "k", value);
        ASSERT_TRUE(fresh);
        EXPECT_EQ(iniFind(*fresh, "a", "k"), value) << "[" << value << "] new key";
    }
    // A key written by hand keeps its form when the same value is written.
    const std::string byHand = "[a]\nk =  \"v\"  \n";
    // The quoted text already reads as "v", so the blanks and quotes stay instead of being
    // rewritten in the writer's own form.
    EXPECT_EQ(iniUpdate(byHand, "a", "k", "v"), byHand);
}

TEST_F(IniFile, StaleTemporaryFilesOfTheWriterAreRemoved) {
    const std::string file = path("config.ini");
    writeBytes(file, "[a]\nk=v\n");
    // Left by killed writers of earlier runs: older than this run.
    for (const char* name : {".config.ini.tmp1", ".config.ini.tmp22", ".config.ini.tmp333"}) {
        writeBytes(path(name), "half");
        // Sets both access and modification time far into the past, since files just written would
        // look as new as this run.
        struct timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, path(name).c_str(), old, 0), 0);
    }
    writeBytes(path(".config.ini.tmp4"), "a writer of this run");  // newer than the run start
    writeBytes(path(".other.ini.tmp5"), "another file's");
    writeBytes(path(".config.ini.tmpx"), "not of the form");
    // The write also clears up after earlier writers. A file goes only if it carries this ini
    // file's name followed by ".tmp" and digits, and is older than this run; a newer one may
    // belong to a writer still at work.
    ASSERT_TRUE(writeIniValue(file, "a", "k", "w"));
    EXPECT_FALSE(std::filesystem::exists(path(".config.ini.tmp1")));
    EXPECT_FALSE(std::filesystem::exists(path(".config.ini.tmp22")));
    EXPECT_FALSE(std::filesystem::exists(path(".config.ini.tmp333")));
    EXPECT_TRUE(std::filesystem::exists(path(".config.ini.tmp4")));
    EXPECT_TRUE(std::filesystem::exists(path(".other.ini.tmp5")));
    EXPECT_TRUE(std::filesystem::exists(path(".config.ini.tmpx")));
    EXPECT_EQ(readBytes(file), "[a]\nk=w\n");
}

TEST_F(IniFile, NewFileModeFollowsUmaskOrTheGivenMode) {
    // Fixes the umask so the result does not depend on the caller's: 0666 without 022 gives 0644.
    // It applies to the whole process, so the checks until it is put back are EXPECT, which do not
    // leave the test early.
    const mode_t old = ::umask(022);
    EXPECT_TRUE(writeIniValue(path("a.ini"), "a", "k", "v"));
    EXPECT_TRUE(replaceFileAtomically(path("b.ini"), "secret", 0600));
    ::umask(old);
    struct stat st {};
    ASSERT_EQ(::stat(path("a.ini").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
    ASSERT_EQ(::stat(path("b.ini").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

TEST_F(IniFile, SymbolicLinkIsFollowed) {
    const std::string real = path("real.ini");
    const std::string link = path("link.ini");
    writeBytes(real, "[a]\nk=1\n");
    ASSERT_EQ(::symlink(real.c_str(), link.c_str()), 0);
    ASSERT_TRUE(writeIniValue(link, "a", "k", "2"));
    struct stat st {};
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    // A rename onto the link's own path would have turned it into an ordinary file and left the
    // real one with the old value.
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(readBytes(real), "[a]\nk=2\n");
}

TEST_F(IniFile, ReadOnlyFileOrFolderMakesTheWriteFail) {
    // The two rounds fail for different reasons. A rename needs write permission for the folder
    // but not for the file it replaces, so a read-only file in a writable folder has to be refused
    // by the writer itself.
    for (const bool protectFolder : {false, true}) {
        SCOPED_TRACE(protectFolder ? "read-only folder" : "read-only file");
        const std::string file = path(protectFolder ? "f.ini" : "r.ini");
        writeBytes(file, "[a]\nk=v\n");
        const auto before = snapshot(dir);
        // Ends with each round, so the next round can write its file again.
        WriteProtection protection(protectFolder ? dir : file);
        TOVI_SKIP_UNLESS_PROTECTED(protection);
        EXPECT_FALSE(writeIniValue(file, "a", "k", "w"));
        // Adding a section must fail just as replacing a value does.
        EXPECT_FALSE(writeIniValue(file, "b", "k", "w"));
        EXPECT_EQ(snapshot(dir), before);
    }
    // A new file in a read-only folder cannot be made either.
    WriteProtection protection(dir);
    TOVI_SKIP_UNLESS_PROTECTED(protection);
    // There is no old file to check here; the folder alone stops the write.
    EXPECT_FALSE(writeIniValue(path("new.ini"), "a", "k", "v"));
    EXPECT_FALSE(std::filesystem::exists(path("new.ini")));
}

// A writer killed at any moment leaves either the old or the new file, complete.
TEST_F(IniFile, KilledWriterNeverLeavesHalfAFile) {
    const std::string file = path("config.ini");
    // Large values make each write take longer, so that more of the kills fall inside one.
    const std::string first(300000, 'a');
    const std::string second(300000, 'b');
    writeBytes(file, "[s]\nk=" + first + "\n");
    for (int round = 0; round < 12; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Writes until it is killed and so never returns into the test framework. The values
            // take turns because writing the value already held would leave the file alone and
            // give the kill nothing to interrupt.
            for (int i = 0;; ++i) writeIniValue(file, "s", "k", (i % 2) ? first : second);
        }
        // Waits from 3 ms in the first round to 80 ms in the last (3 + 7 * 11), so the kills hit
        // different points of the loop.
        std::this_thread::sleep_for(std::chrono::milliseconds(3 + 7 * round));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        const std::string content = readBytes(file);
        // The length alone would not do: a mix of both values could have the right size. The child
        // has been waited for, so nothing writes any more.
        ASSERT_TRUE(content == "[s]\nk=" + first + "\n" || content == "[s]\nk=" + second + "\n")
            << "round " << round << ": " << content.size() << " bytes";
    }
}

}  // namespace
}  // namespace tovi
