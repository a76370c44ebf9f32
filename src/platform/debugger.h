#pragma once
// Detects a debugger (or any other tracer) attached to the running process.
namespace tovi {

// True when another process traces this one (the TracerPid of /proc/self/status is not 0).
bool debuggerAttached();

}  // namespace tovi
