#pragma once
// The favourites: names a family keeps for a closer look, each with the birth data it was scored
// for, its score, a note and a mark from each parent. They live in a small database file beside
// config.ini. Every change is one transaction, so a killed program loses at most the change it
// was making; a file that is not a sound database is set aside under a dated name, never emptied.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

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

    std::string fullName() const { return surname + givenName; }
    // The same name for the same birth data: the store keeps it once.
    bool sameEntry(const Favourite& other) const;
};

inline constexpr const char* kFavouritesFileName = "favourites.db";

struct FavouritesOpening {
    enum Status { Opened, Created, Replaced, Failed } status = Failed;
    std::string setAsidePath;  // Replaced: where the damaged file now lies
};

class FavouritesStore {
  public:
    FavouritesStore() = default;
    ~FavouritesStore();
    FavouritesStore(const FavouritesStore&) = delete;
    FavouritesStore& operator=(const FavouritesStore&) = delete;

    // Opens the file, creating it when absent. A file of the first format (no further birth
    // choices) is brought to the current one in a single transaction, every entry kept. A file
    // that is no sound favourites database is renamed to PATH.damaged-YYYYMMDD-HHMMSS (its
    // journal with it) and a new one started.
    FavouritesOpening open(const std::string& path);
    bool isOpen() const { return db_ != nullptr; }
    void close();

    // Every favourite in the order they were added; empty when the store is not open.
    std::vector<Favourite> all() const;
    // Adds the favourite, or updates the score of the same entry already stored; its id.
    std::optional<std::int64_t> add(const Favourite& favourite);
    // Writes the note, marks and score of the favourite with this id.
    bool update(const Favourite& favourite);
    bool remove(std::int64_t id);
    // Adds every favourite in one transaction (an entry already stored is updated); false and
    // nothing changed on any failure.
    bool addAll(const std::vector<Favourite>& favourites);

  private:
    sqlite3* db_ = nullptr;
};

// The favourites as CSV (UTF-8, a header line, CR LF line ends, fields quoted where needed).
std::string favouritesToCsv(const std::vector<Favourite>& favourites);

// Favourites read from CSV written by favouritesToCsv (or edited in a spreadsheet), every field
// checked. On bad input nullopt, and `error` (UTF-8) says which record and why.
std::optional<std::vector<Favourite>> favouritesFromCsv(std::string_view csv, std::string& error);

}  // namespace tovi
