#include <windows.h>
// windows.h first: the shell's declarations need its types.
#include <shellapi.h>
// The C runtime's descriptor modes.
#include <fcntl.h>
#include <io.h>

#include "platform/command_line.h"
#include "platform/wide_win.h"

namespace tovi {

std::vector<std::string> utf8Arguments(int argc, char** argv) {
    int count = 0;
    LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (wide == nullptr) return std::vector<std::string>(argv, argv + argc);
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i) arguments.push_back(utf8FromWide(wide[i]));
    ::LocalFree(wide);
    return arguments;
}

void useBinaryStandardStreams() {
    for (int fd : {0, 1, 2}) ::_setmode(fd, _O_BINARY);
}

}  // namespace tovi
