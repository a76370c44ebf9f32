#include "platform/record_store.h"

#include "platform/sqlcipher_library.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cstdio>

#include "platform/files.h"
#include "platform/gbk.h"

namespace tovi {
namespace {

constexpr std::string_view kTable = "记录";
constexpr StoreField kAllFields[] = {StoreField::CurrentVersion, StoreField::NewsLine};

// The engine's functions. Every store handle is made by openKeyed, which loads them first, so
// whatever works on a handle finds them loaded.
const SqlCipherLibrary& engine() {
    return *sqlcipherLibrary();
}

// Another process may be in the middle of its own short use of the store.
constexpr int kBusyTimeoutMs = 2000;

// An identifier as an SQL quoted identifier. Only the constants of this file pass through here.
std::string quoted(std::string_view identifier) {
    std::string out = "\"";
    for (char c : identifier) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

class Statement {
  public:
    Statement(sqlite3* db, const std::string& sql) {
        if (engine().prepare_v2(db, sql.c_str(), int(sql.size()), &stmt_, nullptr) != SQLITE_OK) {
            engine().finalize(stmt_);
            stmt_ = nullptr;
        }
    }
    ~Statement() { engine().finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return stmt_ != nullptr; }
    sqlite3_stmt* get() const { return stmt_; }
    int step() { return stmt_ ? engine().step(stmt_) : SQLITE_MISUSE; }

  private:
    sqlite3_stmt* stmt_ = nullptr;
};

bool execute(sqlite3* db, const char* sql) {
    return engine().exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

int clampToInt(long long value) {
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return int(value);
}

// The whole number a text starts with, after blanks and an optional sign; 0 when none.
int leadingWholeNumber(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size() &&
           (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\r' || text[pos] == '\n')) {
        ++pos;
    }
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    long long value = 0;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
        if (value <= (long long)INT_MAX + 1) value = value * 10 + (text[pos] - '0');
    }
    return clampToInt(negative ? -value : value);
}

std::string_view columnBytes(sqlite3_stmt* stmt, int column, int type) {
    const void* data = type == SQLITE_BLOB ? engine().column_blob(stmt, column)
                                           : engine().column_text(stmt, column);
    const int size = engine().column_bytes(stmt, column);
    if (data == nullptr || size <= 0) return {};
    return {static_cast<const char*>(data), std::size_t(size)};
}

// A column of the record table. Qualified with the table's name, a missing column is an error:
// a bare quoted name that matches no column would be read as a string literal.
std::string column(StoreField field) {
    return quoted(kTable) + "." + quoted(storeFieldName(field));
}

// Whether every page of the store reads back intact and the file holds exactly its pages. A
// file cut short within the unused tail of its last page would otherwise still read.
bool isIntact(sqlite3* db, const std::string& path) {
    Statement check(db, "PRAGMA quick_check");
    if (check.step() != SQLITE_ROW) return false;
    const auto* verdict = engine().column_text(check.get(), 0);
    if (verdict == nullptr || std::string_view(reinterpret_cast<const char*>(verdict)) != "ok" ||
        check.step() != SQLITE_DONE) {
        return false;
    }
    Statement pageSize(db, "PRAGMA page_size");
    Statement pageCount(db, "PRAGMA page_count");
    if (pageSize.step() != SQLITE_ROW || pageCount.step() != SQLITE_ROW) return false;
    const long long expected =
        engine().column_int64(pageSize.get(), 0) * engine().column_int64(pageCount.get(), 0);
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && expected > 0 && st.st_size == expected;
}

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Opens an existing file without creating it and gives the engine the password. The password
// is only checked by the first statement.
sqlite3* openKeyed(const std::string& path, const std::string& password) {
    if (sqlcipherLibrary() == nullptr) return nullptr;
    sqlite3* db = nullptr;
    if (engine().open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
        engine().key(db, password.data(), int(password.size())) != SQLITE_OK) {
        engine().close(db);
        return nullptr;
    }
    engine().busy_timeout(db, kBusyTimeoutMs);
    return db;
}

// Moves `temp` to `path` unless `path` already exists.
StoreCreation moveIntoPlace(const std::string& temp, const std::string& path) {
    switch (moveWithoutReplacing(temp, path)) {
        case NoReplaceMove::Moved:
            return StoreCreation::Created;
        case NoReplaceMove::TargetExists:
            return StoreCreation::AlreadyExists;
        case NoReplaceMove::Failed:
            break;
    }
    return StoreCreation::Failed;
}

}  // namespace

std::string_view storeFieldName(StoreField field) {
    switch (field) {
        case StoreField::CurrentVersion:
            return "当前版本段";
        case StoreField::NewsLine:
            return "现行行号";
    }
    return {};
}

std::optional<StoreField> storeFieldFromName(std::string_view utf8Name) {
    for (StoreField field : kAllFields) {
        if (storeFieldName(field) == utf8Name) return field;
    }
    return std::nullopt;
}

RecordStore::~RecordStore() {
    close();
}

RecordStore::RecordStore(RecordStore&& other) noexcept : db_(other.db_), record_(other.record_) {
    other.db_ = nullptr;
    other.record_.reset();
}

RecordStore& RecordStore::operator=(RecordStore&& other) noexcept {
    if (this != &other) {
        close();
        db_ = other.db_;
        record_ = other.record_;
        other.db_ = nullptr;
        other.record_.reset();
    }
    return *this;
}

void RecordStore::close() {
    if (db_ != nullptr) engine().close(db_);
    db_ = nullptr;
    record_.reset();
}

bool RecordStore::open(const std::string& path, const std::string& password) {
    close();
    // An empty password would open an unencrypted file; a missing file must not be created.
    if (password.empty() || !isRegularFile(path)) return false;
    sqlite3* db = openKeyed(path, password);
    if (db == nullptr) return false;

    // The first statement proves the password and the file: it reads the fields of the first
    // record, so a wrong password, a damaged or truncated file, or a file without the record
    // table fails here, before anything could be written.
    std::string sql = "SELECT rowid";
    for (StoreField field : kAllFields) sql += ", " + column(field);
    sql += " FROM " + quoted(kTable) + " ORDER BY rowid LIMIT 1";
    std::optional<long long> first;
    int rc = SQLITE_ERROR;
    {
        Statement select(db, sql);
        rc = select.step();
        if (rc == SQLITE_ROW) first = engine().column_int64(select.get(), 0);
    }
    if ((rc != SQLITE_ROW && rc != SQLITE_DONE) || !isIntact(db, path)) {
        engine().close(db);
        return false;
    }
    db_ = db;
    record_ = first;
    return true;
}

bool RecordStore::firstRecord() {
    record_.reset();
    if (db_ == nullptr) return false;
    Statement select(db_, "SELECT rowid FROM " + quoted(kTable) + " ORDER BY rowid LIMIT 1");
    if (select.step() != SQLITE_ROW) return false;
    record_ = engine().column_int64(select.get(), 0);
    return true;
}

namespace {

// Runs `fn` on the field of record `rowid` as a one-row result; false when there is no row.
template <typename Fn>
bool withField(sqlite3* db, long long rowid, StoreField field, Fn fn) {
    Statement select(db,
                     "SELECT " + column(field) + " FROM " + quoted(kTable) + " WHERE rowid = ?1");
    if (!select.ok() || engine().bind_int64(select.get(), 1, rowid) != SQLITE_OK) return false;
    if (select.step() != SQLITE_ROW) return false;
    fn(select.get(), engine().column_type(select.get(), 0));
    return true;
}

// Sets the field of record `rowid` to the value that `bind` binds as parameter 1.
template <typename Bind>
bool updateField(sqlite3* db, long long rowid, StoreField field, Bind bind) {
    Statement update(db, "UPDATE " + quoted(kTable) + " SET " + quoted(storeFieldName(field)) +
                             " = ?1 WHERE rowid = ?2");
    if (!update.ok() || bind(update.get()) != SQLITE_OK ||
        engine().bind_int64(update.get(), 2, rowid) != SQLITE_OK) {
        return false;
    }
    return update.step() == SQLITE_DONE && engine().changes(db) == 1;
}

}  // namespace

std::optional<std::string> RecordStore::readText(StoreField field) {
    if (db_ == nullptr || !record_) return std::nullopt;
    std::string value;
    const bool found = withField(db_, *record_, field, [&](sqlite3_stmt* stmt, int type) {
        if (type != SQLITE_NULL) value = std::string(columnBytes(stmt, 0, type));
    });
    if (!found) return std::nullopt;
    return value;
}

std::optional<int> RecordStore::readWholeNumber(StoreField field) {
    if (db_ == nullptr || !record_) return std::nullopt;
    int value = 0;
    const bool found = withField(db_, *record_, field, [&](sqlite3_stmt* stmt, int type) {
        switch (type) {
            case SQLITE_INTEGER:
                value = clampToInt(engine().column_int64(stmt, 0));
                break;
            case SQLITE_FLOAT:
                value = truncToInt(engine().column_double(stmt, 0));
                break;
            case SQLITE_TEXT:
            case SQLITE_BLOB:
                value = leadingWholeNumber(columnBytes(stmt, 0, type));
                break;
            default:
                value = 0;
        }
    });
    if (!found) return std::nullopt;
    return value;
}

bool RecordStore::writeText(StoreField field, std::string_view text) {
    if (db_ == nullptr || !record_ || text.size() > std::size_t(INT_MAX)) return false;
    return updateField(db_, *record_, field, [&](sqlite3_stmt* stmt) {
        // A non-null pointer keeps the empty text an empty BLOB rather than an empty field.
        return engine().bind_blob(stmt, 1, text.empty() ? "" : text.data(), int(text.size()),
                                  SQLITE_TRANSIENT);
    });
}

bool RecordStore::writeWholeNumber(StoreField field, int value) {
    if (db_ == nullptr || !record_) return false;
    return updateField(db_, *record_, field,
                       [&](sqlite3_stmt* stmt) { return engine().bind_int64(stmt, 1, value); });
}

StoreCreation RecordStore::create(const std::string& path, const std::string& password,
                                  std::string_view version, int newsLine) {
    if (password.empty() || version.size() > std::size_t(INT_MAX)) return StoreCreation::Failed;
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0) return StoreCreation::AlreadyExists;
    if (errno != ENOENT) return StoreCreation::Failed;

    std::string temp;
    const int fd = createTemporaryBeside(path, 0600, temp);
    if (fd < 0) return StoreCreation::Failed;
    ::close(fd);

    bool ok = false;
    if (sqlite3* db = openKeyed(temp, password)) {
        std::string sql = "CREATE TABLE " + quoted(kTable) + " (" +
                          quoted(storeFieldName(StoreField::CurrentVersion)) + " TEXT, " +
                          quoted(storeFieldName(StoreField::NewsLine)) + " INTEGER)";
        std::string insert = "INSERT INTO " + quoted(kTable) + " (" +
                             quoted(storeFieldName(StoreField::CurrentVersion)) + ", " +
                             quoted(storeFieldName(StoreField::NewsLine)) + ") VALUES (?1, ?2)";
        if (execute(db, "BEGIN") && execute(db, sql.c_str())) {
            Statement add(db, insert);
            ok = add.ok() &&
                 engine().bind_blob(add.get(), 1, version.empty() ? "" : version.data(),
                                    int(version.size()), SQLITE_TRANSIENT) == SQLITE_OK &&
                 engine().bind_int64(add.get(), 2, newsLine) == SQLITE_OK &&
                 add.step() == SQLITE_DONE;
        }
        ok = ok && execute(db, "COMMIT");
        ok = (engine().close(db) == SQLITE_OK) && ok;
    }

    StoreCreation result = ok ? moveIntoPlace(temp, path) : StoreCreation::Failed;
    ::unlink(temp.c_str());
    if (result == StoreCreation::Created) syncFolder(parentFolder(path));
    return result;
}

}  // namespace tovi
