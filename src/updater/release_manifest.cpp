/*
 * Decides whether the release on the update server may be installed, and hands out its manifest
 * only when every check has passed. checkRelease reads the publisher's key and the server address
 * from the installation, fetches the manifest and its signature, and gives them to judgeRelease
 * with the package ceiling. judgeRelease verifies the signature over the raw bytes before
 * parseManifest sees them, then compares versions and size. The result carries either a manifest
 * or a problem text for the window.
 */
#include "updater/release_manifest.h"

#include <charconv>
#include <vector>

#include "platform/gbk.h"
#include "platform/http.h"
#include "platform/ini.h"
#include "platform/installation.h"
#include "platform/signature.h"
#include "updater/version_check.h"

namespace tovi {
namespace {

constexpr std::string_view kHeader = "tovi-release 1";

// Accepts one spelling per number: "0" passes, "007" does not. Nineteen digits are at most
// 9,999,999,999,999,999,999, which fits in 64 unsigned bits, so no accepted length can overflow.
// The comparison of the end pointer rejects trailing characters, as in "12a".
std::optional<std::uint64_t> wholeNumber(std::string_view text) {
    if (text.empty() || text.size() > 19 || (text.size() > 1 && text[0] == '0')) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Checks the form and the ranges of month and day, not the calendar: a 31st of February passes.
// The digit test must come before the arithmetic, which relies on it.
bool isDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    for (const std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    const int month = (text[5] - '0') * 10 + (text[6] - '0');
    const int day = (text[8] - '0') * 10 + (text[9] - '0');
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

}  // namespace

bool isAcceptableVersion(std::string_view version) {
    if (version.empty() || version.size() > kMaxVersionBytes || !isValidGbk(version)) return false;
    for (const char c : version) {
        // Compared as unsigned: where char is signed, the lead byte of a GBK character would be
        // negative and would count as a control character.
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F || c == '=') return false;
    }
    return true;
}

// The order of the fields must match the line numbers that parseManifest uses, and the bytes must
// stay exactly the same, because the signature covers them.
std::string manifestText(const ReleaseManifest& manifest) {
    return std::string(kHeader) + "\nversion=" + manifest.version +
           "\nsize=" + std::to_string(manifest.packageSize) + "\nsha256=" + toHex(manifest.sha256) +
           "\ndate=" + manifest.date + "\n";
}

std::optional<ReleaseManifest> parseManifest(std::string_view text) {
    if (text.size() > kMaxManifestBytes) return std::nullopt;
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const auto end = text.find('\n');
        if (end == std::string_view::npos) return std::nullopt;  // every line ends in LF
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    // Exactly five lines, so an extra, missing or blank line rejects the manifest. A CR before the
    // LF stays part of its line and fails the comparison or the value's own check.
    if (lines.size() != 5 || lines[0] != kHeader) return std::nullopt;
    // Returns what follows "key=" on line i. The length test comes before the index, so a line
    // that is only the key is not read past its end. An empty value is returned as such and fails
    // the checks below.
    auto value = [&](std::size_t i, std::string_view key) -> std::optional<std::string_view> {
        if (!lines[i].starts_with(key) || lines[i].size() <= key.size() ||
            lines[i][key.size()] != '=') {
            return std::nullopt;
        }
        return lines[i].substr(key.size() + 1);
    };
    const auto version = value(1, "version");
    const auto size = value(2, "size");
    const auto hash = value(3, "sha256");
    const auto date = value(4, "date");
    if (!version || !size || !hash || !date) return std::nullopt;
    ReleaseManifest manifest;
    if (!isAcceptableVersion(*version)) return std::nullopt;
    manifest.version = std::string(*version);
    const auto bytes = wholeNumber(*size);
    if (!bytes) return std::nullopt;
    manifest.packageSize = *bytes;
    const auto digest = fromHex(*hash);
    // Hexadecimal text of 64 digits becomes 32 raw bytes, the form in which finishUpdate compares
    // it with the file's digest.
    if (!digest || digest->size() != 32) return std::nullopt;
    manifest.sha256 = *digest;
    if (!isDate(*date)) return std::nullopt;
    manifest.date = std::string(*date);
    return manifest;
}

std::uint64_t packageCeiling(const std::string& directory) {
    const std::string text = readIniValue(fileInDirectory(directory, kInstallationFileName),
                                          kInstallationSection, kPackageCeilingKey);
    const auto value = wholeNumber(text);
    return value && *value > 0 ? *value : kDefaultPackageCeiling;
}

ReleaseCheck judgeRelease(std::string_view manifestBytes, std::string_view signature,
                          std::string_view publicKey, std::string_view installed,
                          std::string_view remoteVersion, std::uint64_t ceiling) {
    ReleaseCheck check;
    if (!verifyDetached(publicKey, manifestBytes, signature)) {
        check.problem = "升级清单的签名无效，本次不升级。";
        return check;
    }
    // The first failed check decides the message, and only the last branch sets the manifest. The
    // ceiling itself is still allowed: with the default, 1,073,741,824 bytes pass and one more
    // byte does not.
    auto manifest = parseManifest(manifestBytes);
    if (!manifest) {
        check.problem = "升级清单的格式不对，本次不升级。";
    } else if (manifest->version != remoteVersion) {
        check.problem = "升级清单的版本与服务器公布的版本不符，本次不升级。";
    } else if (!isUpdateDue(installed, manifest->version)) {
        check.problem = "升级清单的版本不比已安装的版本新，本次不升级。";
    } else if (manifest->packageSize == 0 || manifest->packageSize > ceiling) {
        check.problem = "升级包的大小超出允许的范围，本次不升级。";
    } else {
        check.manifest = std::move(manifest);
    }
    return check;
}

ReleaseCheck checkRelease(const std::string& directory, std::string_view installed,
                          std::string_view remoteVersion) {
    const InstallationSettings settings = readInstallationSettings(directory);
    const auto publicKey = fromBase64(settings.publisherKey);
    // Without a decodable key no signature could be verified, so this returns before any request
    // is made.
    if (!publicKey) return {std::nullopt, "安装设置中没有发布者的公钥，本次不升级。"};
    const std::string address = settings.updateServer + kManifestServerPath;
    const auto manifest = httpGet(address, kMaxManifestBytes);
    // The signature is requested only when the manifest arrived; if either is absent, the release
    // is refused with the same message.
    const auto signature =
        manifest ? httpGet(address + kManifestSignatureSuffix, kMaxSignatureBytes) : std::nullopt;
    if (!manifest || !signature) {
        return {std::nullopt, "服务器上没有签名的升级清单，本次不升级。"};
    }
    return judgeRelease(*manifest, *signature, *publicKey, installed, remoteVersion,
                        packageCeiling(directory));
}

}  // namespace tovi
