#pragma once
// Whole-file reading and crash-safe replacement, shared by the INI files and the record store:
// a new content is written to a temporary file beside its target and renamed over it, and the
// folder is flushed afterwards, so a crash leaves the old or the new file, never a mixture.
#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tovi {

// Replaces (or creates) the file at `path` with `content` through a temporary file in the same
// folder and a rename. An existing file keeps its permission bits; a new file gets `newFileMode`
// exactly when given, otherwise 0666 less the process's umask. A symbolic link is followed, so
// the file it points to is replaced. Returns false, leaving the file as it was, on any failure,
// including a file that is not writable.
bool replaceFileAtomically(const std::string& path, std::string_view content,
                           std::optional<mode_t> newFileMode = std::nullopt);

// Creates a new, empty file with a unique hidden name (".NAME.tmpNNNN") in the folder of
// `target`, opened for writing with `mode` (less the umask). Returns the descriptor and sets
// `tempPath`, or returns -1. Files of that form older than the start of this run (left by a
// run that was killed) are removed first.
int createTemporaryBeside(const std::string& target, mode_t mode, std::string& tempPath);

// Renames `from` to `to`, replacing a file already there (which Windows' plain rename refuses).
bool renameReplacing(const std::string& from, const std::string& to);

enum class NoReplaceMove { Moved, TargetExists, Failed };

// Moves `from` to `to` only when nothing is at `to` yet, in one step (no other process can
// make `to` in between). Where the file system cannot rename without replacing, `from` gets a
// second name `to` (a hard link, which never replaces either) and keeps its own.
NoReplaceMove moveWithoutReplacing(const std::string& from, const std::string& to);

// Gives the file `existing` a second name `link` (a hard link); -1 with errno set (EEXIST when
// `link` exists) on failure.
int makeHardLink(const std::string& existing, const std::string& link);

// Leaves the file or folder at `path` to its owner alone: mode 0600 for a file and 0700 for a
// folder on Linux, an access list with only the current user on Windows.
bool restrictToOwner(const std::string& path);

// Space free for this process on the file system of `folder`; nullopt when unknown.
std::optional<std::uint64_t> freeSpace(const std::string& folder);

// A new, empty folder of this process's own for temporary files, named `stem` and a unique
// suffix, in $TMPDIR (default /tmp) on Linux and in the user's temporary folder on Windows;
// empty when it cannot be made.
std::string makeScratchFolder(const std::string& stem);

// Whether a new file can be made in `folder` (tried with a temporary file, removed at once).
bool canWriteInFolder(const std::string& folder);

// The folder part of a path ("." when it has none).
std::string parentFolder(const std::string& path);

// Flushes a folder's entries to disk after a rename into it; failures are ignored.
void syncFolder(const std::string& folder);

// Writes all of `data` to the descriptor, going on after short or interrupted writes; false
// when a write fails.
bool writeAll(int fd, std::string_view data);

// The whole content of a regular file; nullopt when it cannot be read or is no regular file (a
// FIFO, a folder, a dangling link), which it never waits for, or when it holds more than
// `maxBytes` (nothing beyond them is read into memory).
std::optional<std::string> readWholeFile(const std::string& path,
                                         std::size_t maxBytes = std::size_t(-1));

}  // namespace tovi
