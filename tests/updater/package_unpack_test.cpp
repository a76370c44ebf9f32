#include "updater/package_unpack.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/gbk.h"
#include "updater_test_support.h"

namespace tovi {
namespace {

using testing::fileMode;
using testing::makeZip;
using testing::readBytes;
using testing::snapshot;
using testing::temporaries;
using testing::writeBytes;
using testing::ZipItem;

class Unpack : public testing::TempFolderTest {
  protected:
    std::string zip(const std::vector<ZipItem>& items) {
        return makeZip(scratch + "/package.zip", items);
    }
};

TEST_F(Unpack, WritesEveryEntryBelowTheFolderReplacingOldFiles) {
    writeBytes(path("readme.txt"), "old");
    fs::create_directories(path("data"));
    const std::string gbkName = *gbkFromUtf8("data/新文件.txt");
    const std::string package = zip({
        {"readme.txt", "new readme"},
        {"data/", "", -1, true, true},
        {gbkName, "gbk name", -1, false},
        {"data/子目录/说明.txt", "utf-8 name", -1, true},
        {"./deep/./x//y.txt", "normalised"},
    });
    const UnpackOutcome outcome = unpackPackage(package, dir);
    ASSERT_EQ(outcome.result, UnpackResult::Unpacked) << outcome.problem;
    EXPECT_EQ(readBytes(path("readme.txt")), "new readme");
    EXPECT_EQ(readBytes(path("data/新文件.txt")), "gbk name");
    EXPECT_EQ(readBytes(path("data/子目录/说明.txt")), "utf-8 name");
    EXPECT_EQ(readBytes(path("deep/x/y.txt")), "normalised");
    EXPECT_TRUE(temporaries(dir).empty());
}

TEST_F(Unpack, KeepsOrGivesTheExecutableBit) {
    writeBytes(path("Tovi宝宝取名系统"), "old program");
    ::chmod(path("Tovi宝宝取名系统").c_str(), 0755);
    writeBytes(path("notes.txt"), "old");
    ::chmod(path("notes.txt").c_str(), 0600);
    const std::string package = zip({
        {"Tovi宝宝取名系统", "new program"},       // no Unix mode: kept
        {"ruvex", "new updater", S_IFREG | 0755},  // new, executable
        {"notes.txt", "new", S_IFREG | 0644},      // stored mode wins
        {"plain.txt", "plain"},                    // new, no mode
    });
    ASSERT_EQ(unpackPackage(package, dir).result, UnpackResult::Unpacked);
    EXPECT_EQ(readBytes(path("Tovi宝宝取名系统")), "new program");
    EXPECT_EQ(fileMode(path("Tovi宝宝取名系统")), 0755);
    EXPECT_EQ(fileMode(path("ruvex")), 0755);
    EXPECT_EQ(fileMode(path("notes.txt")), 0644);
    EXPECT_EQ(fileMode(path("plain.txt")), 0644);

    // Group and other write access and set-id bits are dropped.
    ASSERT_EQ(unpackPackage(zip({{"shared.txt", "x", S_IFREG | S_ISUID | 0777}}), dir).result,
              UnpackResult::Unpacked);
    EXPECT_EQ(fileMode(path("shared.txt")), 0755);

    // A program stored without its executable bits stays executable.
    ASSERT_EQ(unpackPackage(zip({{"ruvex", "newer", S_IFREG | 0644}}), dir).result,
              UnpackResult::Unpacked);
    EXPECT_EQ(fileMode(path("ruvex")), 0755);
}

TEST_F(Unpack, RefusesTheWholePackageForAnyUnsafeEntry) {
    writeBytes(path("readme.txt"), "old");
    const struct {
        ZipItem bad;
        const char* why;
    } cases[] = {
        {{"../escape.txt", "x"}, "parent folder"},
        {{"data/../../escape.txt", "x"}, "parent folder further down"},
        {{"/tmp/tovi-absolute.txt", "x"}, "absolute path"},
        {{"C:/Windows/x.txt", "x"}, "drive"},
        {{"c:x.txt", "x"}, "drive-relative"},
        {{"data\\..\\..\\x.txt", "x"}, "backslashes"},
        {{"link", "/etc/passwd", S_IFLNK | 0777}, "symbolic link"},
        {{"fifo", "", S_IFIFO | 0644}, "special file"},
        {{gbkFromUtf8("..\\新.txt").value(), "x", -1, false}, "GBK name with backslash"},
    };
    const auto before = snapshot(dir);
    for (const auto& c : cases) {
        // A harmless entry first: nothing may be written before the bad one is seen.
        const std::string package = zip({{"readme.txt", "new"}, c.bad});
        const UnpackOutcome outcome = unpackPackage(package, dir);
        EXPECT_EQ(outcome.result, UnpackResult::Refused) << c.why;
        EXPECT_FALSE(outcome.problem.empty()) << c.why;
        EXPECT_EQ(snapshot(dir), before) << c.why;
        EXPECT_FALSE(checkPackage(package).safe) << c.why;
    }
    EXPECT_FALSE(fs::exists(scratch + "/escape.txt"));
    EXPECT_FALSE(fs::exists("/tmp/tovi-absolute.txt"));
}

TEST_F(Unpack, RefusesWhatIsNotAZip) {
    const auto before = snapshot(dir);
    for (const std::string& bytes :
         {std::string(), std::string("not a zip"), std::string("PK\x03\x04garbage", 11)}) {
        EXPECT_EQ(unpackPackage(bytes, dir).result, UnpackResult::Refused);
    }
    std::string truncated = zip({{"a.txt", std::string(1000, 'a')}});
    truncated.resize(truncated.size() / 2);
    EXPECT_EQ(unpackPackage(truncated, dir).result, UnpackResult::Refused);
    EXPECT_EQ(snapshot(dir), before);
}

TEST_F(Unpack, FileAndFolderConflictsAreRefusedBeforeAnythingIsWritten) {
    writeBytes(path("ruvex"), "old updater");
    writeBytes(path("a.txt"), "old a");
    fs::create_directories(path("b.txt"));  // a folder where a package has a file
    writeBytes(path("c"), "a file where a package has a folder");
    const struct {
        std::vector<ZipItem> items;
        const char* why;
    } cases[] = {
        {{{"ruvex", "new"}, {"a", "file"}, {"a/b", "file below it"}}, "file, then folder"},
        {{{"ruvex", "new"}, {"a/b", "file"}, {"a", "file"}}, "folder, then file"},
        {{{"ruvex", "new"}, {"d/", "", -1, true, true}, {"d", "file"}}, "folder entry and file"},
        {{{"ruvex", "new"}, {"b.txt", "b"}}, "a folder in the installation"},
        {{{"ruvex", "new"}, {"c/d.txt", "d"}}, "a file in the installation"},
        {{{"ruvex", "new"}, {"c/", "", -1, true, true}}, "a file where the package has a folder"},
    };
    const auto before = snapshot(dir);
    for (const auto& c : cases) {
        const std::string package = zip(c.items);
        const UnpackOutcome outcome = unpackPackage(package, dir);
        EXPECT_EQ(outcome.result, UnpackResult::Refused) << c.why;
        EXPECT_FALSE(outcome.problem.empty()) << c.why;
        EXPECT_EQ(snapshot(dir), before) << c.why;
        EXPECT_FALSE(fs::exists(path("a"))) << c.why;
        EXPECT_FALSE(fs::exists(path("d"))) << c.why;
    }
    // The same file twice (libzip will not write that: the second name is patched in).
    std::string twice = zip({{"ruvex", "new"}, {"x.txt", "1"}, {"y.txt", "2"}});
    for (auto at = twice.find("y.txt"); at != std::string::npos; at = twice.find("y.txt"))
        twice.replace(at, 5, "x.txt");
    EXPECT_EQ(unpackPackage(twice, dir).result, UnpackResult::Refused);
    EXPECT_EQ(snapshot(dir), before);
}

// A failure half-way leaves the installation as it was: replaced files back, new files and the
// folders made for them gone.
TEST_F(Unpack, AFailureHalfWayPutsEverythingBack) {
    writeBytes(path("a.txt"), "old a");
    fs::create_directories(path("locked"));
    const auto before = snapshot(dir);
    testing::WriteProtection protection(path("locked"));
    if (!protection.effective()) GTEST_SKIP() << "cannot make a folder read-only here";
    const UnpackOutcome outcome = unpackPackage(
        zip({{"a.txt", "new a"}, {"new/deep/x.txt", "x"}, {"locked/b.txt", "b"}}), dir);
    EXPECT_EQ(outcome.result, UnpackResult::Failed);
    EXPECT_EQ(snapshot(dir), before);
    EXPECT_FALSE(fs::exists(path("new")));
    EXPECT_TRUE(temporaries(dir).empty());
}

TEST_F(Unpack, RefusesZipBombsBeforeWriting) {
    const auto before = snapshot(dir);
    // 64 MiB of zeros compress to about 64 KiB: far beyond the ratio a real package has.
    const std::string bomb = zip({{"readme.txt", "x"}, {"zeros.bin", std::string(64 << 20, '\0')}});
    EXPECT_LT(bomb.size(), std::size_t(1) << 20);
    const UnpackOutcome outcome = unpackPackage(bomb, dir);
    EXPECT_EQ(outcome.result, UnpackResult::Refused);
    EXPECT_NE(outcome.problem.find("zeros.bin"), std::string::npos) << outcome.problem;
    EXPECT_EQ(snapshot(dir), before);
    EXPECT_FALSE(checkPackage(bomb).safe);
}

TEST_F(Unpack, NamesWithoutTheUtf8FlagAreUtf8WhenValidElseGbk) {
    const std::string utf8Name = "Tovi宝宝取名系统";
    const std::string gbkName = *gbkFromUtf8("说明.txt");
    writeBytes(path(utf8Name), "old program");
    const PackageCheck check =
        checkPackage(zip({{utf8Name, "new program", -1, false}, {gbkName, "gbk", -1, false}}));
    ASSERT_TRUE(check.safe) << check.problem;
    EXPECT_EQ(check.entries[0].path, utf8Name);
    EXPECT_EQ(check.entries[1].path, "说明.txt");
    EXPECT_FALSE(check.entries[1].ambiguousName);
    ASSERT_EQ(unpackPackage(zip({{utf8Name, "new program", -1, false}}), dir).result,
              UnpackResult::Unpacked);
    EXPECT_EQ(readBytes(path(utf8Name)), "new program") << "replaced, no second file beside it";
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);

    // "浣" in UTF-8 (E6 B5 A3) followed by "犲" reads as GBK as well: ambiguous.
    const PackageCheck both = checkPackage(zip({{"\xe6\xb5\xa3\xe7\x8a\xb2", "x", -1, false}}));
    ASSERT_TRUE(both.safe) << both.problem;
    EXPECT_TRUE(both.entries[0].ambiguousName);
}

TEST_F(Unpack, ModesAreNormalised) {
    ASSERT_EQ(
        unpackPackage(zip({{"zero", "x", S_IFREG | 0}, {"odd", "x", S_IFREG | 0571}}), dir).result,
        UnpackResult::Unpacked);
    EXPECT_EQ(fileMode(path("zero")), 0644);
    EXPECT_EQ(fileMode(path("odd")), 0755);
}

TEST_F(Unpack, CheckListsTheDecodedEntries) {
    const PackageCheck check =
        checkPackage(zip({{"a/", "", S_IFDIR | 0755, true, true},
                          {*gbkFromUtf8("a/宝宝.txt"), "x", S_IFREG | 0640, false}}));
    ASSERT_TRUE(check.safe) << check.problem;
    ASSERT_EQ(check.entries.size(), 2u);
    EXPECT_EQ(check.entries[0].path, "a");
    EXPECT_TRUE(check.entries[0].directory);
    EXPECT_EQ(check.entries[1].path, "a/宝宝.txt");
    EXPECT_EQ(check.entries[1].mode, 0644) << "normalised";
    EXPECT_FALSE(check.entries[1].directory);
}

}  // namespace
}  // namespace tovi
