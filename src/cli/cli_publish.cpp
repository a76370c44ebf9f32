// tovi-cli publish: the publisher's side of updates.
//
//   publish keygen DIR
//       writes DIR/publisher.key (the secret key, base64, mode 0600, never printed) and
//       DIR/publisher.pub (the public key, base64: the value of publisher_key in installations)
//   publish release --key SECRET --version TEXT --package ZIP --out SERVERDIR [--news FILE]
//       lays out SERVERDIR as the update server serves it: the package, the signed release
//       manifest (version, package size and SHA-256, date) with its signature, the package's own
//       signature for older installations, the version text, and with --news the news feed
//       (converted to GBK with CR LF). It refuses a package that installations would refuse and
//       lists the names it will install.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "cli/commands.h"
#include "platform/files.h"
#include "platform/gbk.h"
#include "platform/signature.h"
#include "platform/utf8_path.h"
#include "services/news_feed.h"
#include "updater/package_unpack.h"
#include "updater/release_manifest.h"
#include "updater/update_package.h"
#include "updater/version_check.h"

namespace tovi::cli {
namespace {

constexpr const char* kSecretKeyFile = "publisher.key";
constexpr const char* kPublicKeyFile = "publisher.pub";

// Unpacks the package into a new scratch folder (removed again) with the installations' own
// code; empty when every entry came out whole, otherwise why not.
std::string trialUnpack(const std::string& package) {
    const std::string folder = makeScratchFolder("tovi-publish");
    if (folder.empty()) return "cannot make a scratch folder to unpack into";
    const UnpackOutcome outcome = unpackPackage(package, folder);
    std::error_code ignored;
    std::filesystem::remove_all(utf8Path(folder), ignored);
    return outcome.result == UnpackResult::Unpacked ? std::string() : outcome.problem;
}

// Creates `path` with `content` and `mode`; refuses to replace an existing file.
bool writeNewFile(const std::string& path, std::string_view content, mode_t mode) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) return false;
    bool ok = ::fchmod(fd, mode) == 0;
#ifdef _WIN32
    // Permission bits mean nothing there: a private file gets an access list for its owner
    // alone, before anything is written to it.
    if ((mode & 077) == 0) ok = ok && restrictToOwner(path);
#endif
    ok = ok && writeAll(fd, content);
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (!ok) ::unlink(path.c_str());
    return ok;
}

int keygen(Args args) {
    if (args.size() != 1 || args[0].starts_with("--"))
        return usageError("usage: publish keygen DIR");
    const std::string dir = args[0];
    const std::string secretPath = dir + "/" + kSecretKeyFile;
    const std::string publicPath = dir + "/" + kPublicKeyFile;
    std::error_code error;
    std::filesystem::create_directories(utf8Path(dir), error);
    if (error) return failure("cannot create the folder " + dir + ": " + error.message());
    if (std::filesystem::exists(utf8Path(secretPath)) ||
        std::filesystem::exists(utf8Path(publicPath))) {
        return failure(dir + " already holds a publisher key; refusing to overwrite it");
    }
    const auto keys = generateSigningKeys();
    if (!keys) return failure("cannot generate a key pair: no random source");
    if (!writeNewFile(secretPath, toBase64(keys->secretKey) + "\n", 0600)) {
        return failure("cannot write " + secretPath);
    }
    const std::string publicKey = toBase64(keys->publicKey);
    if (!writeNewFile(publicPath, publicKey + "\n", 0644)) {
        ::unlink(secretPath.c_str());
        return failure("cannot write " + publicPath);
    }
    std::cout << "publisher_key=" << publicKey << "\n";
    return 0;
}

// The news feed as the server serves it: GBK, every line ending in CR LF.
std::optional<std::string> newsFeed(const std::string& utf8) {
    std::string text;
    std::size_t start = 0;
    while (start < utf8.size()) {
        auto end = utf8.find('\n', start);
        if (end == std::string::npos) end = utf8.size();
        std::string line = utf8.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        text += line + "\r\n";
        start = end + 1;
    }
    return gbkFromUtf8(text);
}

bool writeServerFile(const std::string& root, const std::string& serverPath,
                     std::string_view content) {
    const std::string path = root + serverPath;
    std::error_code error;
    std::filesystem::create_directories(utf8Path(parentFolder(path)), error);
    return !error && replaceFileAtomically(path, content, 0644);
}

// Today's date in UTC as YYYY-MM-DD.
std::string todayUtc() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    ::gmtime_r(&now, &parts);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &parts);
    return text;
}

int release(Args args) {
    std::string keyPath, versionUtf8, packagePath, out, newsPath;
    const bool haveKey = takeOption(args, "--key", keyPath);
    const bool haveVersion = takeOption(args, "--version", versionUtf8);
    const bool havePackage = takeOption(args, "--package", packagePath);
    const bool haveOut = takeOption(args, "--out", out);
    const bool haveNews = takeOption(args, "--news", newsPath);
    if (!args.empty() || !haveKey || !haveVersion || !havePackage || !haveOut) {
        return usageError(
            "usage: publish release --key SECRET --version TEXT --package ZIP --out SERVERDIR "
            "[--news FILE]");
    }
    std::string version;
    if (!argToGbk(versionUtf8, version)) return 2;
    if (!isAcceptableVersion(version)) {
        return usageError("the version must be 1 to " + std::to_string(kMaxVersionBytes) +
                          " bytes (GBK) of printable text without '='");
    }

    const auto keyText = readWholeFile(keyPath);
    if (!keyText) return failure("cannot read the secret key " + keyPath);
    const auto secretKey = fromBase64(*keyText);
    if (!secretKey || secretKey->size() != 64) {
        return failure(keyPath + " is not a publisher secret key (made by publish keygen)");
    }
    const auto package = readWholeFile(packagePath);
    if (!package) return failure("cannot read the package " + packagePath);
    const PackageCheck check = checkPackage(*package);
    if (!check.safe)
        return failure("installations would refuse " + packagePath + ": " + check.problem);
    if (package->size() > kDefaultPackageCeiling) {
        return failure("installations would refuse " + packagePath + ": larger than " +
                       std::to_string(kDefaultPackageCeiling) + " bytes");
    }
    if (std::none_of(check.entries.begin(), check.entries.end(),
                     [](const PackageEntry& e) { return !e.directory; })) {
        return failure("installations would refuse " + packagePath +
                       ": it holds no file, so it would change nothing");
    }
    // The whole package unpacks, with the code that installs it, into a scratch folder: a bad
    // checksum or a size the entry does not hold is found here, not by every installation.
    if (const std::string problem = trialUnpack(*package); !problem.empty())
        return failure("installations would fail on " + packagePath + ": " + problem);
    for (const PackageEntry& entry : check.entries) {
        if (entry.ambiguousName) {
            return failure("installations may misread the name of '" + entry.path + "' in " +
                           packagePath +
                           ": it has no UTF-8 flag and reads as UTF-8 and as GBK; store it "
                           "with the UTF-8 flag");
        }
    }

    std::optional<std::string> news;
    if (haveNews) {
        const auto newsText = readWholeFile(newsPath);
        if (!newsText) return failure("cannot read the news file " + newsPath);
        news = newsFeed(*newsText);
        if (!news) return failure(newsPath + " is not UTF-8 text that GBK can hold");
    }
    Sha256 hash;
    hash.update(*package);
    ReleaseManifest release{version, package->size(), hash.finish(), todayUtc()};
    const std::string manifest = manifestText(release);
    const auto signature = signDetached(*secretKey, *package);
    const auto manifestSignature = signDetached(*secretKey, manifest);
    if (!signature || !manifestSignature) return failure("cannot sign the release");

    // The version text goes last, so clients never see a version whose package is not there.
    const std::string packageServerPath = kPackageServerPath;
    const std::string manifestServerPath = kManifestServerPath;
    if (!writeServerFile(out, packageServerPath, *package) ||
        !writeServerFile(out, packageServerPath + kSignatureSuffix, *signature) ||
        !writeServerFile(out, manifestServerPath, manifest) ||
        !writeServerFile(out, manifestServerPath + kManifestSignatureSuffix, *manifestSignature) ||
        (news && !writeServerFile(out, kNewsFeedPath, *news)) ||
        !writeServerFile(out, kRemoteVersionPath, "Version=" + version)) {
        return failure("cannot write the server folder " + out);
    }
    for (const PackageEntry& entry : check.entries) {
        std::cout << (entry.directory ? "folder " : "file ") << entry.path << "\n";
    }
    std::cout << out << packageServerPath << "\n"
              << out << packageServerPath << kSignatureSuffix << "\n"
              << out << manifestServerPath << "\n"
              << out << manifestServerPath << kManifestSignatureSuffix << "\n";
    if (news) std::cout << out << kNewsFeedPath << "\n";
    std::cout << out << kRemoteVersionPath << "\n";
    return 0;
}

int runPublish(const Args& all) {
    if (all.empty()) return usageError("usage: publish keygen|release ...");
    const std::string sub = all[0];
    Args rest(all.begin() + 1, all.end());
    if (sub == "keygen") return keygen(std::move(rest));
    if (sub == "release") return release(std::move(rest));
    return usageError("unknown publish command '" + sub + "' (keygen or release)");
}

const CommandRegistration registration({
    "publish",
    "publish keygen DIR | publish release --key SECRET --version TEXT --package ZIP --out "
    "SERVERDIR [--news FILE]",
    runPublish,
});

}  // namespace
}  // namespace tovi::cli
