#include "updater/update_package.h"

#include <unistd.h>

#include "platform/files.h"
#include "platform/http.h"
#include "platform/installation.h"
#include "platform/signature.h"
#include "updater/package_unpack.h"
#include "updater/version_store.h"

namespace tovi {

bool startPackageDownload(Downloader& downloader, DownloadSettings& settings,
                          const std::string& directory, DownloadEventHandler onDownloadEvent) {
    downloader.setUpEngine(20480, 0, 0);
    downloader.setKeepAliveInterval(5000);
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

FinishOutcome finishUpdate(const std::string& directory, const std::string& remoteVersion) {
    const std::string packagePath = fileInDirectory(directory, kPackageFileName);
    const auto package = readWholeFile(packagePath);
    if (!package) return FinishOutcome::PackageRejected;
    auto reject = [&] {
        ::unlink(packagePath.c_str());
        return FinishOutcome::PackageRejected;
    };

    // The bytes that were verified are the bytes that are unpacked: both work on `package`.
    const InstallationSettings settings = readInstallationSettings(directory);
    const auto publicKey = fromBase64(settings.publisherKey);
    if (!publicKey || settings.updateServer.empty()) return reject();
    const auto signature = httpGet(settings.updateServer + kPackageServerPath + kSignatureSuffix);
    if (!signature || !verifyDetached(*publicKey, *package, *signature)) return reject();

    if (unpackPackage(*package, directory).result != UnpackResult::Unpacked) return reject();
    ::unlink(packagePath.c_str());
    if (!writeInstalledVersion(directory, remoteVersion)) return FinishOutcome::StoreFailed;
    return FinishOutcome::Updated;
}

}  // namespace tovi
