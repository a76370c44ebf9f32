#pragma once
// Stand-in programs for the services' tests: small shell scripts that append one line per start
// to a log ("<number of arguments> <arguments...>"), and say so when two runs overlap.
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace tovi::testing {

// Writes an executable script at `path` that logs its arguments to `log`; a run that starts
// while another is still running logs "overlap". `pause` is a sleep argument ("0.02").
inline void writeStandIn(const std::string& path, const std::string& log,
                         const std::string& pause = "0") {
    const std::string lock = log + ".running";
    std::ofstream(path, std::ios::trunc)
        << "#!/bin/sh\n"
        << "mkdir '" << lock << "' 2>/dev/null || echo overlap >> '" << log << "'\n"
        << "echo \"$# $*\" >> '" << log << "'\n"
        << "sleep " << pause << "\n"
        << "rmdir '" << lock << "'\n";
    ::chmod(path.c_str(), 0755);
}

inline std::vector<std::string> logLines(const std::string& log) {
    std::vector<std::string> lines;
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Waits up to `seconds` for `done` to hold.
template <typename Done>
bool waitUntil(Done done, double seconds = 10) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace tovi::testing
