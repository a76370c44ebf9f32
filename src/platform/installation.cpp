#include "platform/installation.h"

#include <algorithm>

#include "platform/files.h"
#include "platform/ini.h"
#include "platform/program_directory.h"
#include "platform/sodium_library.h"

namespace tovi {

std::string fileInDirectory(const std::string& directory, const std::string& fileName) {
    if (directory.empty()) return fileName;
    if (directory.back() == kPathSeparator) return directory + fileName;
    return directory + kPathSeparator + fileName;
}

std::string generateStorePassword() {
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    constexpr std::size_t kLength = 20;
    const SodiumLibrary* sodium = sodiumLibrary();
    if (!sodium) return {};
    const auto uniform = sodium->random_uniform;
    for (;;) {
        std::string password(kLength, ' ');
        for (char& c : password) c = kLetters[uniform(sizeof kLetters - 1)];
        password[uniform(kLength)] = char('0' + uniform(10));
        const bool upper = std::any_of(password.begin(), password.end(),
                                       [](char c) { return c >= 'A' && c <= 'Z'; });
        const bool lower = std::any_of(password.begin(), password.end(),
                                       [](char c) { return c >= 'a' && c <= 'z'; });
        if (upper && lower) return password;
    }
}

InstallationSettings readInstallationSettings(const std::string& directory) {
    const std::string path = fileInDirectory(directory, kInstallationFileName);
    InstallationSettings settings;
    // Larger than any settings file: read as missing, the defaults apply.
    const auto content = readWholeFile(path, kMaxIniFileBytes);
    if (!content) return settings;
    auto get = [&](const char* key) {
        return iniFind(*content, kInstallationSection, key).value_or(std::string());
    };
    settings.storePassword = get(kStorePasswordKey);
    settings.updateServer = get(kUpdateServerKey);
    settings.homePage = get(kHomePageKey);
    settings.makerName = get(kMakerNameKey);
    settings.contactQq = get(kContactQqKey);
    settings.contactEmail = get(kContactEmailKey);
    settings.skinPassword = get(kSkinPasswordKey);
    settings.publisherKey = get(kPublisherKeyKey);
    settings.storeFile = get(kStoreFileKey);
    return settings;
}

}  // namespace tovi
