#include <windows.h>

#include <thread>

#include "platform/spawn.h"
#include "platform/wide_win.h"

namespace tovi {
namespace {

// One argument quoted so that the C runtime's command-line parser gives it back unchanged:
// backslashes are literal except before a quote, where they are doubled.
void appendQuoted(std::wstring& line, const std::wstring& argument) {
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
        line += argument;
        return;
    }
    line += L'"';
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        if (c == L'"')
            line.append(backslashes * 2 + 1, L'\\');
        else
            line.append(backslashes, L'\\');
        backslashes = 0;
        line += c;
    }
    line.append(backslashes * 2, L'\\');
    line += L'"';
}

// Starts the program; its process handle, or null when it could not be started. `hidden`
// gives it no console window and no standard handles.
HANDLE spawn(const std::string& path, const std::vector<std::string>& arguments, bool hidden) {
    const std::wstring program = widePath(path);
    std::wstring line;
    appendQuoted(line, program);
    for (const std::string& a : arguments) {
        line += L' ';
        appendQuoted(line, wideFromUtf8(a));
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    DWORD flags = CREATE_UNICODE_ENVIRONMENT;
    if (hidden) {
        startup.dwFlags = STARTF_USESHOWWINDOW | STARTF_USESTDHANDLES;
        startup.wShowWindow = SW_HIDE;
        flags |= CREATE_NO_WINDOW;
    }
    PROCESS_INFORMATION info{};
    if (!::CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, flags, nullptr,
                          nullptr, &startup, &info)) {
        return nullptr;
    }
    ::CloseHandle(info.hThread);
    return info.hProcess;
}

}  // namespace

bool startProgram(const std::string& path, const std::vector<std::string>& arguments) {
    HANDLE process = spawn(path, arguments, false);
    if (process == nullptr) return false;
    ::CloseHandle(process);
    return true;
}

bool runProgramAndWait(const std::string& path, const std::vector<std::string>& arguments) {
    HANDLE process = spawn(path, arguments, true);
    if (process == nullptr) return false;
    ::WaitForSingleObject(process, INFINITE);
    ::CloseHandle(process);
    return true;
}

}  // namespace tovi
