#include "updater/version_store.h"

#include "platform/installation.h"
#include "platform/record_store.h"

namespace tovi {
namespace {

// Opens the installation's store and stays on its first record; false when either fails.
bool openStore(const std::string& directory, RecordStore& store) {
    const InstallationSettings settings = readInstallationSettings(directory);
    const std::string path = settings.storeFile.empty()
                                 ? fileInDirectory(directory, kRecordStoreFileName)
                                 : settings.storeFile;
    return store.open(path, settings.storePassword) && store.firstRecord();
}

}  // namespace

InstalledVersion readInstalledVersion(const std::string& directory) {
    RecordStore store;
    if (!openStore(directory, store)) return {};
    const auto version = store.readText(StoreField::CurrentVersion);
    if (!version) return {};
    return {true, *version};
}

bool writeInstalledVersion(const std::string& directory, std::string_view version) {
    RecordStore store;
    return openStore(directory, store) && store.writeText(StoreField::CurrentVersion, version);
}

NewsLine readNewsLine(const std::string& directory) {
    RecordStore store;
    if (!openStore(directory, store)) return {};
    const auto line = store.readWholeNumber(StoreField::NewsLine);
    if (!line) return {};
    return {true, *line};
}

bool writeNewsLine(const std::string& directory, int line) {
    RecordStore store;
    return openStore(directory, store) && store.writeWholeNumber(StoreField::NewsLine, line);
}

}  // namespace tovi
