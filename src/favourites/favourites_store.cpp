#include "favourites/favourites_store.h"

#include <sys/stat.h>

#include <cstdio>
#include <ctime>

namespace tovi {
namespace {

// Another copy's change is short; a longer hold is reported, never taken for damage.
constexpr int kBusyTimeoutMs = 3000;
constexpr int kSchemaVersion = 3;

// The columns after the id, in the order every statement binds and reads them: the entry's
// identity (name and whole birth data) first, then what the family adds. Texts are stored as
// BLOBs, which keep GBK bytes exactly.
#define TOVI_FAVOURITE_COLUMNS                                                               \
    "surname, given, year, month, day, hour, lunar, leap, minute, hour_unknown, longitude, " \
    "summer_time, score, note, father, mother, twin"
constexpr int kIdentityColumns = 12;
constexpr int kColumnCount = 17;

constexpr const char* kCreateTable =
    "CREATE TABLE favourites (id INTEGER PRIMARY KEY, surname BLOB NOT NULL, given BLOB NOT NULL,"
    " year BLOB NOT NULL, month BLOB NOT NULL, day BLOB NOT NULL, hour BLOB NOT NULL,"
    " lunar INTEGER NOT NULL, leap INTEGER NOT NULL, minute BLOB NOT NULL,"
    " hour_unknown INTEGER NOT NULL, longitude BLOB NOT NULL, summer_time INTEGER NOT NULL,"
    " score INTEGER NOT NULL, note BLOB NOT NULL, father INTEGER NOT NULL,"
    " mother INTEGER NOT NULL, twin BLOB NOT NULL DEFAULT x'',"
    " UNIQUE (surname, given, year, month, day, hour, lunar, leap, minute, hour_unknown,"
    " longitude, summer_time));"
    "PRAGMA user_version = 3;";

// Every entry of the current format, of the second one (which lacked the twin: none), and of
// the first one (which also lacked the further birth choices: they read as not chosen), in the
// column order of TOVI_FAVOURITE_COLUMNS.
constexpr const char* kSelectAll =
    "SELECT id, " TOVI_FAVOURITE_COLUMNS " FROM favourites ORDER BY id";
constexpr const char* kSelectAllSecondFormat =
    "SELECT id, surname, given, year, month, day, hour, lunar, leap, minute, hour_unknown,"
    " longitude, summer_time, score, note, father, mother, x'' FROM favourites ORDER BY id";
constexpr const char* kSelectAllFirstFormat =
    "SELECT id, surname, given, year, month, day, hour, lunar, 0, x'', 0, x'', 0, score, note,"
    " father, mother, x'' FROM favourites ORDER BY id";

const char* selectAllOf(long long format) {
    return format == 1 ? kSelectAllFirstFormat : format == 2 ? kSelectAllSecondFormat : kSelectAll;
}

// The second format gains the twin column, every entry without one; one statement, so a killed
// program leaves the file as it was.
constexpr const char* kMigrateFromVersion2 =
    "ALTER TABLE favourites ADD COLUMN twin BLOB NOT NULL DEFAULT x'';"
    "PRAGMA user_version = 3;";

// The first format's entries move to the current table with none of the further choices (what
// they were scored for), ids and order kept. One transaction: a killed program, or a disk that
// fills up, leaves the old file as it was.
constexpr const char* kMigrateFromVersion1 =
    "ALTER TABLE favourites RENAME TO favourites_v1;"
    "%CREATE%"
    "INSERT INTO favourites (id, " TOVI_FAVOURITE_COLUMNS
    ")"
    " SELECT id, surname, given, year, month, day, hour, lunar, 0, x'', 0, x'', 0, score, note,"
    " father, mother, x'' FROM favourites_v1 ORDER BY id;"
    "DROP TABLE favourites_v1;";

constexpr const char* kFindEntry =
    "SELECT id, score, note, father, mother, twin FROM favourites WHERE surname = ?1 AND given = ?2"
    " AND year = ?3 AND month = ?4 AND day = ?5 AND hour = ?6 AND lunar = ?7 AND leap = ?8"
    " AND minute = ?9 AND hour_unknown = ?10 AND longitude = ?11 AND summer_time = ?12";
constexpr const char* kInsertEntry =
    "INSERT INTO favourites (" TOVI_FAVOURITE_COLUMNS
    ") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17)";

// Binds the columns of TOVI_FAVOURITE_COLUMNS from parameter 1 on; the first `count` of them.
void bindColumns(sql::Statement& s, const Favourite& f, int count = kColumnCount) {
    int at = 1;
    const auto text = [&](const std::string& value) {
        if (at <= count) s.bind(at, value);
        ++at;
    };
    const auto number = [&](long long value) {
        if (at <= count) s.bind(at, value);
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
    text(f.twinGiven);
}

Favourite readRow(const sql::Statement& s) {
    Favourite f;
    f.id = s.number(0);
    f.surname = s.bytes(1);
    f.givenName = s.bytes(2);
    f.yearText = s.bytes(3);
    f.monthText = s.bytes(4);
    f.dayText = s.bytes(5);
    f.hourText = s.bytes(6);
    f.lunar = s.number(7) != 0;
    f.leap = s.number(8) != 0;
    f.minuteText = s.bytes(9);
    f.hourUnknown = s.number(10) != 0;
    f.longitudeText = s.bytes(11);
    f.summerTime = s.number(12) != 0;
    f.score = int(s.number(13));
    f.note = s.bytes(14);
    f.fatherMark = s.number(15) != 0;
    f.motherMark = s.number(16) != 0;
    f.twinGiven = s.bytes(17);
    return f;
}

// The entries of a file of `format`, read until the end or the first failure (whose code goes
// to `code`, kDone when every row was read).
std::vector<Favourite> readAll(const sql::Database& db, int format, int& code) {
    std::vector<Favourite> out;
    sql::Statement s(db, selectAllOf(format));
    while ((code = s.step()) == sql::kRow) out.push_back(readRow(s));
    return out;
}

bool fileExists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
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

// One statement answering one whole number; its code (kRow when answered).
int queryNumber(const sql::Database& db, const char* sql, long long& value) {
    sql::Statement s(db, sql);
    const int code = s.step();
    if (code == sql::kRow) value = s.number(0);
    return code;
}

// What the engine says of the file as a whole: kOk when sound, kCorrupt when its check finds a
// fault, or the code that kept the check from running (busy, I/O, ...).
int checkIntegrity(const sql::Database& db) {
    sql::Statement check(db, "PRAGMA integrity_check(1)");
    const int code = check.step();
    if (code != sql::kRow) return code;
    return check.view(0) == "ok" ? sql::kOk : sql::kCorrupt;
}

// The result of looking at an open file.
struct Inspection {
    int code = sql::kOk;  // kOk, or what went wrong (a damage code sets the file aside)
    int format = 0;
    bool created = false;
    bool readOnly = false;  // readable, changes not possible
    std::string message;
};

Inspection inspect(sql::Database& db, bool writable) {
    Inspection result;
    if ((result.code = checkIntegrity(db)) != sql::kOk) return result;
    long long version = 0, tables = 0;
    if ((result.code = queryNumber(db, "PRAGMA user_version", version)) != sql::kRow ||
        (result.code = queryNumber(db, "SELECT count(*) FROM sqlite_master", tables)) !=
            sql::kRow) {
        return result;
    }
    result.code = sql::kOk;
    if (version == 0 && tables == 0) {
        if (!writable) {
            result.code = sql::kReadOnly;
            return result;
        }
        result.code = db.execute(kCreateTable);
        result.format = kSchemaVersion;
        result.created = result.code == sql::kOk;
        return result;
    }
    if (version > kSchemaVersion) {
        // Written by a later version: its own columns may follow ours, which it keeps reading.
        result.format = kSchemaVersion;
        result.readOnly = true;
        result.message = kLaterFormatMessage;
        return result;
    }
    if (version < 1) {
        result.code = sql::kError;
        result.message = "这个文件不是本软件的收藏夹，没有改动它。";
        return result;
    }
    result.format = int(version);
    {
        sql::Statement probe(db, selectAllOf(version));
        if (!probe.ok()) {
            result.code = sql::kError;
            result.message = "这个文件不是本软件的收藏夹，没有改动它。";
            return result;
        }
    }
    if (version < kSchemaVersion) {
        std::string migrate = version == 1 ? kMigrateFromVersion1 : kMigrateFromVersion2;
        if (version == 1) migrate.replace(migrate.find("%CREATE%"), 8, kCreateTable);
        int code = writable ? sql::kOk : sql::kReadOnly;
        if (code == sql::kOk) {
            sql::Transaction transaction(db);
            code = transaction.begun();
            if (code == sql::kOk) code = db.execute(migrate.c_str());
            if (code == sql::kOk) code = transaction.commit();
        }
        if (code == sql::kOk) {
            result.format = kSchemaVersion;
        } else if (sql::isDamage(code)) {
            result.code = code;
        } else {
            // Kept in its format and shown as it is; the next start tries again.
            result.readOnly = true;
            result.message = favouritesProblemText(code);
        }
    }
    return result;
}

// The file as an address the engine opens without locking or journals.
std::string immutableUri(const std::string& path) {
    static const char* digits = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : path) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += char(c);
        } else {
            uri += '%';
            uri += digits[c >> 4];
            uri += digits[c & 15];
        }
    }
    return uri + "?immutable=1";
}

// Whether the first page of the open file can be read (opening itself reads nothing).
bool canRead(const sql::Database& db) {
    sql::Statement s(db, "PRAGMA user_version");
    const int code = s.step();
    return sql::primaryCode(code) != sql::kCantOpen;
}

std::string withSuffix(const std::string& path, const char* suffix) {
    return path + suffix;
}

}  // namespace

std::string favouritesProblemText(int code) {
    switch (sql::primaryCode(code)) {
        case sql::kFull:
            return "磁盘空间不足，收藏夹的改动没能保存，收藏夹现在只能查看。";
        case sql::kBusy:
        case sql::kLocked:
            return "收藏夹正被另一个程序使用，请稍后再试。";
        case sql::kReadOnly:
        case sql::kCantOpen:
            return "收藏夹文件或它所在的文件夹不能写入，收藏夹现在只能查看。";
        case sql::kIoError:
            return "读写收藏夹文件时出错（磁盘故障或已拔出），收藏夹文件没有改动。";
        case sql::kCorrupt:
        case sql::kNotADatabase:
            return "收藏夹文件已损坏。";
        default:
            return "收藏夹出错（错误码" + std::to_string(code) + "），收藏夹文件没有改动。";
    }
}

bool Favourite::sameEntry(const Favourite& o) const {
    return surname == o.surname && givenName == o.givenName && yearText == o.yearText &&
           monthText == o.monthText && dayText == o.dayText && hourText == o.hourText &&
           lunar == o.lunar && leap == o.leap && minuteText == o.minuteText &&
           hourUnknown == o.hourUnknown && longitudeText == o.longitudeText &&
           summerTime == o.summerTime;
}

bool Favourite::sameContent(const Favourite& o) const {
    return sameEntry(o) && score == o.score && note == o.note && fatherMark == o.fatherMark &&
           motherMark == o.motherMark && twinGiven == o.twinGiven;
}

void FavouritesStore::close() {
    db_.close();
    writable_ = false;
    format_ = 0;
}

FavouritesOpening FavouritesStore::open(const std::string& path) {
    close();
    path_ = path;
    problem_.clear();
    FavouritesOpening result;
    const sql::Engine* engine = sql::systemEngine();
    if (engine == nullptr) {
        result.message = "找不到数据库程序库（libsqlite3），收藏夹打不开。";
        return result;
    }
    const bool existed = fileExists(path);
    int code = db_.open(*engine, path, sql::kOpenReadWrite | sql::kOpenCreate, kBusyTimeoutMs);
    if (code != sql::kOk && existed) {
        code = db_.open(*engine, path, sql::kOpenReadOnly, kBusyTimeoutMs);
    }
    // A file in write-ahead mode on a medium that cannot be written (a read-only mount) has no
    // room for its shared index: it is read as a file nobody changes, for viewing.
    if (code == sql::kOk && existed && engine->db_readonly(db_.handle(), "main") == 1 &&
        !canRead(db_))
        code = sql::kCantOpen;
    if (code != sql::kOk && existed) {
        code = db_.open(*engine, immutableUri(path), sql::kOpenReadOnly | sql::kOpenUri,
                        kBusyTimeoutMs);
    }
    if (code != sql::kOk) {
        result.code = code;
        result.message = favouritesProblemText(code);
        return result;
    }
    bool writable = engine->db_readonly(db_.handle(), "main") == 0;
    Inspection inspection = inspect(db_, writable);
    if (inspection.code == sql::kOk) {
        format_ = inspection.format;
        writable_ = writable && !inspection.readOnly;
        if (writable_) {
            // Readers and the writer no longer wait for each other; a file another copy is
            // using stays in its mode until the next start.
            db_.execute("PRAGMA journal_mode = WAL");
            // Every committed change is on the disk before the call returns.
            db_.execute("PRAGMA synchronous = FULL");
            result.status = inspection.created && !existed ? FavouritesOpening::Created
                                                           : FavouritesOpening::Opened;
            return result;
        }
        result.status = FavouritesOpening::ReadOnly;
        result.message = !inspection.message.empty() ? inspection.message
                                                     : favouritesProblemText(sql::kReadOnly);
        readOnlyReason_ = result.message;
        result.code = inspection.code;
        return result;
    }
    if (!sql::isDamage(inspection.code)) {
        // Busy, locked, unreadable, not ours: reported, the file left exactly as it is.
        result.code = inspection.code;
        result.message = !inspection.message.empty() ? inspection.message
                                                     : favouritesProblemText(inspection.code);
        close();
        return result;
    }

    // Damaged: what can still be read is kept for the new file, the file itself set aside with
    // its journals.
    {
        long long version = 0;
        int readCode = queryNumber(db_, "PRAGMA user_version", version);
        if (readCode == sql::kRow && version >= 1 && version <= kSchemaVersion)
            result.rescued = readAll(db_, int(version), readCode);
    }
    close();
    std::string aside = path + ".damaged-" + timestamp();
    for (int n = 2; fileExists(aside); ++n)
        aside = path + ".damaged-" + timestamp() + "-" + std::to_string(n);
    if (std::rename(path.c_str(), aside.c_str()) != 0) {
        result.code = inspection.code;
        result.message = "收藏夹文件已损坏，而且没能改名保存，收藏夹文件没有改动。";
        result.rescued.clear();
        return result;
    }
    for (const char* journal : {"-journal", "-wal", "-shm"}) {
        if (fileExists(withSuffix(path, journal)))
            std::rename(withSuffix(path, journal).c_str(), withSuffix(aside, journal).c_str());
    }
    result.setAsidePath = aside;
    code = db_.open(*engine, path, sql::kOpenReadWrite | sql::kOpenCreate, kBusyTimeoutMs);
    Inspection fresh;
    if (code == sql::kOk) {
        fresh = inspect(db_, true);
    } else {
        fresh.code = code;
    }
    if (fresh.code != sql::kOk || fresh.readOnly) {
        close();
        result.code = fresh.code;
        result.message = "收藏夹文件已损坏，已改名保存为 " + aside + "，但没能新建收藏夹：" +
                         favouritesProblemText(fresh.code);
        return result;
    }
    format_ = kSchemaVersion;
    writable_ = true;
    db_.execute("PRAGMA journal_mode = WAL");
    db_.execute("PRAGMA synchronous = FULL");
    result.status = FavouritesOpening::Replaced;
    result.message = "收藏夹文件已损坏，已改名保存为 " + aside + "。";
    return result;
}

std::vector<Favourite> FavouritesStore::all() const {
    if (!db_.isOpen()) return {};
    int code = sql::kDone;
    return readAll(db_, format_, code);
}

bool FavouritesStore::refuseChange() {
    if (!db_.isOpen()) {
        problem_ = "收藏夹没有打开。";
        return true;
    }
    if (!writable_) {
        problem_ = readOnlyReason_;
        return true;
    }
    problem_.clear();
    return false;
}

bool FavouritesStore::failed(int code) {
    problem_ = favouritesProblemText(code);
    return false;
}

std::optional<std::int64_t> FavouritesStore::add(const Favourite& f) {
    if (!addAll({f})) return std::nullopt;
    sql::Statement find(db_, kFindEntry);
    bindColumns(find, f, kIdentityColumns);
    if (find.step() != sql::kRow) return std::nullopt;
    return find.number(0);
}

bool FavouritesStore::addAll(const std::vector<Favourite>& favourites,
                             std::vector<ImportOutcome>* outcomes,
                             const std::function<bool(std::size_t)>& progress) {
    if (refuseChange()) return false;
    if (outcomes) outcomes->clear();
    // One transaction and one prepared statement of each kind, stepped for every entry.
    sql::Transaction transaction(db_);
    if (transaction.begun() != sql::kOk) return failed(transaction.begun());
    sql::Statement find(db_, kFindEntry);
    sql::Statement insert(db_, kInsertEntry);
    sql::Statement update(db_,
                          "UPDATE favourites SET score = ?1, note = ?2, father = ?3, mother = ?4,"
                          " twin = ?6 WHERE id = ?5");
    if (!find.ok() || !insert.ok() || !update.ok()) return failed(db_.lastCode());
    // An import keeps what the file says of a name already kept; a single add (the star of a
    // proposal or a scored name) brings only the score up to date.
    const bool wholeEntries = outcomes != nullptr;
    for (std::size_t i = 0; i < favourites.size(); ++i) {
        const Favourite& f = favourites[i];
        find.reset();
        bindColumns(find, f, kIdentityColumns);
        int code = find.step();
        ImportOutcome outcome = ImportOutcome::Added;
        if (code == sql::kRow) {
            Favourite stored = f;
            const long long id = find.number(0);
            stored.score = int(find.number(1));
            stored.note = find.bytes(2);
            stored.fatherMark = find.number(3) != 0;
            stored.motherMark = find.number(4) != 0;
            stored.twinGiven = find.bytes(5);
            Favourite wanted = wholeEntries ? f : [&] {
                Favourite kept = stored;
                kept.score = f.score;
                kept.twinGiven = f.twinGiven;
                return kept;
            }();
            // A name starred as one of a pair of twins gains the link to the other; one added
            // alone, or read from a file that has no twins, keeps the link it has.
            if (wanted.twinGiven.empty()) wanted.twinGiven = stored.twinGiven;
            outcome = ImportOutcome::Unchanged;
            if (!wanted.sameContent(stored)) {
                outcome = ImportOutcome::Updated;
                update.reset();
                update.bind(1, (long long)wanted.score);
                update.bind(2, wanted.note);
                update.bind(3, (long long)wanted.fatherMark);
                update.bind(4, (long long)wanted.motherMark);
                update.bind(5, id);
                update.bind(6, wanted.twinGiven);
                code = update.step();
            } else {
                code = sql::kDone;
            }
        } else if (code == sql::kDone) {
            insert.reset();
            bindColumns(insert, f);
            code = insert.step();
        }
        if (code != sql::kDone) return failed(code);
        if (outcomes) outcomes->push_back(outcome);
        if (progress && (i + 1) % 256 == 0 && !progress(i + 1)) {
            problem_ = "导入已取消。";
            return false;
        }
    }
    const int code = transaction.commit();
    if (code != sql::kOk) return failed(code);
    if (progress) progress(favourites.size());
    return true;
}

bool FavouritesStore::update(const Favourite& f) {
    if (refuseChange()) return false;
    sql::Statement s(db_,
                     "UPDATE favourites SET score = ?1, note = ?2, father = ?3, mother = ?4, "
                     "twin = ?6 WHERE id = ?5");
    s.bind(1, (long long)f.score);
    s.bind(2, f.note);
    s.bind(3, (long long)f.fatherMark);
    s.bind(4, (long long)f.motherMark);
    s.bind(5, (long long)f.id);
    s.bind(6, f.twinGiven);
    const int code = s.step();
    if (code != sql::kDone) return failed(code);
    return db_.changes() == 1;
}

bool FavouritesStore::remove(std::int64_t id) {
    if (refuseChange()) return false;
    sql::Statement s(db_, "DELETE FROM favourites WHERE id = ?1");
    s.bind(1, (long long)id);
    const int code = s.step();
    if (code != sql::kDone) return failed(code);
    return db_.changes() == 1;
}

}  // namespace tovi
