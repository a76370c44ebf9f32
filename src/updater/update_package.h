#pragma once
// The update package on the server and in the installation: starting its transfer and the
// finishing steps after the transfer (the package checked against the signed manifest, unpack,
// version record).
#include <functional>
#include <string>

#include "updater/downloader.h"
#include "updater/release_manifest.h"

namespace tovi {

// Path of the package on the update server. Its own signature (same path plus ".sig") is still
// published for installations that predate the signed manifest.
inline constexpr const char* kPackageServerPath = "/Tovisoft/Kelvo/Ruvex/xbbwj.zip";
inline constexpr const char* kSignatureSuffix = ".sig";
// The package's file name in the installation folder while it is being installed.
inline constexpr const char* kPackageFileName = "xbbwj.zip";

// Sets up the engine, gives `settings` their transfer values (the source address on the update
// server of the installation in `directory`, the target folder `directory`, the handler
// `onDownloadEvent`), makes the downloader check the file against `release`'s size and hash
// while it streams, and starts the transfer. False when it could not be started, for example
// without an update server.
bool startPackageDownload(Downloader& downloader, DownloadSettings& settings,
                          const std::string& directory, const ReleaseManifest& release,
                          DownloadEventHandler onDownloadEvent);

enum class FinishOutcome {
    Updated,          // unpacked and the version recorded
    PackageRejected,  // missing, not the signed release's package, or not unpackable: nothing
                      // installed
    StoreFailed,      // unpacked, but the store could not be opened to record the version
};

struct FinishResult {
    FinishOutcome outcome = FinishOutcome::PackageRejected;
    std::string problem;  // why the package was rejected (UTF-8)
};

// The downloaded package `directory` + xbbwj.zip checked against the signed `release` (exact
// size and SHA-256, read in pieces); empty when it is the release's package, otherwise why not
// (Chinese), and the package is deleted.
std::string checkDownloadedPackage(const std::string& directory, const ReleaseManifest& release);

// The finishing steps: the package `directory` + xbbwj.zip must exist and have exactly the size
// and SHA-256 of the signed `release` (checked again on the file that is unpacked, read in
// pieces); it is then unpacked into `directory` (all or nothing) and deleted, and the release's
// version is recorded in the store. A rejected package is deleted and nothing else is written.
// The moves are journalled (updater/update_journal.h), so that a run killed among them is
// finished by the next start of either program. `step` is called before each change of the
// moves and of the recording (for tests that stop the process there).
FinishResult finishUpdate(const std::string& directory, const ReleaseManifest& release,
                          const std::function<void()>& step = {});

}  // namespace tovi
