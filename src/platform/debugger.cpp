/*
 * Reads the process's own status line by line up to the TracerPid entry; if the file cannot be
 * opened, the answer is false.
 */
#include "platform/debugger.h"

#include <cstdlib>
#include <fstream>
#include <string>

namespace tovi {

bool debuggerAttached() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("TracerPid:", 0) == 0) {
            return std::strtol(line.c_str() + 10, nullptr, 10) != 0;
        }
    }
    return false;
}

}  // namespace tovi
