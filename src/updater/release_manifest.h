#pragma once
// The signed release: a small manifest that the publisher signs with the Ed25519 key and serves
// beside the package. It binds the version text to the package (its size and SHA-256), so an
// old package cannot be served under a new version, and an old release cannot be replayed: the
// updater installs only a release whose signed version equals the published version text and
// orders after the installed version.
//
// The manifest is GBK text with LF line ends, exactly these lines in this order:
//   tovi-release 1
//   version=VERSION      (the version text, see isAcceptableVersion)
//   size=BYTES           (decimal, no leading zeros)
//   sha256=HEX           (64 lower-case hexadecimal digits)
//   date=YYYY-MM-DD      (the day of publication)
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tovi {

// The manifest and its detached signature on the update server.
inline constexpr const char* kManifestServerPath = "/Tovisoft/Kelvo/Ruvex/xbbwj.manifest";
inline constexpr const char* kManifestSignatureSuffix = ".sig";

// Largest version text, manifest and manifest signature taken from the server.
inline constexpr std::size_t kMaxVersionBytes = 64;
inline constexpr std::size_t kMaxManifestBytes = 4096;
inline constexpr std::size_t kMaxSignatureBytes = 1024;

// The package ceiling when installation.ini sets none (package_ceiling, in bytes): 1 GiB.
inline constexpr std::uint64_t kDefaultPackageCeiling = std::uint64_t(1) << 30;

struct ReleaseManifest {
    std::string version;  // GBK
    std::uint64_t packageSize = 0;
    std::string sha256;  // 32 bytes
    std::string date;    // YYYY-MM-DD
};

// Whether `version` can be a version text: 1 to 64 bytes of valid GBK, no control characters
// (bytes below 0x20, 0x7F) and no "=". Anything else is ignored as no version.
bool isAcceptableVersion(std::string_view version);

// The manifest's text; the bytes that are signed and served.
std::string manifestText(const ReleaseManifest& manifest);

// The manifest in `text`, or nullopt when it is not exactly in the form above.
std::optional<ReleaseManifest> parseManifest(std::string_view text);

// installation.ini's package_ceiling in `directory`, or the default when it is missing, not a
// whole number or 0.
std::uint64_t packageCeiling(const std::string& directory);

struct ReleaseCheck {
    std::optional<ReleaseManifest> manifest;  // set when the release may be installed
    std::string problem;                      // otherwise why not (UTF-8, for the window)
};

// Checks the release the update server publishes for an installation at `installed` whose
// version text gave `remoteVersion`: the manifest and its signature are fetched (each of a
// bounded size) and must verify with the publisher's key, the signed version must equal
// `remoteVersion` and order after `installed` (isUpdateDue), and the package size must not
// exceed the package ceiling.
ReleaseCheck checkRelease(const std::string& directory, std::string_view installed,
                          std::string_view remoteVersion);

// The same decision on texts already fetched; used by checkRelease and by tests.
ReleaseCheck judgeRelease(std::string_view manifestBytes, std::string_view signature,
                          std::string_view publicKey, std::string_view installed,
                          std::string_view remoteVersion, std::uint64_t ceiling);

}  // namespace tovi
