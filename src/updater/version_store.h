#pragma once
// The two programs' uses of the record store DllLogin.edb in the installation folder: the
// installed version (当前版本段) and the next news line (现行行号). Every call opens the store
// with the installation's store password (installation.ini in the same folder), does its one
// read or write on the first record and closes it again; nothing is held open between calls.
#include <string>
#include <string_view>

namespace tovi {

inline constexpr const char* kRecordStoreFileName = "DllLogin.edb";

struct InstalledVersion {
    bool opened = false;  // whether the store could be opened and holds a record
    std::string version;  // 当前版本段 as stored (GBK), no trimming; empty when not opened
};

struct NewsLine {
    bool opened = false;  // whether the store could be opened and holds a record
    int line = 0;         // 现行行号; 0 when not opened
};

// `directory` is the installation folder, normally programDirectory().
InstalledVersion readInstalledVersion(const std::string& directory);

// Stores `version` (GBK bytes, kept exactly) in 当前版本段. True when the store could be opened
// and now holds the text; false when it could not be opened or the write failed (for example
// a read-only file or folder).
bool writeInstalledVersion(const std::string& directory, std::string_view version);

NewsLine readNewsLine(const std::string& directory);
bool writeNewsLine(const std::string& directory, int line);

}  // namespace tovi
