#include <windows.h>
// windows.h first: the shell's declarations need its types.
#include <knownfolders.h>
#include <shlobj.h>

#include "platform/personal_installation.h"
#include "platform/wide_win.h"

namespace tovi {
namespace {

// The known folder `id` of the current user with "/tovi/" appended; empty when it is unknown.
std::string knownFolder(REFKNOWNFOLDERID id) {
    PWSTR path = nullptr;
    std::string folder;
    if (::SHGetKnownFolderPath(id, KF_FLAG_CREATE, nullptr, &path) == S_OK && path) {
        folder = utf8FromWide(path);
        for (char& c : folder) {
            if (c == '\\') c = '/';
        }
        if (!folder.empty() && folder.back() != '/') folder += '/';
        folder += "tovi/";
    }
    ::CoTaskMemFree(path);
    return folder;
}

}  // namespace

// Settings in the roaming application data (they follow the user), the record store in the
// local one.
PersonalFolders personalFolders() {
    PersonalFolders folders{knownFolder(FOLDERID_RoamingAppData),
                            knownFolder(FOLDERID_LocalAppData)};
    if (folders.settings.empty() || folders.data.empty()) return {};
    return folders;
}

}  // namespace tovi
