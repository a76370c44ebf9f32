// The command-line tool's batch lines: splitting a line into its fields, reading names, and the
// error object, which must stay one line of JSON whatever the input holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "cli/commands.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string line(reinterpret_cast<const char*>(data), size);
    std::string first, second;
    if (tovi::cli::splitTwoFields(line, first, second)) {
        std::string gbk, error;
        (void)tovi::cli::parseName("surname", first, gbk, error);
        (void)tovi::cli::parseName("given name", second, gbk, error);
    }
    const std::string object = tovi::cli::lineError(line, "bad line");
    if (object.find('\n') != std::string::npos || object.find('\r') != std::string::npos) {
        std::abort();
    }
    (void)tovi::cli::jsonStringFromGbk(line);
    return 0;
}
