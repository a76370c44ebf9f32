#include "platform/personal_installation.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/files.h"
#include "platform/ini.h"
#include "platform/installation.h"
#include "platform/record_store.h"
#include "platform/utf8_path.h"

namespace tovi {
namespace {

namespace fs = std::filesystem;

constexpr const char* kStoreName = "DllLogin.edb";

[[maybe_unused]] std::string folderFrom(const char* xdgVariable, const char* homeRelative) {
    if (const char* xdg = std::getenv(xdgVariable); xdg && xdg[0] == '/') {
        return fileInDirectory(xdg, "tovi/");
    }
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') {
        return fileInDirectory(fileInDirectory(home, homeRelative), "tovi/");
    }
    return {};
}

// Creates `folder` and any missing parents with mode 0700, remembering each one it made.
bool makeFolders(const fs::path& folder, std::vector<fs::path>& made, std::string& problem) {
    std::vector<fs::path> missing;
    for (fs::path p = folder; !p.empty() && p != p.root_path(); p = p.parent_path()) {
        std::error_code error;
        if (fs::exists(p, error)) break;
        missing.push_back(p);
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        std::error_code error;
        if (!fs::create_directory(*it, error) || error) {
            problem = "无法创建文件夹 " + it->string() + "：" +
                      (error ? error.message() : std::string("已存在同名文件"));
            return false;
        }
        fs::permissions(*it, fs::perms::owner_all, error);
        made.push_back(*it);
    }
    if (::access(folder.string().c_str(), W_OK | X_OK) != 0) {
        problem = "文件夹 " + folder.string() + " 不可写入";
        return false;
    }
    return true;
}

// The defaults' values of every shared key, as installation.ini lines.
std::string defaultLines(const std::string& programDirectory) {
    const std::string defaults =
        readWholeFile(fileInDirectory(programDirectory, kInstallationDefaultsFileName))
            .value_or(std::string());
    std::string lines;
    for (const char* key : {kUpdateServerKey, kHomePageKey, kMakerNameKey, kContactQqKey,
                            kContactEmailKey, kSkinPasswordKey, kPublisherKeyKey}) {
        std::string value = iniFind(defaults, kInstallationSection, key).value_or(std::string());
        // One line per key: a line break inside a value would add keys of its own.
        value = value.substr(0, value.find_first_of("\r\n"));
        lines.append(key).append("=").append(value).append("\n");
    }
    return lines;
}

}  // namespace

#ifndef _WIN32
PersonalFolders personalFolders() {
    PersonalFolders folders{folderFrom("XDG_CONFIG_HOME", ".config"),
                            folderFrom("XDG_DATA_HOME", ".local/share")};
    if (folders.settings.empty() || folders.data.empty()) return {};
    return folders;
}
#endif

bool isSharedInstallation(const std::string& programDirectory) {
    if (fs::exists(utf8Path(fileInDirectory(programDirectory, kInstallationDefaultsFileName))))
        return true;
    return ::access(programDirectory.c_str(), W_OK) != 0;
}

PersonalSetup preparePersonalInstallation(const std::string& programDirectory,
                                          const PersonalFolders& folders,
                                          const std::string& versionGbk) {
    PersonalSetup result;
    if (folders.settings.empty() || folders.data.empty()) {
        result.problem = "找不到用户的主文件夹（环境变量 HOME 未设置），无法保存个人设置。";
        return result;
    }
    const std::string iniPath = fileInDirectory(folders.settings, kInstallationFileName);
    std::error_code error;
    if (fs::exists(utf8Path(iniPath), error)) {
        result.ok = true;
        return result;
    }

    std::vector<fs::path> made;  // folders and files this call made, removed again on failure
    auto fail = [&](std::string problem) {
        for (auto it = made.rbegin(); it != made.rend(); ++it) {
            std::error_code ignored;
            fs::remove(*it, ignored);
        }
        result.problem = std::move(problem);
        return result;
    };
    std::string problem;
    if (!makeFolders(utf8Path(folders.settings).parent_path(), made, problem) ||
        !makeFolders(utf8Path(folders.data).parent_path(), made, problem)) {
        return fail(problem);
    }
    const std::string password = generateStorePassword();
    if (password.empty()) return fail("无法生成数据库密码：系统的随机数来源不可用。");

    // A store left without its settings file cannot be opened any more; it is kept aside.
    const std::string storePath = fileInDirectory(folders.data, kStoreName);
    if (fs::exists(utf8Path(storePath), error)) {
        fs::rename(utf8Path(storePath), utf8Path(storePath + ".bak"), error);
        if (error) return fail("无法移开旧的数据库 " + storePath + "：" + error.message());
    }
    if (RecordStore::create(storePath, password, versionGbk, 1) != StoreCreation::Created) {
        return fail("无法创建数据库 " + storePath);
    }
    made.push_back(utf8Path(storePath));

    std::string content = "[";
    content.append(kInstallationSection).append("]\n");
    content.append(kStorePasswordKey).append("=").append(password).append("\n");
    content.append(kStoreFileKey).append("=").append(storePath).append("\n");
    content.append(defaultLines(programDirectory));
    if (!replaceFileAtomically(iniPath, content, 0600)) {
        return fail("无法写入设置文件 " + iniPath);
    }
    result.ok = true;
    return result;
}

}  // namespace tovi
