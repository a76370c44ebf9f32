#include "platform/record_store.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <functional>
#include <random>

#include "platform/gbk.h"
#include "platform/installation.h"
#include "platform/sqlcipher_library.h"
#include "store_test_support.h"
#include "updater/version_store.h"

namespace tovi {
namespace {

using testing::readBytes;
using testing::snapshot;
using testing::TempFolderTest;
using testing::writeBytes;
using testing::WriteProtection;

const std::string kPassword = "QwertyuiopAsdfghjkL7";
const std::string kOtherPassword = "QwertyuiopAsdfghjkL8";

// Runs statements on a database file with the engine directly, creating the file when needed;
// an empty password leaves it unencrypted.
void runSql(const std::string& file, const std::string& password, const std::string& sql) {
    const SqlCipherLibrary* cipher = sqlcipherLibrary();
    ASSERT_NE(cipher, nullptr);
    sql::Database db;
    ASSERT_EQ(db.open(cipher->sql, file, sql::kOpenReadWrite | sql::kOpenCreate, 0), sql::kOk);
    if (!password.empty()) cipher->key(db.handle(), password.data(), int(password.size()));
    EXPECT_EQ(db.execute(sql.c_str()), sql::kOk) << sql;
}

// The rows of a query, "|" between columns and "\n" after each row.
std::string querySql(const std::string& file, const std::string& password, const std::string& sql) {
    const SqlCipherLibrary* cipher = sqlcipherLibrary();
    std::string rows;
    sql::Database db;
    if (cipher == nullptr || db.open(cipher->sql, file, sql::kOpenReadOnly, 0) != sql::kOk)
        return rows;
    cipher->key(db.handle(), password.data(), int(password.size()));
    cipher->sql.exec(
        db.handle(), sql.c_str(),
        [](void* out, int n, char** values, char**) {
            auto& text = *static_cast<std::string*>(out);
            for (int i = 0; i < n; ++i)
                text += std::string(i ? "|" : "") + (values[i] ? values[i] : "NULL");
            text += "\n";
            return 0;
        },
        &rows, nullptr);
    return rows;
}

class RecordStoreTest : public TempFolderTest {
  protected:
    std::string storePath() const { return path("DllLogin.edb"); }

    // An installation: installation.ini with `password` and a fresh store.
    void install(const std::string& version = "1.0", const std::string& password = kPassword) {
        writeIni(password);
        ASSERT_EQ(RecordStore::create(storePath(), password, version, 1), StoreCreation::Created);
    }
    void writeIni(const std::string& password) {
        writeBytes(path("installation.ini"), "[installation]\nstore_password=" + password + "\n");
    }
    // An installation whose store is made by `sql` on a new encrypted file.
    void installWithSql(const std::string& sql) {
        writeIni(kPassword);
        runSql(storePath(), kPassword, sql);
    }
    std::string sql(const std::string& query) { return querySql(storePath(), kPassword, query); }
};

TEST_F(RecordStoreTest, CreatesAnEncryptedStoreWithOneRecord) {
    install(gbk("1.0版"));
    const std::string bytes = readBytes(storePath());
    ASSERT_GT(bytes.size(), 16u);
    EXPECT_NE(bytes.substr(0, 16), std::string("SQLite format 3\0", 16));
    struct stat st {};
    ASSERT_EQ(::stat(storePath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(snapshot(dir).size(), 2u) << "only installation.ini and the store";

    RecordStore store;
    ASSERT_TRUE(store.open(storePath(), kPassword));
    EXPECT_EQ(store.readText(StoreField::CurrentVersion), gbk("1.0版"));
    EXPECT_EQ(store.readWholeNumber(StoreField::NewsLine), 1);
    EXPECT_EQ(sql("SELECT count(*) FROM 记录"), "1\n");
}

TEST_F(RecordStoreTest, CreationNeverReplacesAFile) {
    writeBytes(storePath(), "keep me");
    EXPECT_EQ(RecordStore::create(storePath(), kPassword, "1.0", 1), StoreCreation::AlreadyExists);
    EXPECT_EQ(readBytes(storePath()), "keep me");

    const std::string dangling = path("dangling.edb");
    ASSERT_EQ(::symlink(path("nowhere").c_str(), dangling.c_str()), 0);
    EXPECT_EQ(RecordStore::create(dangling, kPassword, "1.0", 1), StoreCreation::AlreadyExists);
    EXPECT_FALSE(std::filesystem::exists(path("nowhere")));

    const auto before = snapshot(dir);
    EXPECT_EQ(RecordStore::create(path("new.edb"), "", "1.0", 1), StoreCreation::Failed)
        << "an empty password would leave the store unencrypted";
    EXPECT_EQ(RecordStore::create(path("no/such/folder.edb"), kPassword, "1.0", 1),
              StoreCreation::Failed);
    EXPECT_EQ(snapshot(dir), before) << "no temporary file left behind";
}

TEST_F(RecordStoreTest, VersionTextsRoundTripByteForByte) {
    install();
    const std::string cases[] = {
        "1.2\r\n",
        gbk("2.0正式版"),
        "",
        "  1.0 \t",   // no trimming
        gbk("乗弢"),  // trail bytes that read as '\\' and '|'
        std::string("a\0b", 3),
        std::string(5000, 'v'),  // longer than a page of the store
    };
    for (const std::string& version : cases) {
        SCOPED_TRACE(utf8FromGbkLenient(version));
        ASSERT_TRUE(writeInstalledVersion(dir, version));
        const InstalledVersion read = readInstalledVersion(dir);
        EXPECT_TRUE(read.opened);
        EXPECT_EQ(read.version, version);
        EXPECT_EQ(sql("SELECT typeof(当前版本段), length(CAST(当前版本段 AS BLOB)) FROM 记录"),
                  "blob|" + std::to_string(version.size()) + "\n");
    }
    EXPECT_EQ(readNewsLine(dir).line, 1) << "the other field is untouched";
}

TEST_F(RecordStoreTest, NewsLineRoundTrips) {
    install();
    for (int line : {1, 2, 0, -7, INT_MAX, INT_MIN}) {
        ASSERT_TRUE(writeNewsLine(dir, line));
        const NewsLine read = readNewsLine(dir);
        EXPECT_TRUE(read.opened);
        EXPECT_EQ(read.line, line);
    }
    EXPECT_EQ(sql("SELECT typeof(现行行号) FROM 记录"), "integer\n");
    EXPECT_EQ(readInstalledVersion(dir).version, "1.0");
}

// Values that another program (or an older version) may have stored with another type.
TEST_F(RecordStoreTest, FieldsOfAnotherTypeReadAsTheirDeclaredType) {
    const struct {
        const char* stored;
        int newsLine;
        const char* versionText;
    } cases[] = {
        {"7", 7, "7"},
        {"3.9", 3, "3.9"},
        {"-2.5", -2, "-2.5"},
        {"0.99", 0, "0.99"},
        {"1e10", INT_MAX, "10000000000.0"},
        {"-1e10", INT_MIN, "-10000000000.0"},
        {"99999999999", INT_MAX, "99999999999"},
        {"'12abc'", 12, "12abc"},
        {"' -4x'", -4, " -4x"},
        {"'abc'", 0, "abc"},
        {"'99999999999999999999999'", INT_MAX, "99999999999999999999999"},
        {"x'3532'", 52, "52"},
        {"NULL", 0, ""},
        {"''", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        std::filesystem::remove(storePath());
        installWithSql(std::string("CREATE TABLE 记录 (当前版本段 TEXT, 现行行号 INTEGER);") +
                       "INSERT INTO 记录 VALUES (" + c.stored + ", " + c.stored + ");");
        const NewsLine news = readNewsLine(dir);
        EXPECT_TRUE(news.opened);
        EXPECT_EQ(news.line, c.newsLine);
        const InstalledVersion version = readInstalledVersion(dir);
        EXPECT_TRUE(version.opened);
        EXPECT_EQ(version.version, c.versionText);
    }
}

TEST_F(RecordStoreTest, WritesTouchOnlyTheFieldOfTheFirstRecord) {
    installWithSql(
        "CREATE TABLE 记录 (甲 TEXT, 当前版本段 TEXT, 乙 REAL, 现行行号 INTEGER, 丙 BLOB);"
        "INSERT INTO 记录 (rowid, 甲, 当前版本段, 乙, 现行行号, 丙) "
        "  VALUES (5, 'later', '9.9', 2.5, 99, x'00FF');"
        "INSERT INTO 记录 (rowid, 甲, 当前版本段, 乙, 现行行号, 丙) "
        "  VALUES (2, 'first', '1.0', 0.5, 4, x'0102');"
        "CREATE TABLE 其他 (x); INSERT INTO 其他 VALUES ('untouched');");
    const std::string others =
        "SELECT rowid, 甲, 乙, hex(丙) FROM 记录 ORDER BY rowid;"
        "SELECT rowid, 当前版本段, 现行行号 FROM 记录 WHERE rowid = 5;"
        "SELECT * FROM 其他; SELECT name, sql FROM sqlite_master ORDER BY name";
    const std::string before = sql(others);
    ASSERT_NE(before, "");

    EXPECT_EQ(readInstalledVersion(dir).version, "1.0");
    EXPECT_EQ(readNewsLine(dir).line, 4);
    ASSERT_TRUE(writeInstalledVersion(dir, "2.0"));
    ASSERT_TRUE(writeNewsLine(dir, 5));
    EXPECT_EQ(sql("SELECT CAST(当前版本段 AS TEXT), 现行行号 FROM 记录 WHERE rowid = 2"),
              "2.0|5\n");
    EXPECT_EQ(sql(others), before);
}

TEST_F(RecordStoreTest, StoreWithoutARecordOpensButHasNothingToReadOrWrite) {
    installWithSql("CREATE TABLE 记录 (当前版本段 TEXT, 现行行号 INTEGER);");
    const auto before = snapshot(dir);
    RecordStore store;
    ASSERT_TRUE(store.open(storePath(), kPassword));
    EXPECT_FALSE(store.firstRecord());
    EXPECT_EQ(store.readText(StoreField::CurrentVersion), std::nullopt);
    EXPECT_FALSE(store.writeText(StoreField::CurrentVersion, "1.0"));
    store.close();
    EXPECT_FALSE(readInstalledVersion(dir).opened);
    EXPECT_FALSE(writeInstalledVersion(dir, "1.0"));
    EXPECT_FALSE(writeNewsLine(dir, 2));
    EXPECT_EQ(snapshot(dir), before);
}

std::string randomBytes(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = char(random() & 0xFF);
    return bytes;
}

// Every way the store can fail to open: open fails, and neither open nor the version and news
// operations write anything: the folder stays byte for byte as it was.
TEST_F(RecordStoreTest, BadFilesNeverOpenAndStayUnchanged) {
    const std::string validStore = scratch + "/valid.edb";
    ASSERT_EQ(RecordStore::create(validStore, kPassword, "1.0", 1), StoreCreation::Created);
    const std::string valid = readBytes(validStore);
    const std::size_t size = valid.size();
    const std::string schema =
        "CREATE TABLE 记录 (当前版本段 TEXT, 现行行号 INTEGER);"
        "INSERT INTO 记录 VALUES ('1.0', 1);";

    std::vector<std::pair<std::string, std::function<void(const std::string&)>>> cases = {
        {"wrong password",
         [](const std::string& f) {
             ASSERT_EQ(RecordStore::create(f, kOtherPassword, "1.0", 1), StoreCreation::Created);
         }},
        {"empty file", [](const std::string& f) { writeBytes(f, ""); }},
        {"random bytes", [&](const std::string& f) { writeBytes(f, randomBytes(size, 1)); }},
        {"random bytes after a plain header",
         [&](const std::string& f) {
             writeBytes(f, std::string("SQLite format 3\0", 16) + randomBytes(size - 16, 2));
         }},
        {"plain unencrypted file", [&](const std::string& f) { runSql(f, "", schema); }},
        {"encrypted file without the record table",
         [](const std::string& f) { runSql(f, kPassword, "CREATE TABLE 别的 (x);"); }},
        {"record table without 现行行号",
         [](const std::string& f) {
             runSql(f, kPassword,
                    "CREATE TABLE 记录 (当前版本段 TEXT); INSERT INTO 记录 VALUES ('1');");
         }},
    };
    for (std::size_t cut : {std::size_t(1), std::size_t(16), size / 4, size / 2 - 1, size / 2,
                            size / 2 + 1, size - 48, size - 1}) {
        cases.emplace_back(
            "store truncated to " + std::to_string(cut) + " of " + std::to_string(size) + " bytes",
            [&, cut](const std::string& f) { writeBytes(f, valid.substr(0, cut)); });
    }

    for (const auto& [what, make] : cases) {
        SCOPED_TRACE(what);
        std::filesystem::remove(storePath());
        writeIni(kPassword);
        make(storePath());
        const auto before = snapshot(dir);
        ASSERT_EQ(before.count("DllLogin.edb"), 1u);

        RecordStore store;
        EXPECT_FALSE(store.open(storePath(), kPassword));
        EXPECT_FALSE(store.isOpen());
        const InstalledVersion read = readInstalledVersion(dir);
        EXPECT_FALSE(read.opened);
        EXPECT_EQ(read.version, "");
        EXPECT_FALSE(readNewsLine(dir).opened);
        EXPECT_FALSE(writeInstalledVersion(dir, "2.0"));
        EXPECT_FALSE(writeNewsLine(dir, 2));
        EXPECT_EQ(snapshot(dir), before);
    }
}

TEST_F(RecordStoreTest, PlainFileDoesNotOpenWithoutAPasswordEither) {
    runSql(
        storePath(), "",
        "CREATE TABLE 记录 (当前版本段 TEXT, 现行行号 INTEGER); INSERT INTO 记录 VALUES ('1', 1);");
    const auto before = snapshot(dir);
    RecordStore store;
    EXPECT_FALSE(store.open(storePath(), ""));
    EXPECT_FALSE(readInstalledVersion(dir).opened) << "no installation.ini: empty password";
    EXPECT_FALSE(writeInstalledVersion(dir, "2"));
    EXPECT_EQ(snapshot(dir), before);
}

TEST_F(RecordStoreTest, MissingStoreIsNeverCreated) {
    writeIni(kPassword);
    const auto before = snapshot(dir);
    RecordStore store;
    EXPECT_FALSE(store.open(storePath(), kPassword));
    const InstalledVersion read = readInstalledVersion(dir);
    EXPECT_FALSE(read.opened);
    EXPECT_EQ(read.version, "");
    EXPECT_FALSE(writeInstalledVersion(dir, "2.0"));
    EXPECT_FALSE(writeNewsLine(dir, 3));
    EXPECT_EQ(snapshot(dir), before);

    std::filesystem::create_directory(storePath());
    EXPECT_FALSE(store.open(storePath(), kPassword)) << "a folder is not a store";
}

TEST_F(RecordStoreTest, MissingInstallationSettingsLeaveTheStoreClosed) {
    install();
    std::filesystem::remove(path("installation.ini"));
    const auto before = snapshot(dir);
    EXPECT_FALSE(readInstalledVersion(dir).opened);
    EXPECT_FALSE(writeInstalledVersion(dir, "2.0"));
    EXPECT_EQ(snapshot(dir), before);
}

TEST_F(RecordStoreTest, ReadOnlyFileOrFolderMakesWritesFail) {
    for (const bool protectFolder : {false, true}) {
        SCOPED_TRACE(protectFolder ? "read-only folder" : "read-only file");
        std::filesystem::remove(storePath());
        install("1.0");
        const auto before = snapshot(dir);
        WriteProtection protection(protectFolder ? dir : storePath());
        TOVI_SKIP_UNLESS_PROTECTED(protection);

        EXPECT_FALSE(writeInstalledVersion(dir, "2.0"));
        EXPECT_FALSE(writeNewsLine(dir, 9));
        const InstalledVersion read = readInstalledVersion(dir);
        EXPECT_TRUE(read.opened) << "reading still works";
        EXPECT_EQ(read.version, "1.0");
        EXPECT_EQ(readNewsLine(dir).line, 1);
        EXPECT_EQ(snapshot(dir), before);
    }
}

// Number of this process's open descriptors that refer to `file`.
int openDescriptorsOf(const std::string& file) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        const auto target = std::filesystem::read_symlink(entry.path(), error);
        if (!error && target == std::filesystem::path(file)) ++count;
    }
    return count;
}

TEST_F(RecordStoreTest, StoreIsNotHeldOpenBetweenUses) {
    install();
    readInstalledVersion(dir);
    writeInstalledVersion(dir, "2.0");
    readNewsLine(dir);
    writeNewsLine(dir, 3);
    EXPECT_EQ(openDescriptorsOf(storePath()), 0);

    RecordStore store;
    ASSERT_TRUE(store.open(storePath(), kPassword));
    EXPECT_EQ(openDescriptorsOf(storePath()), 1);
    RecordStore moved = std::move(store);
    EXPECT_FALSE(store.isOpen());
    EXPECT_TRUE(moved.isOpen());
    moved.close();
    EXPECT_EQ(openDescriptorsOf(storePath()), 0);
}

TEST(StoreFields, OnlyTheFixedListHasNames) {
    EXPECT_EQ(storeFieldFromName("当前版本段"), StoreField::CurrentVersion);
    EXPECT_EQ(storeFieldFromName("现行行号"), StoreField::NewsLine);
    for (const char* name :
         {"", "rowid", "当前版本", "现行行号 ", "现行行号\"; DROP TABLE 记录; --"}) {
        EXPECT_EQ(storeFieldFromName(name), std::nullopt) << name;
    }
}

}  // namespace
}  // namespace tovi
