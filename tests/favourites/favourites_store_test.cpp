#include "favourites/favourites_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlcipher/sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/text_literals.h"

namespace tovi {
namespace {

namespace fs = std::filesystem;
using testing_text::g;

Favourite entry(const char* given, int score, const char* day = "8") {
    Favourite f;
    f.surname = g("王");
    f.givenName = g(given);
    f.yearText = "2002";
    f.monthText = "8";
    f.dayText = day;
    f.hourText = "0";
    f.score = score;
    return f;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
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
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir;
    std::string path;
};

TEST_F(FavouritesStoreTest, EntriesSurviveReopeningInTheOrderAdded) {
    {
        FavouritesStore store;
        EXPECT_EQ(store.open(path).status, FavouritesOpening::Created);
        const auto first = store.add(entry("子涵", 85));
        const auto second = store.add(entry("浩然", 92));
        ASSERT_TRUE(first && second);
        EXPECT_NE(*first, *second);
        // The same name for the same birth data is kept once, with its newer score; for another
        // birth date it is another entry.
        EXPECT_EQ(store.add(entry("子涵", 87)), first);
        EXPECT_TRUE(store.add(entry("子涵", 60, "9")));
        Favourite changed = store.all()[1];
        changed.note = g("奶奶喜欢，读起来响亮，\"好记\"\r\n第二行");
        changed.fatherMark = true;
        EXPECT_TRUE(store.update(changed));
    }
    FavouritesStore store;
    EXPECT_EQ(store.open(path).status, FavouritesOpening::Opened);
    const auto all = store.all();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].givenName, g("子涵"));
    EXPECT_EQ(all[0].score, 87);
    EXPECT_EQ(all[1].givenName, g("浩然"));
    EXPECT_EQ(all[1].note, g("奶奶喜欢，读起来响亮，\"好记\"\r\n第二行"));
    EXPECT_TRUE(all[1].fatherMark);
    EXPECT_FALSE(all[1].motherMark);
    EXPECT_EQ(all[2].dayText, "9");
    EXPECT_TRUE(store.remove(all[0].id));
    EXPECT_FALSE(store.remove(all[0].id));
    Favourite gone = all[0];
    EXPECT_FALSE(store.update(gone));
    EXPECT_EQ(store.all().size(), 2u);
}

TEST_F(FavouritesStoreTest, ADamagedFileIsSetAsideOnceAndANewOneStarted) {
    const std::vector<std::pair<const char*, std::string>> damages = {
        {"not a database", std::string("these are not the favourites\n", 29)},
        {"cut short", ""},  // filled in below from a real store
        {"another database", ""},
    };
    for (const auto& [what, given] : damages) {
        SCOPED_TRACE(what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::string content = given;
        if (std::string(what) == "cut short") {
            {
                FavouritesStore store;
                store.open(path);
                for (int i = 0; i < 200; ++i)
                    store.add(entry("子涵", 80, std::to_string(1 + i % 28).c_str()));
                Favourite f = entry("子涵", 80, "1");
                f.hourText = std::to_string(1);
                for (int i = 0; i < 300; ++i) {
                    f.note = std::string(200, 'x') + std::to_string(i);
                    f.yearText = std::to_string(1900 + i);
                    store.add(f);
                }
            }
            content = readFile(path);
            ASSERT_GT(content.size(), 8192u);
            content.resize(content.size() / 2 + 100);
        } else if (std::string(what) == "another database") {
            {
                FavouritesStore store;
                store.open(path);
            }
            // A database of another program's making: same engine, other tables.
            content = readFile(path);
            content[60] = 7;  // user_version (big-endian, bytes 60-63) becomes 7 << 24
        }
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << content;
        }
        FavouritesStore store;
        const FavouritesOpening opening = store.open(path);
        ASSERT_EQ(opening.status, FavouritesOpening::Replaced);
        EXPECT_EQ(opening.setAsidePath.rfind(path + ".damaged-20", 0), 0u) << opening.setAsidePath;
        EXPECT_EQ(readFile(opening.setAsidePath), content) << "the damaged file is kept as it was";
        EXPECT_TRUE(store.all().empty());
        EXPECT_TRUE(store.add(entry("子涵", 85)));
        store.close();
        // Reported once: the new file opens as it is.
        EXPECT_EQ(store.open(path).status, FavouritesOpening::Opened);
        EXPECT_EQ(store.all().size(), 1u);
    }
}

// A file written in the first format (before the further birth choices) opens with every entry,
// id, note and mark kept; it is then of the current format and takes the whole birth input.
TEST_F(FavouritesStoreTest, AFirstFormatFileIsBroughtUpToDateWithoutLoss) {
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(
            sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
            SQLITE_OK);
        // The first format as it was written, every text a BLOB.
        const char* first =
            "CREATE TABLE favourites (id INTEGER PRIMARY KEY, surname BLOB NOT NULL,"
            " given BLOB NOT NULL, year BLOB NOT NULL, month BLOB NOT NULL, day BLOB NOT NULL,"
            " hour BLOB NOT NULL, lunar INTEGER NOT NULL, score INTEGER NOT NULL,"
            " note BLOB NOT NULL, father INTEGER NOT NULL, mother INTEGER NOT NULL,"
            " UNIQUE (surname, given, year, month, day, hour, lunar));"
            "PRAGMA user_version = 1;";
        ASSERT_EQ(sqlite3_exec(db, first, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_stmt* insert = nullptr;
        ASSERT_EQ(
            sqlite3_prepare_v2(db,
                               "INSERT INTO favourites VALUES (?1, ?2, ?3, CAST('2002' AS BLOB),"
                               " CAST('8' AS BLOB), ?4, CAST('0' AS BLOB), ?5, ?6, ?7,"
                               " ?8, ?9)",
                               -1, &insert, nullptr),
            SQLITE_OK);
        const std::string surname = g("王"), note = g("奶奶喜欢");
        const std::vector<std::tuple<int, std::string, const char*, int, int, bool, bool>> rows = {
            {3, g("子涵"), "8", 0, 85, true, false},
            {7, g("浩然"), "9", 1, 92, false, true},
            {8, g("子涵"), "9", 0, 80, false, false},
        };
        for (const auto& [id, given, day, lunar, score, father, mother] : rows) {
            sqlite3_bind_int(insert, 1, id);
            sqlite3_bind_blob(insert, 2, surname.data(), int(surname.size()), SQLITE_TRANSIENT);
            sqlite3_bind_blob(insert, 3, given.data(), int(given.size()), SQLITE_TRANSIENT);
            sqlite3_bind_blob(insert, 4, day, 1, SQLITE_TRANSIENT);
            sqlite3_bind_int(insert, 5, lunar);
            sqlite3_bind_int(insert, 6, score);
            sqlite3_bind_blob(insert, 7, note.data(), id == 7 ? int(note.size()) : 0,
                              SQLITE_TRANSIENT);
            sqlite3_bind_int(insert, 8, father);
            sqlite3_bind_int(insert, 9, mother);
            ASSERT_EQ(sqlite3_step(insert), SQLITE_DONE);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_close(db);
    }
    const std::string before = readFile(path);
    {
        FavouritesStore store;
        EXPECT_EQ(store.open(path).status, FavouritesOpening::Opened);
        const auto all = store.all();
        ASSERT_EQ(all.size(), 3u);
        EXPECT_EQ(all[0].id, 3);
        EXPECT_EQ(all[1].id, 7);
        EXPECT_EQ(all[2].id, 8);
        EXPECT_TRUE(all[0].sameEntry(entry("子涵", 0)));
        EXPECT_EQ(all[0].score, 85);
        EXPECT_TRUE(all[0].fatherMark);
        EXPECT_EQ(all[1].givenName, g("浩然"));
        EXPECT_TRUE(all[1].lunar);
        EXPECT_TRUE(all[1].motherMark);
        EXPECT_EQ(all[1].note, g("奶奶喜欢"));
        EXPECT_EQ(all[2].note, "");
        for (const Favourite& f : all) {
            EXPECT_FALSE(f.leap || f.hourUnknown || f.summerTime);
            EXPECT_EQ(f.minuteText + f.longitudeText, "");
        }
        // The same name and date at another minute or place is an entry of its own.
        Favourite later = entry("子涵", 86);
        later.minuteText = "30";
        later.longitudeText = "87.6";
        const auto id = store.add(later);
        ASSERT_TRUE(id);
        EXPECT_GT(*id, 8);
        EXPECT_EQ(store.add(entry("子涵", 84)), std::optional<std::int64_t>(3));
    }
    EXPECT_TRUE(fs::directory_iterator(dir) != fs::directory_iterator());
    for (const auto& file : fs::directory_iterator(dir))
        EXPECT_EQ(file.path().filename().string().find("damaged"), std::string::npos);
    FavouritesStore store;
    EXPECT_EQ(store.open(path).status, FavouritesOpening::Opened);
    const auto all = store.all();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].score, 84);
    EXPECT_EQ(all[3].minuteText, "30");
    EXPECT_EQ(all[3].longitudeText, "87.6");
    EXPECT_NE(readFile(path), before);
}

TEST_F(FavouritesStoreTest, AFolderThatCannotHoldTheFileFails) {
    FavouritesStore store;
    EXPECT_EQ(store.open((dir / "missing" / kFavouritesFileName).string()).status,
              FavouritesOpening::Failed);
    EXPECT_FALSE(store.isOpen());
    EXPECT_FALSE(store.add(entry("子涵", 85)));
    EXPECT_TRUE(store.all().empty());
}

// A writer killed with SIGKILL in the middle of its work loses no change it had committed, and
// the file opens as it is.
TEST_F(FavouritesStoreTest, AKilledWriterLosesNothingCommitted) {
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeEnds[0]);
        FavouritesStore store;
        if (store.open(path).status == FavouritesOpening::Failed) ::_exit(1);
        for (int i = 0;; ++i) {
            Favourite f = entry("子涵", i % 100, "8");
            f.yearText = std::to_string(1000 + i);
            if (!store.add(f)) ::_exit(2);
            const char confirmed = 1;
            if (::write(pipeEnds[1], &confirmed, 1) != 1) ::_exit(3);
        }
    }
    ::close(pipeEnds[1]);
    int confirmed = 0;
    char byte = 0;
    while (confirmed < 40 && ::read(pipeEnds[0], &byte, 1) == 1) ++confirmed;
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(pipeEnds[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << WEXITSTATUS(status);
    ASSERT_EQ(confirmed, 40);

    FavouritesStore store;
    EXPECT_EQ(store.open(path).status, FavouritesOpening::Opened);
    const auto all = store.all();
    ASSERT_GE(all.size(), 40u);
    for (std::size_t i = 0; i < all.size(); ++i)
        EXPECT_EQ(all[i].yearText, std::to_string(1000 + i));
    EXPECT_TRUE(store.add(entry("浩然", 90)));
}

TEST_F(FavouritesStoreTest, CsvExportReadsBackAndImportsInOneTransaction) {
    std::vector<Favourite> list = {entry("子涵", 85), entry("浩然", 107)};
    list[0].note = g("带逗号,和\"引号\"\r\n还有换行");
    list[0].motherMark = true;
    list[1].lunar = true;
    list[1].fatherMark = true;
    const std::string csv = favouritesToCsv(list);
    EXPECT_EQ(csv.rfind("\xEF\xBB\xBF姓,名,出生年,出生月,出生日,出生时,历法,分数,备注,爸爸,妈妈,"
                        "闰月,出生分,时辰不详,出生地经度,夏令时\r\n",
                        0),
              0u);
    EXPECT_NE(csv.find("王,浩然,2002,8,8,0,阴历,107,,是,,,,,,\r\n"), std::string::npos) << csv;
    std::string error;
    const auto back = favouritesFromCsv(csv, error);
    ASSERT_TRUE(back) << error;
    ASSERT_EQ(back->size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE((*back)[i].sameEntry(list[i]));
        EXPECT_EQ((*back)[i].note, list[i].note);
        EXPECT_EQ((*back)[i].score, list[i].score);
        EXPECT_EQ((*back)[i].fatherMark, list[i].fatherMark);
        EXPECT_EQ((*back)[i].motherMark, list[i].motherMark);
    }
    // Without the byte-order mark and with LF line ends it reads the same.
    std::string plain = csv.substr(3);
    for (std::size_t at; (at = plain.find("\r\n")) != std::string::npos;) plain.erase(at, 1);
    const auto lf = favouritesFromCsv(plain, error);
    ASSERT_TRUE(lf) << error;
    EXPECT_EQ(lf->size(), 2u);

    FavouritesStore store;
    store.open(path);
    store.add(entry("子涵", 10));
    ASSERT_TRUE(store.addAll(*back));
    const auto all = store.all();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].score, 85);  // the stored entry took the imported score
}

// The whole birth input goes out and comes back; a file of the first format (no further birth
// choices) still imports.
TEST_F(FavouritesStoreTest, CsvCarriesTheWholeBirthInput) {
    std::vector<Favourite> list = {entry("子涵", 85), entry("浩然", 90), entry("嘉懿", 70)};
    list[0].lunar = list[0].leap = true;
    list[0].monthText = "4";
    list[0].yearText = "2020";
    list[0].minuteText = "30";
    list[0].longitudeText = "87.6";
    list[1].hourUnknown = true;
    list[1].summerTime = true;
    list[2].longitudeText = "-0.5";
    const std::string csv = favouritesToCsv(list);
    EXPECT_NE(csv.find("王,子涵,2020,4,8,0,阴历,85,,,,是,30,,87.6,\r\n"), std::string::npos) << csv;
    std::string error;
    const auto back = favouritesFromCsv(csv, error);
    ASSERT_TRUE(back) << error;
    ASSERT_EQ(back->size(), 3u);
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_TRUE((*back)[i].sameEntry(list[i])) << i;
        EXPECT_EQ((*back)[i].minuteText, list[i].minuteText);
        EXPECT_EQ((*back)[i].longitudeText, list[i].longitudeText);
    }
    EXPECT_FALSE((*back)[0].sameEntry(entry("子涵", 85)));

    const std::string old =
        "姓,名,出生年,出生月,出生日,出生时,历法,分数,备注,爸爸,妈妈\r\n"
        "王,子涵,2002,8,8,0,阳历,85,留着,是,\r\n";
    const auto first = favouritesFromCsv(old, error);
    ASSERT_TRUE(first) << error;
    ASSERT_EQ(first->size(), 1u);
    EXPECT_TRUE((*first)[0].sameEntry(entry("子涵", 85)));
    EXPECT_EQ((*first)[0].note, g("留着"));
    EXPECT_TRUE((*first)[0].fatherMark);
}

TEST_F(FavouritesStoreTest, BadCsvIsRefusedWithTheRecordAndReason) {
    const std::string header = "姓,名,出生年,出生月,出生日,出生时,历法,分数,备注,爸爸,妈妈\n";
    const std::string full =
        "姓,名,出生年,出生月,出生日,出生时,历法,分数,备注,爸爸,妈妈,闰月,"
        "出生分,时辰不详,出生地经度,夏令时\n";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "第1行"},
        {"name,given\n", "第1行"},
        {header + "王,子涵,2002,8,8,0,阳历,85,,\n", "第2条记录：应有11项"},
        {header + "Wang,子涵,2002,8,8,0,阳历,85,,,\n", "第2条记录：姓和名"},
        {header + "王,子涵,2002,13,8,0,阳历,85,,,\n", "出生日期"},
        {header + "王,子涵,2002,8,8,24,阳历,85,,,\n", "出生日期"},
        {header + "王,子涵,2002,8,8,0,农历,85,,,\n", "历法"},
        {header + "王,子涵,2002,8,8,0,阳历,-1,,,\n", "分数"},
        {header + "王,子涵,2002,8,8,0,阳历,85,😀,,\n", "备注"},
        {header + "王,子涵,2002,8,8,0,阳历,85,,对,\n", "爸爸"},
        {header + "王,子涵,2002,8,8,0,阳历,85,\"open,,\n", "引号没有结束"},
        {header + "王,子涵,2002,8,8,0,阳历,85,\"a\"b,,\n", "引号后面"},
        // The further birth choices, when the columns are there.
        {full + "王,子涵,2002,8,8,0,阳历,85,,,,对,,,,\n", "闰月"},
        {full + "王,子涵,2002,8,8,0,阳历,85,,,,,60,,,\n", "出生分"},
        {full + "王,子涵,2002,8,8,0,阳历,85,,,,,x,,,\n", "出生分"},
        {full + "王,子涵,2002,8,8,0,阳历,85,,,,,,1,,\n", "时辰不详"},
        {full + "王,子涵,2002,8,8,0,阳历,85,,,,,,,181,\n", "经度"},
        {full + "王,子涵,2002,8,8,0,阳历,85,,,,,,,87.,\n", "经度"},
        {full + "王,子涵,2002,8,8,0,阳历,85,,,,,,,东经87,\n", "经度"},
        {full + "王,子涵,2002,8,8,0,阳历,85,,,,,,,,否\n", "夏令时"},
        {full + "王,子涵,2002,8,8,0,阳历,85,,,\n", "应有16项"},
        {"姓,名,出生年,出生月,出生日,出生时,历法,分数,备注,爸爸,妈妈,闰月\n", "第1行"},
    };
    for (const auto& [csv, reason] : cases) {
        std::string error;
        EXPECT_FALSE(favouritesFromCsv(csv, error)) << csv;
        EXPECT_NE(error.find(reason), std::string::npos) << csv << " -> " << error;
    }
    std::string error;
    const auto empty = favouritesFromCsv(header + "\n", error);
    ASSERT_TRUE(empty) << error;
    EXPECT_TRUE(empty->empty());
}

}  // namespace
}  // namespace tovi
