// tovi-cli: runs the program's core from the command line, UTF-8 in and out.
#include <algorithm>
#include <cstring>
#include <iostream>

#include "cli/commands.h"
#include "cli/streams.h"

namespace {

using namespace tovi::cli;

int dispatch(int argc, char** argv) {
    if (argc < 2 || std::string_view(argv[1]) == "help" || std::string_view(argv[1]) == "--help") {
        if (argc < 2) return usageError("usage: tovi-cli COMMAND [ARGS...] (try tovi-cli help)");
        std::cout << "usage: tovi-cli COMMAND [ARGS...]\n";
        auto list = commands();
        std::sort(list.begin(), list.end(),
                  [](const Command& a, const Command& b) { return a.name < b.name; });
        for (const auto& c : list) std::cout << "  " << c.usage << "\n";
        return 0;
    }
    // Two-word commands ("report score") take precedence over one-word ones.
    if (argc >= 3) {
        const std::string twoWords = std::string(argv[1]) + " " + argv[2];
        for (const auto& c : commands()) {
            if (c.name == twoWords) return c.run(Args(argv + 3, argv + argc));
        }
    }
    const std::string name = argv[1];
    for (const auto& c : commands()) {
        if (c.name == name) return c.run(Args(argv + 2, argv + argc));
    }
    return usageError("unknown command " + quoteArg(name) + " (try tovi-cli help)");
}

}  // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    DescriptorOutput out(1);
    std::streambuf* const original = std::cout.rdbuf(&out);
    int code = dispatch(argc, argv);
    std::cout.flush();
    std::cout.rdbuf(original);
    if (out.error() != 0) {
        code = failure(std::string("cannot write the output: ") + std::strerror(out.error()));
    }
    return code;
}
