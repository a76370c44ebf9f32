#pragma once
#include <string>

namespace tovi {

// The platform's path separator, which programDirectory always ends with (Windows takes the
// forward slash as well, and programDirectory gives it there too).
inline constexpr char kPathSeparator = '/';
// Suffix of executable file names on this platform.
#ifdef _WIN32
inline constexpr const char* kExecutableSuffix = ".exe";
#else
inline constexpr const char* kExecutableSuffix = "";
#endif

// The folder of the running executable, ending in the path separator. Empty when it cannot be
// determined.
std::string programDirectory();

#ifdef _WIN32
// Windows' system folder (System32), with forward slashes and ending in one.
std::string systemFolder();
#endif

}  // namespace tovi
