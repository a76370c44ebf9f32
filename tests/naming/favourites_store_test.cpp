#include "naming/favourites_store.h"

#include <gtest/gtest.h>
#include <signal.h>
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
    EXPECT_EQ(
        csv.rfind("\xEF\xBB\xBF姓,名,出生年,出生月,出生日,出生时,历法,分数,备注,爸爸,妈妈\r\n", 0),
        0u);
    EXPECT_NE(csv.find("王,浩然,2002,8,8,0,阴历,107,,是,\r\n"), std::string::npos) << csv;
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

TEST_F(FavouritesStoreTest, BadCsvIsRefusedWithTheRecordAndReason) {
    const std::string header = "姓,名,出生年,出生月,出生日,出生时,历法,分数,备注,爸爸,妈妈\n";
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
