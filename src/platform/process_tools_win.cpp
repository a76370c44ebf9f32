#include <windows.h>
// windows.h first: the tool-help and process-status declarations need its types.
#include <psapi.h>
#include <tlhelp32.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/gbk.h"
#include "platform/process_tools.h"
#include "platform/wide_win.h"

namespace tovi {
namespace {

struct HandleCloser {
    void operator()(HANDLE h) const {
        if (h != nullptr && h != INVALID_HANDLE_VALUE) ::CloseHandle(h);
    }
};
using Handle = std::unique_ptr<void, HandleCloser>;

// The user of a process's token, as bytes of its SID; empty when it cannot be read.
std::vector<unsigned char> tokenUser(HANDLE process) {
    HANDLE token = nullptr;
    if (!::OpenProcessToken(process, TOKEN_QUERY, &token)) return {};
    Handle closeToken(token);
    DWORD size = 0;
    ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<unsigned char> buffer(size);
    if (size == 0 || !::GetTokenInformation(token, TokenUser, buffer.data(), size, &size)) {
        return {};
    }
    const auto* user = reinterpret_cast<const TOKEN_USER*>(buffer.data());
    const DWORD length = ::GetLengthSid(user->User.Sid);
    const auto* sid = static_cast<const unsigned char*>(user->User.Sid);
    return std::vector<unsigned char>(sid, sid + length);
}

const std::vector<unsigned char>& myUser() {
    static const std::vector<unsigned char> me = tokenUser(::GetCurrentProcess());
    return me;
}

bool isMine(DWORD pid) {
    Handle process(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid));
    if (!process) return false;
    const std::vector<unsigned char> user = tokenUser(process.get());
    return !user.empty() && user == myUser();
}

// The full path of the executable a process runs, with forward slashes; empty when unknown.
std::string imagePath(HANDLE process) {
    std::wstring path(32768, L'\0');
    DWORD size = DWORD(path.size());
    if (!::QueryFullProcessImageNameW(process, 0, path.data(), &size)) return {};
    path.resize(size);
    std::string utf8 = utf8FromWide(path);
    std::replace(utf8.begin(), utf8.end(), '\\', '/');
    return utf8;
}

// Lower case, forward slashes, no trailing slash: Windows compares paths without case.
std::wstring comparablePath(std::wstring path) {
    std::replace(path.begin(), path.end(), L'/', L'\\');
    while (path.size() > 3 && path.back() == L'\\') path.pop_back();
    if (!path.empty()) ::CharLowerBuffW(path.data(), DWORD(path.size()));
    return path;
}

}  // namespace

std::string gbkNameFromUtf8(std::string_view utf8) {
    return gbkFromUtf8Lenient(utf8, std::nullopt);
}

ProcessList listProcesses() {
    ProcessList list;
    Handle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (snapshot.get() == INVALID_HANDLE_VALUE) return list;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = ::Process32FirstW(snapshot.get(), &entry); more;
         more = ::Process32NextW(snapshot.get(), &entry)) {
        if (entry.th32ProcessID == 0 || !isMine(entry.th32ProcessID)) continue;
        ProcessEntry process;
        process.processId = int(entry.th32ProcessID);
        process.parentProcessId = int(entry.th32ParentProcessID);
        process.threadCount = int(entry.cntThreads);
        process.exeFile = gbkNameFromUtf8(utf8FromWide(entry.szExeFile));
        if (process.exeFile.empty()) continue;
        list.push_back(std::move(process));
    }
    std::sort(list.begin(), list.end(), [](const ProcessEntry& a, const ProcessEntry& b) {
        return a.processId < b.processId;
    });
    return list;
}

int processIdByName(std::string_view exeName) {
    if (exeName.empty()) return 0;
    for (const ProcessEntry& process : listProcesses()) {
        if (process.exeFile == exeName) return process.processId;
    }
    return 0;
}

bool terminateProcessInFolder(int pid, const std::string& folder) {
    if (pid <= 0 || DWORD(pid) == ::GetCurrentProcessId()) return false;
    wchar_t resolved[32768];
    if (::GetFullPathNameW(wideFromUtf8(folder).c_str(), 32768, resolved, nullptr) == 0) {
        return false;
    }
    // The handle pins the process: the checks and the termination are about the same process
    // even if its id is reused meanwhile.
    Handle process(
        ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | PROCESS_TERMINATE, FALSE, DWORD(pid)));
    if (!process) return false;
    const std::vector<unsigned char> user = tokenUser(process.get());
    if (user.empty() || user != myUser()) return false;
    const std::string exe = imagePath(process.get());
    const auto slash = exe.rfind('/');
    if (slash == std::string::npos) return false;
    if (comparablePath(wideFromUtf8(exe.substr(0, slash))) != comparablePath(resolved)) {
        return false;
    }
    return ::TerminateProcess(process.get(), 1) != 0;
}

}  // namespace tovi
