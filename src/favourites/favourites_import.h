#pragma once
// Importing a CSV file into the favourites, as the window does it on a worker thread and
// tovi-cli does it in one go: the file is checked against the limits before it is read, read in
// either encoding, and written through a connection of its own in one transaction.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "favourites/favourites_store.h"

namespace tovi {

struct FavouritesImportResult {
    bool imported = false;  // the store took the file's favourites (possibly none)
    FavouritesCsv read;
    std::vector<ImportOutcome> outcomes;  // one per read favourite, when imported
    std::string message;                  // UTF-8: the summary, or why nothing was imported
};

// Imports `csvPath` into the favourites file at `storePath`. `progress` gets the share done in
// thousandths and may return false to cancel (nothing is then changed).
FavouritesImportResult importFavouritesFile(const std::string& csvPath,
                                            const std::string& storePath,
                                            const std::function<bool(int permille)>& progress = {});

}  // namespace tovi
