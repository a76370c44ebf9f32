#pragma once
#include <string>

namespace tovi {

// The platform's path separator, which programDirectory always ends with.
inline constexpr char kPathSeparator = '/';
// Suffix of executable file names on this platform.
inline constexpr const char* kExecutableSuffix = "";

// The folder of the running executable, ending in the path separator. Empty when it cannot be
// determined.
std::string programDirectory();

}  // namespace tovi
