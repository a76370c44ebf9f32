/*
 * Carries out whole-file reading, crash-safe replacement and the helpers around them with Win32
 * and C runtime calls. A replacement checks its target, writes and commits a temporary file in the
 * same folder, closes it and only then swaps it in, so the target changes in the last step alone.
 * Making a temporary file first clears away leftovers, judged by the start time of this run. Paths
 * are UTF-8 strings, widened just before each system call.
 */
#include <aclapi.h>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <random>

#include "platform/files.h"
#include "platform/wide_win.h"

namespace tovi {
namespace {

// Both separators count; a path that ends in one gives an empty name.
std::string baseName(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// When this run of the program began: temporary files older than that were left by a run that
// was killed before it could remove them.
const ULONGLONG kRunStart = [] {
    // The two 32-bit halves are joined into one 64-bit number, so file times built the same way
    // compare with a plain "<".
    FILETIME now{};
    ::GetSystemTimeAsFileTime(&now);
    return ULONGLONG(now.dwHighDateTime) << 32 | now.dwLowDateTime;
}();

// Removes the regular files `folder`/`prefix`DIGITS that an earlier run left behind.
void removeStaleTemporaries(const std::string& folder, const std::string& prefix) {
    WIN32_FIND_DATAW found{};
    // The wildcard only narrows the search, since Windows also matches it against short 8.3 names;
    // the loop checks each long name itself.
    HANDLE search = ::FindFirstFileW(widePath(folder + "/" + prefix + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        const std::string name = utf8FromWide(found.cFileName);
        if (!name.starts_with(prefix) || name.size() == prefix.size()) continue;
        if (name.substr(prefix.size()).find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        // Links and other reparse points are passed over, so only plain files are deleted.
        if (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) {
            continue;
        }
        const ULONGLONG written = ULONGLONG(found.ftLastWriteTime.dwHighDateTime) << 32 |
                                  found.ftLastWriteTime.dwLowDateTime;
        // Strictly older only: a file written since this run began may still be in use.
        if (written < kRunStart) ::DeleteFileW(widePath(folder + "/" + name).c_str());
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
}

}  // namespace

// The list is built completely before the last call applies it, so a failure on the way leaves the
// path's access as it was.
bool restrictToOwner(const std::string& path) {
    // A protected access list with one entry, full control for the current user, stands in for
    // the owner-only permission bits: no inherited entries, nobody else.
    HANDLE token = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
    // This first call has no buffer and only reports the size needed; its failure is expected.
    DWORD size = 0;
    ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::string buffer(size, '\0');
    const bool haveUser =
        size != 0 && ::GetTokenInformation(token, TokenUser, buffer.data(), size, &size);
    ::CloseHandle(token);
    if (!haveUser) return false;
    // The SID that this structure points to lies inside `buffer`, which must outlive the building
    // of the list below.
    const auto* user = reinterpret_cast<const TOKEN_USER*>(buffer.data());

    EXPLICIT_ACCESSW access{};
    access.grfAccessPermissions = GENERIC_ALL;
    access.grfAccessMode = SET_ACCESS;
    // On a folder the entry passes to files and folders made inside it; on a file it has no such
    // effect.
    access.grfInheritance = SUB_CONTAINERS_AND_OBJECTS_INHERIT;
    access.Trustee.TrusteeForm = TRUSTEE_IS_SID;
    access.Trustee.TrusteeType = TRUSTEE_IS_USER;
    // With TRUSTEE_IS_SID this field carries the SID pointer, not a name, hence the cast.
    access.Trustee.ptstrName = static_cast<LPWSTR>(user->User.Sid);
    PACL acl = nullptr;
    if (::SetEntriesInAclW(1, &access, nullptr, &acl) != ERROR_SUCCESS) return false;
    std::wstring wide = widePath(path);
    // The PROTECTED flag is what cuts off the parent folder's inherited entries; the null owner
    // and group stay unchanged.
    const DWORD result =
        ::SetNamedSecurityInfoW(wide.data(), SE_FILE_OBJECT,
                                DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
                                nullptr, nullptr, acl, nullptr);
    ::LocalFree(acl);
    return result == ERROR_SUCCESS;
}

std::optional<std::uint64_t> freeSpace(const std::string& folder) {
    ULARGE_INTEGER available{};
    // The first result is what the caller may use, which can be less than the disk's free total
    // when quotas apply.
    if (!::GetDiskFreeSpaceExW(widePath(folder).c_str(), &available, nullptr, nullptr)) {
        return std::nullopt;
    }
    return std::uint64_t(available.QuadPart);
}

std::string makeScratchFolder(const std::string& stem) {
    wchar_t base[MAX_PATH + 1] = {};
    const DWORD n = ::GetTempPathW(MAX_PATH + 1, base);
    // 0 is a failure, and a value above MAX_PATH means the path did not fit and `base` holds no
    // usable text.
    if (n == 0 || n > MAX_PATH) return {};
    std::string folder = utf8FromWide(std::wstring_view(base, n));
    for (char& c : folder) {
        if (c == '\\') c = '/';
    }
    if (!folder.empty() && folder.back() != '/') folder += '/';
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string candidate = folder + stem + "-" + std::to_string(random());
        // Creation fails on an existing name, so success proves that the folder is new. Only a
        // name collision is worth another random number; other errors end the loop.
        if (::CreateDirectoryW(widePath(candidate).c_str(), nullptr)) return candidate;
        if (::GetLastError() != ERROR_ALREADY_EXISTS) break;
    }
    return {};
}

// Write-through makes the call return only once the move is on disk, which is why syncFolder has
// nothing left to do.
bool renameReplacing(const std::string& from, const std::string& to) {
    return ::MoveFileExW(widePath(from).c_str(), widePath(to).c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

NoReplaceMove moveWithoutReplacing(const std::string& from, const std::string& to) {
    // Without MOVEFILE_REPLACE_EXISTING the move refuses an existing target.
    if (::MoveFileExW(widePath(from).c_str(), widePath(to).c_str(), MOVEFILE_WRITE_THROUGH)) {
        return NoReplaceMove::Moved;
    }
    const DWORD error = ::GetLastError();
    return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS ? NoReplaceMove::TargetExists
                                                                       : NoReplaceMove::Failed;
}

int makeHardLink(const std::string& existing, const std::string& link) {
    // The system call takes the new name first, the reverse of this function's order.
    if (::CreateHardLinkW(widePath(link).c_str(), widePath(existing).c_str(), nullptr)) return 0;
    const DWORD error = ::GetLastError();
    // Callers can tell only "name taken" from the rest, as every other error becomes EIO.
    errno = error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS ? EEXIST : EIO;
    return -1;
}

bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        // _write returns an int, so a chunk must stay within its range: 3 GiB go out as three
        // writes of 1 GiB.
        const unsigned chunk = unsigned(std::min<std::size_t>(data.size(), 1u << 30));
        const int n = ::_write(fd, data.data(), chunk);
        if (n < 0) return false;
        data.remove_prefix(std::size_t(n));
    }
    return true;
}

std::optional<std::string> readWholeFile(const std::string& path, std::size_t maxBytes) {
    // Sharing everything lets other processes write, rename or delete the file while it is being
    // read.
    HANDLE file = ::CreateFileW(widePath(path).c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    // The handle is checked after opening, so the answer concerns the very object that will be
    // read.
    if (::GetFileType(file) != FILE_TYPE_DISK || !::GetFileInformationByHandle(file, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        ::CloseHandle(file);
        return std::nullopt;
    }
    std::string data;
    char buffer[65536];
    for (;;) {
        DWORD n = 0;
        if (!::ReadFile(file, buffer, sizeof buffer, &n, nullptr)) {
            ::CloseHandle(file);
            return std::nullopt;
        }
        // A successful read of zero bytes is the end of the file.
        if (n == 0) break;
        // `data` never exceeds the limit, so the subtraction cannot wrap, whereas a sum could with
        // the default limit. With a limit of 100000, a first read of 65536 leaves 34464, and a
        // second of 34465 is refused.
        if (std::size_t(n) > maxBytes - data.size()) {
            ::CloseHandle(file);
            return std::nullopt;
        }
        data.append(buffer, n);
    }
    ::CloseHandle(file);
    return data;
}

bool replaceFileAtomically(const std::string& path, std::string_view content,
                           std::optional<mode_t> newFileMode) {
    if (path.empty()) return false;
    const std::wstring target = widePath(path);
    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (exists && (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY))) {
        // A read-only file stays as it is, as with the profile functions.
        return false;
    }
    // Only a missing file counts as new. A missing folder or a denied query gives another error
    // and stops here.
    if (!exists && ::GetLastError() != ERROR_FILE_NOT_FOUND) return false;

    std::string temp;
    const int fd = createTemporaryBeside(path, 0666, temp);
    if (fd < 0) return false;
    // The content must be on disk before the rename, or a crash could leave the final name on
    // unwritten data.
    bool ok = writeAll(fd, content) && ::_commit(fd) == 0;
    // The close stands first in the condition so that it runs after a failed write too; an open
    // descriptor would also block the move.
    ok = (::_close(fd) == 0) && ok;
    const std::wstring wideTemp = widePath(temp);
    if (ok && exists) {
        // ReplaceFile keeps the replaced file's access list and attributes; where it is not
        // available the plain replacing move does the job.
        ok = ::ReplaceFileW(target.c_str(), wideTemp.c_str(), nullptr,
                            REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr) ||
             renameReplacing(temp, path);
    } else if (ok) {
        // A mode without group and other bits asks for privacy: 0600 & 077 is 0, while 0644 & 077
        // is 044 and keeps the inherited list. It is applied before the rename, so the final name
        // never shows a wider list.
        if (newFileMode && (*newFileMode & 077) == 0) ok = restrictToOwner(temp);
        ok = ok && renameReplacing(temp, path);
    }
    if (!ok) {
        ::DeleteFileW(wideTemp.c_str());
        return false;
    }
    return true;
}

std::string parentFolder(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    if (slash == std::string::npos) return ".";
    // For "/name" the separator itself is the folder.
    if (slash == 0) return path.substr(0, 1);
    // The separator is kept because "C:" alone means the current folder of that drive.
    if (slash == 2 && path[1] == ':') return path.substr(0, 3);  // "C:/"
    return path.substr(0, slash);
}

int createTemporaryBeside(const std::string& target, mode_t mode, std::string& tempPath) {
    const std::string folder = parentFolder(target);
    // For "data/a.ini" the files are named "data/.a.ini.tmp" and up to nine digits, the form that
    // removeStaleTemporaries recognises; both must change together.
    const std::string prefix = "." + baseName(target) + ".tmp";
    removeStaleTemporaries(folder, prefix);
    const std::string stem = folder + "/" + prefix;
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = stem + std::to_string(random() % 1000000000u);
        // _O_EXCL refuses an existing name, so two processes cannot share a file. _O_BINARY keeps
        // line ends untranslated, and _O_NOINHERIT keeps the descriptor from child processes.
        const int fd = ::_wopen(widePath(tempPath).c_str(),
                                _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                                _S_IREAD | _S_IWRITE);
        if (fd >= 0) {
            if ((mode & 077) == 0) restrictToOwner(tempPath);
            return fd;
        }
        // Only a taken name is retried; a missing or unwritable folder would fail each time.
        if (errno != EEXIST) break;
    }
    tempPath.clear();
    return -1;
}

bool canWriteInFolder(const std::string& folder) {
    std::string probe;
    // "probe" only lends its name to the temporary file; no file called that is touched.
    const int fd =
        createTemporaryBeside((folder.empty() ? std::string(".") : folder) + "/probe", 0600, probe);
    if (fd < 0) return false;
    ::_close(fd);
    ::DeleteFileW(widePath(probe).c_str());
    return true;
}

void syncFolder(const std::string&) {
    // A move with MOVEFILE_WRITE_THROUGH has already reached the disk.
}

}  // namespace tovi
