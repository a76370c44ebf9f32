#pragma once
// Unpacking the update package (a zip file held in memory, libzip) over the installation, in a
// safe form:
//
// - Every entry is checked before anything is written. The whole package is refused when an
//   entry's path is absolute, has a ".." component, a drive ("C:") or a backslash, or when an
//   entry is a symbolic link or another special file.
// - Entry names stored without the UTF-8 flag are GBK (zips made on Chinese Windows) and are
//   decoded to the UTF-8 file names of this system.
// - Each file is first written to a temporary file in its folder; only when every file has been
//   written are they renamed over the old ones. A failure while writing leaves the installation
//   as it was.
// - A file gets the permission bits stored in the package, less write access for group and
//   others and the set-id bits; without them it keeps those of the file it replaces (0644 for
//   a new file). A program that was executable stays executable.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tovi {

struct PackageEntry {
    std::uint64_t index = 0;  // entry number in the zip
    std::string path;         // relative UTF-8 path, "/"-separated, no "." or empty parts
    bool directory = false;
    int mode = -1;  // permission bits stored in the package, or -1
};

struct PackageCheck {
    bool safe = false;
    std::string problem;  // why the package was refused (UTF-8), empty when safe
    std::vector<PackageEntry> entries;
};

// Reads and checks every entry of the zip in `zipBytes` without writing anything.
PackageCheck checkPackage(std::string_view zipBytes);

enum class UnpackResult {
    Unpacked,  // every entry is in place
    Refused,   // not a zip, or an unsafe entry: nothing written
    Failed,    // a file could not be written: nothing changed
};

struct UnpackOutcome {
    UnpackResult result = UnpackResult::Failed;
    std::string problem;  // UTF-8, empty when unpacked
};

// Unpacks the zip in `zipBytes` below `targetFolder`.
UnpackOutcome unpackPackage(std::string_view zipBytes, const std::string& targetFolder);

}  // namespace tovi
