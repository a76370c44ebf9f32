#pragma once
// Helpers of the store tests: a fresh folder per test, whole-folder snapshots to prove that
// nothing was written, write protection that also holds for root, and running tovi-cli.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>
#ifndef _WIN32
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/utf8_path.h"
#include "support/cli_runner.h"

namespace tovi::testing {

namespace fs = std::filesystem;

inline std::string readBytes(const std::string& path) {
    return readWholeFile(path).value_or("");
}

inline void writeBytes(const std::string& path, std::string_view bytes) {
    ASSERT_TRUE(replaceFileAtomically(path, bytes)) << path;
}

// Size and BLAKE2b digest of a file's bytes, short enough to show in a failure message.
inline std::string fingerprint(std::string_view bytes) {
    unsigned char hash[32];
    crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(bytes.data()),
                       bytes.size(), nullptr, 0);
    char hex[2 * sizeof hash + 1];
    sodium_bin2hex(hex, sizeof hex, hash, sizeof hash);
    return std::to_string(bytes.size()) + " bytes " + hex;
}

// Every entry of a folder (recursively) with the fingerprint of its bytes; folders map to
// "<dir>". Equal snapshots mean nothing was created, removed or changed.
inline std::map<std::string, std::string> snapshot(const std::string& folder) {
    std::map<std::string, std::string> all;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        all[name] = entry.is_directory() ? "<dir>" : fingerprint(readBytes(entry.path().string()));
    }
    return all;
}

// A fresh, empty folder for one test, removed afterwards.
class TempFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
#ifdef _WIN32
        std::random_device random;
        std::error_code error;
        fs::path root;
        do {
            root = fs::temp_directory_path() / ("tovi-store-" + std::to_string(random()));
        } while (!fs::create_directory(root, error) && !error);
        root_ = root.generic_string();  // UTF-8, as every path of the programs
        ASSERT_FALSE(error) << error.message();
#else
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/tovi-store-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
#endif
        dir = root_ + "/inst";
        scratch = root_ + "/scratch";
        fs::create_directory(utf8Path(dir));
        fs::create_directory(utf8Path(scratch));
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(utf8Path(root_), ignored);
    }
    std::string path(const std::string& name) const {
        return dir + "/" + name;
    }

    std::string dir;      // the folder under test
    std::string scratch;  // room for helper files outside it

  private:
    std::string root_;
};

// Makes a file or folder unwritable for this process until the object goes away. Permission
// bits do not stop root, so as root the immutable attribute is set instead.
class WriteProtection {
  public:
    explicit WriteProtection(std::string path) : path_(std::move(path)) {
        struct stat st {};
        if (::stat(path_.c_str(), &st) != 0) return;
        mode_ = st.st_mode & 07777;
        isFolder_ = S_ISDIR(st.st_mode);
#ifdef _WIN32
        // The read-only attribute, which the C runtime's chmod sets; folders cannot be made
        // unwritable that way, so effective() is false for them.
        if (false) {
#else
        if (::geteuid() == 0) {
#endif
            immutable_ = setImmutable(true);
        } else {
            chmodded_ = ::chmod(path_.c_str(), mode_ & ~mode_t(0222)) == 0;
        }
        effective_ = (immutable_ || chmodded_) && !writable();
    }
    ~WriteProtection() {
        if (immutable_) setImmutable(false);
        if (chmodded_) ::chmod(path_.c_str(), mode_);
    }
    WriteProtection(const WriteProtection&) = delete;
    WriteProtection& operator=(const WriteProtection&) = delete;

    // Whether writes are really refused; false, for example, for root without the capability
    // to set the immutable attribute or on a file system without it.
    bool effective() const {
        return effective_;
    }

  private:
    bool setImmutable([[maybe_unused]] bool on) {
#ifdef _WIN32
        return false;
#else
        const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return false;
        int flags = 0;
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (ok) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return ok;
#endif
    }
    bool writable() const {
        if (!isFolder_) {
            const int fd = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC);
            if (fd >= 0) ::close(fd);
            return fd >= 0;
        }
        const std::string probe = path_ + "/.write-probe";
        const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) return false;
        ::close(fd);
        ::unlink(probe.c_str());
        return true;
    }

    std::string path_;
    mode_t mode_ = 0;
    bool isFolder_ = false;
    bool immutable_ = false;
    bool chmodded_ = false;
    bool effective_ = false;
};

#define TOVI_SKIP_UNLESS_PROTECTED(protection)                                        \
    if (!(protection).effective())                                                    \
    GTEST_SKIP() << "cannot make a path read-only here (running as root without the " \
                    "immutable attribute: no CAP_LINUX_IMMUTABLE or no file system support)"

// 20 characters: 19 Latin letters with both cases and exactly one decimal digit.
inline void expectPasswordShape(const std::string& password) {
    ASSERT_EQ(password.size(), 20u) << password;
    const auto digits = std::count_if(password.begin(), password.end(),
                                      [](char c) { return c >= '0' && c <= '9'; });
    const auto upper = std::count_if(password.begin(), password.end(),
                                     [](char c) { return c >= 'A' && c <= 'Z'; });
    const auto lower = std::count_if(password.begin(), password.end(),
                                     [](char c) { return c >= 'a' && c <= 'z'; });
    EXPECT_EQ(digits, 1) << password;
    EXPECT_EQ(upper + lower, 19) << password;
    EXPECT_GT(upper, 0) << password;
    EXPECT_GT(lower, 0) << password;
}

using tovi::testing_cli::CliResult;

// Runs tovi-cli with `args` in folder `cwd`; its output goes through files in `scratch`.
inline CliResult runCli(const std::vector<std::string>& args, const std::string& cwd,
                        const std::string& scratch) {
    return tovi::testing_cli::runCli(args, cwd, scratch);
}

}  // namespace tovi::testing
