#include "updater/update_package.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "platform/files.h"
#include "platform/installation.h"
#include "platform/signature.h"
#include "updater/package_unpack.h"
#include "updater/update_journal.h"
#include "updater/version_store.h"

namespace tovi {

bool startPackageDownload(Downloader& downloader, DownloadSettings& settings,
                          const std::string& directory, const ReleaseManifest& release,
                          DownloadEventHandler onDownloadEvent) {
    downloader.setUpEngine(20480, 0, 0);
    downloader.setKeepAliveInterval(5000);
    downloader.expectFile(release.packageSize, release.sha256);
    const std::string server = readInstallationSettings(directory).updateServer;
    settings.slot1 = 4096;
    settings.sourceAddress = server + kPackageServerPath;
    settings.targetFolder = directory;
    settings.maxRedirects = 3;
    settings.slot7 = 0;
    settings.connectTimeoutMs = 20000;
    settings.slot9 = 20000;
    settings.slot10 = 20000;
    settings.speedWindowMs = 1000;
    settings.slot12 = 20480;
    settings.eventHandler = std::move(onDownloadEvent);
    if (server.empty()) return false;
    return downloader.startDownload(settings);
}

std::string checkDownloadedPackage(const std::string& directory, const ReleaseManifest& release) {
    const std::string packagePath = fileInDirectory(directory, kPackageFileName);
    struct stat st {};
    if (::lstat(packagePath.c_str(), &st) != 0) return "没有下载到升级包。";
    auto reject = [&](std::string why) {
        ::unlink(packagePath.c_str());
        return why;
    };
    // The file that is unpacked is the file that is checked: its size and hash are taken again
    // here, whatever the transfer saw.
    if (!S_ISREG(st.st_mode) || std::uint64_t(st.st_size) != release.packageSize) {
        return reject("升级包的大小与升级清单不符。");
    }
    const auto digest = sha256OfFile(packagePath);
    if (!digest || *digest != release.sha256) return reject("升级包与升级清单不符（校验值不同）。");
    return {};
}

FinishResult finishUpdate(const std::string& directory, const ReleaseManifest& release,
                          const std::function<void()>& step) {
    const std::string packagePath = fileInDirectory(directory, kPackageFileName);
    if (std::string why = checkDownloadedPackage(directory, release); !why.empty())
        return {FinishOutcome::PackageRejected, std::move(why)};
    auto reject = [&](std::string why) {
        ::unlink(packagePath.c_str());
        return FinishResult{FinishOutcome::PackageRejected, std::move(why)};
    };
    const PackageCheck contents = checkPackageFile(packagePath);
    if (contents.safe && std::none_of(contents.entries.begin(), contents.entries.end(),
                                      [](const PackageEntry& e) { return !e.directory; })) {
        return reject("升级包里没有任何文件。");
    }

    UnpackMoves moves;
    moves.journalVersion = release.version;
    moves.step = step;
    const UnpackOutcome unpacked = unpackPackageFile(packagePath, directory, moves);
    if (unpacked.result != UnpackResult::Unpacked) return reject(unpacked.problem);
    if (step) step();
    const auto journal = readUpdateJournal(directory);
    const bool recorded = journal ? closeUpdateJournal(directory, *journal)
                                  : writeInstalledVersion(directory, release.version);
    ::unlink(packagePath.c_str());
    if (!recorded) return {FinishOutcome::StoreFailed, {}};
    return {FinishOutcome::Updated, {}};
}

}  // namespace tovi
