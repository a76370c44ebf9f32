/*
 * Binds the shared SQL functions and the key function together, so that one missing function
 * leaves no engine.
 */
#include "platform/sqlcipher_library.h"

#include "platform/shared_library.h"

namespace tovi {

const SqlCipherLibrary* sqlcipherLibrary() {
    return boundFunctions<SqlCipherLibrary>(
        TOVI_SQLCIPHER_LIBRARY, [](SharedLibrary& library, SqlCipherLibrary& f) {
            return sql::bindEngine(library, f.sql) && library.bind("sqlite3_key", f.key);
        });
}

}  // namespace tovi
