#pragma once
// The update package on the server and in the installation: starting its transfer and the
// finishing steps after the transfer (authenticity check, unpack, version record).
#include <string>

#include "updater/downloader.h"

namespace tovi {

// Path of the package on the update server; its signature is at the same path plus ".sig".
inline constexpr const char* kPackageServerPath = "/Tovisoft/Kelvo/Ruvex/xbbwj.zip";
inline constexpr const char* kSignatureSuffix = ".sig";
// The package's file name in the installation folder while it is being installed.
inline constexpr const char* kPackageFileName = "xbbwj.zip";

// Sets up the engine, gives `settings` their transfer values (the source address on the update
// server of the installation in `directory`, the target folder `directory`, the handler
// `onDownloadEvent`) and starts the transfer. False when it could not be started, for example
// without an update server.
bool startPackageDownload(Downloader& downloader, DownloadSettings& settings,
                          const std::string& directory, DownloadEventHandler onDownloadEvent);

enum class FinishOutcome {
    Updated,          // unpacked and the version recorded
    PackageRejected,  // missing, not authentic or not unpackable: nothing installed
    StoreFailed,      // unpacked, but the store could not be opened to record the version
};

// The finishing steps: the package `directory` + xbbwj.zip must exist and carry a valid
// signature (fetched from the server) by the publisher's key (installation.ini's
// publisher_key); it is then unpacked into `directory` and deleted, and `remoteVersion` is
// recorded in the store. A rejected package is deleted and nothing else is written.
FinishOutcome finishUpdate(const std::string& directory, const std::string& remoteVersion);

}  // namespace tovi
