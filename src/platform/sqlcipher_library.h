#pragma once
// The record store's database engine (SQLCipher), loaded on first use.
#include <sqlcipher/sqlite3.h>

namespace tovi {

struct SqlCipherLibrary {
    decltype(&::sqlite3_open_v2) open_v2;
    decltype(&::sqlite3_key) key;
    decltype(&::sqlite3_close) close;
    decltype(&::sqlite3_busy_timeout) busy_timeout;
    decltype(&::sqlite3_exec) exec;
    decltype(&::sqlite3_changes) changes;
    decltype(&::sqlite3_prepare_v2) prepare_v2;
    decltype(&::sqlite3_step) step;
    decltype(&::sqlite3_finalize) finalize;
    decltype(&::sqlite3_bind_blob) bind_blob;
    decltype(&::sqlite3_bind_int64) bind_int64;
    decltype(&::sqlite3_column_type) column_type;
    decltype(&::sqlite3_column_blob) column_blob;
    decltype(&::sqlite3_column_text) column_text;
    decltype(&::sqlite3_column_bytes) column_bytes;
    decltype(&::sqlite3_column_int64) column_int64;
    decltype(&::sqlite3_column_double) column_double;
};

// The engine's functions, or nullptr when the library or one of them cannot be loaded.
const SqlCipherLibrary* sqlcipherLibrary();

}  // namespace tovi
