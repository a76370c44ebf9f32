#pragma once
// An installation for every user (a system package): the programs lie in a folder the user
// cannot write, and each user gets a settings folder and a data folder of their own, made on the
// first start. The settings folder holds config.ini and installation.ini (with a store password
// of its own), the data folder the record store.
#include <string>

namespace tovi {

// Beside the programs of an installation for every user: the settings that every user's
// installation.ini starts from (update server, home page, contact details, publisher key).
// It never holds a store password.
inline constexpr const char* kInstallationDefaultsFileName = "installation-defaults.ini";

struct PersonalFolders {
    std::string settings;  // $XDG_CONFIG_HOME/tovi/ (default ~/.config/tovi/)
    std::string data;      // $XDG_DATA_HOME/tovi/ (default ~/.local/share/tovi/)
};

// The user's folders from the environment; a relative XDG value is ignored, as the XDG rules
// ask. Both empty when neither the XDG variable nor HOME gives an absolute folder.
PersonalFolders personalFolders();

// Whether the program in `programDirectory` is an installation for every user: its folder holds
// the defaults file, or the user cannot write to it.
bool isSharedInstallation(const std::string& programDirectory);

struct PersonalSetup {
    bool ok = false;
    std::string problem;  // UTF-8, for the user, when not ok
};

// Makes the user's installation on the first start: both folders (mode 0700), a record store
// holding `versionGbk` with a fresh password, and installation.ini (mode 0600) from the
// defaults beside the programs plus that password and the store's place. installation.ini is
// written last, so its presence means a complete installation; when it already exists nothing
// is touched. On a failure everything made by this call is removed again.
PersonalSetup preparePersonalInstallation(const std::string& programDirectory,
                                          const PersonalFolders& folders,
                                          const std::string& versionGbk);

}  // namespace tovi
