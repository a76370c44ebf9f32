#pragma once
// Windows only: whether the system has a program that opens a file of a given kind (its file
// name's extension), as the shell's open action would find it.
#include <string>

namespace tovi {

#ifdef _WIN32
bool hasAssociatedProgram(const std::string& path);
#endif

}  // namespace tovi
