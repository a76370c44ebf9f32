/*
 * Looks for the updater file in the given folder and starts it, telling an absent file apart from
 * one that would not start.
 */
#include "services/update_launcher.h"

#include <sys/stat.h>

#include "platform/installation.h"
#include "platform/program_files.h"
#include "platform/spawn.h"

namespace tovi {

UpdaterStart startUpdater(const std::string& directory) {
    const std::string path = fileInDirectory(directory, updaterFileName());
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return UpdaterStart::Missing;
    return startProgram(path) ? UpdaterStart::Started : UpdaterStart::Failed;
}

}  // namespace tovi
