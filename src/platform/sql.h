#pragma once
// One way of speaking SQL to either database engine the programs load: the system SQLite of the
// favourites and the SQLCipher of the record store. An engine is the table of C functions the
// two share; statements, bindings, stepping, transactions and waiting for a busy file are
// written once, here, whichever engine a file is opened with.
//
// Texts are bound and read as BLOBs, which both engines keep byte for byte (GBK, CR LF, the
// empty text); values always travel as bound parameters.
#include <string>
#include <string_view>

#include "platform/shared_library.h"

struct sqlite3;
struct sqlite3_stmt;

namespace tovi::sql {

// The engines' result codes (primary codes: an extended code carries its primary code in its
// low byte), open flags and column types.
enum : int {
    kOk = 0,
    kError = 1,
    kBusy = 5,
    kLocked = 6,
    kNoMemory = 7,
    kReadOnly = 8,
    kIoError = 10,
    kCorrupt = 11,
    kFull = 13,
    kCantOpen = 14,
    kMisuse = 21,
    kNotADatabase = 26,
    kRow = 100,
    kDone = 101,
};
enum : int { kOpenReadOnly = 0x1, kOpenReadWrite = 0x2, kOpenCreate = 0x4, kOpenUri = 0x40 };
enum : int { kInteger = 1, kFloat = 2, kText = 3, kBlob = 4, kNull = 5 };

inline int primaryCode(int code) {
    return code & 0xff;
}
// Whether the engine says the file itself is damaged or no database: the only codes for which
// a file may be set aside. Busy, locked, read-only, full and I/O errors leave it as it is.
inline bool isDamage(int code) {
    return primaryCode(code) == kCorrupt || primaryCode(code) == kNotADatabase;
}

struct Engine {
    int (*open_v2)(const char*, sqlite3**, int, const char*);
    int (*close)(sqlite3*);
    int (*busy_timeout)(sqlite3*, int);
    int (*exec)(sqlite3*, const char*, int (*)(void*, int, char**, char**), void*, char**);
    int (*changes)(sqlite3*);
    int (*extended_errcode)(sqlite3*);
    int (*db_readonly)(sqlite3*, const char*);
    long long (*last_insert_rowid)(sqlite3*);
    int (*prepare_v2)(sqlite3*, const char*, int, sqlite3_stmt**, const char**);
    int (*step)(sqlite3_stmt*);
    int (*reset)(sqlite3_stmt*);
    int (*finalize)(sqlite3_stmt*);
    int (*bind_blob)(sqlite3_stmt*, int, const void*, int, void (*)(void*));
    int (*bind_int64)(sqlite3_stmt*, int, long long);
    int (*column_type)(sqlite3_stmt*, int);
    const void* (*column_blob)(sqlite3_stmt*, int);
    const unsigned char* (*column_text)(sqlite3_stmt*, int);
    int (*column_bytes)(sqlite3_stmt*, int);
    long long (*column_int64)(sqlite3_stmt*, int);
    double (*column_double)(sqlite3_stmt*, int);
};

// Points every function of `engine` at `library`'s; false when one is missing.
bool bindEngine(SharedLibrary& library, Engine& engine);

// The system's SQLite, loaded on first use; nullptr when it cannot be loaded.
const Engine* systemEngine();

// An open database file, closed when the object goes.
class Database {
  public:
    Database() = default;
    ~Database() { close(); }
    Database(Database&& other) noexcept;
    Database& operator=(Database&& other) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens `path` with the open flags; another process's short use of the file is waited for
    // up to `busyMs`. The engine's result code; on failure nothing stays open.
    int open(const Engine& engine, const std::string& path, int flags, int busyMs);
    bool isOpen() const { return db_ != nullptr; }
    // The engine's result of closing (kOk when nothing was open).
    int close();

    const Engine& engine() const { return *engine_; }
    sqlite3* handle() const { return db_; }
    // Runs statements that take no parameters; the result code.
    int execute(const char* sql) const;
    int changes() const { return db_ ? engine_->changes(db_) : 0; }
    int lastCode() const { return db_ ? engine_->extended_errcode(db_) : kMisuse; }

  private:
    const Engine* engine_ = nullptr;
    sqlite3* db_ = nullptr;
};

// One prepared statement, made once and stepped, reset and bound again as often as needed.
class Statement {
  public:
    Statement(const Database& db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return stmt_ != nullptr; }
    // The result code of preparing (kOk when ok()).
    int preparation() const { return prepared_; }

    // Parameters count from 1. A text is bound as a BLOB, the empty text as an empty BLOB.
    int bind(int index, std::string_view bytes);
    int bind(int index, long long value);
    // kRow, kDone or the error's result code.
    int step();
    // Ready to step again from the start, bindings kept.
    void reset();

    int type(int column) const;
    // A column's bytes (a text or BLOB as stored, a number in the engine's decimal form).
    std::string bytes(int column) const;
    std::string_view view(int column) const;
    long long number(int column) const;
    double real(int column) const;

  private:
    const Engine* engine_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
    int prepared_ = kMisuse;
};

// BEGIN IMMEDIATE on construction (waiting for a writer as the busy timeout allows), ROLLBACK
// on destruction unless commit() succeeded.
class Transaction {
  public:
    explicit Transaction(const Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // The result code of BEGIN.
    int begun() const { return begun_; }
    int commit();

  private:
    const Database& db_;
    int begun_;
    bool open_ = false;
};

}  // namespace tovi::sql
