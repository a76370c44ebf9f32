#pragma once
// The update-check launcher's start of the updater beside the main program.
#include <string>

namespace tovi {

enum class UpdaterStart {
    Missing,  // no updater file in the folder: the main program ends
    Started,
    Failed,  // present but could not be started; nothing is reported
};

// Starts the updater in `directory` (the program folder) with no arguments, without waiting.
UpdaterStart startUpdater(const std::string& directory);

}  // namespace tovi
