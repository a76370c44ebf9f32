#pragma once
// File names and window class names by which the main program and the updater find each other.
#include <string>

#include "platform/program_directory.h"

namespace tovi {

// Window classes: the main window of the main program, and the updater's window.
inline constexpr const char* kMainWindowClass = "Tovisoft:KelvoStandardFrame";
inline constexpr const char* kUpdaterWindowClass = "tovi_ruvex";

// Program files in programDirectory (UTF-8 file names).
inline std::string mainProgramFileName() {
    return std::string("Tovi宝宝取名系统") + kExecutableSuffix;
}
inline std::string updaterFileName() {
    return std::string("ruvex") + kExecutableSuffix;
}

}  // namespace tovi
