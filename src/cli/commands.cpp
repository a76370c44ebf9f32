#include "cli/commands.h"

#include <iostream>

namespace tovi::cli {
namespace {
std::vector<Command>& registry() {
    static std::vector<Command> all;
    return all;
}
}  // namespace

CommandRegistration::CommandRegistration(Command command) {
    registry().push_back(std::move(command));
}

const std::vector<Command>& commands() {
    return registry();
}

int usageError(std::string_view message) {
    std::cerr << "tovi-cli: " << message << "\n";
    return 2;
}

int failure(std::string_view message) {
    std::cerr << "tovi-cli: " << message << "\n";
    return 1;
}

}  // namespace tovi::cli
