#include "updater/package_unpack.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>

#include "platform/files.h"
#include "platform/gbk.h"
#include "platform/zip_library.h"
#include "updater/update_journal.h"

namespace tovi {
namespace {

// The archive library's functions. Every archive is opened by openArchive, which loads them
// first, so whatever works on an archive finds them loaded.
const ZipLibrary& zip() {
    return *zipLibrary();
}

struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip().discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

Archive openArchive(std::string_view bytes, std::string& problem) {
    if (bytes.empty()) {
        problem = "the package is empty";
        return nullptr;
    }
    if (zipLibrary() == nullptr) {
        problem = "cannot load the zip library";
        return nullptr;
    }
    zip_error_t error;
    zip().error_init(&error);
    zip_source_t* source = zip().source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (!source) {
        problem = "cannot read the package";
        zip().error_fini(&error);
        return nullptr;
    }
    zip_t* archive = zip().open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive) {
        zip().source_free(source);
        problem = std::string("not a valid zip file: ") + zip().error_strerror(&error);
    }
    zip().error_fini(&error);
    return Archive(archive);
}

Archive openArchiveFile(const std::string& path, std::string& problem) {
    if (zipLibrary() == nullptr) {
        problem = "cannot load the zip library";
        return nullptr;
    }
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0) {
        problem = "the package is missing or empty";
        return nullptr;
    }
    int code = 0;
    zip_t* archive = zip().open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive) problem = "not a valid zip file (libzip error " + std::to_string(code) + ")";
    return Archive(archive);
}

bool isAscii(std::string_view text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

// Whether `text` is well-formed UTF-8 (shortest forms, no surrogates, at most U+10FFFF).
bool isValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        std::uint32_t code = 0;
        if (b < 0x80) {
            ++i;
            continue;
        } else if (b >= 0xC2 && b <= 0xDF) {
            length = 2;
            code = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
            code = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
            code = b & 0x07;
        } else {
            return false;
        }
        if (i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            code = (code << 6) | (c & 0x3F);
        }
        if ((length == 3 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) ||
            (length == 4 && (code < 0x10000 || code > 0x10FFFF))) {
            return false;
        }
        i += length;
    }
    return true;
}

// The entry's name as UTF-8: as stored when it is ASCII or flagged as UTF-8; without the flag,
// as stored when it is valid UTF-8, otherwise decoded from GBK. nullopt when it is none of
// these. `ambiguous` tells an unflagged name that GBK could read too.
std::optional<std::string> entryName(zip_t* archive, zip_uint64_t index, bool& ambiguous) {
    ambiguous = false;
    const char* rawName = zip().get_name(archive, index, ZIP_FL_ENC_RAW);
    if (!rawName) return std::nullopt;
    const std::string raw = rawName;
    if (isAscii(raw)) return raw;
    // Strict decoding follows the zip rules: the name as stored when the UTF-8 flag is set, or
    // a conversion from code page 437 (which changes any non-ASCII name) when it is not.
    const char* strict = zip().get_name(archive, index, ZIP_FL_ENC_STRICT);
    const bool flagged = strict && raw == strict;
    if (isValidUtf8(raw)) {
        ambiguous = !flagged && isValidGbk(raw);
        return raw;
    }
    if (flagged) return std::nullopt;
    return utf8FromGbk(raw);
}

// The normalised relative path of `name`, or a description of the trick it plays.
bool normalisePath(const std::string& name, std::string& path, std::string& problem) {
    if (name.empty()) {
        problem = "an entry has an empty name";
        return false;
    }
    if (name.find('\\') != std::string::npos) {
        problem = "entry '" + name + "' contains a backslash";
        return false;
    }
    if (name.front() == '/') {
        problem = "entry '" + name + "' has an absolute path";
        return false;
    }
    if (name.size() >= 2 && name[1] == ':' &&
        ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'))) {
        problem = "entry '" + name + "' names a drive";
        return false;
    }
    path.clear();
    std::size_t start = 0;
    while (start <= name.size()) {
        const auto slash = name.find('/', start);
        const std::size_t end = slash == std::string::npos ? name.size() : slash;
        const std::string part = name.substr(start, end - start);
        if (part == "..") {
            problem = "entry '" + name + "' leaves the installation folder (\"..\")";
            return false;
        }
        if (!part.empty() && part != ".") {
            if (!path.empty()) path += '/';
            path += part;
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return true;
}

// Every folder above `path` ("a/b/c" gives "a", "a/b").
std::vector<std::string> parentsOf(const std::string& path) {
    std::vector<std::string> parents;
    for (std::size_t slash = path.find('/'); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        parents.push_back(path.substr(0, slash));
    }
    return parents;
}

// Reads and checks every entry of an opened archive.
PackageCheck checkEntries(zip_t* archive) {
    PackageCheck check;
    const zip_int64_t count = zip().get_num_entries(archive, 0);
    if (count < 0 || std::uint64_t(count) > kMaxPackageEntries) {
        check.problem =
            "the package has more than " + std::to_string(kMaxPackageEntries) + " entries";
        return check;
    }
    std::map<std::string, bool> kinds;  // path -> is a folder
    std::uint64_t total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = zip_uint64_t(i);
        PackageEntry entry;
        entry.index = index;
        const auto name = entryName(archive, index, entry.ambiguousName);
        if (!name) {
            check.problem =
                "entry " + std::to_string(i) + " has a name that is neither GBK nor UTF-8";
            return check;
        }
        if (!normalisePath(*name, entry.path, check.problem)) return check;
        entry.directory = name->back() == '/';

        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        if (zip().file_get_external_attributes(archive, index, 0, &system, &attributes) == 0 &&
            system == ZIP_OPSYS_UNIX) {
            const mode_t mode = attributes >> 16;
            const mode_t type = mode & S_IFMT;
            if (type == S_IFLNK) {
                check.problem = "entry '" + *name + "' is a symbolic link";
                return check;
            }
            if (type != 0 && type != S_IFREG && type != S_IFDIR) {
                check.problem = "entry '" + *name + "' is not a plain file or folder";
                return check;
            }
            if (type == S_IFDIR) entry.directory = true;
            if (type != 0 || (mode & 07777) != 0) entry.mode = (mode & 0111) ? 0755 : 0644;
        }
        if (entry.path.empty()) {
            if (entry.directory) continue;  // "./": the target folder itself
            check.problem = "entry '" + *name + "' names no file";
            return check;
        }

        if (!entry.directory) {
            zip_stat_t st;
            if (zip().stat_index(archive, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) ||
                !(st.valid & ZIP_STAT_COMP_SIZE)) {
                check.problem = "the size of entry '" + entry.path + "' is unknown";
                return check;
            }
            entry.size = st.size;
            const bool bomb =
                st.size > (std::uint64_t(1) << 20) && st.size / kMaxCompressionRatio > st.comp_size;
            if (st.size > kMaxEntryBytes || bomb) {
                check.problem = "entry '" + entry.path + "' unpacks to too many bytes (" +
                                std::to_string(st.size) + ")";
                return check;
            }
            total += st.size;
            if (total > kMaxUnpackedBytes) {
                check.problem = "the package unpacks to more than " +
                                std::to_string(kMaxUnpackedBytes) + " bytes";
                return check;
            }
        }

        // A path is a file or a folder, never both, and a file comes once.
        for (const std::string& parent : parentsOf(entry.path)) {
            const auto [it, added] = kinds.emplace(parent, true);
            if (!added && !it->second) {
                check.problem = "'" + parent + "' is both a file and a folder in the package";
                return check;
            }
        }
        const auto [it, added] = kinds.emplace(entry.path, entry.directory);
        if (!added && (!entry.directory || !it->second)) {
            check.problem = it->second != entry.directory
                                ? "'" + entry.path + "' is both a file and a folder in the package"
                                : "'" + entry.path + "' comes twice in the package";
            return check;
        }
        check.entries.push_back(std::move(entry));
    }
    check.safe = true;
    return check;
}

// Refuses entries that clash with what the installation holds: a file where the package has a
// folder (or a folder above one of its files), a folder where it has a file, or a link in
// either place.
std::string conflictWithInstallation(const PackageCheck& check, const std::string& root) {
    std::set<std::string> seen;
    for (const PackageEntry& entry : check.entries) {
        std::vector<std::string> folders = parentsOf(entry.path);
        if (entry.directory) folders.push_back(entry.path);
        for (const std::string& folder : folders) {
            if (!seen.insert(folder).second) continue;
            struct stat st {};
            if (::lstat((root + "/" + folder).c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) {
                return "'" + folder + "' is a folder in the package but not in the installation";
            }
        }
        if (entry.directory) continue;
        struct stat st {};
        if (::lstat((root + "/" + entry.path).c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
            return "'" + entry.path + "' is a file in the package but not in the installation";
        }
    }
    return {};
}

// A hidden name beside `target` (".NAME" + `kind` + digits), free now: for the new file before
// it moves in (".new") or for a hard link to the old one (".old"); empty on failure.
std::string freeNameBeside(const std::string& target, const char* kind) {
    const std::size_t slash = target.rfind('/');
    const std::string stem = target.substr(0, slash + 1) + "." + target.substr(slash + 1) + kind;
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string aside = stem + std::to_string(random() % 1000000000u);
        struct stat st {};
        if (::lstat(aside.c_str(), &st) != 0 && errno == ENOENT) return aside;
    }
    return {};
}

// `path` below `root` ("ROOT/a/b" gives "a/b").
std::string relativeTo(const std::string& root, const std::string& path) {
    return path.substr(root.size() + 1);
}

struct Placed {
    std::string target;
    std::string aside;  // the replaced file, or empty for a new file
};

UnpackOutcome unpackArchive(zip_t* archive, const std::string& targetFolder,
                            const UnpackMoves& moves) {
    const PackageCheck check = checkEntries(archive);
    if (!check.safe) return {UnpackResult::Refused, check.problem};
    const std::string root = targetFolder.empty() ? std::string(".") : targetFolder;
    if (std::string clash = conflictWithInstallation(check, root); !clash.empty()) {
        return {UnpackResult::Refused, clash};
    }
    // Room for every new file beside the old ones (which stay until all are in), with a block of
    // slack per file.
    std::uint64_t spaceNeeded = 0;
    for (const PackageEntry& entry : check.entries) spaceNeeded += entry.size + 4096;
    if (const auto available = freeSpace(root); available && *available < spaceNeeded) {
        return {UnpackResult::Refused, diskSpaceMessage(spaceNeeded, *available)};
    }
    const auto step = [&] {
        if (moves.step) moves.step();
    };

    std::vector<std::string> madeFolders;  // in the order they were made
    std::vector<std::string> temporaries;  // written, not yet moved; index as `targets`
    std::vector<std::string> targets;
    std::vector<int> modes;
    std::vector<Placed> placed;
    std::set<std::string> folders;
    auto undo = [&](const std::string& why) {
        for (auto p = placed.rbegin(); p != placed.rend(); ++p) {
            if (p->aside.empty()) {
                ::unlink(p->target.c_str());
            } else {
                renameReplacing(p->aside, p->target);
            }
        }
        for (std::size_t i = placed.size(); i < temporaries.size(); ++i) {
            ::unlink(temporaries[i].c_str());
        }
        for (auto f = madeFolders.rbegin(); f != madeFolders.rend(); ++f) ::rmdir(f->c_str());
        return UnpackOutcome{UnpackResult::Failed, why};
    };
    auto makeFolder = [&](const std::string& folder) {
        if (::mkdir(folder.c_str(), 0755) == 0) {
            madeFolders.push_back(folder);
            return true;
        }
        struct stat st {};
        return errno == EEXIST && ::lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    };

    // Every new file gets a free name beside its place, and every missing folder is listed.
    std::vector<const PackageEntry*> fileEntries;
    std::vector<std::string> plannedFolders;
    std::set<std::string> planned;
    for (const PackageEntry& entry : check.entries) {
        std::vector<std::string> needed = parentsOf(entry.path);
        if (entry.directory) needed.push_back(entry.path);
        for (const std::string& folder : needed) {
            const std::string full = root + "/" + folder;
            struct stat st {};
            if (::lstat(full.c_str(), &st) != 0 && planned.insert(full).second)
                plannedFolders.push_back(full);
        }
        if (entry.directory) continue;
        const std::string target = root + "/" + entry.path;

        struct stat old {};
        const bool exists = ::lstat(target.c_str(), &old) == 0;
        // A file that replaces a program stays a program.
        int mode = entry.mode < 0 ? 0644 : entry.mode;
        if (exists && (old.st_mode & 0111)) mode = 0755;
        const std::string temp = freeNameBeside(target, ".new");
        if (temp.empty()) return undo("无法在 " + parentFolder(target) + " 里写入文件。");
        temporaries.push_back(temp);
        targets.push_back(target);
        modes.push_back(mode);
        fileEntries.push_back(&entry);
        folders.insert(parentFolder(target));
    }

    // The journal names them before anything is made: a run killed while they are written is
    // undone by the next start (the new files and folders go); once all are written and flushed
    // it turns forward, before the first move, and a run killed from there on is finished.
    UpdateJournal journal;
    std::vector<std::string> asides(temporaries.size());
    if (moves.journalVersion) {
        journal.forward = false;
        journal.version = *moves.journalVersion;
        for (const std::string& folder : plannedFolders)
            journal.madeFolders.push_back(relativeTo(root, folder));
        for (std::size_t i = 0; i < temporaries.size(); ++i) {
            struct stat old {};
            if (::lstat(targets[i].c_str(), &old) == 0) {
                asides[i] = freeNameBeside(targets[i], ".old");
                if (asides[i].empty()) return undo("无法保留旧文件 " + targets[i] + "。");
            }
            journal.moves.push_back({relativeTo(root, targets[i]), relativeTo(root, temporaries[i]),
                                     asides[i].empty() ? "" : relativeTo(root, asides[i])});
        }
        step();
        if (!writeUpdateJournal(root, journal)) return undo("无法写入升级记录。");
    }
    const auto undoWritten = [&](const std::string& why) {
        UnpackOutcome outcome = undo(why);
        if (moves.journalVersion) removeUpdateJournal(root);
        return outcome;
    };
    for (const std::string& folder : plannedFolders) {
        step();
        if (!makeFolder(folder))
            return undoWritten("无法创建文件夹 " + relativeTo(root, folder) + "。");
    }

    for (std::size_t i = 0; i < temporaries.size(); ++i) {
        const PackageEntry& entry = *fileEntries[i];
        step();
        const int fd = ::open(temporaries[i].c_str(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) return undoWritten("无法在 " + parentFolder(targets[i]) + " 里写入文件。");
        zip_file_t* file = zip().fopen_index(archive, entry.index, 0);
        bool ok = file != nullptr;
        std::uint64_t written = 0;
        char buffer[65536];
        while (ok) {
            const zip_int64_t n = zip().fread(file, buffer, sizeof buffer);
            if (n < 0) ok = false;
            if (n <= 0) break;
            written += std::uint64_t(n);
            // Never more than the entry said it holds.
            ok = written <= entry.size && writeAll(fd, std::string_view(buffer, std::size_t(n)));
        }
        const int writeError = errno;
        if (file && zip().fclose(file) != 0) ok = false;
        ok = ok && written == entry.size && ::fchmod(fd, mode_t(modes[i])) == 0 && ::fsync(fd) == 0;
        ok = ::close(fd) == 0 && ok;
        if (!ok) {
            if (writeError == ENOSPC || writeError == EDQUOT || errno == ENOSPC)
                return undoWritten(diskSpaceMessage(spaceNeeded, freeSpace(root).value_or(0)));
            return undoWritten("无法解压 " + entry.path + "。");
        }
    }
    if (moves.journalVersion) {
        journal.forward = true;
        step();
        if (!writeUpdateJournal(root, journal)) return undoWritten("无法写入升级记录。");
    }

    // A failure from here on is undone by the journal too, should the undoing be cut short.
    const auto undoMoves = [&](const std::string& why) {
        if (moves.journalVersion) {
            journal.forward = false;
            writeUpdateJournal(root, journal);
        }
        UnpackOutcome outcome = undo(why);
        if (moves.journalVersion) removeUpdateJournal(root);
        return outcome;
    };

    // Then moved into place, each replaced file kept aside until all are in.
    for (std::size_t i = 0; i < temporaries.size(); ++i) {
        Placed p{targets[i], {}};
        struct stat old {};
        if (::lstat(p.target.c_str(), &old) == 0) {
            p.aside = asides[i].empty() ? freeNameBeside(p.target, ".old") : asides[i];
            step();
            if (p.aside.empty() || makeHardLink(p.target, p.aside) != 0)
                return undoMoves("无法保留旧文件 " + p.target + "。");
        }
        step();
        if (!renameReplacing(temporaries[i], p.target)) {
            if (!p.aside.empty()) ::unlink(p.aside.c_str());
            return undoMoves("无法替换 " + p.target + "。");
        }
        placed.push_back(std::move(p));
    }
    step();
    // With a journal, the old files stay until the caller has recorded the version.
    if (!moves.journalVersion) {
        for (const Placed& p : placed) {
            if (!p.aside.empty()) ::unlink(p.aside.c_str());
        }
    }
    for (const auto& folder : folders) syncFolder(folder);
    return {UnpackResult::Unpacked, {}};
}

}  // namespace

PackageCheck checkPackage(std::string_view zipBytes) {
    PackageCheck check;
    const Archive archive = openArchive(zipBytes, check.problem);
    return archive ? checkEntries(archive.get()) : check;
}

PackageCheck checkPackageFile(const std::string& path) {
    PackageCheck check;
    const Archive archive = openArchiveFile(path, check.problem);
    return archive ? checkEntries(archive.get()) : check;
}

UnpackOutcome unpackPackage(std::string_view zipBytes, const std::string& targetFolder,
                            const UnpackMoves& moves) {
    std::string problem;
    const Archive archive = openArchive(zipBytes, problem);
    if (!archive) return {UnpackResult::Refused, problem};
    return unpackArchive(archive.get(), targetFolder, moves);
}

UnpackOutcome unpackPackageFile(const std::string& path, const std::string& targetFolder,
                                const UnpackMoves& moves) {
    std::string problem;
    const Archive archive = openArchiveFile(path, problem);
    if (!archive) return {UnpackResult::Refused, problem};
    return unpackArchive(archive.get(), targetFolder, moves);
}

std::string diskSpaceMessage(std::uint64_t needed, std::uint64_t available) {
    const auto megabytes = [](std::uint64_t bytes) {
        return std::to_string((bytes + 1024 * 1024 - 1) / (1024 * 1024));
    };
    return "磁盘空间不足：升级需要约" + megabytes(needed) + " MB，安装文件夹所在的磁盘只剩" +
           megabytes(available) + " MB可用。请腾出空间后再升级。";
}

}  // namespace tovi
