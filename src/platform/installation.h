#pragma once
// Installation settings: the file installation.ini beside the programs (UTF-8, section
// [installation]), read by the main program, the updater and the command-line tool. Nothing
// secret is compiled into the programs; the install step writes this file with mode 0600.
#include <string>

namespace tovi {

inline constexpr const char* kInstallationFileName = "installation.ini";
inline constexpr const char* kInstallationSection = "installation";

// Keys of the [installation] section.
inline constexpr const char* kStorePasswordKey = "store_password";
inline constexpr const char* kUpdateServerKey = "update_server";
inline constexpr const char* kHomePageKey = "home_page";
inline constexpr const char* kMakerNameKey = "maker_name";
inline constexpr const char* kContactQqKey = "contact_qq";
inline constexpr const char* kContactEmailKey = "contact_email";
inline constexpr const char* kSkinPasswordKey = "skin_password";
inline constexpr const char* kPublisherKeyKey = "publisher_key";
// Largest update package the updater fetches, in bytes (the updater's default applies when it
// is missing).
inline constexpr const char* kPackageCeilingKey = "package_ceiling";
inline constexpr const char* kStoreFileKey = "store_file";

struct InstallationSettings {
    std::string storePassword;  // open password of the record store DllLogin.edb
    std::string updateServer;   // the update server's address, e.g. "http://127.0.0.1:8080"
    std::string homePage;       // the maker's home-page address
    std::string makerName;      // the maker's name, shown in the About window
    std::string contactQq;      // the maker's instant-messaging number
    std::string contactEmail;   // the maker's e-mail address
    std::string skinPassword;   // password of the skin file
    std::string publisherKey;   // the publisher's Ed25519 public key, base64
    // The record store's full path where it does not lie beside this file (a user's own
    // settings under an installation for every user); empty: DllLogin.edb in the same folder.
    std::string storeFile;
};

// A fresh random store password in the shape of existing installations' passwords: 20
// characters, 19 Latin letters with both cases present and one decimal digit at a random place.
// Empty only when the system's random source cannot be used.
std::string generateStorePassword();

// `directory` followed by `fileName`, with one path separator between them whether or not
// `directory` already ends in one. An empty directory means the current folder.
std::string fileInDirectory(const std::string& directory, const std::string& fileName);

// Reads installation.ini in `directory` (normally programDirectory()). A missing file, section
// or key gives the empty text for that setting. Values are taken as they are written (UTF-8).
InstallationSettings readInstallationSettings(const std::string& directory);

}  // namespace tovi
