#include "services/memory_release.h"

#include <unistd.h>

#include "platform/process_tools.h"
#include "platform/program_directory.h"
#include "platform/spawn.h"

namespace tovi {

std::string releaseToolPath() {
#ifdef _WIN32
    return systemFolder() + kReleaseToolName + kExecutableSuffix;
#else
    return std::string(kSystemToolFolder) + kReleaseToolName + kExecutableSuffix;
#endif
}

int releaseMemoryOf(const std::string& tool, const std::vector<int>& processIds) {
    // Every start would fail the same way; a missing tool ends the pass silently.
#ifdef _WIN32
    // Windows knows no execute permission (the runtime refuses X_OK): a file is a program.
    if (::access(tool.c_str(), F_OK) != 0) return 0;
#else
    if (::access(tool.c_str(), X_OK) != 0) return 0;
#endif
    int runs = 0;
    for (int id : processIds) {
        if (runProgramAndWait(tool, {std::to_string(id)})) ++runs;
    }
    return runs;
}

int releaseMemory(const std::string& tool) {
    std::vector<int> ids;
    for (const ProcessEntry& entry : listProcesses()) ids.push_back(entry.processId);
    return releaseMemoryOf(tool, ids);
}

}  // namespace tovi
