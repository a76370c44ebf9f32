#include "favourites/favourites_store.h"

#include <sys/stat.h>

#include <cstdio>
#include <ctime>

#include "platform/gbk.h"
#include "platform/sqlcipher_library.h"

namespace tovi {
namespace {

const SqlCipherLibrary& engine() {
    return *sqlcipherLibrary();
}

constexpr int kBusyTimeoutMs = 2000;
constexpr int kSchemaVersion = 2;

// The columns after the id, in the order every statement binds and reads them: the entry's
// identity (name and whole birth data) first, then what the family adds. Texts are stored as
// BLOBs, which keep GBK bytes exactly.
#define TOVI_FAVOURITE_COLUMNS                                                               \
    "surname, given, year, month, day, hour, lunar, leap, minute, hour_unknown, longitude, " \
    "summer_time, score, note, father, mother"
constexpr int kIdentityColumns = 12;
constexpr int kColumnCount = 16;

constexpr const char* kCreateTable =
    "CREATE TABLE favourites (id INTEGER PRIMARY KEY, surname BLOB NOT NULL, given BLOB NOT NULL,"
    " year BLOB NOT NULL, month BLOB NOT NULL, day BLOB NOT NULL, hour BLOB NOT NULL,"
    " lunar INTEGER NOT NULL, leap INTEGER NOT NULL, minute BLOB NOT NULL,"
    " hour_unknown INTEGER NOT NULL, longitude BLOB NOT NULL, summer_time INTEGER NOT NULL,"
    " score INTEGER NOT NULL, note BLOB NOT NULL, father INTEGER NOT NULL,"
    " mother INTEGER NOT NULL,"
    " UNIQUE (surname, given, year, month, day, hour, lunar, leap, minute, hour_unknown,"
    " longitude, summer_time));"
    "PRAGMA user_version = 2;";

// The first format lacked the further birth choices: its entries move to the current table with
// none of them (what they were scored for), ids and order kept. One transaction: a killed
// program leaves the old file as it was.
constexpr const char* kMigrateFromVersion1 =
    "BEGIN IMMEDIATE;"
    "ALTER TABLE favourites RENAME TO favourites_v1;"
    "%CREATE%"
    "INSERT INTO favourites (id, " TOVI_FAVOURITE_COLUMNS
    ")"
    " SELECT id, surname, given, year, month, day, hour, lunar, 0, x'', 0, x'', 0, score, note,"
    " father, mother FROM favourites_v1 ORDER BY id;"
    "DROP TABLE favourites_v1;"
    "COMMIT;";

class Statement {
  public:
    Statement(sqlite3* db, const char* sql) {
        if (engine().prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
            engine().finalize(stmt_);
            stmt_ = nullptr;
        }
    }
    ~Statement() { engine().finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return stmt_ != nullptr; }
    int step() { return stmt_ ? engine().step(stmt_) : SQLITE_MISUSE; }
    void bind(int index, const std::string& text) {
        // A non-null pointer for the empty text too: a null one would store NULL.
        engine().bind_blob(stmt_, index, text.empty() ? "" : text.data(), int(text.size()),
                           SQLITE_TRANSIENT);
    }
    void bind(int index, std::int64_t value) { engine().bind_int64(stmt_, index, value); }
    std::string text(int column) const {
        const void* data = engine().column_blob(stmt_, column);
        const int size = engine().column_bytes(stmt_, column);
        return data ? std::string(static_cast<const char*>(data), std::size_t(size)) : "";
    }
    std::int64_t number(int column) const { return engine().column_int64(stmt_, column); }

  private:
    sqlite3_stmt* stmt_ = nullptr;
};

bool execute(sqlite3* db, const char* sql) {
    return engine().exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// One statement answering one whole number, or nullopt.
std::optional<std::int64_t> queryNumber(sqlite3* db, const char* sql) {
    Statement s(db, sql);
    if (s.step() != SQLITE_ROW) return std::nullopt;
    return s.number(0);
}

// Binds the columns of TOVI_FAVOURITE_COLUMNS from parameter `first` on; the first `count`
// of them.
void bindColumns(Statement& s, const Favourite& f, int first, int count = kColumnCount) {
    int at = first;
    const auto text = [&](const std::string& value) {
        if (at < first + count) s.bind(at, value);
        ++at;
    };
    const auto number = [&](std::int64_t value) {
        if (at < first + count) s.bind(at, value);
        ++at;
    };
    text(f.surname);
    text(f.givenName);
    text(f.yearText);
    text(f.monthText);
    text(f.dayText);
    text(f.hourText);
    number(f.lunar);
    number(f.leap);
    text(f.minuteText);
    number(f.hourUnknown);
    text(f.longitudeText);
    number(f.summerTime);
    number(f.score);
    text(f.note);
    number(f.fatherMark);
    number(f.motherMark);
}

bool fileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// "YYYYMMDD-HHMMSS" of the current local time.
std::string timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Whether the open file is a sound favourites database (creating the table in an empty one).
bool prepareSchema(sqlite3* db) {
    {
        // Finished before any change: an unfinished statement would hold a read open.
        Statement check(db, "PRAGMA quick_check");
        if (check.step() != SQLITE_ROW || check.text(0) != "ok") return false;
    }
    const auto version = queryNumber(db, "PRAGMA user_version");
    const auto tables = queryNumber(db, "SELECT count(*) FROM sqlite_master");
    if (!version || !tables) return false;
    if (*version == 0 && *tables == 0) return execute(db, kCreateTable);
    if (*version == 1) {
        if (!Statement(db,
                       "SELECT id, surname, given, year, month, day, hour, lunar, score, note, "
                       "father, mother FROM favourites LIMIT 1")
                 .ok())
            return false;
        std::string migrate = kMigrateFromVersion1;
        migrate.replace(migrate.find("%CREATE%"), 8, kCreateTable);
        if (!execute(db, migrate.c_str())) {
            execute(db, "ROLLBACK");
            return false;
        }
    } else if (*version != kSchemaVersion) {
        return false;
    }
    Statement probe(db, "SELECT id, " TOVI_FAVOURITE_COLUMNS " FROM favourites LIMIT 1");
    return probe.ok();
}

sqlite3* openFile(const std::string& path) {
    sqlite3* db = nullptr;
    if (engine().open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        engine().close(db);
        return nullptr;
    }
    engine().busy_timeout(db, kBusyTimeoutMs);
    // Every committed change is on the disk before the call returns.
    execute(db, "PRAGMA synchronous = FULL");
    return db;
}

}  // namespace

bool Favourite::sameEntry(const Favourite& o) const {
    return surname == o.surname && givenName == o.givenName && yearText == o.yearText &&
           monthText == o.monthText && dayText == o.dayText && hourText == o.hourText &&
           lunar == o.lunar && leap == o.leap && minuteText == o.minuteText &&
           hourUnknown == o.hourUnknown && longitudeText == o.longitudeText &&
           summerTime == o.summerTime;
}

FavouritesStore::~FavouritesStore() {
    close();
}

void FavouritesStore::close() {
    if (db_ != nullptr) engine().close(db_);
    db_ = nullptr;
}

FavouritesOpening FavouritesStore::open(const std::string& path) {
    close();
    FavouritesOpening result;
    if (sqlcipherLibrary() == nullptr) return result;
    const bool existed = fileExists(path);
    db_ = openFile(path);
    if (db_ != nullptr && prepareSchema(db_)) {
        result.status = existed ? FavouritesOpening::Opened : FavouritesOpening::Created;
        return result;
    }
    close();
    if (!existed) return result;
    // Not a sound database: keep it aside, with its journal, and start afresh.
    std::string aside = path + ".damaged-" + timestamp();
    for (int n = 2; fileExists(aside); ++n)
        aside = path + ".damaged-" + timestamp() + "-" + std::to_string(n);
    if (std::rename(path.c_str(), aside.c_str()) != 0) return result;
    const std::string journal = path + "-journal";
    if (fileExists(journal)) std::rename(journal.c_str(), (aside + "-journal").c_str());
    db_ = openFile(path);
    if (db_ == nullptr || !prepareSchema(db_)) {
        close();
        return result;
    }
    result.status = FavouritesOpening::Replaced;
    result.setAsidePath = aside;
    return result;
}

std::vector<Favourite> FavouritesStore::all() const {
    std::vector<Favourite> out;
    if (db_ == nullptr) return out;
    Statement s(db_, "SELECT id, " TOVI_FAVOURITE_COLUMNS " FROM favourites ORDER BY id");
    while (s.step() == SQLITE_ROW) {
        Favourite f;
        f.id = s.number(0);
        f.surname = s.text(1);
        f.givenName = s.text(2);
        f.yearText = s.text(3);
        f.monthText = s.text(4);
        f.dayText = s.text(5);
        f.hourText = s.text(6);
        f.lunar = s.number(7) != 0;
        f.leap = s.number(8) != 0;
        f.minuteText = s.text(9);
        f.hourUnknown = s.number(10) != 0;
        f.longitudeText = s.text(11);
        f.summerTime = s.number(12) != 0;
        f.score = int(s.number(13));
        f.note = s.text(14);
        f.fatherMark = s.number(15) != 0;
        f.motherMark = s.number(16) != 0;
        out.push_back(std::move(f));
    }
    return out;
}

namespace {

// The id of the same entry, if stored.
std::optional<std::int64_t> findEntry(sqlite3* db, const Favourite& f) {
    Statement find(db,
                   "SELECT id FROM favourites WHERE surname = ?1 AND given = ?2 AND year = ?3"
                   " AND month = ?4 AND day = ?5 AND hour = ?6 AND lunar = ?7 AND leap = ?8"
                   " AND minute = ?9 AND hour_unknown = ?10 AND longitude = ?11"
                   " AND summer_time = ?12");
    if (!find.ok()) return std::nullopt;
    bindColumns(find, f, 1, kIdentityColumns);
    if (find.step() != SQLITE_ROW) return std::nullopt;
    return find.number(0);
}

// Inserts, or updates the score of the same entry; its id. Runs inside the caller's transaction.
std::optional<std::int64_t> upsert(sqlite3* db, const Favourite& f) {
    if (const auto id = findEntry(db, f)) {
        Statement update(db, "UPDATE favourites SET score = ?1 WHERE id = ?2");
        update.bind(1, std::int64_t(f.score));
        update.bind(2, *id);
        if (update.step() != SQLITE_DONE) return std::nullopt;
        return id;
    }
    Statement insert(db, "INSERT INTO favourites (" TOVI_FAVOURITE_COLUMNS
                         ") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14,"
                         " ?15, ?16)");
    if (!insert.ok()) return std::nullopt;
    bindColumns(insert, f, 1);
    if (insert.step() != SQLITE_DONE) return std::nullopt;
    return findEntry(db, f);
}

// Runs `change` in one transaction: all of it is kept, or none.
template <typename Change>
bool inTransaction(sqlite3* db, Change change) {
    if (db == nullptr || !execute(db, "BEGIN IMMEDIATE")) return false;
    if (change() && execute(db, "COMMIT")) return true;
    execute(db, "ROLLBACK");
    return false;
}

}  // namespace

std::optional<std::int64_t> FavouritesStore::add(const Favourite& f) {
    std::optional<std::int64_t> id;
    if (!inTransaction(db_, [&] { return (id = upsert(db_, f)).has_value(); })) return std::nullopt;
    return id;
}

bool FavouritesStore::addAll(const std::vector<Favourite>& favourites) {
    return inTransaction(db_, [&] {
        for (const Favourite& f : favourites) {
            if (!upsert(db_, f)) return false;
        }
        return true;
    });
}

bool FavouritesStore::update(const Favourite& f) {
    if (db_ == nullptr) return false;
    Statement s(db_,
                "UPDATE favourites SET score = ?1, note = ?2, father = ?3, mother = ?4 "
                "WHERE id = ?5");
    if (!s.ok()) return false;
    s.bind(1, std::int64_t(f.score));
    s.bind(2, f.note);
    s.bind(3, std::int64_t(f.fatherMark));
    s.bind(4, std::int64_t(f.motherMark));
    s.bind(5, f.id);
    return s.step() == SQLITE_DONE && engine().changes(db_) == 1;
}

bool FavouritesStore::remove(std::int64_t id) {
    if (db_ == nullptr) return false;
    Statement s(db_, "DELETE FROM favourites WHERE id = ?1");
    if (!s.ok()) return false;
    s.bind(1, id);
    return s.step() == SQLITE_DONE && engine().changes(db_) == 1;
}

}  // namespace tovi
