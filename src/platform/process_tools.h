#pragma once
// Process tools shared by the main program and the updater: a snapshot of the running processes
// taken from /proc, a look-up by executable file name, and termination of a process
// known by its id and folder.
//
// Only the current user's processes are in a snapshot, so the tools never see (or stop) another
// user's programs; processes whose executable cannot be read (kernel threads, zombies) are left
// out. Executable names are GBK like every domain text: the file name's UTF-8 bytes converted,
// or kept as they are when GBK cannot hold them.
#include <string>
#include <string_view>
#include <vector>

namespace tovi {

struct ProcessEntry {
    int processId = 0;
    int parentProcessId = 0;
    int threadCount = 0;
    std::string exeFile;  // executable file name without folder (GBK)
};

// One snapshot, in ascending order of process id.
using ProcessList = std::vector<ProcessEntry>;

// A fresh snapshot; empty when /proc cannot be read.
ProcessList listProcesses();

// The id of the first process of a fresh snapshot whose executable file name equals `exeName`
// byte for byte; 0 when there is none (and always for the empty name).
int processIdByName(std::string_view exeName);

// Kills (SIGKILL) process `pid` only when it is the current user's and its executable file lies
// directly in `folder` (both compared as real paths), so a process that merely bears the same
// name is never touched. True when the signal was delivered.
bool terminateProcessInFolder(int pid, const std::string& folder);

// GBK form of a UTF-8 name for comparisons with the tools' results: each character that GBK
// cannot hold stays as its UTF-8 bytes.
std::string gbkNameFromUtf8(std::string_view utf8);

}  // namespace tovi
