#include "favourites/favourites_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "favourites_test_support.h"
#include "support/text_literals.h"

namespace tovi {
namespace {

using testing_text::g;
using namespace favourites_testing;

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
    { writeFirstFormat(path); }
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

// The second format (before twins were kept as pairs) gains the twin link, every entry kept
// alone; a name kept as one of twins keeps its link through reopening, a new star and an import
// from a file that knows no twins.
TEST_F(FavouritesStoreTest, ASecondFormatFileGainsTheTwinLinkAndPairsAreKept) {
    runSql(path,
           "CREATE TABLE favourites (id INTEGER PRIMARY KEY, surname BLOB NOT NULL, given BLOB "
           "NOT NULL, year BLOB NOT NULL, month BLOB NOT NULL, day BLOB NOT NULL, hour BLOB NOT "
           "NULL, lunar INTEGER NOT NULL, leap INTEGER NOT NULL, minute BLOB NOT NULL, "
           "hour_unknown INTEGER NOT NULL, longitude BLOB NOT NULL, summer_time INTEGER NOT "
           "NULL, score INTEGER NOT NULL, note BLOB NOT NULL, father INTEGER NOT NULL, mother "
           "INTEGER NOT NULL, UNIQUE (surname, given, year, month, day, hour, lunar, leap, "
           "minute, hour_unknown, longitude, summer_time));"
           "INSERT INTO favourites VALUES (5, x'cdf5', x'd7d3baad', x'32303032', x'38', x'38', "
           "x'30', 0, 0, x'', 0, x'', 0, 85, x'', 1, 0);"
           "PRAGMA user_version = 2;");
    {
        FavouritesStore store;
        EXPECT_EQ(store.open(path).status, FavouritesOpening::Opened);
        const auto all = store.all();
        ASSERT_EQ(all.size(), 1u);
        EXPECT_EQ(all[0].id, 5);
        EXPECT_TRUE(all[0].sameEntry(entry("子涵", 0)));
        EXPECT_EQ(all[0].score, 85);
        EXPECT_TRUE(all[0].fatherMark);
        EXPECT_EQ(all[0].twinGiven, "");
        Favourite first = entry("子墨", 88), second = entry("子轩", 90);
        first.twinGiven = g("子轩");
        second.twinGiven = g("子墨");
        ASSERT_TRUE(store.add(first));
        ASSERT_TRUE(store.add(second));
        // A star on the kept 子涵 as one of a pair links it; a plain star later keeps the link.
        Favourite linked = entry("子涵", 86);
        linked.twinGiven = g("子浩");
        ASSERT_TRUE(store.add(linked));
        ASSERT_TRUE(store.add(entry("子涵", 87)));
    }
    FavouritesStore store;
    EXPECT_EQ(store.open(path).status, FavouritesOpening::Opened);
    auto all = store.all();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].twinGiven, g("子浩"));
    EXPECT_EQ(all[0].score, 87);
    EXPECT_EQ(all[1].twinGiven, g("子轩"));
    EXPECT_EQ(all[2].twinGiven, g("子墨"));
    // Notes and marks written back keep the link; so does an import that has no twins.
    all[1].note = g("爷爷喜欢");
    ASSERT_TRUE(store.update(all[1]));
    Favourite imported = entry("子轩", 91);
    imported.note = g("外婆喜欢");
    std::vector<ImportOutcome> outcomes;
    ASSERT_TRUE(store.addAll({imported}, &outcomes));
    all = store.all();
    EXPECT_EQ(all[1].note, g("爷爷喜欢"));
    EXPECT_EQ(all[1].twinGiven, g("子轩"));
    EXPECT_EQ(all[2].note, g("外婆喜欢"));
    EXPECT_EQ(all[2].twinGiven, g("子墨"));
    for (const auto& file : fs::directory_iterator(dir))
        EXPECT_EQ(file.path().filename().string().find("damaged"), std::string::npos);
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

// Statements of a second process, stepped one at a time while the test looks on: it holds the
// file as long as the test says.
class SecondProcess {
  public:
    // Runs `hold` on the file in a child process, which then tells the parent and waits for a
    // line on its pipe (or `seconds`) before it commits and ends.
    SecondProcess(const std::string& file, const std::string& hold, int seconds) {
        int ready[2], release[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            sql::Database db;
            if (db.open(*sql::systemEngine(), file, sql::kOpenReadWrite, 0) != sql::kOk ||
                db.execute(hold.c_str()) != sql::kOk)
                ::_exit(1);
            const char yes = 1;
            if (::write(ready[1], &yes, 1) != 1) ::_exit(2);
            fd_set wait;
            FD_ZERO(&wait);
            FD_SET(release[0], &wait);
            timeval limit{seconds, 0};
            ::select(release[0] + 1, &wait, nullptr, nullptr, &limit);
            ::_exit(db.execute("COMMIT") == sql::kOk ? 0 : 3);
        }
        ::close(ready[1]);
        ::close(release[0]);
        releaseFd_ = release[1];
        char byte = 0;
        holding_ = ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
    }
    ~SecondProcess() { finish(); }
    bool holding() const { return holding_; }
    // Lets the child commit and waits for it; its exit status.
    int finish() {
        if (pid_ <= 0) return -1;
        const char go = 1;
        if (::write(releaseFd_, &go, 1) != 1) {
        }
        ::close(releaseFd_);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

  private:
    pid_t pid_ = -1;
    int releaseFd_ = -1;
    bool holding_ = false;
};

void expectNothingSetAside(const fs::path& dir) {
    for (const auto& file : fs::directory_iterator(dir))
        EXPECT_EQ(file.path().filename().string().find("damaged"), std::string::npos)
            << file.path();
}

// Another copy holding the file for longer than the store waits (6 s): the file is left as it
// is and every entry comes back once the other copy is done. A file of today (write-ahead mode)
// still reads while another copy writes; one of the first format (rollback journal), locked
// exclusively, cannot be read at all until then.
TEST_F(FavouritesStoreTest, AFileHeldByAnotherCopyIsLeftAsItIs) {
    {
        FavouritesStore store;
        ASSERT_EQ(store.open(path).status, FavouritesOpening::Created);
        ASSERT_TRUE(store.add(entry("子涵", 85)));
        ASSERT_TRUE(store.add(entry("浩然", 92)));
    }
    {
        SecondProcess other(path, "BEGIN EXCLUSIVE; UPDATE favourites SET score = 1;", 6);
        ASSERT_TRUE(other.holding());
        FavouritesStore store;
        const FavouritesOpening opening = store.open(path);
        EXPECT_EQ(opening.status, FavouritesOpening::Opened) << opening.message;
        EXPECT_EQ(store.all().size(), 2u);
        EXPECT_FALSE(store.add(entry("嘉懿", 70)));
        EXPECT_NE(store.problem().find("另一个程序"), std::string::npos) << store.problem();
        EXPECT_EQ(other.finish(), 0);
    }

    fs::remove(path);
    writeFirstFormat(path);
    const std::string before = readFile(path);
    {
        SecondProcess other(path, "BEGIN EXCLUSIVE; UPDATE favourites SET score = score;", 6);
        ASSERT_TRUE(other.holding());
        FavouritesStore store;
        const FavouritesOpening opening = store.open(path);
        EXPECT_EQ(opening.status, FavouritesOpening::Failed);
        EXPECT_EQ(sql::primaryCode(opening.code), sql::kBusy);
        EXPECT_NE(opening.message.find("另一个程序"), std::string::npos) << opening.message;
        EXPECT_FALSE(store.isOpen());
        EXPECT_EQ(other.finish(), 0);
    }
    expectNothingSetAside(dir);
    EXPECT_EQ(readFile(path), before);
    FavouritesStore store;
    EXPECT_EQ(store.open(path).status, FavouritesOpening::Opened);
    EXPECT_EQ(store.all().size(), 3u);
}

// A file written by a later version opens for viewing only, with every entry it shares with this
// one, and is never changed or set aside.
TEST_F(FavouritesStoreTest, AFileOfALaterFormatOpensForViewingOnly) {
    {
        FavouritesStore store;
        store.open(path);
        ASSERT_TRUE(store.add(entry("子涵", 85)));
        ASSERT_TRUE(store.add(entry("浩然", 92)));
    }
    runSql(path, "ALTER TABLE favourites ADD COLUMN colour BLOB; PRAGMA user_version = 4;");
    const std::string before = readFile(path);
    for (int round = 0; round < 2; ++round) {
        FavouritesStore store;
        const FavouritesOpening opening = store.open(path);
        EXPECT_EQ(opening.status, FavouritesOpening::ReadOnly);
        EXPECT_EQ(opening.message, kLaterFormatMessage);
        ASSERT_EQ(store.all().size(), 2u);
        EXPECT_EQ(store.all()[1].score, 92);
        EXPECT_FALSE(store.isWritable());
        EXPECT_FALSE(store.add(entry("嘉懿", 70)));
        EXPECT_EQ(store.problem(), kLaterFormatMessage);
        EXPECT_FALSE(store.remove(store.all()[0].id));
    }
    expectNothingSetAside(dir);
    EXPECT_EQ(readFile(path), before);
}

// A database of another program's making (the same engine, other tables) is not taken for
// damage: it is reported and left alone.
TEST_F(FavouritesStoreTest, AnotherProgramsDatabaseIsLeftAlone) {
    runSql(path, "CREATE TABLE notes (body TEXT); INSERT INTO notes VALUES ('mine');");
    const std::string before = readFile(path);
    FavouritesStore store;
    const FavouritesOpening opening = store.open(path);
    EXPECT_EQ(opening.status, FavouritesOpening::Failed);
    EXPECT_NE(opening.message.find("不是本软件的收藏夹"), std::string::npos) << opening.message;
    expectNothingSetAside(dir);
    EXPECT_EQ(readFile(path), before);
}

// A page that the engine finds malformed sets the file aside; the entries still readable (those
// before the bad page) are offered for the new file, and go in.
TEST_F(FavouritesStoreTest, ADamagedFileGivesBackWhatCanStillBeRead) {
    std::vector<Favourite> kept;
    {
        FavouritesStore store;
        store.open(path);
        std::vector<Favourite> many;
        for (int i = 0; i < 1000; ++i) {
            Favourite f = entry("子涵", i % 100);
            f.yearText = std::to_string(1000 + i);
            f.note = std::string(60, 'a' + i % 26);
            many.push_back(f);
        }
        ASSERT_TRUE(store.addAll(many));
        kept = store.all();
    }
    std::string content = readFile(path);
    ASSERT_GT(content.size(), 30u * 4096);
    // A page of the table near its middle (one that holds notes, which no index has) becomes
    // noise.
    const std::size_t note = content.find(std::string(60, 'm'), content.size() / 2);
    ASSERT_NE(note, std::string::npos);
    const std::size_t page = note / 4096 * 4096;
    for (std::size_t i = page; i < page + 4096; ++i) content[i] = char((i * 131) % 251);
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << content;
    }
    FavouritesStore store;
    const FavouritesOpening opening = store.open(path);
    ASSERT_EQ(opening.status, FavouritesOpening::Replaced) << opening.message;
    EXPECT_EQ(readFile(opening.setAsidePath), content);
    ASSERT_FALSE(opening.rescued.empty());
    EXPECT_LT(opening.rescued.size(), kept.size());
    for (std::size_t i = 0; i < opening.rescued.size(); ++i) {
        EXPECT_TRUE(opening.rescued[i].sameContent(kept[i])) << i;
    }
    EXPECT_TRUE(store.all().empty());
    ASSERT_TRUE(store.addAll(opening.rescued));
    EXPECT_EQ(store.all().size(), opening.rescued.size());
}

// A disk without room: the first-format upgrade cannot be written, so the file opens for viewing
// with every entry and stays as it was; a change cannot be kept and says why. With room again,
// the upgrade goes through and nothing is lost. A read-only file system opens for viewing too.
TEST_F(FavouritesStoreTest, AFullOrReadOnlyDiskKeepsEveryEntry) {
    std::string why;
    if (!mountSmallFileSystem(512 * 1024, why)) GTEST_SKIP() << why;
    writeFirstFormat(path, 600);
    const std::string before = readFile(path);
    const fs::path filler = dir / "filler";
    {
        std::ofstream out(filler, std::ios::binary);
        const std::string block(4096, 'f');
        while (out.write(block.data(), block.size())) {
        }
    }
    {
        FavouritesStore store;
        const FavouritesOpening opening = store.open(path);
        EXPECT_EQ(opening.status, FavouritesOpening::ReadOnly);
        EXPECT_NE(opening.message.find("磁盘空间不足"), std::string::npos) << opening.message;
        const auto all = store.all();
        ASSERT_EQ(all.size(), 603u);
        EXPECT_EQ(all[1].note, g("奶奶喜欢"));
        EXPECT_FALSE(store.add(entry("嘉懿", 70)));
    }
    expectNothingSetAside(dir);
    EXPECT_EQ(readFile(path), before);

    fs::remove(filler);
    {
        FavouritesStore store;
        EXPECT_EQ(store.open(path).status, FavouritesOpening::Opened);
        EXPECT_EQ(store.all().size(), 603u);
        // Full again: an added name is refused with the reason, the others stay.
        std::ofstream out(filler, std::ios::binary);
        const std::string block(4096, 'f');
        while (out.write(block.data(), block.size())) {
        }
        out.close();
        std::vector<Favourite> more;
        for (int i = 0; i < 200; ++i) {
            Favourite f = entry("一诺", 50);
            f.yearText = std::to_string(1000 + i);
            f.note = std::string(500, 'z');
            more.push_back(f);
        }
        EXPECT_FALSE(store.addAll(more));
        EXPECT_NE(store.problem().find("磁盘空间不足"), std::string::npos) << store.problem();
    }
    fs::remove(filler);
    ASSERT_TRUE(remountReadOnly(true));
    {
        FavouritesStore store;
        const FavouritesOpening opening = store.open(path);
        EXPECT_EQ(opening.status, FavouritesOpening::ReadOnly) << opening.message;
        EXPECT_EQ(store.all().size(), 603u);
        EXPECT_FALSE(store.add(entry("嘉懿", 70)));
    }
    ASSERT_TRUE(remountReadOnly(false));
    FavouritesStore store;
    EXPECT_EQ(store.open(path).status, FavouritesOpening::Opened);
    EXPECT_EQ(store.all().size(), 603u);
    expectNothingSetAside(dir);
}

}  // namespace
}  // namespace tovi
