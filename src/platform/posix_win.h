#pragma once
// Windows only, included before every source file of the Windows build: the few POSIX calls and
// flags that the C runtime lacks, with the meaning they have there. File names are UTF-8: the
// programs declare UTF-8 as their code page in their manifest, so the runtime's narrow calls
// take UTF-8, and every file is opened in binary mode (binmode.o).
#ifdef __cplusplus
#include <direct.h>
#include <errno.h>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#ifndef O_CLOEXEC
#define O_CLOEXEC _O_NOINHERIT
#endif
#ifndef O_NONBLOCK
#define O_NONBLOCK 0
#endif
#ifndef O_NOFOLLOW
#define O_NOFOLLOW 0
#endif
// The C runtime reports a full disk and an exceeded quota alike, as ENOSPC.
#ifndef EDQUOT
#define EDQUOT ENOSPC
#endif
#ifndef S_IFLNK
#define S_IFLNK 0120000
#endif
#ifndef S_IFSOCK
#define S_IFSOCK 0140000
#endif
#ifndef S_ISLNK
#define S_ISLNK(mode) (((mode)&S_IFMT) == S_IFLNK)
#endif
#ifndef S_ISSOCK
#define S_ISSOCK(mode) (((mode)&S_IFMT) == S_IFSOCK)
#endif

// Permission bits and owners are not files' access control on Windows: changing them does
// nothing (private files get an access list through restrictToOwner).
inline int fchmod(int, mode_t) {
    return 0;
}
inline int fchown(int, unsigned, unsigned) {
    return 0;
}
inline int fsync(int fd) {
    return ::_commit(fd);
}
// Windows has no symbolic links that these programs make or follow.
inline int lstat(const char* path, struct stat* st) {
    return ::stat(path, st);
}
inline int mkdir(const char* path, mode_t) {
    return ::_mkdir(path);
}
#endif
