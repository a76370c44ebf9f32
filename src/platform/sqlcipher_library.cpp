/*
 * Fills the table of SQLCipher functions on the first call and returns that same table, or the
 * remembered failure, on later ones.
 */
#include "platform/sqlcipher_library.h"

#include "platform/shared_library.h"

namespace tovi {

const SqlCipherLibrary* sqlcipherLibrary() {
    return boundFunctions<SqlCipherLibrary>(TOVI_SQLCIPHER_LIBRARY, [](SharedLibrary& library,
                                                                       SqlCipherLibrary& f) {
        // The chain stops at the first function that cannot be bound, and the caller then gets
        // nullptr instead of a partly filled table. Since sqlite3_key is among the required names,
        // an SQLite library without encryption support is refused here. Unlike the libsodium
        // table, this one needs no start-up call after binding.
        return library.bind("sqlite3_open_v2", f.open_v2) && library.bind("sqlite3_key", f.key) &&
               library.bind("sqlite3_close", f.close) &&
               library.bind("sqlite3_busy_timeout", f.busy_timeout) &&
               library.bind("sqlite3_exec", f.exec) && library.bind("sqlite3_changes", f.changes) &&
               library.bind("sqlite3_prepare_v2", f.prepare_v2) &&
               library.bind("sqlite3_step", f.step) &&
               library.bind("sqlite3_finalize", f.finalize) &&
               library.bind("sqlite3_bind_blob", f.bind_blob) &&
               library.bind("sqlite3_bind_int64", f.bind_int64) &&
               library.bind("sqlite3_column_type", f.column_type) &&
               library.bind("sqlite3_column_blob", f.column_blob) &&
               library.bind("sqlite3_column_text", f.column_text) &&
               library.bind("sqlite3_column_bytes", f.column_bytes) &&
               library.bind("sqlite3_column_int64", f.column_int64) &&
               library.bind("sqlite3_column_double", f.column_double);
    });
}

}  // namespace tovi
