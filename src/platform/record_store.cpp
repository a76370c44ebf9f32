#include "platform/record_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cstdio>

#include "platform/files.h"
#include "platform/gbk.h"
#include "platform/sqlcipher_library.h"

namespace tovi {
namespace {

constexpr std::string_view kTable = "记录";
constexpr StoreField kAllFields[] = {StoreField::CurrentVersion, StoreField::NewsLine};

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

// A column of the record table. Qualified with the table's name, a missing column is an error:
// a bare quoted name that matches no column would be read as a string literal.
std::string column(StoreField field) {
    return quoted(kTable) + "." + quoted(storeFieldName(field));
}

// Whether every page of the store reads back intact and the file holds exactly its pages. A
// file cut short within the unused tail of its last page would otherwise still read.
bool isIntact(const sql::Database& db, const std::string& path) {
    sql::Statement check(db, "PRAGMA quick_check");
    if (check.step() != sql::kRow || check.view(0) != "ok" || check.step() != sql::kDone)
        return false;
    sql::Statement pageSize(db, "PRAGMA page_size");
    sql::Statement pageCount(db, "PRAGMA page_count");
    if (pageSize.step() != sql::kRow || pageCount.step() != sql::kRow) return false;
    const long long expected = pageSize.number(0) * pageCount.number(0);
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && expected > 0 && st.st_size == expected;
}

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Opens an existing file without creating it and gives the engine the password. The password
// is only checked by the first statement.
sql::Database openKeyed(const std::string& path, const std::string& password) {
    sql::Database db;
    const SqlCipherLibrary* cipher = sqlcipherLibrary();
    if (cipher == nullptr) return db;
    if (db.open(cipher->sql, path, sql::kOpenReadWrite, kBusyTimeoutMs) != sql::kOk ||
        cipher->key(db.handle(), password.data(), int(password.size())) != sql::kOk) {
        db.close();
    }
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

RecordStore::RecordStore(RecordStore&& other) noexcept
    : db_(std::move(other.db_)), record_(other.record_) {
    other.record_.reset();
}

RecordStore& RecordStore::operator=(RecordStore&& other) noexcept {
    if (this != &other) {
        db_ = std::move(other.db_);
        record_ = other.record_;
        other.record_.reset();
    }
    return *this;
}

void RecordStore::close() {
    db_.close();
    record_.reset();
}

bool RecordStore::open(const std::string& path, const std::string& password) {
    close();
    // An empty password would open an unencrypted file; a missing file must not be created.
    if (password.empty() || !isRegularFile(path)) return false;
    sql::Database db = openKeyed(path, password);
    if (!db.isOpen()) return false;

    // The first statement proves the password and the file: it reads the fields of the first
    // record, so a wrong password, a damaged or truncated file, or a file without the record
    // table fails here, before anything could be written.
    std::string text = "SELECT rowid";
    for (StoreField field : kAllFields) text += ", " + column(field);
    text += " FROM " + quoted(kTable) + " ORDER BY rowid LIMIT 1";
    std::optional<long long> first;
    int rc = sql::kError;
    {
        sql::Statement select(db, text);
        rc = select.step();
        if (rc == sql::kRow) first = select.number(0);
    }
    if ((rc != sql::kRow && rc != sql::kDone) || !isIntact(db, path)) return false;
    db_ = std::move(db);
    record_ = first;
    return true;
}

bool RecordStore::firstRecord() {
    record_.reset();
    if (!db_.isOpen()) return false;
    sql::Statement select(db_, "SELECT rowid FROM " + quoted(kTable) + " ORDER BY rowid LIMIT 1");
    if (select.step() != sql::kRow) return false;
    record_ = select.number(0);
    return true;
}

namespace {

// Runs `fn` on the field of record `rowid` as a one-row result; false when there is no row.
template <typename Fn>
bool withField(const sql::Database& db, long long rowid, StoreField field, Fn fn) {
    sql::Statement select(
        db, "SELECT " + column(field) + " FROM " + quoted(kTable) + " WHERE rowid = ?1");
    if (select.bind(1, rowid) != sql::kOk || select.step() != sql::kRow) return false;
    fn(select);
    return true;
}

// Sets the field of record `rowid` to the value that `bind` binds as parameter 1.
template <typename Bind>
bool updateField(const sql::Database& db, long long rowid, StoreField field, Bind bind) {
    sql::Statement update(db, "UPDATE " + quoted(kTable) + " SET " + quoted(storeFieldName(field)) +
                                  " = ?1 WHERE rowid = ?2");
    if (bind(update) != sql::kOk || update.bind(2, rowid) != sql::kOk) return false;
    return update.step() == sql::kDone && db.changes() == 1;
}

}  // namespace

std::optional<std::string> RecordStore::readText(StoreField field) {
    if (!db_.isOpen() || !record_) return std::nullopt;
    std::string value;
    const bool found = withField(db_, *record_, field, [&](const sql::Statement& s) {
        if (s.type(0) != sql::kNull) value = s.bytes(0);
    });
    if (!found) return std::nullopt;
    return value;
}

std::optional<int> RecordStore::readWholeNumber(StoreField field) {
    if (!db_.isOpen() || !record_) return std::nullopt;
    int value = 0;
    const bool found = withField(db_, *record_, field, [&](const sql::Statement& s) {
        switch (s.type(0)) {
            case sql::kInteger:
                value = clampToInt(s.number(0));
                break;
            case sql::kFloat:
                value = truncToInt(s.real(0));
                break;
            case sql::kText:
            case sql::kBlob:
                value = leadingWholeNumber(s.view(0));
                break;
            default:
                value = 0;
        }
    });
    if (!found) return std::nullopt;
    return value;
}

bool RecordStore::writeText(StoreField field, std::string_view text) {
    if (!db_.isOpen() || !record_ || text.size() > std::size_t(INT_MAX)) return false;
    // Bound as a BLOB: the empty text stays an empty value rather than an empty field.
    return updateField(db_, *record_, field, [&](sql::Statement& s) { return s.bind(1, text); });
}

bool RecordStore::writeWholeNumber(StoreField field, int value) {
    if (!db_.isOpen() || !record_) return false;
    return updateField(db_, *record_, field,
                       [&](sql::Statement& s) { return s.bind(1, (long long)value); });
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
    if (sql::Database db = openKeyed(temp, password); db.isOpen()) {
        const std::string table = "CREATE TABLE " + quoted(kTable) + " (" +
                                  quoted(storeFieldName(StoreField::CurrentVersion)) + " TEXT, " +
                                  quoted(storeFieldName(StoreField::NewsLine)) + " INTEGER)";
        const std::string insert = "INSERT INTO " + quoted(kTable) + " (" +
                                   quoted(storeFieldName(StoreField::CurrentVersion)) + ", " +
                                   quoted(storeFieldName(StoreField::NewsLine)) +
                                   ") VALUES (?1, ?2)";
        {
            sql::Transaction transaction(db);
            if (transaction.begun() == sql::kOk && db.execute(table.c_str()) == sql::kOk) {
                sql::Statement add(db, insert);
                ok = add.bind(1, version) == sql::kOk &&
                     add.bind(2, (long long)newsLine) == sql::kOk && add.step() == sql::kDone;
            }
            ok = ok && transaction.commit() == sql::kOk;
        }
        ok = db.close() == sql::kOk && ok;
    }

    StoreCreation result = ok ? moveIntoPlace(temp, path) : StoreCreation::Failed;
    ::unlink(temp.c_str());
    if (result == StoreCreation::Created) syncFolder(parentFolder(path));
    return result;
}

}  // namespace tovi
