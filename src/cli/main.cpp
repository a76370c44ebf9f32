// tovi-cli: runs the program's core from the command line, UTF-8 in and out.
#include <algorithm>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/streams.h"
#include "platform/command_line.h"

namespace {

using namespace tovi::cli;

bool isHelp(std::string_view arg) {
    return arg == "help" || arg == "--help" || arg == "-h";
}

// The usage lines of every command, or of the commands called `name` ("report score" also
// answers to "report").
int printUsage(std::string_view name = {}) {
    auto list = commands();
    std::sort(list.begin(), list.end(),
              [](const Command& a, const Command& b) { return a.name < b.name; });
    bool any = false;
    for (const auto& c : list) {
        const bool match =
            name.empty() || c.name == name || c.name.starts_with(std::string(name) + " ");
        if (!match) continue;
        if (!any && name.empty()) std::cout << "usage: tovi-cli COMMAND [ARGS...]\n";
        std::cout << (name.empty() ? "  " : "usage: tovi-cli ") << c.usage << "\n";
        any = true;
    }
    if (!any) return usageError("unknown command " + quoteArg(name) + " (try tovi-cli help)");
    return 0;
}

// The command named by the first one or two arguments, and how many arguments name it.
std::pair<const Command*, int> findCommand(int argc, char** argv) {
    // Two-word commands ("report score") take precedence over one-word ones.
    if (argc >= 3) {
        const std::string twoWords = std::string(argv[1]) + " " + argv[2];
        for (const auto& c : commands()) {
            if (c.name == twoWords) return {&c, 2};
        }
    }
    for (const auto& c : commands()) {
        if (c.name == argv[1]) return {&c, 1};
    }
    return {nullptr, 0};
}

int dispatch(int argc, char** argv) {
    if (argc < 2) return usageError("usage: tovi-cli COMMAND [ARGS...] (try tovi-cli help)");
    if (isHelp(argv[1])) {
        if (argc == 2) return printUsage();
        if (argc == 3) return printUsage(argv[2]);
        return printUsage(std::string(argv[2]) + " " + argv[3]);
    }
    const auto [command, words] = findCommand(argc, argv);
    if (command == nullptr) {
        return usageError("unknown command " + quoteArg(argv[1]) + " (try tovi-cli help)");
    }
    // `tovi-cli chart --help` shows the command's usage.
    if (argc == 1 + words + 1 && (std::string_view(argv[1 + words]) == "--help" ||
                                  std::string_view(argv[1 + words]) == "-h")) {
        return printUsage(command->name);
    }
    return command->run(Args(argv + 1 + words, argv + argc));
}

}  // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    tovi::useBinaryStandardStreams();
    std::vector<std::string> arguments = tovi::utf8Arguments(argc, argv);
    std::vector<char*> utf8Argv;
    for (std::string& a : arguments) utf8Argv.push_back(a.data());
    utf8Argv.push_back(nullptr);
    DescriptorOutput out(1);
    std::streambuf* const original = std::cout.rdbuf(&out);
    int code = dispatch(int(arguments.size()), utf8Argv.data());
    std::cout.flush();
    std::cout.rdbuf(original);
    if (out.error() != 0) {
        code = failure(std::string("cannot write the output: ") + std::strerror(out.error()));
    }
    return code;
}
