#pragma once
// What the favourites tests share: entries, a folder of the test's own, statements run on a file
// with the engine directly, and a small file system of the test's own making.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "favourites/favourites_store.h"
#include "platform/sql.h"
#include "support/text_literals.h"

namespace tovi::favourites_testing {

namespace fs = std::filesystem;

inline Favourite entry(const char* given, int score, const char* day = "8") {
    Favourite f;
    f.surname = testing_text::g("王");
    f.givenName = testing_text::g(given);
    f.yearText = "2002";
    f.monthText = "8";
    f.dayText = day;
    f.hourText = "0";
    f.score = score;
    return f;
}

inline std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs statements on a database file with the system engine, creating it when needed.
inline void runSql(const std::string& file, const std::string& statements) {
    sql::Database db;
    ASSERT_NE(sql::systemEngine(), nullptr);
    ASSERT_EQ(db.open(*sql::systemEngine(), file, sql::kOpenReadWrite | sql::kOpenCreate, 1000),
              sql::kOk);
    EXPECT_EQ(db.execute(statements.c_str()), sql::kOk) << statements;
}

// A favourites file of the first format (before the further birth choices), every text a BLOB,
// in the rollback-journal mode that files of that time used: 王子涵 (id 3, father's mark), 王浩然
// (id 7, lunar, a note, mother's mark), 王子涵 of the 9th (id 8), and `more` further entries
// from id 100 on.
inline void writeFirstFormat(const std::string& file, int more = 0) {
    std::string statements =
        "PRAGMA journal_mode = DELETE;"
        "CREATE TABLE favourites (id INTEGER PRIMARY KEY, surname BLOB NOT NULL,"
        " given BLOB NOT NULL, year BLOB NOT NULL, month BLOB NOT NULL, day BLOB NOT NULL,"
        " hour BLOB NOT NULL, lunar INTEGER NOT NULL, score INTEGER NOT NULL,"
        " note BLOB NOT NULL, father INTEGER NOT NULL, mother INTEGER NOT NULL,"
        " UNIQUE (surname, given, year, month, day, hour, lunar));"
        "PRAGMA user_version = 1;";
    const auto blob = [](const std::string& bytes) {
        static const char* digits = "0123456789ABCDEF";
        std::string out = "x'";
        for (unsigned char c : bytes) {
            out += digits[c >> 4];
            out += digits[c & 15];
        }
        return out + "'";
    };
    const std::string surname = blob(testing_text::g("王"));
    const auto row = [&](int id, const std::string& given, const std::string& day, int lunar,
                         int score, const std::string& note, int father, int mother) {
        return "INSERT INTO favourites VALUES (" + std::to_string(id) + ", " + surname + ", " +
               blob(given) + ", " + blob("2002") + ", " + blob("8") + ", " + blob(day) + ", " +
               blob("0") + ", " + std::to_string(lunar) + ", " + std::to_string(score) + ", " +
               blob(note) + ", " + std::to_string(father) + ", " + std::to_string(mother) + ");";
    };
    statements += "BEGIN;";
    statements += row(3, testing_text::g("子涵"), "8", 0, 85, "", 1, 0);
    statements += row(7, testing_text::g("浩然"), "9", 1, 92, testing_text::g("奶奶喜欢"), 0, 1);
    statements += row(8, testing_text::g("子涵"), "9", 0, 80, "", 0, 0);
    for (int i = 0; i < more; ++i) {
        statements += row(100 + i, testing_text::g("嘉懿"), "8", 0, i % 100,
                          std::string(100, 'n') + std::to_string(i), 0, 0);
        // Other years keep the entries apart.
        statements.replace(statements.rfind(blob("2002")), blob("2002").size(),
                           blob(std::to_string(1000 + i)));
    }
    statements += "COMMIT;";
    runSql(file, statements);
}

class FavouritesStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("tovi-favourites-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / kFavouritesFileName).string();
    }
    void TearDown() override {
        if (mounted) ::umount2(dir.c_str(), MNT_DETACH);
        fs::remove_all(dir);
    }

    // Puts a file system of `bytes` (a tmpfs) over the test's folder; false, with the reason,
    // when this machine does not let the test mount one.
    bool mountSmallFileSystem(std::size_t bytes, std::string& why) {
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0700";
        if (::mount("tovi-test", dir.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) !=
            0) {
            why = std::string("cannot mount a small file system here: ") + std::strerror(errno);
            return false;
        }
        mounted = true;
        return true;
    }
    // Makes the mounted file system read-only (true) or writable again.
    bool remountReadOnly(bool readOnly) {
        const std::string options = "mode=0700";
        return ::mount("tovi-test", dir.c_str(), "tmpfs",
                       MS_REMOUNT | MS_NOSUID | MS_NODEV | (readOnly ? MS_RDONLY : 0),
                       options.c_str()) == 0;
    }

    fs::path dir;
    std::string path;
    bool mounted = false;
};

}  // namespace tovi::favourites_testing
