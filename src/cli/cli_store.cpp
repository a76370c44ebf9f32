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
#include "platform/folder_lock.h"
#include "platform/gbk.h"
#include "platform/ini.h"
#include "platform/installation.h"
#include "platform/record_store.h"
#include "platform/utf8_path.h"
#include "updater/release_manifest.h"
#include "updater/version_store.h"

namespace tovi::cli {
namespace {

bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// What is wrong with the entry at `path` for a file that is opened as a settings file or a
// store: empty when it is missing or a regular file (or a link to one). Checked before any open,
// so that a FIFO cannot make the command wait and a dangling link is reported at once.
std::string entryProblem(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        return errno == ENOENT ? std::string() : quoteArg(path) + " cannot be examined";
    }
    const bool link = S_ISLNK(st.st_mode);
    if (link && ::stat(path.c_str(), &st) != 0) {
        return quoteArg(path) + " is a symbolic link to nothing (a dangling link)";
    }
    if (S_ISREG(st.st_mode)) return {};
    const char* what = S_ISDIR(st.st_mode)    ? "a folder"
                       : S_ISFIFO(st.st_mode) ? "a FIFO"
                       : S_ISSOCK(st.st_mode) ? "a socket"
                                              : "a device";
    return quoteArg(path) + (link ? " is a symbolic link to " : " is ") + what +
           ", not a regular file";
}

// entryProblem for the settings file and the store of the installation in `dir`, as a failure.
int installationFileProblem(const std::string& dir) {
    for (const char* name : {kInstallationFileName, kRecordStoreFileName}) {
        const std::string problem = entryProblem(fileInDirectory(dir, name));
        if (!problem.empty()) return failure(problem);
    }
    return 0;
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
            failure("cannot write " + quoteArg(iniPath));
            return {};
        }
        return password;
    }
    if (!readWholeFile(iniPath)) {
        failure("cannot read " + quoteArg(iniPath));
        return {};
    }
    // The file holds (or is about to hold) the store password: make it private first, so the
    // password is never in a file that others can read, not even for a moment.
    if (!restrictToOwner(iniPath)) {
        failure("cannot make " + quoteArg(iniPath) + " private");
        return {};
    }
    std::string password = readInstallationSettings(dir).storePassword;
    if (!password.empty()) return password;

    // The file exists without a password: add one.
    password = generateStorePassword();
    if (password.empty() ||
        !writeIniValue(iniPath, kInstallationSection, kStorePasswordKey, password)) {
        failure("cannot write the store password to " + quoteArg(iniPath));
        return {};
    }
    return password;
}

// Whether the installation in `dir` is complete: its store opens with the password that its
// settings file holds.
bool installationWorks(const std::string& dir) {
    RecordStore store;
    return store.open(fileInDirectory(dir, kRecordStoreFileName),
                      readInstallationSettings(dir).storePassword) &&
           store.firstRecord();
}

int incomplete(const std::string& dir) {
    return failure(quoteArg(fileInDirectory(dir, kRecordStoreFileName)) +
                   " does not open with the store_password of " +
                   quoteArg(fileInDirectory(dir, kInstallationFileName)) +
                   ": the installation is incomplete or damaged");
}

// Sets up the installation in `dir` under the folder's lock: the password goes into the
// settings file (written through a temporary file and flushed to disk) before the store is
// keyed with it, and the store appears under its name only when complete. A crash at any point
// leaves a usable installation or none, and a second copy waits and then finds the first one's.
int storeInit(Args args) {
    std::string versionUtf8 = TOVI_SHIPPED_VERSION;
    takeOption(args, "--version", versionUtf8);
    const bool ifMissing = takeFlag(args, "--if-missing");
    if (!noOptionsLeft(args)) return 2;
    if (args.size() != 1)
        return usageError("usage: store init DIR [--version TEXT] [--if-missing]");
    const std::string dir = args[0];
    std::string version;
    if (!argToGbk(versionUtf8, version)) return 2;

    std::error_code error;
    std::filesystem::create_directories(utf8Path(dir), error);
    if (error) return failure("cannot create the folder " + quoteArg(dir) + ": " + error.message());
    FolderLock lock;
    if (!lock.lock(dir)) return failure("cannot lock the folder " + quoteArg(dir));
    if (const int problem = installationFileProblem(dir)) return problem;

    const std::string storePath = fileInDirectory(dir, kRecordStoreFileName);
    const auto existing = [&]() {
        if (!ifMissing) {
            return failure(quoteArg(storePath) +
                           " already exists; refusing to overwrite the record store");
        }
        return installationWorks(dir) ? 0 : incomplete(dir);
    };
    if (exists(storePath)) return existing();

    const std::string password = storePasswordFor(dir);
    if (password.empty()) return 1;
    switch (RecordStore::create(storePath, password, version, 1)) {
        case StoreCreation::Created:
            return installationWorks(dir) ? 0 : incomplete(dir);
        case StoreCreation::AlreadyExists:
            return existing();
        case StoreCreation::Failed:
            break;
    }
    return failure("cannot create the record store " + quoteArg(storePath));
}

// FIELD of `store get` / `store set`; a usage error when it is not one of the store's fields.
bool parseField(const std::string& name, StoreField& field) {
    const auto found = storeFieldFromName(name);
    if (!found) {
        usageError("unknown field " + quoteArg(name) + " (the fields are " +
                   std::string(storeFieldName(StoreField::CurrentVersion)) + " and " +
                   std::string(storeFieldName(StoreField::NewsLine)) + ")");
        return false;
    }
    field = *found;
    return true;
}

int cannotOpen(const std::string& dir) {
    return failure("cannot open the record store " +
                   quoteArg(fileInDirectory(dir, kRecordStoreFileName)) +
                   ": it is missing or damaged, or the store_password of " +
                   quoteArg(fileInDirectory(dir, kInstallationFileName)) + " does not open it");
}

int storeGet(Args args) {
    std::string dir = ".";
    takeOption(args, "--dir", dir);
    if (!noOptionsLeft(args)) return 2;
    if (args.size() != 1) return usageError("usage: store get FIELD [--dir DIR]");
    StoreField field;
    if (!parseField(args[0], field)) return 2;
    if (const int problem = installationFileProblem(dir)) return problem;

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
    if (!noOptionsLeft(args)) return 2;
    if (args.size() != 2) return usageError("usage: store set FIELD VALUE [--dir DIR]");
    StoreField field;
    if (!parseField(args[0], field)) return 2;
    int line = 0;
    std::string version;
    if (field == StoreField::NewsLine && !parseInt(args[1], line))
        return usageError(quoteArg(args[1]) + " is not a whole number");
    if (field == StoreField::CurrentVersion && !argToGbk(args[1], version)) return 2;
    // The version rule of the updater: what it would never record is not stored by hand either
    // (the empty text, which makes any published version due, is allowed).
    if (field == StoreField::CurrentVersion && !version.empty() && !isAcceptableVersion(version)) {
        return usageError(quoteArg(args[1]) +
                          " is no version (1 to 64 bytes of printable GBK, no line break, no '=')");
    }
    if (const int problem = installationFileProblem(dir)) return problem;

    const bool written = field == StoreField::NewsLine ? writeNewsLine(dir, line)
                                                       : writeInstalledVersion(dir, version);
    if (written) return 0;
    if (!readInstalledVersion(dir).opened) return cannotOpen(dir);
    return failure("cannot write " + args[0] + " to " +
                   quoteArg(fileInDirectory(dir, kRecordStoreFileName)) +
                   ": the file or its folder is not writable");
}

int runStore(const Args& all) {
    if (all.empty()) return usageError("usage: store init|get|set ...");
    const std::string sub = all[0];
    Args rest(all.begin() + 1, all.end());
    if (sub == "init") return storeInit(std::move(rest));
    if (sub == "get") return storeGet(std::move(rest));
    if (sub == "set") return storeSet(std::move(rest));
    return usageError("unknown store command " + quoteArg(sub) + " (init, get or set)");
}

const CommandRegistration registration({
    "store",
    "store init DIR [--version TEXT] [--if-missing] | store get FIELD [--dir DIR] | "
    "store set FIELD VALUE [--dir DIR]",
    runStore,
});

}  // namespace
}  // namespace tovi::cli
