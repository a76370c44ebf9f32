#pragma once
// Unpacking the update package (a zip file, libzip) over the installation, all or nothing:
//
// - Every entry is checked before anything is written. The whole package is refused when an
//   entry's path is absolute, has a ".." component, a drive ("C:") or a backslash, when an
//   entry is a symbolic link or another special file, when a path is both a file and a folder
//   (inside the package, or against what the installation holds), when a path comes twice, or
//   when the sizes pass the limits below (zip bombs are refused before a byte is written).
// - Entry names stored with the UTF-8 flag are UTF-8; names without it are read as UTF-8 when
//   they are valid UTF-8 (as Debian's zip writes them) and as GBK otherwise (zips made on
//   Chinese Windows). Such a name that is valid both ways is marked ambiguous; the publisher's
//   tool refuses it.
// - Files are written to temporary files beside their targets first, then moved into place
//   one by one, each replaced file kept aside under a temporary name until the end. When any
//   step fails, the replaced files are put back, new files and the folders made along the way
//   are removed: the installation stays as it was.
// - Modes are normalised: 0755 for an executable (stored with an execute bit, or replacing an
//   executable file), 0644 for everything else.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovi {

// Limits on what a package may unpack to.
inline constexpr std::uint64_t kMaxPackageEntries = 65536;
inline constexpr std::uint64_t kMaxEntryBytes = std::uint64_t(1) << 30;     // 1 GiB
inline constexpr std::uint64_t kMaxUnpackedBytes = std::uint64_t(2) << 30;  // 2 GiB
// An entry of more than 1 MiB may not unpack to more than 200 times its stored size.
inline constexpr std::uint64_t kMaxCompressionRatio = 200;

struct PackageEntry {
    std::uint64_t index = 0;  // entry number in the zip
    std::string path;         // relative UTF-8 path, "/"-separated, no "." or empty parts
    bool directory = false;
    int mode = -1;           // normalised mode (0644 or 0755) when the package stores one, or -1
    std::uint64_t size = 0;  // unpacked size
    bool ambiguousName = false;  // no UTF-8 flag, and the name is valid UTF-8 and valid GBK
};

struct PackageCheck {
    bool safe = false;
    std::string problem;  // why the package was refused (UTF-8), empty when safe
    std::vector<PackageEntry> entries;
};

// Reads and checks every entry of the zip in `zipBytes`, or of the zip file at `path` (read in
// place, never whole into memory), without writing anything.
PackageCheck checkPackage(std::string_view zipBytes);
PackageCheck checkPackageFile(const std::string& path);

enum class UnpackResult {
    Unpacked,  // every entry is in place
    Refused,   // not a zip, an unsafe entry, or a conflict with the installation: nothing written
    Failed,    // a file could not be written or moved: everything was put back as it was
};

struct UnpackOutcome {
    UnpackResult result = UnpackResult::Failed;
    std::string problem;  // UTF-8, empty when unpacked
};

// How the moves of an update are recorded. With a version, the moves are journalled in the
// target folder (updater/update_journal.h) and the journal is left for the caller to close once
// the version is recorded. `step` is called before each change of the moves (for tests that stop
// the process there).
struct UnpackMoves {
    std::optional<std::string> journalVersion;
    std::function<void()> step;
};

// Unpacks the zip in `zipBytes`, or the zip file at `path`, below `targetFolder`. Before a byte
// is written the folder's file system must have room for every entry (the refusal says how much
// is needed, in Chinese).
UnpackOutcome unpackPackage(std::string_view zipBytes, const std::string& targetFolder,
                            const UnpackMoves& moves = {});
UnpackOutcome unpackPackageFile(const std::string& path, const std::string& targetFolder,
                                const UnpackMoves& moves = {});

// The message for a disk without room: "磁盘空间不足" with the space needed and the space free.
std::string diskSpaceMessage(std::uint64_t needed, std::uint64_t available);

}  // namespace tovi
