#pragma once
// The memory release: one pass runs the outside tool once for every process of a snapshot, with
// the process id as its one argument, one run after another.
#include <string>
#include <vector>

namespace tovi {

// The folder of the outside tools on Linux (on Windows the system folder), and the tool that
// trims a process's working set. It is not part of this system and is normally absent.
inline constexpr const char* kSystemToolFolder = "/usr/lib/tovi/";
inline constexpr const char* kReleaseToolName = "empty";

// kSystemToolFolder followed by the tool's file name.
std::string releaseToolPath();

// Runs `tool` with each id in turn (hidden, awaited). Without an executable at `tool` the pass
// ends at once. The number of runs started.
int releaseMemoryOf(const std::string& tool, const std::vector<int>& processIds);

// One pass over a fresh process snapshot; an empty snapshot ends the pass at once.
int releaseMemory(const std::string& tool = releaseToolPath());

}  // namespace tovi
