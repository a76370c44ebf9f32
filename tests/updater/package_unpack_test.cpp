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

TEST_F(Unpack, AFileThatCannotBeWrittenChangesNothing) {
    writeBytes(path("a.txt"), "old a");
    fs::create_directories(path("b.txt"));  // a folder where the package has a file
    const auto before = snapshot(dir);
    const UnpackOutcome outcome = unpackPackage(zip({{"a.txt", "new a"}, {"b.txt", "b"}}), dir);
    EXPECT_EQ(outcome.result, UnpackResult::Failed);
    EXPECT_EQ(snapshot(dir), before);
    EXPECT_TRUE(temporaries(dir).empty());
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
    EXPECT_EQ(check.entries[1].mode, 0640);
    EXPECT_FALSE(check.entries[1].directory);
}

}  // namespace
}  // namespace tovi
