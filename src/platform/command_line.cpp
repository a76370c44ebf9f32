#include "platform/command_line.h"

namespace tovi {

std::vector<std::string> utf8Arguments(int argc, char** argv) {
    return std::vector<std::string>(argv, argv + argc);
}

void useBinaryStandardStreams() {}

}  // namespace tovi
