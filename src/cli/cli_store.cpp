// tovi-cli store: the install step and direct access to an installation's record store.
//
//   store init DIR [--version TEXT] [--if-missing]
//   store get FIELD [--dir DIR]
//   store set FIELD VALUE [--dir DIR]
//
// FIELD is 当前版本段 or 现行行号. Texts are UTF-8 on the command line and GBK in the store.
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "cli/commands.h"
#include "platform/files.h"
#include "platform/gbk.h"
#include "platform/ini.h"
#include "platform/installation.h"
#include "platform/record_store.h"
#include "updater/version_store.h"

namespace tovi::cli {
namespace {

// A failure of the operation itself (as opposed to bad arguments): message, exit code 1.
int failure(std::string_view message) {
    std::cerr << "tovi-cli: " << message << "\n";
    return 1;
}

bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

std::string freshInstallationFile(const std::string& password) {
    std::string content = "[";
    content.append(kInstallationSection).append("]\n");
    for (const char* key :
         {kStorePasswordKey, kUpdateServerKey, kHomePageKey, kSkinPasswordKey, kPublisherKeyKey}) {
        content.append(key).append("=");
        if (std::string_view(key) == kStorePasswordKey) content.append(password);
        content.append("\n");
    }
    return content;
}

// The store password of the installation in `dir`: the one installation.ini holds, or a new
// random one written to it (creating the file with mode 0600). Empty after a printed failure.
std::string storePasswordFor(const std::string& dir) {
    const std::string iniPath = fileInDirectory(dir, kInstallationFileName);
    if (!exists(iniPath)) {
        const std::string password = generateStorePassword();
        if (password.empty()) {
            failure("cannot generate a store password: no random source");
            return {};
        }
        if (!replaceFileAtomically(iniPath, freshInstallationFile(password), 0600)) {
            failure("cannot write " + iniPath);
            return {};
        }
        return password;
    }
    if (!readWholeFile(iniPath)) {
        failure("cannot read " + iniPath);
        return {};
    }
    // The file holds (or is about to hold) the store password: make it private first, so the
    // password is never in a file that others can read, not even for a moment.
    if (::chmod(iniPath.c_str(), 0600) != 0) {
        failure("cannot make " + iniPath + " private");
        return {};
    }
    std::string password = readInstallationSettings(dir).storePassword;
    if (!password.empty()) return password;

    // The file exists without a password: add one.
    password = generateStorePassword();
    if (password.empty() ||
        !writeIniValue(iniPath, kInstallationSection, kStorePasswordKey, password)) {
        failure("cannot write the store password to " + iniPath);
        return {};
    }
    return password;
}

int storeInit(Args args) {
    std::string versionUtf8 = TOVI_SHIPPED_VERSION;
    takeOption(args, "--version", versionUtf8);
    const bool ifMissing = takeFlag(args, "--if-missing");
    if (args.size() != 1 || args[0].starts_with("--")) {
        return usageError("usage: store init DIR [--version TEXT] [--if-missing]");
    }
    const std::string dir = args[0];
    std::string version;
    if (!argToGbk(versionUtf8, version)) return 2;

    const std::string storePath = fileInDirectory(dir, kRecordStoreFileName);
    if (exists(storePath)) {
        if (ifMissing) return 0;
        return failure(storePath + " already exists; refusing to overwrite the record store");
    }
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) return failure("cannot create the folder " + dir + ": " + error.message());

    const std::string password = storePasswordFor(dir);
    if (password.empty()) return 1;
    switch (RecordStore::create(storePath, password, version, 1)) {
        case StoreCreation::Created:
            return 0;
        case StoreCreation::AlreadyExists:
            if (ifMissing) return 0;
            return failure(storePath + " already exists; refusing to overwrite the record store");
        case StoreCreation::Failed:
            break;
    }
    return failure("cannot create the record store " + storePath);
}

// FIELD of `store get` / `store set`; a usage error when it is not one of the store's fields.
bool parseField(const std::string& name, StoreField& field) {
    const auto found = storeFieldFromName(name);
    if (!found) {
        usageError("unknown field '" + name + "' (the fields are " +
                   std::string(storeFieldName(StoreField::CurrentVersion)) + " and " +
                   std::string(storeFieldName(StoreField::NewsLine)) + ")");
        return false;
    }
    field = *found;
    return true;
}

int cannotOpen(const std::string& dir) {
    return failure("cannot open the record store " + fileInDirectory(dir, kRecordStoreFileName) +
                   ": it is missing or damaged, or the store_password of " +
                   fileInDirectory(dir, kInstallationFileName) + " does not open it");
}

int storeGet(Args args) {
    std::string dir = ".";
    takeOption(args, "--dir", dir);
    if (args.size() != 1) return usageError("usage: store get FIELD [--dir DIR]");
    StoreField field;
    if (!parseField(args[0], field)) return 2;

    if (field == StoreField::NewsLine) {
        const NewsLine news = readNewsLine(dir);
        if (!news.opened) return cannotOpen(dir);
        std::cout << news.line;
        return 0;
    }
    const InstalledVersion installed = readInstalledVersion(dir);
    if (!installed.opened) return cannotOpen(dir);
    const auto utf8 = utf8FromGbk(installed.version);
    if (!utf8) return failure("the stored version text is not valid GBK");
    std::cout << *utf8;
    return 0;
}

int storeSet(Args args) {
    std::string dir = ".";
    takeOption(args, "--dir", dir);
    if (args.size() != 2) return usageError("usage: store set FIELD VALUE [--dir DIR]");
    StoreField field;
    if (!parseField(args[0], field)) return 2;

    bool written = false;
    if (field == StoreField::NewsLine) {
        int line = 0;
        if (!parseInt(args[1], line)) return usageError("'" + args[1] + "' is not a whole number");
        written = writeNewsLine(dir, line);
    } else {
        std::string version;
        if (!argToGbk(args[1], version)) return 2;
        written = writeInstalledVersion(dir, version);
    }
    if (written) return 0;
    if (!readInstalledVersion(dir).opened) return cannotOpen(dir);
    return failure("cannot write " + args[0] + " to " + fileInDirectory(dir, kRecordStoreFileName) +
                   ": the file or its folder is not writable");
}

int runStore(const Args& all) {
    if (all.empty()) return usageError("usage: store init|get|set ...");
    const std::string sub = all[0];
    Args rest(all.begin() + 1, all.end());
    if (sub == "init") return storeInit(std::move(rest));
    if (sub == "get") return storeGet(std::move(rest));
    if (sub == "set") return storeSet(std::move(rest));
    return usageError("unknown store command '" + sub + "' (init, get or set)");
}

const CommandRegistration registration({
    "store",
    "store init DIR [--version TEXT] [--if-missing] | store get FIELD [--dir DIR] | "
    "store set FIELD VALUE [--dir DIR]",
    runStore,
});

}  // namespace
}  // namespace tovi::cli
