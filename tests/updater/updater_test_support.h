#pragma once
// Helpers of the updater tests: zip packages made with libzip (names stored as given, with or
// without the UTF-8 flag, any Unix file type), an installation folder with its store and
// settings, and a signed server folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/ini.h"
#include "platform/installation.h"
#include "platform/signature.h"
#include "store/store_test_support.h"

namespace tovi {
namespace fs = std::filesystem;
}

namespace tovi::testing {

struct ZipItem {
    std::string name;      // stored exactly as given
    std::string content;   // for files
    int unixMode = -1;     // full st_mode (type and permissions), or -1 for none
    bool utf8Flag = true;  // false: stored without the UTF-8 flag (as GBK zips are)
    bool directory = false;
};

inline bool isAsciiName(const std::string& name) {
    for (const char c : name) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

// Writes a zip with `items` to `path` and returns its bytes. libzip will not store every
// non-ASCII name without the UTF-8 flag (UTF-8 names, as other zip tools write them): such a
// name is stored as an ASCII placeholder of the same length whose bytes are then replaced.
inline std::string makeZip(const std::string& path, const std::vector<ZipItem>& items) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    EXPECT_NE(archive, nullptr);
    if (!archive) return {};
    std::vector<std::pair<std::string, std::string>> patches;  // placeholder, name
    // The contents must live until zip_close, which reads them.
    std::vector<ZipItem> stored = items;
    for (ZipItem& item : stored) {
        if (!item.utf8Flag && !isAsciiName(item.name)) {
            std::string placeholder = "@" + std::to_string(patches.size()) + "@";
            placeholder.resize(item.name.size(), '#');
            if (item.name.back() == '/') placeholder.back() = '/';
            patches.emplace_back(placeholder, item.name);
            item.name = placeholder;
        }
        const zip_flags_t encoding = item.utf8Flag ? ZIP_FL_ENC_UTF_8 : ZIP_FL_ENC_CP437;
        zip_int64_t index = -1;
        if (item.directory) {
            index = zip_dir_add(archive, item.name.c_str(), encoding);
        } else {
            zip_source_t* source =
                zip_source_buffer(archive, item.content.data(), item.content.size(), 0);
            index = zip_file_add(archive, item.name.c_str(), source, encoding | ZIP_FL_OVERWRITE);
            if (index < 0) zip_source_free(source);
        }
        EXPECT_GE(index, 0) << item.name << ": " << zip_strerror(archive);
        // Without a Unix mode the entry looks as a zip made on Windows does.
        if (index >= 0) {
            zip_file_set_external_attributes(
                archive, zip_uint64_t(index), 0,
                item.unixMode >= 0 ? ZIP_OPSYS_UNIX : ZIP_OPSYS_DOS,
                item.unixMode >= 0 ? zip_uint32_t(item.unixMode) << 16 : 0);
        }
    }
    EXPECT_EQ(zip_close(archive), 0);
    std::string bytes = readBytes(path);
    for (const auto& [placeholder, name] : patches) {
        for (auto at = bytes.find(placeholder); at != std::string::npos;
             at = bytes.find(placeholder, at + 1)) {
            bytes.replace(at, placeholder.size(), name);
        }
    }
    if (!patches.empty()) writeBytes(path, bytes);
    return bytes;
}

inline int fileMode(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return -1;
    return int(st.st_mode & 07777);
}

// Files in `folder` whose names show a temporary file (".NAME.tmp...").
inline std::vector<std::string> temporaries(const std::string& folder) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(".") && name.find(".tmp") != std::string::npos) {
            found.push_back(entry.path().string());
        }
    }
    return found;
}

}  // namespace tovi::testing
