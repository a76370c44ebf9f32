/*
 * Calls a SQLite-compatible engine through a table of function pointers filled at run time.
 * Database owns the connection, Statement prepares one statement on it and reads its rows, and
 * Transaction brackets statements between BEGIN and COMMIT. Failures travel as the engine's result
 * codes, extended where the engine supplies them. Statements must be gone before their connection
 * closes, because sqlite3_close refuses while one remains.
 */
#include "platform/sql.h"

#include <climits>
#include <cstdint>

namespace tovi::sql {
namespace {

// The engines' SQLITE_TRANSIENT: the bound bytes are copied before the call returns.
void (*const kTransient)(void*) = reinterpret_cast<void (*)(void*)>(std::intptr_t(-1));

}  // namespace

bool bindEngine(SharedLibrary& library, Engine& f) {
    return library.bind("sqlite3_open_v2", f.open_v2) && library.bind("sqlite3_close", f.close) &&
           library.bind("sqlite3_busy_timeout", f.busy_timeout) &&
           library.bind("sqlite3_exec", f.exec) && library.bind("sqlite3_changes", f.changes) &&
           library.bind("sqlite3_extended_errcode", f.extended_errcode) &&
           library.bind("sqlite3_db_readonly", f.db_readonly) &&
           library.bind("sqlite3_last_insert_rowid", f.last_insert_rowid) &&
           library.bind("sqlite3_prepare_v2", f.prepare_v2) &&
           library.bind("sqlite3_step", f.step) && library.bind("sqlite3_reset", f.reset) &&
           library.bind("sqlite3_finalize", f.finalize) &&
           library.bind("sqlite3_bind_blob", f.bind_blob) &&
           library.bind("sqlite3_bind_int64", f.bind_int64) &&
           library.bind("sqlite3_column_type", f.column_type) &&
           library.bind("sqlite3_column_blob", f.column_blob) &&
           library.bind("sqlite3_column_text", f.column_text) &&
           library.bind("sqlite3_column_bytes", f.column_bytes) &&
           library.bind("sqlite3_column_int64", f.column_int64) &&
           library.bind("sqlite3_column_double", f.column_double);
}

// The statics inside boundFunctions belong to the pair of template types, not to the file name.
// Another library therefore needs a callable of its own type, such as a lambda around bindEngine;
// passing bindEngine itself again would return this table.
const Engine* systemEngine() {
    return boundFunctions<Engine>(TOVI_SQLITE_LIBRARY, bindEngine);
}

Database::Database(Database&& other) noexcept : engine_(other.engine_), db_(other.db_) {
    other.db_ = nullptr;
}

Database& Database::operator=(Database&& other) noexcept {
    // Without this check, self-assignment would close the very connection it is meant to keep.
    if (this != &other) {
        close();
        engine_ = other.engine_;
        db_ = other.db_;
        other.db_ = nullptr;
    }
    return *this;
}

int Database::open(const Engine& engine, const std::string& path, int flags, int busyMs) {
    close();
    engine_ = &engine;
    sqlite3* db = nullptr;
    const int code = engine.open_v2(path.c_str(), &db, flags, nullptr);
    if (code != kOk) {
        // A failed open usually still yields a handle, which holds the extended code and must be
        // closed, so the code is read first.
        const int detail = db ? engine.extended_errcode(db) : code;
        engine.close(db);
        return detail;
    }
    // Calls that meet another connection's lock retry for up to busyMs milliseconds before
    // reporting busy.
    engine.busy_timeout(db, busyMs);
    db_ = db;
    return kOk;
}

int Database::close() {
    const int code = db_ != nullptr ? engine_->close(db_) : kOk;
    db_ = nullptr;
    return code;
}

int Database::execute(const char* sql) const {
    if (db_ == nullptr) return kMisuse;
    const int code = engine_->exec(db_, sql, nullptr, nullptr, nullptr);
    return code == kOk ? kOk : engine_->extended_errcode(db_);
}

Statement::Statement(const Database& db, std::string_view sql) {
    if (!db.isOpen() || sql.size() > std::size_t(INT_MAX)) return;
    engine_ = &db.engine();
    // The length is passed, so the text needs no terminating zero. Only its first statement is
    // compiled. Text holding just a comment gives kOk with a null statement, and step() then
    // answers kMisuse.
    prepared_ = engine_->prepare_v2(db.handle(), sql.data(), int(sql.size()), &stmt_, nullptr);
    if (prepared_ != kOk) {
        prepared_ = engine_->extended_errcode(db.handle());
        engine_->finalize(stmt_);
        stmt_ = nullptr;
    }
}

Statement::~Statement() {
    if (stmt_ != nullptr) engine_->finalize(stmt_);
}

int Statement::bind(int index, std::string_view bytes) {
    if (stmt_ == nullptr) return kMisuse;
    // The engine takes the length as an int, so a larger size would not survive the cast below.
    if (bytes.size() > std::size_t(INT_MAX)) return kError;
    // A non-null pointer for the empty text too: a null one would bind NULL.
    return engine_->bind_blob(stmt_, index, bytes.empty() ? "" : bytes.data(), int(bytes.size()),
                              kTransient);
}

int Statement::bind(int index, long long value) {
    return stmt_ ? engine_->bind_int64(stmt_, index, value) : kMisuse;
}

int Statement::step() {
    if (stmt_ == nullptr) return prepared_ == kOk ? kMisuse : prepared_;
    const int code = engine_->step(stmt_);
    if (code == kRow || code == kDone) return code;
    // The step's own code is the primary one; reset gives the extended code of the failure.
    const int detail = engine_->reset(stmt_);
    return detail == kOk ? code : detail;
}

// Needed before binding new values to a statement that has been stepped; earlier bindings stay
// until replaced.
void Statement::reset() {
    if (stmt_ != nullptr) engine_->reset(stmt_);
}

int Statement::type(int column) const {
    return stmt_ ? engine_->column_type(stmt_, column) : kNull;
}

// The bytes belong to the engine and last only until the next step, reset or finalize, or a
// conversion of the same column; bytes() makes a copy.
std::string_view Statement::view(int column) const {
    if (stmt_ == nullptr) return {};
    const void* data = engine_->column_type(stmt_, column) == kBlob
                           ? engine_->column_blob(stmt_, column)
                           : static_cast<const void*>(engine_->column_text(stmt_, column));
    // Asked after the fetch, since fetching as text may convert the value: the integer 42 becomes
    // "42", size 2.
    const int size = engine_->column_bytes(stmt_, column);
    if (data == nullptr || size <= 0) return {};
    return {static_cast<const char*>(data), std::size_t(size)};
}

std::string Statement::bytes(int column) const {
    return std::string(view(column));
}

long long Statement::number(int column) const {
    return stmt_ ? engine_->column_int64(stmt_, column) : 0;
}

double Statement::real(int column) const {
    return stmt_ ? engine_->column_double(stmt_, column) : 0;
}

// IMMEDIATE takes the write lock at once, so a competing writer shows up here and not midway
// through the work.
Transaction::Transaction(const Database& db) : db_(db), begun_(db.execute("BEGIN IMMEDIATE")) {
    open_ = begun_ == kOk;
}

Transaction::~Transaction() {
    if (open_) db_.execute("ROLLBACK");
}

int Transaction::commit() {
    // A failed BEGIN is reported here with its own code; a second commit after a successful one
    // gives kMisuse.
    if (!open_) return begun_ == kOk ? kMisuse : begun_;
    const int code = db_.execute("COMMIT");
    // A COMMIT that failed (busy readers in rollback mode, a full disk) leaves the transaction
    // open; the destructor rolls it back.
    if (code == kOk) open_ = false;
    return code;
}

}  // namespace tovi::sql
