#include "updater/release_manifest.h"

#include <gtest/gtest.h>

#include "platform/gbk.h"

namespace tovi {
namespace {

TEST(AcceptableVersion, PrintableGbkOfAtMost64Bytes) {
    const struct {
        std::string version;
        bool ok;
    } cases[] = {
        {"1.3", true},
        {gbk("二〇二六版"), true},
        {std::string(64, '9'), true},
        {std::string(65, '9'), false},
        {"", false},
        {"1.3\r\n", false},
        {std::string("1\0"
                     "3",
                     3),
         false},
        {"1.3\x1b[31m", false},
        {"1\x7f", false},
        {"1=3", false},
        {"\x81", false},  // a lead byte without its trail byte
        {"\x80", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isAcceptableVersion(c.version), c.ok) << c.version;
}

TEST(Manifest, ReadsBackWhatItWrites) {
    const ReleaseManifest m{gbk("2026春"), 123456, std::string(32, '\xab'), "2026-12-17"};
    const std::string text = manifestText(m);
    std::string hex;
    for (int i = 0; i < 32; ++i) hex += "ab";
    EXPECT_EQ(text, "tovi-release 1\nversion=" + gbk("2026春") + "\nsize=123456\nsha256=" + hex +
                        "\ndate=2026-12-17\n");
    const auto back = parseManifest(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->version, m.version);
    EXPECT_EQ(back->packageSize, m.packageSize);
    EXPECT_EQ(back->sha256, m.sha256);
    EXPECT_EQ(back->date, m.date);
}

TEST(Manifest, RefusesEverythingElse) {
    const std::string hash(64, 'c');
    auto text = [&](const std::string& version, const std::string& size, const std::string& sha,
                    const std::string& date) {
        return "tovi-release 1\nversion=" + version + "\nsize=" + size + "\nsha256=" + sha +
               "\ndate=" + date + "\n";
    };
    ASSERT_TRUE(parseManifest(text("1.3", "10", hash, "2026-12-17")));
    const struct {
        std::string manifest;
        const char* why;
    } cases[] = {
        {"", "empty"},
        {text("1.3", "10", hash, "2026-12-17") + "extra=1\n", "extra line"},
        {text("1.3", "10", hash, "2026-12-17").substr(1), "no header"},
        {text("1.3", "10", hash, "2026-12-17").substr(0, 98), "no final line break"},
        {"tovi-release 2\nversion=1.3\nsize=10\nsha256=" + hash + "\ndate=2026-12-17\n",
         "other format"},
        {text("", "10", hash, "2026-12-17"), "empty version"},
        {text("1.3\r", "10", hash, "2026-12-17"), "carriage return in the version"},
        {text(std::string(65, '1'), "10", hash, "2026-12-17"), "version too long"},
        {text("1.3", "010", hash, "2026-12-17"), "leading zero"},
        {text("1.3", "-1", hash, "2026-12-17"), "negative size"},
        {text("1.3", "99999999999999999999", hash, "2026-12-17"), "size out of range"},
        {text("1.3", "10", std::string(64, 'C'), "2026-12-17"), "upper-case hash"},
        {text("1.3", "10", std::string(62, 'c'), "2026-12-17"), "short hash"},
        {text("1.3", "10", hash, "2026-13-01"), "no such month"},
        {text("1.3", "10", hash, "17.12.2026"), "other date form"},
        {"tovi-release 1\nsize=10\nversion=1.3\nsha256=" + hash + "\ndate=2026-12-17\n",
         "lines out of order"},
    };
    for (const auto& c : cases) EXPECT_FALSE(parseManifest(c.manifest)) << c.why;
}

}  // namespace
}  // namespace tovi
