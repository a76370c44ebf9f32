#pragma once
// The favourites: names a family keeps for a closer look, each with the birth data it was scored
// for, its score, a note and a mark from each parent. They live in a small database file of the
// system's SQLite beside config.ini, in write-ahead mode so that a reader never waits for a
// writer. Every change is one transaction, so a killed program loses at most the change it was
// making. A file is set aside (under a dated name, never emptied) only when the engine itself
// finds it damaged; a busy, locked, read-only or full file, or one of a later format, is left
// exactly as it is and opened for viewing where it can be read.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sql.h"

namespace tovi {

// Texts are GBK.
struct Favourite {
    std::int64_t id = 0;  // given by the store
    std::string surname, givenName;
    std::string yearText, monthText, dayText, hourText;  // the birth data, as the tabs hold it
    bool lunar = false;
    // The further birth choices (see BirthTexts): leap month, minute, unknown hour, birthplace
    // longitude for true solar time, summer-time clock.
    bool leap = false;
    std::string minuteText;  // empty: 0
    bool hourUnknown = false;
    std::string longitudeText;  // empty: Beijing time as the clock shows it
    bool summerTime = false;
    int score = 0;
    std::string note;
    bool fatherMark = false;  // 爸爸 likes it
    bool motherMark = false;  // 妈妈 likes it
    // Kept as one of a pair of twins: the other twin's given name (GBK); empty for a name kept
    // alone. The other name is an entry of its own.
    std::string twinGiven;

    std::string fullName() const { return surname + givenName; }
    // The same name for the same birth data: the store keeps it once.
    bool sameEntry(const Favourite& other) const;
    // The same entry with the same score, note and marks.
    bool sameContent(const Favourite& other) const;
};

inline constexpr const char* kFavouritesFileName = "favourites.db";

// What opening found. Messages are UTF-8, for the user.
struct FavouritesOpening {
    enum Status {
        Opened,    // an existing file, ready for changes
        Created,   // a new, empty file
        Replaced,  // the file was damaged: set aside, a new one started
        ReadOnly,  // readable, but changes cannot be kept (see message); the file is untouched
        Failed,    // not readable now (see message); the file is untouched
    } status = Failed;
    std::string message;       // ReadOnly, Failed and Replaced: what happened
    std::string setAsidePath;  // Replaced: where the damaged file now lies
    // Replaced: the entries that could still be read from the damaged file (those before its
    // first bad page), for the caller to offer back with addAll.
    std::vector<Favourite> rescued;
    int code = 0;  // the engine's result code behind ReadOnly and Failed
};

inline constexpr const char* kLaterFormatMessage = "收藏夹来自更新的版本，只能查看";

// How an imported favourite went in.
enum class ImportOutcome { Added, Updated, Unchanged };

class FavouritesStore {
  public:
    FavouritesStore() = default;
    FavouritesStore(const FavouritesStore&) = delete;
    FavouritesStore& operator=(const FavouritesStore&) = delete;

    // Opens the file, creating it when absent (see FavouritesOpening). A file of the first
    // format (no further birth choices) is brought to the current one in a single transaction,
    // every entry kept; when that cannot be written (a full disk) it opens for viewing.
    FavouritesOpening open(const std::string& path);
    bool isOpen() const { return db_.isOpen(); }
    // Open, and changes can be kept.
    bool isWritable() const { return db_.isOpen() && writable_; }
    void close();
    const std::string& path() const { return path_; }
    // Why the last change failed (UTF-8); empty when it worked.
    const std::string& problem() const { return problem_; }

    // Every favourite in the order they were added; empty when the store is not open.
    std::vector<Favourite> all() const;
    // Adds the favourite, or updates the score of the same entry already stored; its id.
    std::optional<std::int64_t> add(const Favourite& favourite);
    // Writes the note, marks and score of the favourite with this id.
    bool update(const Favourite& favourite);
    bool remove(std::int64_t id);
    // Adds every favourite in one transaction (an entry already stored takes the score, note and
    // marks given here); false and nothing changed on any failure. `outcomes`, when given, gets
    // one outcome per favourite; `progress` is told how many are done and may return false to
    // stop (nothing is then changed).
    bool addAll(const std::vector<Favourite>& favourites,
                std::vector<ImportOutcome>* outcomes = nullptr,
                const std::function<bool(std::size_t done)>& progress = {});

  private:
    bool refuseChange();
    bool failed(int code);

    sql::Database db_;
    bool writable_ = false;
    int format_ = 0;  // the file's format (user_version)
    std::string path_;
    std::string problem_;
    std::string readOnlyReason_;  // why changes cannot be kept (UTF-8)
};

// The user's message for a failure of the engine: a full disk, a busy file, a read-only one.
std::string favouritesProblemText(int code);

// --- CSV (favourites_csv.cpp) ---

// Limits of an import: larger files are refused before anything is read into the store.
inline constexpr std::size_t kFavouritesCsvMaxBytes = 10 * 1024 * 1024;
inline constexpr std::size_t kFavouritesCsvMaxRows = 100000;

// The favourites as CSV (UTF-8 with a byte-order mark, a header line, CR LF line ends, fields
// quoted where needed). A field that a spreadsheet would take for a formula (starting with
// = + - @, a tab or a CR) is written with a leading apostrophe, which reading takes off again.
std::string favouritesToCsv(const std::vector<Favourite>& favourites);

struct CsvSkip {
    int line = 0;        // where the record starts, from 1
    std::string reason;  // UTF-8
};

struct FavouritesCsv {
    std::vector<Favourite> favourites;
    std::vector<int> lines;        // the line each favourite starts on
    std::vector<CsvSkip> skipped;  // records left out, with the reason
    std::string error;             // UTF-8: why nothing could be read; empty when read
};

// Favourites read from CSV written by favouritesToCsv or edited in a spreadsheet: UTF-8 with or
// without a byte-order mark, or GBK (what a spreadsheet on a Chinese system saves). Every field
// is checked; a record with a bad field is skipped with its line and reason. The whole file is
// refused (error) when it is above the limits, in neither encoding, without the header line, or
// when a quote is left open.
FavouritesCsv readFavouritesCsv(std::string_view bytes);

// The summary of an import for the user (UTF-8): how many were added, updated and skipped, with
// the lines of the updated and skipped ones.
std::string importSummary(const FavouritesCsv& read, const std::vector<ImportOutcome>& outcomes);

}  // namespace tovi
