#include "updater/package_unpack.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>

#include "platform/files.h"
#include "platform/gbk.h"
#include "platform/zip_library.h"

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

bool isAscii(std::string_view text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

// The entry's name as UTF-8: as stored when it is ASCII or flagged as UTF-8, otherwise decoded
// from GBK. nullopt when it is neither.
std::optional<std::string> entryName(zip_t* archive, zip_uint64_t index) {
    const char* rawName = zip().get_name(archive, index, ZIP_FL_ENC_RAW);
    if (!rawName) return std::nullopt;
    const std::string raw = rawName;
    if (isAscii(raw)) return raw;
    // Strict decoding follows the zip rules: the name as stored when the UTF-8 flag is set, or
    // a conversion from code page 437 (which changes any non-ASCII name) when it is not.
    const char* strict = zip().get_name(archive, index, ZIP_FL_ENC_STRICT);
    if (strict && raw == strict) return raw;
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

void removeAll(const std::vector<std::string>& paths) {
    for (const auto& p : paths) ::unlink(p.c_str());
}

// Reads and checks every entry of an opened archive.
PackageCheck checkEntries(zip_t* archive) {
    PackageCheck check;
    const zip_int64_t count = zip().get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = zip_uint64_t(i);
        PackageEntry entry;
        entry.index = index;
        const auto name = entryName(archive, index);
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
            // Set-id bits and write access for group and others are never taken over.
            if (type != 0 || (mode & 0777) != 0) entry.mode = int(mode & 0755);
        }
        if (entry.path.empty()) {
            if (entry.directory) continue;  // "./": the target folder itself
            check.problem = "entry '" + *name + "' names no file";
            return check;
        }
        check.entries.push_back(std::move(entry));
    }
    check.safe = true;
    return check;
}

}  // namespace

PackageCheck checkPackage(std::string_view zipBytes) {
    PackageCheck check;
    const Archive archive = openArchive(zipBytes, check.problem);
    return archive ? checkEntries(archive.get()) : check;
}

UnpackOutcome unpackPackage(std::string_view zipBytes, const std::string& targetFolder) {
    namespace fs = std::filesystem;
    std::string problem;
    const Archive archive = openArchive(zipBytes, problem);
    if (!archive) return {UnpackResult::Refused, problem};
    const PackageCheck check = checkEntries(archive.get());
    if (!check.safe) return {UnpackResult::Refused, check.problem};

    const fs::path root(targetFolder);
    std::vector<std::string> temporaries;  // written, not yet renamed
    std::vector<std::string> finals;
    std::set<std::string> folders;
    auto fail = [&](const std::string& why) {
        removeAll(temporaries);
        return UnpackOutcome{UnpackResult::Failed, why};
    };

    for (const PackageEntry& entry : check.entries) {
        const fs::path target = root / entry.path;
        std::error_code error;
        if (entry.directory) {
            fs::create_directories(target, error);
            if (error || !fs::is_directory(target)) return fail("cannot create " + target.string());
            continue;
        }
        fs::create_directories(target.parent_path(), error);
        if (error) return fail("cannot create " + target.parent_path().string());

        mode_t mode = 0644;
        struct stat old {};
        const bool exists = ::lstat(target.c_str(), &old) == 0;
        if (exists && S_ISDIR(old.st_mode)) return fail(target.string() + " is a folder");
        if (entry.mode >= 0) {
            mode = mode_t(entry.mode);
            if (exists) mode |= old.st_mode & 0111;
        } else if (exists) {
            mode = old.st_mode & 07777;
        }

        std::string temp;
        const int fd = createTemporaryBeside(target.string(), 0600, temp);
        if (fd < 0) return fail("cannot write in " + target.parent_path().string());
        temporaries.push_back(temp);
        finals.push_back(target.string());
        folders.insert(target.parent_path().string());

        zip_file_t* file = zip().fopen_index(archive.get(), entry.index, 0);
        bool ok = file != nullptr;
        char buffer[65536];
        while (ok) {
            const zip_int64_t n = zip().fread(file, buffer, sizeof buffer);
            if (n < 0) ok = false;
            if (n <= 0) break;
            ok = writeAll(fd, std::string_view(buffer, std::size_t(n)));
        }
        if (file && zip().fclose(file) != 0) ok = false;
        ok = ok && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
        ok = ::close(fd) == 0 && ok;
        if (!ok) return fail("cannot unpack " + entry.path);
    }

    for (std::size_t i = 0; i < temporaries.size(); ++i) {
        if (std::rename(temporaries[i].c_str(), finals[i].c_str()) != 0) {
            removeAll({temporaries.begin() + std::ptrdiff_t(i), temporaries.end()});
            return {UnpackResult::Failed, "cannot replace " + finals[i]};
        }
    }
    for (const auto& folder : folders) syncFolder(folder);
    return {UnpackResult::Unpacked, {}};
}

}  // namespace tovi
