// tovi-cli favourites: the family's kept names, through the same store as the window.
//
//   favourites list [--dir DIR]
//   favourites add SURNAME GIVEN DATE HOUR [--lunar] [--leap] [--minute M] [--hour-unknown]
//                  [--longitude DEGREES] [--summer-time] [--note TEXT] [--dir DIR]
//   favourites remove ID [--dir DIR]
//   favourites note ID TEXT [--dir DIR]
//   favourites export FILE [--dir DIR]      (FILE "-": standard output)
//   favourites import FILE [--dir DIR]
//
// DIR is the folder that holds favourites.db; by default the folder the main program uses (the
// user's settings folder for an installation for every user, else the programs' folder). Each
// favourite is printed as one JSON object per line.
#include <iostream>

#include "characters/character_tables.h"
#include "cli/commands.h"
#include "favourites/favourites_import.h"
#include "favourites/proposal_stars.h"
#include "platform/files.h"
#include "platform/gbk.h"
#include "platform/installation.h"
#include "platform/personal_installation.h"
#include "platform/program_directory.h"
#include "platform/program_files.h"
#include "scoring/score_summary.h"

namespace tovi::cli {
namespace {

// The result can be empty, which runFavourites turns into an error before a path is built from it.
std::string defaultFolder() {
    const std::string program = programDirectory();
    return isSharedInstallation(program) ? personalFolders().settings : program;
}

// The parts of the birth date are texts in a favourite, so a year appears as "2024" in quotes,
// while id and score are bare numbers.
std::string favouriteJson(const Favourite& f) {
    const auto flag = [](bool value) { return value ? "true" : "false"; };
    return "{\"id\":" + std::to_string(f.id) + ",\"surname\":" + jsonStringFromGbk(f.surname) +
           ",\"givenName\":" + jsonStringFromGbk(f.givenName) +
           ",\"yearText\":" + jsonStringFromGbk(f.yearText) +
           ",\"monthText\":" + jsonStringFromGbk(f.monthText) +
           ",\"dayText\":" + jsonStringFromGbk(f.dayText) +
           ",\"hourText\":" + jsonStringFromGbk(f.hourText) + ",\"lunar\":" + flag(f.lunar) +
           ",\"leap\":" + flag(f.leap) + ",\"minuteText\":" + jsonStringFromGbk(f.minuteText) +
           ",\"hourUnknown\":" + flag(f.hourUnknown) +
           ",\"longitudeText\":" + jsonStringFromGbk(f.longitudeText) +
           ",\"summerTime\":" + flag(f.summerTime) + ",\"score\":" + std::to_string(f.score) +
           ",\"note\":" + jsonStringFromGbk(f.note) + ",\"fatherMark\":" + flag(f.fatherMark) +
           ",\"motherMark\":" + flag(f.motherMark) + "}";
}

// Opens the favourites of `dir`. A damaged file is set aside and what could be read from it
// goes into the new one; false (after the message) when the file cannot be used as asked.
bool openStore(FavouritesStore& store, const std::string& dir, bool forChanges) {
    const FavouritesOpening opening = store.open(fileInDirectory(dir, kFavouritesFileName));
    switch (opening.status) {
        case FavouritesOpening::Opened:
        case FavouritesOpening::Created:
            return true;
        case FavouritesOpening::Replaced:
            // Warnings go to standard error so that the JSON or CSV on standard output stays
            // parseable.
            std::cerr << "tovi-cli: " << opening.message << "\n";
            if (!opening.rescued.empty()) {
                // The rescued entries have to be added here for the new file to hold them. The
                // command goes on with the new store even when addAll fails, after reporting the
                // store's problem.
                if (store.addAll(opening.rescued)) {
                    std::cerr << "tovi-cli: 从损坏的文件里读出的" << opening.rescued.size()
                              << "个名字已放进新的收藏夹\n";
                } else {
                    std::cerr << "tovi-cli: " << store.problem() << "\n";
                }
            }
            return true;
        case FavouritesOpening::ReadOnly:
            // Listing and exporting pass forChanges as false and go on with a read-only file after
            // a warning. The add, remove and note actions pass true and fall through to the
            // failure below, before they try to write.
            if (!forChanges) {
                std::cerr << "tovi-cli: " << opening.message << "\n";
                return true;
            }
            [[fallthrough]];
        case FavouritesOpening::Failed:
            failure(opening.message);
            return false;
    }
    return false;
}

// Refuses 0 and negative numbers as well as text that is no integer, and leaves id untouched in
// those cases.
bool parseId(const std::string& text, std::int64_t& id) {
    int value = 0;
    if (!parseInt(text, value) || value <= 0) {
        usageError(quoteArg(text) + " is not the id of a favourite (a whole number above 0)");
        return false;
    }
    id = value;
    return true;
}

int listFavourites(Args args, const std::string& dir) {
    if (!noOptionsLeft(args)) return 2;
    if (!args.empty()) return usageError("usage: favourites list [--dir DIR]");
    // The arguments are checked before the store is opened, because opening can create a missing
    // file or replace a damaged one.
    FavouritesStore store;
    if (!openStore(store, dir, false)) return 1;
    for (const Favourite& f : store.all()) std::cout << favouriteJson(f) << "\n";
    return 0;
}

int addFavourite(Args args, const std::string& dir) {
    ScoreRequest request;
    request.lunar = takeFlag(args, "--lunar");
    request.leap = takeFlag(args, "--leap");
    request.hourUnknown = takeFlag(args, "--hour-unknown");
    request.summerTime = takeFlag(args, "--summer-time");
    // These stay empty when their options are absent. Minute and longitude go into the request as
    // typed, and a request that gives no summary is refused further down.
    std::string minute, longitude, noteUtf8;
    takeOption(args, "--minute", minute);
    takeOption(args, "--longitude", longitude);
    takeOption(args, "--note", noteUtf8);
    if (!noOptionsLeft(args)) return 2;
    // HOUR is a required operand even with --hour-unknown, since four operands are demanded in
    // either case.
    if (args.size() != 4) {
        return usageError(
            "usage: favourites add SURNAME GIVEN DATE HOUR [--lunar] [--leap] [--minute M] "
            "[--hour-unknown] [--longitude DEGREES] [--summer-time] [--note TEXT] [--dir DIR]");
    }
    if (!readName("surname", args[0], request.surname) ||
        !readName("given name", args[1], request.givenName))
        return 2;
    int year = 0, month = 0, day = 0, hour = 0;
    if (!splitDateNumbers(args[2], year, month, day))
        return usageError(quoteArg(args[2]) + " is not a date of the form YYYY-MM-DD");
    if (!readHour(args[3], hour)) return 2;
    // The numbers go back into plain decimal text, so 2024-05-09 is stored as 2024, 5 and 9
    // without leading zeros.
    request.yearText = std::to_string(year);
    request.monthText = std::to_string(month);
    request.dayText = std::to_string(day);
    request.hourText = std::to_string(hour);
    request.minuteText = minute;
    request.longitudeText = longitude;
    std::string note;
    if (!argToGbk(noteUtf8, note)) return 2;
    // The score is worked out before the store is opened, so birth data that give no summary leave
    // the favourites untouched.
    const auto summary = summarizeScore(characterTables(), request);
    if (!summary) return usageError("the birth data form no birth moment");
    Favourite f = favouriteOf(request, summary->parts.score);
    FavouritesStore store;
    if (!openStore(store, dir, true)) return 1;
    const auto id = store.add(f);
    if (!id) return failure(store.problem());
    // favouriteOf is given no note, so the note is written in a second step: the new entry is
    // looked up by the id from add, changed and handed back through update.
    if (!note.empty()) {
        for (Favourite& kept : store.all()) {
            if (kept.id != *id) continue;
            kept.note = note;
            if (!store.update(kept)) return failure(store.problem());
        }
    }
    // The entry is read from the store again, so the printed JSON shows what is kept, with its
    // note, rather than f, which was built without one.
    for (const Favourite& kept : store.all()) {
        if (kept.id == *id) std::cout << favouriteJson(kept) << "\n";
    }
    return 0;
}

int removeFavourite(Args args, const std::string& dir) {
    if (!noOptionsLeft(args)) return 2;
    if (args.size() != 1) return usageError("usage: favourites remove ID [--dir DIR]");
    std::int64_t id = 0;
    if (!parseId(args[0], id)) return 2;
    FavouritesStore store;
    if (!openStore(store, dir, true)) return 1;
    // A false result can mean an unknown id or a failing store; an empty problem text tells the
    // first from the second.
    if (!store.remove(id)) {
        return failure(store.problem().empty() ? "no favourite has the id " + args[0]
                                               : store.problem());
    }
    std::cout << "{\"removed\":" << id << "}\n";
    return 0;
}

int noteFavourite(Args args, const std::string& dir) {
    if (!noOptionsLeft(args)) return 2;
    if (args.size() != 2) return usageError("usage: favourites note ID TEXT [--dir DIR]");
    std::int64_t id = 0;
    std::string note;
    if (!parseId(args[0], id) || !argToGbk(args[1], note)) return 2;
    FavouritesStore store;
    if (!openStore(store, dir, true)) return 1;
    // The loop returns at the matching entry, so running past its end means that no favourite has
    // this id.
    for (Favourite& f : store.all()) {
        if (f.id != id) continue;
        f.note = note;
        if (!store.update(f)) return failure(store.problem());
        std::cout << favouriteJson(f) << "\n";
        return 0;
    }
    return failure("no favourite has the id " + args[0]);
}

int exportFavourites(Args args, const std::string& dir) {
    if (!noOptionsLeft(args)) return 2;
    if (args.size() != 1) return usageError("usage: favourites export FILE [--dir DIR]");
    FavouritesStore store;
    if (!openStore(store, dir, false)) return 1;
    const std::string csv = favouritesToCsv(store.all());
    // The name - is tested before any file is written, so it means standard output and not a file
    // of that name.
    if (args[0] == "-") {
        std::cout << csv;
        return 0;
    }
    if (!replaceFileAtomically(args[0], csv)) return failure("cannot write " + quoteArg(args[0]));
    return 0;
}

int importFavourites(Args args, const std::string& dir) {
    if (!noOptionsLeft(args)) return 2;
    if (args.size() != 1) return usageError("usage: favourites import FILE [--dir DIR]");
    // No store is opened here: importFavouritesFile gets both paths, and the rest of this function
    // turns its result into counts and line numbers.
    const FavouritesImportResult result =
        importFavouritesFile(args[0], fileInDirectory(dir, kFavouritesFileName));
    if (!result.imported) return failure(result.message);
    std::size_t added = 0, updated = 0, unchanged = 0;
    std::string updatedLines;
    for (std::size_t i = 0; i < result.outcomes.size(); ++i) {
        switch (result.outcomes[i]) {
            case ImportOutcome::Added:
                ++added;
                break;
            case ImportOutcome::Updated:
                ++updated;
                updatedLines +=
                    (updatedLines.empty() ? "" : ",") + std::to_string(result.read.lines[i]);
                break;
            case ImportOutcome::Unchanged:
                ++unchanged;
                break;
        }
    }
    // Skipped lines are listed with their reason and are counted in none of the three totals.
    std::string skipped;
    for (const CsvSkip& skip : result.read.skipped) {
        skipped += std::string(skipped.empty() ? "" : ",") +
                   "{\"line\":" + std::to_string(skip.line) +
                   ",\"reason\":" + jsonString(skip.reason) + "}";
    }
    std::cout << "{\"added\":" << added << ",\"updated\":" << updated
              << ",\"unchanged\":" << unchanged << ",\"updatedLines\":[" << updatedLines
              << "],\"skipped\":[" << skipped << "]}\n";
    return 0;
}

int runFavourites(const Args& all) {
    // A copy is needed because taking options and erasing the action change the list.
    Args args = all;
    std::string dir;
    // --dir is removed before args[0] is read as the action, so neither it nor its value is
    // mistaken for one.
    const bool dirGiven = takeOption(args, "--dir", dir);
    if (!dirGiven) dir = defaultFolder();
    if (dir.empty()) return failure("no folder for the favourites: HOME is not set");
    if (args.empty())
        return usageError("usage: favourites list|add|remove|note|export|import ... [--dir DIR]");
    const std::string action = args[0];
    // Without the action, each handler counts just its own operands: note 7 TEXT arrives as two
    // arguments.
    args.erase(args.begin());
    if (action == "list") return listFavourites(args, dir);
    if (action == "add") return addFavourite(args, dir);
    if (action == "remove") return removeFavourite(args, dir);
    if (action == "note") return noteFavourite(args, dir);
    if (action == "export") return exportFavourites(args, dir);
    if (action == "import") return importFavourites(args, dir);
    return usageError("unknown favourites action " + quoteArg(action) +
                      " (list, add, remove, note, export, import)");
}

// Constructing this object during static initialisation is what ties the command name to
// runFavourites; nothing else here refers to the function.
const CommandRegistration registration(
    {"favourites", "favourites list|add|remove|note|export|import ... [--dir DIR]", runFavourites});

}  // namespace
}  // namespace tovi::cli
