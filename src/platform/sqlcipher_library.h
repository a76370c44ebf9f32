#pragma once
// The record store's database engine (SQLCipher), loaded on first use. Its statements go through
// the SQL layer (platform/sql.h) like those of the system's SQLite.
#include "platform/sql.h"

namespace tovi {

struct SqlCipherLibrary {
    sql::Engine sql;
    int (*key)(sqlite3*, const void*, int);
};

// The engine's functions, or nullptr when the library or one of them cannot be loaded.
const SqlCipherLibrary* sqlcipherLibrary();

}  // namespace tovi
