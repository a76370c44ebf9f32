#pragma once
// Starting programs by an argument vector, never through a shell: the program's path is the
// first argument and nothing in the arguments is interpreted.
#include <string>
#include <vector>

namespace tovi {

// Starts `path` with `arguments` (after the program's own name) and does not wait for it. The
// started program inherits the environment and the working folder. A thread of its own reaps
// the program when it ends. False when it could not be started.
bool startProgram(const std::string& path, const std::vector<std::string>& arguments = {});

// Starts `path` with `arguments` with no terminal input or output (hidden) and waits until it
// has ended. False when it could not be started; its exit status is not looked at.
bool runProgramAndWait(const std::string& path, const std::vector<std::string>& arguments);

}  // namespace tovi
