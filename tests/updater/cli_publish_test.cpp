/*
 * Drives the publish command through runCli and judges it from outside, by exit code, captured
 * output and the files left on disk. Keygen has to come first, because release signs with the
 * publisher.key it writes; the matching publisher.pub then serves to check the signatures. A
 * successful release is read back from the server folder byte for byte, and a refused one must
 * leave no server folder at all.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/gbk.h"
#include "platform/signature.h"
#include "updater/release_manifest.h"
#include "updater_test_support.h"

namespace tovi {
namespace {

using testing::fileMode;
using testing::makeZip;
using testing::readBytes;
using testing::runCli;
using testing::writeBytes;

// Both folders lie under scratch and are only named here, not created, so whatever appears in them
// was written by the command under test.
class Publish : public testing::TempFolderTest {
  protected:
    std::string keys() const { return scratch + "/keys"; }
    std::string server() const { return scratch + "/server"; }
};

TEST_F(Publish, KeygenWritesAPrivateSecretAndThePublicKey) {
    const auto result = runCli({"publish", "keygen", keys()}, dir, scratch);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::string secretText = readBytes(keys() + "/publisher.key");
    const std::string publicText = readBytes(keys() + "/publisher.pub");
#ifndef _WIN32
    // Owner read and write only. Windows has no such permission bits, so the check is left out
    // there.
    EXPECT_EQ(fileMode(keys() + "/publisher.key"), 0600);
#endif
    const auto secret = fromBase64(secretText);
    const auto pub = fromBase64(publicText);
    ASSERT_TRUE(secret && pub);
    EXPECT_EQ(secret->size(), 64u);
    EXPECT_EQ(pub->size(), 32u);
    // The 64 secret bytes end with the 32 bytes of the public key, so a pair mixed from two runs
    // would show here.
    EXPECT_EQ(secret->substr(32), *pub) << "the pair belongs together";
    // Twenty Base64 characters stand for the first 15 bytes, well inside the half that is not the
    // public key. The public key itself is expected in the output.
    EXPECT_EQ(result.out.find(secretText.substr(0, 20)), std::string::npos) << "never printed";
    EXPECT_NE(result.out.find(publicText.substr(0, 40)), std::string::npos);

    // Same folder again: a replaced secret would no longer match a public key already handed out,
    // so the run has to fail and leave the file as it was.
    const auto again = runCli({"publish", "keygen", keys()}, dir, scratch);
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_EQ(readBytes(keys() + "/publisher.key"), secretText) << "never overwritten";
}

TEST_F(Publish, ReleaseLaysOutTheServerFolder) {
    ASSERT_EQ(runCli({"publish", "keygen", keys()}, dir, scratch).exitCode, 0);
    const std::string package =
        makeZip(scratch + "/p.zip", {{"Tovi宝宝取名系统", "program", S_IFREG | 0755}});
    // Three kinds of line end on purpose: a bare \n, a \r\n and none. In New.txt each line must
    // end in exactly one \r\n, so the second is not doubled and the last gains one.
    writeBytes(scratch + "/news.txt", "第一条消息\n第二条\r\nthird");
    const auto result = runCli(
        {"publish", "release", "--key", keys() + "/publisher.key", "--version", "1.3", "--package",
         scratch + "/p.zip", "--out", server(), "--news", scratch + "/news.txt"},
        dir, scratch);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The version file is under "ruvex" and the package under "Ruvex", which are two folders on a
    // case-sensitive file system. The text has no line end after it.
    EXPECT_EQ(readBytes(server() + "/Tovisoft/Kelvo/ruvex/Kelvo_vfto.txt"), "Version=1.3");
    EXPECT_EQ(readBytes(server() + "/Tovisoft/Kelvo/Ruvex/xbbwj.zip"), package);
    const std::string signature = readBytes(server() + "/Tovisoft/Kelvo/Ruvex/xbbwj.zip.sig");
    const auto pub = fromBase64(readBytes(keys() + "/publisher.pub"));
    EXPECT_TRUE(verifyDetached(*pub, package, signature));
    // The signed manifest binds the version to the package.
    const std::string manifestText = readBytes(server() + "/Tovisoft/Kelvo/Ruvex/xbbwj.manifest");
    EXPECT_TRUE(verifyDetached(*pub, manifestText,
                               readBytes(server() + "/Tovisoft/Kelvo/Ruvex/xbbwj.manifest.sig")));
    const auto manifest = parseManifest(manifestText);
    ASSERT_TRUE(manifest) << manifestText;
    EXPECT_EQ(manifest->version, "1.3");
    EXPECT_EQ(manifest->packageSize, package.size());
    Sha256 hash;
    hash.update(package);
    EXPECT_EQ(manifest->sha256, hash.finish());
    EXPECT_NE(result.out.find("file Tovi宝宝取名系统\n"), std::string::npos) << result.out;
    EXPECT_EQ(readBytes(server() + "/Tovisoft/Kelvo/New.txt"),
              gbk("第一条消息\r\n第二条\r\nthird\r\n"));

    // A new release replaces the old one; a Chinese version text goes out as GBK.
    ASSERT_EQ(runCli({"publish", "release", "--key", keys() + "/publisher.key", "--version",
                      "二〇二六版", "--package", scratch + "/p.zip", "--out", server()},
                     dir, scratch)
                  .exitCode,
              0);
    // This run had no --news, so that option may be left out. "Version=" is plain ASCII and has
    // the same bytes in GBK.
    EXPECT_EQ(readBytes(server() + "/Tovisoft/Kelvo/ruvex/Kelvo_vfto.txt"),
              "Version=" + gbk("二〇二六版"));
}

TEST_F(Publish, ReleaseRefusesBadInput) {
    ASSERT_EQ(runCli({"publish", "keygen", keys()}, dir, scratch).exitCode, 0);
    makeZip(scratch + "/good.zip", {{"a.txt", "a"}});
    makeZip(scratch + "/unsafe.zip", {{"../a.txt", "a"}});
    // "a" would have to be a file and, for "a/b", a folder at the same time.
    makeZip(scratch + "/conflict.zip", {{"ruvex", "r"}, {"a", "file"}, {"a/b", "file below"}});
    makeZip(scratch + "/ambiguous.zip", {{"\xe6\xb5\xa3\xe7\x8a\xb2", "x", -1, false}});
    // 32 << 20 is 33,554,432 zero bytes, content that compresses to a tiny fraction of its
    // unpacked size.
    makeZip(scratch + "/bomb.zip", {{"zeros", std::string(32 << 20, '\0')}});
    // A package whose checksum or size does not fit its entry, both headers alike (so that only
    // unpacking finds it), and one that holds no file.
    const auto patchHeaders = [&](const std::string& name, std::size_t localAt,
                                  std::size_t centralAt) {
        std::string bytes = makeZip(scratch + "/" + name, {{"a.txt", "the new text of a"}});
        const std::size_t local = bytes.find("PK\x03\x04");
        const std::size_t central = bytes.find("PK\x01\x02");
        ASSERT_NE(local, std::string::npos);
        ASSERT_NE(central, std::string::npos);
        // Flipping the lowest bit always changes the field, and by the same amount in both
        // headers, so comparing the headers with each other reveals nothing.
        bytes[local + localAt] ^= 0x01;
        bytes[central + centralAt] ^= 0x01;
        writeBytes(scratch + "/" + name, bytes);
    };
    // In the zip format the CRC-32 is at offset 14 of a local header and 16 of a central one.
    patchHeaders("badcrc.zip", 14, 16);
    // The unpacked size is at offsets 22 and 24. The text has 17 characters, so the recorded size
    // becomes 16.
    patchHeaders("badsize.zip", 22, 24);
    testing::ZipItem folder;
    folder.name = "docs/";
    folder.directory = true;
    makeZip(scratch + "/nothing.zip", {folder});
    writeBytes(scratch + "/notakey", "hello");
    const std::string key = keys() + "/publisher.key";
    // Exit code 2 goes with a missing or malformed version, 1 with a key or package that is absent
    // or unacceptable. Each row needs at least four arguments, since the failure message reads
    // args[3].
    const struct {
        std::vector<std::string> args;
        int exitCode;
    } cases[] = {
        {{"--key", key, "--version", "1.3", "--package", scratch + "/unsafe.zip"}, 1},
        {{"--key", key, "--version", "1.3", "--package", scratch + "/conflict.zip"}, 1},
        {{"--key", key, "--version", "1.3", "--package", scratch + "/ambiguous.zip"}, 1},
        {{"--key", key, "--version", "1.3", "--package", scratch + "/bomb.zip"}, 1},
        {{"--key", key, "--version", "1.3", "--package", scratch + "/badcrc.zip"}, 1},
        {{"--key", key, "--version", "1.3", "--package", scratch + "/badsize.zip"}, 1},
        {{"--key", key, "--version", "1.3", "--package", scratch + "/nothing.zip"}, 1},
        {{"--key", key, "--version", "1=3", "--package", scratch + "/good.zip"}, 2},
        {{"--key", key, "--version", std::string(65, '1'), "--package", scratch + "/good.zip"}, 2},
        {{"--key", key, "--version", "1.3\x1b[2J", "--package", scratch + "/good.zip"}, 2},
        {{"--key", key, "--version", "", "--package", scratch + "/good.zip"}, 2},
        {{"--key", scratch + "/notakey", "--version", "1.3", "--package", scratch + "/good.zip"},
         1},
        {{"--key", key, "--version", "1.3", "--package", scratch + "/none.zip"}, 1},
        {{"--key", key, "--package", scratch + "/good.zip"}, 2},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"publish", "release"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        args.insert(args.end(), {"--out", server()});
        const auto result = runCli(args, dir, scratch);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.args[3] << " " << c.args.back();
        EXPECT_FALSE(result.err.empty());
        // The rows share one server folder that no step creates beforehand, so a row that did
        // publish would make the later ones fail here too.
        EXPECT_FALSE(fs::exists(server())) << "nothing published";
    }
}

}  // namespace
}  // namespace tovi
