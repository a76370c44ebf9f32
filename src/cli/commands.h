#pragma once
// Command registry of tovi-cli. Each command lives in its own file and registers itself with a
// static CommandRegistration; main() dispatches on the first argument. The argument rules every
// command shares are in cli/arguments.h, the JSON writing in cli/json_text.h, the batch input in
// cli/batch_lines.h; this header brings them along for the commands' files.
#include <string>
#include <string_view>
#include <vector>

#include "cli/arguments.h"
#include "cli/batch_lines.h"
#include "cli/json_text.h"

namespace tovi::cli {

struct Command {
    std::string name;   // "chart", "store", ...
    std::string usage;  // one line, shown by `tovi-cli help`
    int (*run)(const Args& args);
};

struct CommandRegistration {
    explicit CommandRegistration(Command command);
};

const std::vector<Command>& commands();

// Bad arguments: prints "tovi-cli: MESSAGE" on stderr and returns exit code 2.
int usageError(std::string_view message);

// A failure of the operation itself (a file that cannot be written, a store that does not
// open): prints "tovi-cli: MESSAGE" on stderr and returns exit code 1.
int failure(std::string_view message);

}  // namespace tovi::cli
